#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <vector>

#include "model/EditSentenceLineBreaker.h"
#include "model/KasenRuns.h"

// Breaking again from a change: the lines before the line before the change stay, the lines
// from where the new breaks meet the kept ones in the same box, line and height stay too (their
// children only moved on in index), and only the boxes between are new.
struct CEditSentence::RELAYOUT {
  CDC* pDC;
  CCoordMapper* pMapper;
  EDIT_LAYOUT_PARAM childParam;
  std::vector<CEditBox*> kept;  // the boxes of the last measuring; from nFirstBox on owned here
  int nFirstBox = 0;
  int nFrom = 0;  // the first child broken again
  int nChangedFrom = 0;
  int nTo = 0;    // past the last changed child
  int nFirstRunTo = 0;  // past the first changed run: lines may wait from there on
  int nShift = 0;
  std::vector<CChildChangeRecord::RUN> runs{};  // the changed runs apart, none when none came or went
  int nKeptFrom = -1;  // today's index the kept lines take over from, -1 when none do
  int nMetBox = -1;    // the kept line met elsewhere than it stood
  int nMetLine = -1;
  int nUnbrokenFrom = -1;  // today's first child of the kept lines left unbroken, -1 when none were
  int nUnbrokenChangedTo = -1;  // today's index past the children changed among those, -1 when none
  const CColumnRooms* pBound = nullptr;  // how far a measuring for the screen breaks

  ~RELAYOUT() {
    for (size_t b = size_t(nFirstBox); b < kept.size(); ++b) delete kept[b];
  }
};

namespace {

struct LINE_AT {
  int nBox;
  int nLine;
};

// The line that holds the child of the index, by the lines' first children.
LINE_AT FindLine(const std::vector<CEditBox*>& boxes, int nIndex) {
  const auto boxAfter = std::partition_point(boxes.begin(), boxes.end(), [nIndex](const CEditBox* box) {
    return box->m_arrLines.empty() || box->m_arrLines.front().nFirst <= nIndex;
  });
  int b = std::max(int(boxAfter - boxes.begin()) - 1, 0);
  while (b > 0 && boxes[size_t(b)]->m_arrLines.empty()) --b;
  const std::vector<EDIT_LINE_INFO>& lines = boxes[size_t(b)]->m_arrLines;
  const auto after = std::upper_bound(lines.begin(), lines.end(), nIndex,
                                      [](int index, const EDIT_LINE_INFO& line) { return index < line.nFirst; });
  return LINE_AT{b, std::max(int(after - lines.begin()) - 1, 0)};
}

// A line that starts a box other than the first may move back into the box before: breaking
// starts after the last line of the box before instead.
LINE_AT LineBefore(const std::vector<CEditBox*>& boxes, LINE_AT at) {
  if (at.nLine > 0) return LINE_AT{at.nBox, at.nLine - 1};
  while (at.nBox > 0) {
    --at.nBox;
    const int lines = boxes[size_t(at.nBox)]->GetLineCount();
    if (lines > 1) return LINE_AT{at.nBox, lines - 1};
  }
  return LINE_AT{0, 0};
}

int TopOfLine(const CEditBox& box, int nLine) {
  int top = 0;
  for (int k = 0; k < nLine; ++k) top += box.m_arrLines[size_t(k)].props.m_nHeight;
  return top;
}

// Today's index of the child the last measuring saw at nOld. One in a changed run gives the
// start of its run as the start of a line (bAsGap), else -1.
int TodayIndex(const std::vector<CChildChangeRecord::RUN>& runs, int nOld, bool bAsGap) {
  int shift = 0;
  for (const CChildChangeRecord::RUN& run : runs) {
    if (nOld + shift < run.nFrom) return nOld + shift;
    if (nOld + shift < run.nTo - run.nDelta) return bAsGap ? run.nFrom : -1;
    shift += run.nDelta;
  }
  return nOld + shift;
}

int TodayGap(const std::vector<CChildChangeRecord::RUN>& runs, int nOld) { return TodayIndex(runs, nOld, true); }

int TodayChild(const std::vector<CChildChangeRecord::RUN>& runs, int nOld) { return TodayIndex(runs, nOld, false); }

// Where the last measuring saw a child outside the changed runs.
int KeptIndex(const std::vector<CChildChangeRecord::RUN>& runs, int nIndex) {
  int shift = 0;
  for (const CChildChangeRecord::RUN& run : runs)
    if (run.nTo <= nIndex) shift += run.nDelta;
  return nIndex - shift;
}

BOOL IsInRun(const std::vector<CChildChangeRecord::RUN>& runs, int nIndex) {
  return std::any_of(runs.begin(), runs.end(), [nIndex](const CChildChangeRecord::RUN& run) {
    return run.nFrom <= nIndex && nIndex < run.nTo;
  });
}

// A kept line given today's indices; TRUE when it holds or touches a changed run, so that it is
// no line the breaking would give.
BOOL MoveLineToToday(const std::vector<CChildChangeRecord::RUN>& runs, int nShift, EDIT_LINE_INFO& line) {
  if (runs.empty() || line.nFirst < 0 || line.nLast < 0) {
    if (line.nFirst >= 0) line.nFirst += nShift;
    if (line.nLast >= 0) line.nLast += nShift;
    return FALSE;
  }
  const int first = TodayGap(runs, line.nFirst);
  const int end = TodayGap(runs, line.nLast + 1);
  line.nFirst = first;
  line.nLast = end - 1;
  // Children taken out where two lines meet may have been the last of the one or the first of
  // the other.
  return std::any_of(runs.begin(), runs.end(), [first, end](const CChildChangeRecord::RUN& run) {
    return run.nFrom < run.nTo ? run.nFrom < end && run.nTo > first : run.nFrom >= first && run.nFrom <= end;
  });
}

}  // namespace

