#include <algorithm>

#include "model/EditBox.h"
#include "model/EditSentence.h"
#include "model/FloatPlaces.h"
#include "model/LineMetrics.h"

namespace {

BOOL IsLineEnd(const CEditNode& node) { return (node.m_nType & NT_LINEBREAK) != 0; }

BOOL IsBlank(const CEditNode& node) {
  if (!(node.m_nType & NT_CHARACTER) || node.m_strText.GetLength() != 1) return FALSE;
  return node.m_strText[0] == u' ' || node.m_strText[0] == u'\u3000';
}

int FloatSide(const CEditNode& node) {
  auto* frame = dynamic_cast<const CEditContainer*>(&node);
  return frame ? frame->GetFloatSide() : 0;
}

// A float at a side stands beside the lines; one of neither side stands in its line as any
// other node.
BOOL StandsBesideLines(const CEditNode& node) {
  return node.m_nType == NTYPE_EDITFLOAT && (FloatSide(node) == 1 || FloatSide(node) == 2);
}

}  // namespace

struct CEditSentence::LINE_PLACER {
  CEditSentence& sentence;
  CEditBox& box;
  const EDIT_LAYOUT_PARAM& param;
  const int bVertical;
  EDIT_LINE_INFO* line = nullptr;  // the box's own line, placed in place
  int lineNumber = 0;
  int y = 0;
  int top = 0;
  int x = 0;
  int position = 0;
  int floatWidth = 0;   // how much narrower the line is beside the floats
  int floatShift = 0;   // how much later it starts beside the left floats
  CFloatPlaces floats{};
  int extraPerBlank = 0;
  int extraPerGap = 0;
  BOOL bPlacedAny = FALSE;
  CEditNode* source = nullptr;  // the line end whose paragraph the line belongs to
  int sourceIndex = -1;

  CEditNode* Child(int index) const { return sentence.EditChildAt(index); }

  // A paragraph's line end is searched once, not once per line.
  void FindSource(int index) {
    if (sourceIndex >= index) return;
    sourceIndex = sentence.LineEndFrom(index);
    source = Child(sourceIndex);
  }

  int Spare() const { return line->nRemainWidth - line->nIndent - floatWidth; }

  // The floats standing beside the line, wherever they stand along it.
  void MeasureBeside() {
    const int bottom = top + std::max<int>(line->props.m_nHeight, 1);
    floatWidth = floats.WidthBeside(top, bottom);
    floatShift = floats.LeftBeside(top, bottom);
  }

  // Without a line end the lines are placed flush left.
  void ComputeLineStart() {
    const CBlockLineRelatedProperties* paragraph = source ? source->GetLineProperties() : nullptr;
    const int align = paragraph ? paragraph->m_nTextAlign : CBlockLineRelatedProperties::AlignLeft;
    MeasureBeside();
    const int available = box.m_props.m_nWidth - floatWidth;
    const int used = line->props.m_nWidth;
    extraPerBlank = 0;
    extraPerGap = 0;
    x = param.nX + line->nIndent;
    if (align == CBlockLineRelatedProperties::AlignCenter) {
      x = param.nX + (available - used + line->nIndent) / 2;
    } else if (align == CBlockLineRelatedProperties::AlignRight) {
      x = param.nX + available - used;
    } else if (align == CBlockLineRelatedProperties::AlignJustify) {
      if (line->bEndedByWidth && Spare() > 0 && line->nBlankCount >= 1) extraPerBlank = Spare() / line->nBlankCount;
    } else if (align == CBlockLineRelatedProperties::AlignDistribute) {
      if (line->nRemainWidth > 0 && Spare() > 0) extraPerGap = GapExtra(Spare());
    }
  }

  int GapExtra(int spare) const {
    if (line->nCharCount < 1) return spare;
    if (line->nCharCount == 1) return 0;
    return std::max(spare / (line->nCharCount - 1), 0);
  }

  BOOL NextLine() {
    y += line->props.m_nHeight;
    top += line->props.m_nHeight;
    ++lineNumber;
    position = 0;
    if (lineNumber >= box.GetLineCount()) return FALSE;
    line = &box.m_arrLines[size_t(lineNumber)];
    return TRUE;
  }

  EDIT_LAYOUT_PARAM ChildParam(int childX, int childY) const { return LineChildParam(*line, param, childX, childY); }

