/*
 * Measures a sentence into lines and boxes, doing as little again as the changes allow. Measure
 * tries four ways from cheapest to dearest: keep everything, move the kept lines, break again from
 * the change, or measure it all. The choice rests on two pieces of state that must agree with the
 * boxes: m_measureRecord holds what the last measuring was given, m_kept what its lines hold. Both
 * are renewed after a success and dropped when something throws.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/CoordMapper.h"
#include "model/EditSentenceLineBreaker.h"
#include "model/GdiCache.h"

void CEditSentence::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  m_nChildrenPlaced = 0;
  try {
    const EDIT_LAYOUT_PARAM param = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
    if (KeepsMeasure(pMapper, param)) return;
    const MEASURE_INPUTS inputs = MeasureInputs(pMapper);
    // The order matters: each way returns FALSE to hand over to the next, and when MeasureAll
    // refuses as well nothing is recorded.
    if (!MovesKeptLines(param, inputs) && !BreaksAgainFromChange(pDC, pMapper, param, inputs) &&
        !MeasureAll(pDC, pMapper, param, inputs))
      return;
    // The indent of a question is known only once its number has been laid out, so it is shared
    // with the other parts here and not earlier.
    if (m_nKind == KindQuestion) {
      m_nSharedIndent = m_nMarginLeft;
      ShareIndentWithParts();
    }
    m_measureRecord.Keep(param, inputs, *this, m_nMarginLeft);
    m_kept.nGeneration = m_nLayoutGeneration;
    m_changes.Clear();
  } catch (...) {
    // The lines may be half built, so the next call must neither match the record nor move these
    // lines; it has to measure afresh.
    m_measureRecord.Forget();
    m_kept.bValid = FALSE;
    m_nUnbrokenFrom = -1;
    m_nUnbrokenChangedTo = -1;
  }
}

BOOL CEditSentence::MeasureAll(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param,
                               const MEASURE_INPUTS& inputs) {
  const CColumnRooms* rooms = m_measureRecord.Record(param.pColumnRooms);
  // The breaker appends its line ends to the summary, so it has to start from an empty one.
  m_kept = BREAK_SUMMARY{};
  m_bUnstampedLines = FALSE;
  m_nUnbrokenFrom = -1;
  m_nUnbrokenChangedTo = -1;
  if (!StartMeasure()) return FALSE;
  MeasureLabel(pDC, pMapper);
  const std::vector<CEditNode*> children = EditChildren();
  if (NumberKasen(children) != 0) m_kept.bPlain = FALSE;
  PrepareChildren(children);
  m_nWidth = MeasuredWidth(param);
  MeasureChildren(pDC, pMapper, ChildParam(param));
  // A question starts at 0 and takes the width of its number as margin when the breaker adds that
  // child; another part starts with the indent shared with it.
  m_nMarginLeft = m_nKind == KindQuestion ? 0 : inputs.nSharedIndent;
  if (m_nKind == KindQuestion) m_nSharedIndent = 0;
  // The pointer owns the box until push_back has gone through, so a throw there does not leak it.
  auto first = std::make_unique<CEditBox>();
  first->m_props.m_nWidth = m_nWidth;
  m_arrBoxes.push_back(first.get());
  LINE_BREAKER breaker = MakeBreaker(param, rooms, first.release());
  breaker.Run();
  // The sentence's own height is that of its first box only; later boxes carry theirs themselves.
  m_nHeight = m_arrBoxes.front()->m_props.m_nHeight;
  m_kept.nColumnShift = breaker.columnShift;
  m_kept.nIndentAtEnd = m_nMarginLeft;
  m_kept.bValid = TRUE;
  return TRUE;
}

// Without floats or numbered runs a line holds the same children wherever the sentence starts:
// when only where it starts or the rooms of the later columns changed, the lines are kept and
// only put into boxes again, where they do not fall into the boxes they stand in.
BOOL CEditSentence::MovesKeptLines(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs) {
  if (!m_kept.bValid || !m_kept.bPlain || !m_kept.bComplete || m_nUnbrokenFrom >= 0 || m_arrBoxes.empty()) return FALSE;
  if (!IsVisible() || m_nType == NTYPE_EDITKIMEIRAN || m_label.m_bNeedsMeasure) return FALSE;
  if (!m_measureRecord.MatchesElsewhere(param, inputs, *this)) return FALSE;
  // The kept lines were broken with the recorded indent, so the margin goes back to it before they
  // are placed.
  m_nMarginLeft = m_measureRecord.GetIndent();
  const CColumnRooms* rooms = m_measureRecord.Record(param.pColumnRooms);
  m_nWidth = MeasuredWidth(param);
  if (!LinesFallIntoKeptBoxes(param, rooms)) PutKeptLinesAgain(param, rooms);
  m_nHeight = m_arrBoxes.front()->m_props.m_nHeight;
  m_kept.nLinesBroken = 0;
  return TRUE;
}

// As the line breaker moves a line on into a new box, with the rooms asked as it asks them.
BOOL CEditSentence::LinesFallIntoKeptBoxes(const EDIT_LAYOUT_PARAM& param, const CColumnRooms* rooms) const {
  const BOOL paged = param.nPageHeight > 0;
  const auto roomOf = [&](int box, int shift) {
    return paged ? RoomOfBox(rooms, *this, box, shift, param.nPageHeight) : kUnlimitedRoom;
  };
  int limit = paged ? param.nPageHeight - param.nY : kUnlimitedRoom;
  int shift = 0;
  int box = 0;
  int line = 0;
  int top = 0;
  for (size_t kept = 0; kept < m_arrBoxes.size(); ++kept) {
    const std::vector<EDIT_LINE_INFO>& lines = m_arrBoxes[kept]->m_arrLines;
    for (size_t k = 0; k < lines.size(); ++k) {
      const int height = lines[k].props.m_nHeight;
      if (top + height > limit) {
        if (line > 0 || top > 0)
          ++box;
        else if (box == 0)
          shift = 1;
        top = 0;
        line = 0;
        limit = roomOf(box, shift);
      }
      if (size_t(box) != kept || size_t(line) != k) return FALSE;
      top += height;
      ++line;
    }
  }
  // The shift is compared too, since the same division into boxes can start one column later.
  return size_t(box) + 1 == m_arrBoxes.size() && shift == m_kept.nColumnShift;
}

void CEditSentence::PutKeptLinesAgain(const EDIT_LAYOUT_PARAM& param, const CColumnRooms* rooms) {
  std::vector<EDIT_LINE_INFO> lines;
  // The lines are copied out first, because RemoveAllBoxes takes the boxes holding them away.
  for (const CEditBox* box : m_arrBoxes) lines.insert(lines.end(), box->m_arrLines.begin(), box->m_arrLines.end());
  RemoveAllBoxes();
  auto first = std::make_unique<CEditBox>();
  first->m_props.m_nWidth = m_nWidth;
  m_arrBoxes.push_back(first.get());
  LINE_BREAKER breaker = MakeBreaker(param, rooms, first.release());
  // No child changed its index, hence the shift of 0. The box and line stamps of the children are
  // stale until their box is placed.
  for (const EDIT_LINE_INFO& line : lines) breaker.PutKeptLine(line, 0);
  m_kept.nColumnShift = breaker.columnShift;
}

void CEditSentence::MeasureLabel(CDC* pDC, CCoordMapper* pMapper) {
  UpdateKindLabel(&m_label, pMapper);
  EDIT_LAYOUT_PARAM labelParam{};
  m_label.Measure(pDC, pMapper, &labelParam);
}

int CEditSentence::MeasuredWidth(const EDIT_LAYOUT_PARAM& param) const {
  return m_nAreaWidth > 0 ? m_nAreaWidth : param.nWidth;
}

// Children are not given the page height or column rooms, only the height left: a page of 1000
// with nY 300 gives 700.
EDIT_LAYOUT_PARAM CEditSentence::ChildParam(const EDIT_LAYOUT_PARAM& param) const {
  const BOOL paged = param.nPageHeight > 0;
  EDIT_LAYOUT_PARAM childParam{};
  childParam.nWidth = MeasuredWidth(param);
  childParam.nHeight = paged ? param.nPageHeight - param.nY : param.nHeight;
  childParam.nLineSpacing = param.nLineSpacing;
  childParam.nLetterSpacing = param.nLetterSpacing;
  return childParam;
}

// pFirst must already be the last entry of m_arrBoxes, as the breaker appends further boxes behind
// it. Only this first box has its room cut by nY; later ones ask for the room of their column.
// Without pages the limit is half of INT_MAX, so adding a line height to it does not overflow.
CEditSentence::LINE_BREAKER CEditSentence::MakeBreaker(const EDIT_LAYOUT_PARAM& param, const CColumnRooms* rooms,
                                                       CEditBox* pFirst) {
  const BOOL paged = param.nPageHeight > 0;
  LINE_BREAKER breaker{*this,
                       MeasuredWidth(param),
                       param.nLineSpacing,
                       paged ? param.nPageHeight : kUnlimitedRoom,
                       paged ? rooms : nullptr,
                       pFirst,
                       paged ? param.nPageHeight - param.nY : kUnlimitedRoom};
  breaker.summary = &m_kept;
  return breaker;
}

MEASURE_INPUTS CEditSentence::MeasureInputs(const CCoordMapper* pMapper) const {
  MEASURE_INPUTS in{};
  in.nKind = m_nKind;
  in.nMajor = m_nMajor;
  in.nMinor = m_nMinor;
  // For a question the shared indent is a result of measuring, not an input; counting it would
  // make the question's own result look like a change.
  in.nSharedIndent = m_nKind == KindQuestion ? 0 : m_nSharedIndent;
  in.nAreaWidth = m_nAreaWidth;
  in.bHideNumbers = HidesQuestionNumbers();
  in.bVertical = pMapper ? pMapper->m_bVertical : g_bVerticalWriting;
  in.bVerticalWriting = g_bVerticalWriting;
  return in;
}

// What the skipped measuring would have left behind is set as it would have: the indent, and
// for a question part the indent its other parts share.
// A name field is measured afresh: the sheet places a copy only on a page its flow reaches, and
// a copy left unplaced must not keep the placement of an earlier pass.
BOOL CEditSentence::KeepsMeasure(CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param) {
  if (!m_measureRecord.IsValid() || !IsVisible() || m_nType == NTYPE_EDITKIMEIRAN) return FALSE;
  UpdateKindLabel(&m_label, pMapper);
  if (m_label.m_bNeedsMeasure || !m_measureRecord.Matches(param, MeasureInputs(pMapper), *this)) return FALSE;
  // Lines still waiting to be broken rule out keeping, even when all inputs match.
  if (m_nUnbrokenFrom >= 0) return FALSE;
  m_nMarginLeft = m_measureRecord.GetIndent();
  if (m_nKind == KindQuestion) {
    m_nSharedIndent = m_nMarginLeft;
    ShareIndentWithParts();
  }
  return TRUE;
}

void CEditSentence::ComputeLineMetrics(EDIT_LINE_INFO* pLine, int nWidth, int nSpacing, int nBox, int nLine) {
  if (pLine) ComputeLineMetrics(*pLine, nWidth, nSpacing, nBox, nLine);
}

// The maxima are gathered afresh: after a word-wrap cut the moved word no longer counts.
void CEditSentence::ComputeLineMetrics(EDIT_LINE_INFO& line, int nWidth, int nSpacing, int nBox, int nLine) {
  if (line.nFirst < 0 || line.nLast < 0) return;
  CEditProperties& p = line.props;
  p.m_nWidth = p.m_nHeight = p.m_nAscent = p.m_nCenter = 0;
  line.nMaxLower = line.nMaxDescent = line.nMaxFontHeight = 0;
  line.nBlankCount = 0;
  int position = 0;
  // The clamp keeps the loop inside the children when nLast points past the last one.
  const int last = std::min(line.nLast, GetChildCount() - 1);
  for (int k = line.nFirst; k <= last; ++k) {
    CEditNode* c = EditChildAt(k);
    if (!c || IsFloat(*c)) continue;
    // A blank at the line's end is not counted: letter, blank, letter, blank gives 1.
    if (IsBlank(*c) && k != line.nLast) ++line.nBlankCount;
    AddToLine(line, *c);
    c->m_nLine = nLine;
    // Floats were skipped above, so they leave no gap in the positions along the line.
    c->m_nInLine = position++;
    c->m_nBox = nBox;
  }
  line.nRemainWidth = nWidth - p.m_nWidth;
  // Spacing is applied once, after the tallest child is known; inside the loop it would add up.
  p.m_nHeight = LineHeightWithSpacing(p.m_nHeight, nSpacing);
}