BOOL CEditSentence::BreaksAgainFromChange(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param,
                                          const MEASURE_INPUTS& inputs) {
  if (!m_kept.bValid || !m_kept.bPlain || !m_kept.bComplete || !IsVisible() || m_nType == NTYPE_EDITKIMEIRAN) return FALSE;
  if (m_label.m_bNeedsMeasure || !m_measureRecord.MatchesAround(param, inputs) || m_arrBoxes.empty()) return FALSE;
  int from = 0;
  int to = 0;
  int shift = 0;
  if (!FindRunToBreak(&from, &to, &shift)) return FALSE;

  const LINE_AT start = LineBefore(m_arrBoxes, FindLine(m_arrBoxes, std::max(from - 1, 0)));
  const CEditBox& startBox = *m_arrBoxes[size_t(start.nBox)];
  const int startIndex = startBox.m_arrLines.empty() ? 0 : startBox.m_arrLines[size_t(start.nLine)].nFirst;
  const BOOL fromTop = start.nBox == 0 && start.nLine == 0;
  if (!fromTop && m_kept.nLastNumber >= startIndex) return FALSE;
  RELAYOUT relayout{pDC, pMapper, ChildParam(param), m_arrBoxes};
  relayout.nFirstBox = start.nBox;
  relayout.nFrom = fromTop ? 0 : startIndex;
  relayout.nChangedFrom = from;
  relayout.nTo = to;
  relayout.nShift = shift;
  if (m_measureRecord.GetGeneration() != m_nLayoutGeneration) relayout.runs = m_changes.Runs();
  // Broken from the first line left unbroken before a change past it, lines may wait again at once.
  relayout.nFirstRunTo = relayout.runs.empty() || relayout.runs.front().nFrom > from
                             ? from
                             : std::clamp(relayout.runs.front().nTo, from, to);
  const auto today = [&relayout, shift](int nOld) {
    if (nOld < 0) return -1;
    return relayout.runs.empty() ? nOld + shift : TodayGap(relayout.runs, nOld);
  };
  relayout.nUnbrokenFrom = today(m_nUnbrokenFrom);
  relayout.nUnbrokenChangedTo = today(m_nUnbrokenChangedTo);
  relayout.pBound = param.pColumnRooms;

  const CColumnRooms* rooms = m_measureRecord.Resume(param.pColumnRooms);
  m_arrBoxes.resize(size_t(start.nBox));
  MeasureLabel(pDC, pMapper);
  for (const CChildChangeRecord::RUN& run : ChangedRunsWithin(from, to)) {
    for (int i = run.nFrom; i < run.nTo; ++i) EditChildAt(i)->m_nBorderRunFlags = 0;
    MeasureChildRange(pDC, pMapper, relayout.childParam, run.nFrom, run.nTo);
  }
  m_nWidth = MeasuredWidth(param);
  m_nMarginLeft = fromTop ? (m_nKind == KindQuestion ? 0 : inputs.nSharedIndent) : m_kept.nIndentAtEnd;
  if (fromTop && m_nKind == KindQuestion) m_nSharedIndent = 0;

  auto box = std::make_unique<CEditBox>();
  box->m_props.m_nWidth = m_nWidth;
  BREAK_SUMMARY fresh;
  fresh.bValid = TRUE;
  LINE_BREAKER breaker = MakeBreaker(param, rooms, box.get());
  breaker.summary = &fresh;
  breaker.relayout = &relayout;
  if (!fromTop) {
    box->m_arrLines.assign(startBox.m_arrLines.begin(), startBox.m_arrLines.begin() + start.nLine);
    if (startBox.GetUnstampedFrom() < start.nLine) box->MarkUnstampedFrom(startBox.GetUnstampedFrom());
    breaker.b = start.nBox;
    breaker.lineNumber = start.nLine;
    breaker.top = TopOfLine(startBox, start.nLine);
    breaker.columnShift = m_kept.nColumnShift;
    box->m_props.m_nHeight = breaker.top;
    if (start.nBox > 0 || breaker.columnShift) breaker.limit = breaker.BoxRoom();
  }
  m_arrBoxes.push_back(box.release());
  breaker.Run(relayout.nFrom);
  if (breaker.bLeavesRest)
    LeaveLinesUnbroken(breaker, relayout, breaker.restFrom);
  else if (breaker.bInStep)
    TakeKeptLines(breaker, relayout);
  else if (breaker.bFollowsKept)
    FollowKeptLines(breaker, relayout);
  m_nUnbrokenFrom = breaker.bLeavesRest ? breaker.restFrom : UnbrokenAfterMeeting(relayout);
  m_nUnbrokenChangedTo = UnbrokenChangedTo(relayout, m_nUnbrokenFrom);
  m_nHeight = m_arrBoxes.front()->m_props.m_nHeight;
  fresh.nColumnShift = breaker.columnShift;
  MergeSummary(fresh, relayout);
  return TRUE;
}