  // A float stands in the line the measuring put it in. One that starts its line moves the
  // line beside it after it unless it stands on the right; one inside a line leaves the
  // children before it where they are. It stands beside or below the floats still standing,
  // as the measuring put it.
  void PlaceFloat(CEditNode& c, int index) {
    if (lineNumber < c.m_nLine) {
      ComputeLineStart();
      while (lineNumber < c.m_nLine && NextLine()) {
      }
      FindSource(index);
    }
    const BOOL bStartsLine = position == 0;
    const int side = FloatSide(c);
    const int margin = sentence.m_nMarginLeft;
    const FLOAT_SPOT spot = floats.Place(side, c.m_nWidth, c.m_nHeight, top, box.m_props.m_nWidth - margin);
    const int floatX =
        side == 1 ? param.nX + margin + spot.nOffset : param.nX + box.m_props.m_nWidth - c.m_nWidth - spot.nOffset;
    MeasureBeside();
    EDIT_LAYOUT_PARAM p = ChildParam(floatX, y + spot.nTop - top);
    c.Arrange(&p, bVertical);
    PlaceOnPage(c, param.nPage);
    if (bStartsLine) ComputeLineStart();
  }

  BOOL Place(CEditNode& c, int index) {
    if (position >= line->nCount) {
      if (!NextLine()) return FALSE;
      FindSource(index);
    }
    if (position == 0) {
      DropBelowFloats(c);
      ComputeLineStart();
    }
    const int childX = x + floatShift;
    const int childY = y + std::max(param.nLineSpacing, 0);
    EDIT_LAYOUT_PARAM p = ChildParam(childX, childY);
    c.Arrange(&p, bVertical);
    PlaceOnPage(c, param.nPage);
    c.m_rcHit = RECT{childX, childY, childX + c.m_nWidth, childY + line->props.m_nHeight};
    if (position == 0) {
      // A float may have moved the walk past the last line: the line it stays on is written there.
      if (lineNumber >= box.GetLineCount()) {
        const EDIT_LINE_INFO stayed = *line;
        box.SetLine(lineNumber, stayed);
        line = &box.m_arrLines[size_t(lineNumber)];
      }
      line->props.m_rcInk = RECT{childX, childY, childX + line->props.m_nWidth, childY + line->props.m_nHeight};
    }
    if (c.m_nType & NT_QUESTIONNUMBER) sentence.m_nMarginLeft = c.m_nWidth;
    x += c.m_nWidth + ExtraAfter(c, index);
    ++position;
    return TRUE;
  }

  // As the measuring did: a line whose first child is wider than the room beside the floats
  // stands below them, where it has that room.
  void DropBelowFloats(const CEditNode& c) {
    const int height = LineHeightWithSpacing(c.m_nHeight, param.nLineSpacing);
    const int lowered = floats.TopWithRoom(top, height, line->nIndent + c.m_nWidth, box.m_props.m_nWidth);
    y += lowered - top;
    top = lowered;
  }

  int ExtraAfter(const CEditNode& c, int index) const {
    const CEditNode* next = Child(index + 1);
    if (extraPerGap > 0) return next && !IsLineEnd(*next) ? extraPerGap : 0;
    return line->bEndedByWidth && IsBlank(c) ? extraPerBlank : 0;
  }

  void Run() {
    line = &box.m_arrLines.front();
    y = param.nY;
    if (box.HasUnstampedLines()) return RunByLines();
    const int count = sentence.GetChildCount();
    for (int i = sentence.FirstChildOfBox(param.nBox); i < count; ++i) {
      sentence.PrefetchChildAt(i + kPrefetchAhead, count);
      CEditNode* c = Child(i);
      if (!c || c->m_nBox > param.nBox) return;
      if (c->m_nBox < param.nBox) continue;
      StartIfFirst(i);
      ++sentence.m_nChildrenPlaced;
      if (StandsBesideLines(*c))
        PlaceFloat(*c, i);
      else if (!Place(*c, i))
        return;
    }
  }

  void StartIfFirst(int index) {
    if (bPlacedAny) return;
    FindSource(index);
    ComputeLineStart();
    bPlacedAny = TRUE;
  }