BOOL CEditSentence::FindRunToBreak(int* pFrom, int* pTo, int* pShift) {
  const int count = GetChildCount();
  // A change the record was not told of is measured from scratch.
  if (m_measureRecord.GetGeneration() == m_nLayoutGeneration) {
    if (m_nUnbrokenFrom < 0 || m_nUnbrokenFrom >= count) return FALSE;
    *pFrom = *pTo = m_nUnbrokenFrom;
    *pShift = 0;
    return TRUE;
  }
  if (!m_changes.IsKnown()) return FALSE;
  if (!m_changes.Resolve(*this, [this](const CQVXMLNode* child) { return KeptIndexOf(child); })) return FALSE;
  if (!m_changes.HasRun()) return FALSE;
  *pFrom = std::clamp(m_changes.From(), 0, count);
  *pTo = std::clamp(m_changes.To(), *pFrom, count);
  *pShift = m_changes.Shift();
  // The lines left unbroken stand for their children, those changed since included: a change
  // among them is broken from the first of them on at the latest.
  if (m_nUnbrokenFrom >= 0 && *pFrom > m_nUnbrokenFrom) *pFrom = m_nUnbrokenFrom;
  for (const CChildChangeRecord::RUN& run : ChangedRunsWithin(*pFrom, *pTo))
    if (!ChangedChildrenArePlain(run.nFrom, run.nTo)) return FALSE;
  return TRUE;
}

// The children changed between nFrom and nTo: the record's runs, or all of them when nothing
// came or went since the last measuring. Those between the runs are as that measuring left them.
std::vector<CChildChangeRecord::RUN> CEditSentence::ChangedRunsWithin(int nFrom, int nTo) const {
  if (m_measureRecord.GetGeneration() == m_nLayoutGeneration || !m_changes.IsKnown() || !m_changes.HasRun())
    return {CChildChangeRecord::RUN{nFrom, nTo, 0}};
  std::vector<CChildChangeRecord::RUN> runs = GetChangedRuns();
  for (CChildChangeRecord::RUN& run : runs) {
    run.nFrom = std::clamp(run.nFrom, nFrom, nTo);
    run.nTo = std::clamp(run.nTo, run.nFrom, nTo);
  }
  return runs;
}