  // Lines are only moved in a sentence without floats, whose lines hold every child in order:
  // the box's children are those of its lines, stamped with it as they are placed.
  void RunByLines() {
    const int count = sentence.GetChildCount();
    const int end = std::min(box.m_arrLines.back().nLast + 1, count);
    for (int i = std::max(box.m_arrLines.front().nFirst, 0); i < end; ++i) {
      sentence.PrefetchChildAt(i + kPrefetchAhead, count);
      CEditNode* c = Child(i);
      if (!c) return;
      StartIfFirst(i);
      ++sentence.m_nChildrenPlaced;
      if (!Place(*c, i)) return;
      c->m_nBox = param.nBox;
      c->m_nLine = lineNumber;
    }
  }
};

void CEditSentence::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam) return;
  try {
    CEditBox* box = GetBox(pParam->nBox);
    if (!box) return;
    // A box kept from the last measuring and placed again where it stood is left as it is.
    if (KeepsPlacement(*box, *pParam)) return;
    if (!MovesPlacement(*box, *pParam, bVertical)) {
      box->ForgetPlacement();
      PlaceBox(*box, *pParam, bVertical);
    }
    box->MarkStamped();
    box->ClearPending();
    box->SetPlacedWith(*pParam, m_nMarginLeft);
  } catch (...) {
  }
}

void CEditSentence::PlaceBox(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int bVertical) {
  PlaceBoxFrame(box, param, bVertical);
  if (GetChildCount() == 0 || box.GetLineCount() == 0) return;
  LINE_PLACER placer{*this, box, param, bVertical};
  placer.Run();
}

void CEditSentence::PlaceBoxFrame(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int bVertical) {
  if (param.nBox == 0) ArrangeLabel(param, bVertical);
  const int x0 = param.nX;
  const int y0 = param.nY;
  box.m_props.m_rcInk = RECT{x0, y0, x0 + box.m_props.m_nWidth, y0 + box.m_props.m_nHeight};
  box.m_props.m_rcHit = box.m_props.m_rcInk;
}

void CEditSentence::PrefetchChildAt(int nIndex, int nCount) const {
  if (nIndex >= nCount) return;
  const auto* bytes = reinterpret_cast<const char*>(GetChildAt(nIndex));
  if (!bytes) return;
  for (size_t offset = 0; offset < sizeof(CEditNode); offset += 64) __builtin_prefetch(bytes + offset);
}

CEditNode* CEditSentence::EditChildAt(int nIndex) const {
  CQVXMLNode* child = GetChildAt(nIndex);
  return child ? child->ToEditNode() : nullptr;
}

CEditNode* CEditSentence::FindLineBreakFrom(CEditNode* pChild) {
  const int index = pChild ? IndexOfChildNear(pChild, m_nLookupHint) : -1;
  if (index < 0) return nullptr;
  m_nLookupHint = index;
  CQVXMLNode* end = GetChildAt(LineEndFrom(index));
  return end ? end->ToEditNode() : nullptr;
}

// The line ends the last measuring found answer while nothing changed since; else the boxes
// are placed in their order, so a paragraph running over many pages is searched through once,
// not once for each of its boxes.
int CEditSentence::LineEndFrom(int nIndex) {
  if (m_kept.bValid && m_kept.bComplete && m_kept.nGeneration == m_nLayoutGeneration) {
    const std::vector<int>& ends = m_kept.arrLineEnds;
    const auto end = std::lower_bound(ends.begin(), ends.end(), nIndex);
    return end == ends.end() ? GetChildCount() : *end;
  }
  LINE_END_MEMO& memo = m_lineEndMemo;
  const BOOL known = memo.nGeneration == m_nLayoutGeneration && memo.nCount == GetChildCount() &&
                     memo.nFrom >= 0 && memo.nFrom <= nIndex && nIndex <= memo.nAt;
  if (known) return memo.nAt;
  int at = nIndex;
  while (at < GetChildCount() && !(GetChildAt(at) && (GetChildAt(at)->m_nType & NT_LINEBREAK))) ++at;
  memo = LINE_END_MEMO{m_nLayoutGeneration, GetChildCount(), nIndex, at};
  return at;
}

void CEditSentence::ArrangeLabel(const EDIT_LAYOUT_PARAM& param, int bVertical) {
  EDIT_LAYOUT_PARAM labelParam{};
  labelParam.nX = param.nX - 1000;
  labelParam.nY = param.nY;
  labelParam.nLineAscent = m_label.m_nAscent;
  m_label.Arrange(&labelParam, bVertical);
  m_rcInk = RECT{param.nX, param.nY, param.nX + m_nWidth, param.nY + m_nHeight};
  m_rcHit = m_rcInk;
}