// Where the last measuring laid the child out, by its stamps; the caller looks near there.
int CEditSentence::KeptIndexOf(const CQVXMLNode* pChild) const {
  const CEditNode* node = pChild ? pChild->ToEditNode() : nullptr;
  const CEditBox* box = node ? GetBox(node->m_nBox) : nullptr;
  EDIT_LINE_INFO line;
  if (!box || !box->GetLine(node->m_nLine, line) || line.nFirst < 0) return 0;
  return line.nFirst + node->m_nInLine;
}

// Floats, question numbers and numbered runs reach past their lines: those are measured whole.
BOOL CEditSentence::ChangedChildrenArePlain(int nFrom, int nTo) const {
  for (int i = nFrom; i < nTo; ++i) {
    const CEditNode* c = EditChildAt(i);
    if (!c || IsFloat(*c) || (c->m_nType & NT_QUESTIONNUMBER) || c->m_kasen->nNumberStyle > 0) return FALSE;
    if (KasenKindsBelow(*c) != 0) return FALSE;
  }
  return TRUE;
}

// Past the changed children, a line that starts where a kept line starts, in the same box at
// the same line and height, with the breaker in the same state, goes on as the kept lines go.
BOOL CEditSentence::MeetsKeptLines(const LINE_BREAKER& breaker, int nNext, const RELAYOUT& relayout) const {
  if (nNext < relayout.nTo || nNext >= GetChildCount() || MeetsChangedWaiting(nNext, relayout)) return FALSE;
  if (nNext == relayout.nUnbrokenFrom) return FALSE;
  if (breaker.lineNumber == 0 || breaker.floatBottom != 0 || breaker.columnShift != m_kept.nColumnShift) return FALSE;
  if (m_nMarginLeft != m_kept.nIndentAtEnd || breaker.b >= int(relayout.kept.size())) return FALSE;
  if (m_kept.nLastNumber >= nNext - relayout.nShift) return FALSE;
  const CEditBox& box = *relayout.kept[size_t(breaker.b)];
  if (breaker.lineNumber >= box.GetLineCount()) return FALSE;
  if (box.m_arrLines[size_t(breaker.lineNumber)].nFirst != nNext - relayout.nShift) return FALSE;
  return TopOfLine(box, breaker.lineNumber) == breaker.top;
}

// Past the changed children, a line that starts where a kept line started, with the breaker in
// the same state, holds the same children as that line wherever it now stands: only floats and
// the first line of a question depend on where a line stands, and a sentence broken again holds
// no float, nor a question number after the line met (without one its first line is not
// indented either).
BOOL CEditSentence::MeetsKeptLinesElsewhere(const LINE_BREAKER& breaker, int nNext, RELAYOUT& relayout) const {
  if (nNext < relayout.nTo || nNext >= GetChildCount() || breaker.floatBottom != 0) return FALSE;
  if (MeetsChangedWaiting(nNext, relayout)) return FALSE;
  const int old = nNext - relayout.nShift;
  if (nNext == relayout.nUnbrokenFrom) return FALSE;
  if (m_nMarginLeft != m_kept.nIndentAtEnd || m_kept.nLastNumber >= old) return FALSE;
  const LINE_AT at = FindLine(relayout.kept, old);
  const CEditBox& box = *relayout.kept[size_t(at.nBox)];
  if (at.nLine >= box.GetLineCount() || box.m_arrLines[size_t(at.nLine)].nFirst != old) return FALSE;
  relayout.nMetBox = at.nBox;
  relayout.nMetLine = at.nLine;
  relayout.nKeptFrom = nNext;
  return TRUE;
}

// The kept lines from the one met on are cut into boxes again without being broken, until one
// comes to stand where it stood: from there on the kept boxes are taken as they are.
void CEditSentence::FollowKeptLines(LINE_BREAKER& breaker, RELAYOUT& relayout) {
  const size_t metBox = size_t(relayout.nMetBox);
  int oldTop = TopOfLine(*relayout.kept[metBox], relayout.nMetLine);
  for (size_t b = metBox; b < relayout.kept.size(); ++b, oldTop = 0) {
    const CEditBox& old = *relayout.kept[b];
    for (int k = b == metBox ? relayout.nMetLine : 0; k < old.GetLineCount(); ++k) {
      const BOOL inStep = breaker.b == int(b) && breaker.lineNumber == k && breaker.top == oldTop &&
                          breaker.columnShift == m_kept.nColumnShift && breaker.floatBottom == 0;
      if (inStep) {
        TakeKeptLines(breaker, relayout);
        return;
      }
      EDIT_LINE_INFO line = old.m_arrLines[size_t(k)];
      MoveLineToToday(relayout.runs, relayout.nShift, line);
      breaker.PutKeptLine(line, 0);
      oldTop += line.props.m_nHeight;
    }
  }
}

// Past the first run broken again for, a measuring for the screen leaves the lines of a column
// past its bound to be broken later, outside the runs; those of later runs wait with them.
BOOL CEditSentence::LeavesLinesFrom(const LINE_BREAKER& breaker, int nNext, const RELAYOUT& relayout) const {
  if (!relayout.pBound || nNext <= relayout.nFirstRunTo || nNext >= GetChildCount()) return FALSE;
  if (nNext < relayout.nTo && IsInRun(relayout.runs, nNext)) return FALSE;
  return relayout.pBound->MayLeaveColumnAfter(breaker.BoxColumn());
}

// The kept lines stand for the lines from child nFrom on until those are broken, the first cut
// to start there, so that what follows the part keeps about the pages it had. Only the line
// at nFrom is no line the breaking would give; every later one is, wherever it starts. That
// line reaches on to the end of the kept line that stood where it is put, when that one came
// later: the kept lines after it then stand where they stood, and are taken as they are.
void CEditSentence::LeaveLinesUnbroken(LINE_BREAKER& breaker, RELAYOUT& relayout, int nFrom) {
  const int old = relayout.runs.empty() ? nFrom - relayout.nShift : KeptIndex(relayout.runs, nFrom);
  LINE_AT last = FindLine(relayout.kept, old);
  const int boxes = int(relayout.kept.size());
  if (breaker.b < boxes && breaker.lineNumber < relayout.kept[size_t(breaker.b)]->GetLineCount() &&
      relayout.kept[size_t(breaker.b)]->m_arrLines[size_t(breaker.lineNumber)].nFirst > old)
    last = LINE_AT{breaker.b, breaker.lineNumber};
  EDIT_LINE_INFO first = relayout.kept[size_t(last.nBox)]->m_arrLines[size_t(last.nLine)];
  first.nFirst = old;
  MoveLineToToday(relayout.runs, relayout.nShift, first);
  breaker.PutKeptLine(first, 0);
  relayout.nKeptFrom = nFrom;
  relayout.nMetBox = last.nBox;
  relayout.nMetLine = last.nLine + 1;
  FollowKeptLines(breaker, relayout);
  StandChangedWaiting(relayout, nFrom);
}

// The children of changed runs among the lines left unbroken stand, until those are broken,
// where the child before them stood; a child moved there from a line broken is not taken for
// one of that line.
void CEditSentence::StandChangedWaiting(const RELAYOUT& relayout, int nFrom) {
  for (const CChildChangeRecord::RUN& run : relayout.runs) {
    if (run.nFrom <= nFrom || run.nFrom >= GetChildCount()) continue;
    const CEditNode* before = EditChildAt(run.nFrom - 1);
    if (!before) continue;
    for (int i = run.nFrom; i < std::min(run.nTo, GetChildCount()); ++i) {
      CEditNode* c = EditChildAt(i);
      if (!c) continue;
      c->m_rcInk = before->m_rcInk;
      c->m_ptOrigin = before->m_ptOrigin;
      c->m_rcHit = before->m_rcHit;
      c->m_nBox = before->m_nBox;
      c->m_nLine = before->m_nLine;
      c->m_nInLine = before->m_nInLine;
      c->m_nPage = before->m_nPage;
    }
  }
}

// Lines left unbroken before stay so while the lines broken again met the kept ones before
// them; broken past them, every line is broken.
int CEditSentence::UnbrokenAfterMeeting(const RELAYOUT& relayout) {
  const int was = relayout.nUnbrokenFrom;
  return was >= 0 && relayout.nKeptFrom >= 0 && relayout.nKeptFrom <= was ? was : -1;
}

// Changed children among the lines left unbroken: those of runs past the lines broken, and those
// that waited before.
int CEditSentence::UnbrokenChangedTo(const RELAYOUT& relayout, int nUnbrokenFrom) {
  if (nUnbrokenFrom < 0) return -1;
  int to = relayout.nUnbrokenChangedTo > nUnbrokenFrom ? relayout.nUnbrokenChangedTo : -1;
  if (!relayout.runs.empty() && relayout.nTo > nUnbrokenFrom) to = std::max(to, relayout.nTo);
  return to;
}

// Past the first line left unbroken before, the kept lines are lines the breaking gives only
// past the changed children among them.
BOOL CEditSentence::MeetsChangedWaiting(int nNext, const RELAYOUT& relayout) {
  if (relayout.nUnbrokenChangedTo < 0) return FALSE;
  return nNext > relayout.nUnbrokenFrom && nNext < relayout.nUnbrokenChangedTo;
}

int CEditSentence::FirstUnbrokenBox() const {
  return m_nUnbrokenFrom < 0 || m_arrBoxes.empty() ? GetBoxCount() : FindLine(m_arrBoxes, m_nUnbrokenFrom).nBox;
}

// As measuring every child does: a line end takes its neighbour's size when joined.
void CEditSentence::MeasureLineEnd(const RELAYOUT& relayout, int nIndex) {
  MeasureChildRange(relayout.pDC, relayout.pMapper, relayout.childParam, nIndex, nIndex + 1);
}

void CEditSentence::TakeKeptLines(const LINE_BREAKER& breaker, RELAYOUT& relayout) {
  CEditBox& box = *m_arrBoxes.back();
  const CEditBox& kept = *relayout.kept[size_t(breaker.b)];
  for (int k = breaker.lineNumber; k < kept.GetLineCount(); ++k) {
    EDIT_LINE_INFO line = kept.m_arrLines[size_t(k)];
    const BOOL changed = MoveLineToToday(relayout.runs, relayout.nShift, line);
    box.SetLine(k, line);
    if (changed) MarkChangedLine(box, k);
  }
  // Lines that were still unstamped stay so, at the same numbers in the same box.
  if (kept.HasUnstampedLines()) box.MarkUnstampedFrom(std::max(kept.GetUnstampedFrom(), breaker.lineNumber));
  box.m_props.m_nHeight = kept.m_props.m_nHeight;
  for (size_t b = size_t(breaker.b) + 1; b < relayout.kept.size(); ++b) {
    CEditBox* later = relayout.kept[b];
    for (size_t k = 0; k < later->m_arrLines.size(); ++k)
      if (MoveLineToToday(relayout.runs, relayout.nShift, later->m_arrLines[k])) MarkChangedLine(*later, int(k));
    m_arrBoxes.push_back(later);
  }
  relayout.kept.resize(size_t(breaker.b) + 1);
  if (relayout.nKeptFrom < 0) relayout.nKeptFrom = box.m_arrLines[size_t(breaker.lineNumber)].nFirst;
}

// A kept line that holds changed children: they are found by the line until its box is placed.
void CEditSentence::MarkChangedLine(CEditBox& box, int nLine) {
  box.MarkUnstampedFrom(nLine);
  m_bUnstampedLines = TRUE;
}

// The line ends and numbers before the lines broken again, those broken, and those kept after.
void CEditSentence::MergeSummary(const BREAK_SUMMARY& fresh, const RELAYOUT& relayout) {
  std::vector<int>& ends = m_kept.arrLineEnds;
  // Changed runs past the lines broken wait with the lines left unbroken.
  const BOOL runsKept = relayout.nKeptFrom >= 0 && !relayout.runs.empty() && relayout.nTo > relayout.nKeptFrom;
  const int keptFrom = relayout.nKeptFrom < 0 ? INT_MAX
                       : runsKept             ? KeptIndex(relayout.runs, relayout.nKeptFrom)
                                              : relayout.nKeptFrom - relayout.nShift;
  const auto first = size_t(std::lower_bound(ends.begin(), ends.end(), relayout.nFrom) - ends.begin());
  const auto last = size_t(std::lower_bound(ends.begin() + std::ptrdiff_t(first), ends.end(), keptFrom) - ends.begin());
  std::vector<int>& aligns = m_kept.arrLineEndAligns;
  // The paragraph before the lines broken again is placed as its line end aligns it.
  const int alignWas = first < aligns.size() ? aligns[first] : CBlockLineRelatedProperties::AlignLeft;
  const int alignNow = !fresh.arrLineEndAligns.empty() ? fresh.arrLineEndAligns.front()
                       : last < aligns.size()           ? aligns[last]
                                                        : CBlockLineRelatedProperties::AlignLeft;
  if (alignNow != alignWas && !SameLineEnds(ends, first, last, fresh.arrLineEnds, relayout))
    ForgetPlacementOfParagraph(first, relayout);
  std::vector<std::pair<int, int>> after;
  if (runsKept) {
    for (size_t i = last; i < ends.size(); ++i)
      if (const int today = TodayChild(relayout.runs, ends[i]); today >= 0) after.emplace_back(today, aligns[i]);
    for (const CChildChangeRecord::RUN& run : relayout.runs)
      for (int i = std::max(run.nFrom, relayout.nKeptFrom); i < std::min(run.nTo, GetChildCount()); ++i)
        if (const CEditNode* c = EditChildAt(i); c && IsLineEnd(*c)) after.emplace_back(i, TextAlignOf(c));
    std::sort(after.begin(), after.end());
    ends.resize(last);
    aligns.resize(last);
  } else {
    for (size_t i = last; i < ends.size(); ++i) ends[i] += relayout.nShift;
  }
  ends.erase(ends.begin() + std::ptrdiff_t(first), ends.begin() + std::ptrdiff_t(last));
  ends.insert(ends.begin() + std::ptrdiff_t(first), fresh.arrLineEnds.begin(), fresh.arrLineEnds.end());
  aligns.erase(aligns.begin() + std::ptrdiff_t(first), aligns.begin() + std::ptrdiff_t(last));
  aligns.insert(aligns.begin() + std::ptrdiff_t(first), fresh.arrLineEndAligns.begin(), fresh.arrLineEndAligns.end());
  for (const auto& [end, align] : after) {
    ends.push_back(end);
    aligns.push_back(align);
  }
  m_kept.bPlain = fresh.bPlain;
  m_kept.bComplete = fresh.bComplete;
  m_kept.nColumnShift = fresh.nColumnShift;
  m_kept.nIndentAtEnd = m_nMarginLeft;
  m_kept.nLinesBroken = fresh.nLinesBroken;
  m_kept.nLastNumber = std::max(m_kept.nLastNumber < relayout.nFrom ? m_kept.nLastNumber : -1, fresh.nLastNumber);
}

// The same line ends where the lines were broken again, none of them changed.
BOOL CEditSentence::SameLineEnds(const std::vector<int>& ends, size_t nFirst, size_t nLast,
                                 const std::vector<int>& fresh, const RELAYOUT& relayout) {
  if (nLast - nFirst != fresh.size()) return FALSE;
  for (size_t i = nFirst; i < nLast; ++i) {
    const int now = fresh[i - nFirst];
    if (now >= relayout.nChangedFrom && now < relayout.nTo) return FALSE;
    if (now != (ends[i] < relayout.nChangedFrom ? ends[i] : ends[i] + relayout.nShift)) return FALSE;
  }
  return TRUE;
}

// The lines of the paragraph before the lines broken again take their alignment from its line
// end: with the line ends changed, the boxes they stand in are placed again.
void CEditSentence::ForgetPlacementOfParagraph(size_t nFirstEnd, const RELAYOUT& relayout) {
  const int paragraphStart = nFirstEnd == 0 ? 0 : m_kept.arrLineEnds[nFirstEnd - 1] + 1;
  if (paragraphStart >= relayout.nFrom) return;
  for (int b = FindLine(m_arrBoxes, paragraphStart).nBox; b < relayout.nFirstBox; ++b) m_arrBoxes[size_t(b)]->ForgetPlacement();
}
