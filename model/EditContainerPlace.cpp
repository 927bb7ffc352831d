/*
 * Gives the children of one box their final places from the lines that measuring stored. Arrange
 * sets the container's own rectangles, then PlaceChildren walks the children in order while a
 * LINE_PLACER steps from line to line as each line's count is used up. Line counts, line numbers
 * and child sizes must still be those of the last measuring. A line takes its alignment from the
 * line end that follows in child order.
 */
#include <algorithm>

#include "model/EditBox.h"
#include "model/LineMetrics.h"
#include "model/EditContainer.h"

struct CEditContainer::LINE_PLACER {
  CEditContainer& container;
  CEditBox& box;
  const EDIT_LAYOUT_PARAM& param;
  int bVertical;
  EDIT_LINE_INFO line;
  int lineNumber = 0;
  int y = 0;
  int x = 0;
  int position = 0;
  int floatBottom = 0;
  int floatWidth = 0;
  BOOL bLeftFloat = FALSE;
  CEditNode* source = nullptr;
  int sourceFrom = -1;  // the source holds for every index from here to sourceTo
  // From -1 to -2 is an empty range, so the first search really scans. With line ends at 9 and 20,
  // a search from 3 answers up to 9, and one from 10 scans again.
  int sourceTo = -2;

  // The children come in order, so one scan serves every line up to the line end it found.
  void FindSource(int index) {
    if (index >= sourceFrom && index <= sourceTo) return;
    sourceFrom = std::max(index, 0);
    source = container.LineBreakAtOrAfter(index, &sourceTo);
  }

  BOOL BesideFloat() const { return y - param.nY < floatBottom; }

  // The alignment of the paragraph the line belongs to, within the width the floats leave.
  void ComputeLineStart() {
    // With a width of 1000, a left float of 300 and a centred line of 500, 700 is available: x
    // moves 100 for centring and 300 past the float.
    const int available = container.m_nWidth - (BesideFloat() ? floatWidth : 0);
    const int used = line.props.m_nWidth;
    const CBlockLineRelatedProperties* paragraph = source ? source->GetLineProperties() : nullptr;
    const int align = paragraph ? paragraph->m_nTextAlign : CBlockLineRelatedProperties::AlignLeft;
    x = param.nX;
    if (align == CBlockLineRelatedProperties::AlignCenter)
      x += (available - used) / 2;
    else if (align == CBlockLineRelatedProperties::AlignRight)
      x += available - used;
    if (BesideFloat() && bLeftFloat) x += floatWidth;
  }

  BOOL NextLine() {
    // The height of the finished line is needed before GetLine replaces it.
    y += line.props.m_nHeight;
    ++lineNumber;
    position = 0;
    return box.GetLine(lineNumber, line);
  }

  EDIT_LAYOUT_PARAM ChildParam(int childX, int childY) const { return LineChildParam(line, param, childX, childY); }

  BOOL PlaceFloat(CEditNode& c, int index) {
    if (lineNumber < c.m_nLine) {
      // Floats are not in a line's count, so the line number set by measuring tells how far to
      // move on.
      while (lineNumber < c.m_nLine)
        if (!NextLine()) return FALSE;
      FindSource(index);
      ComputeLineStart();
    }
    auto* frame = dynamic_cast<CEditContainer*>(&c);
    const int side = frame ? frame->GetFloatSide() : 0;
    int floatX = x;
    if (side == 1) floatX = param.nX;
    if (side == 2) floatX = param.nX + container.m_nWidth - c.m_nWidth;
    EDIT_LAYOUT_PARAM p = ChildParam(floatX, y);
    c.Arrange(&p, bVertical);
    PlaceOnPage(c, param.nPage);
    if (side == 1 || side == 2) {
      floatWidth = c.m_nWidth;
      floatBottom = std::max<int>(floatBottom, y - param.nY + c.m_nHeight);
      bLeftFloat = side == 1;
      // The float narrows the line it stands on, so that line's start is worked out again.
      ComputeLineStart();
    }
    return TRUE;
  }

  BOOL Place(CEditNode& c, int index) {
    if (position >= line.nCount) {
      if (!NextLine()) return FALSE;
      FindSource(index);
      ComputeLineStart();
    }
    EDIT_LAYOUT_PARAM p = ChildParam(x, y + std::max(param.nLineSpacing, 0));
    c.Arrange(&p, bVertical);
    PlaceOnPage(c, param.nPage);
    // The hit area spans the full line height, spacing included, whatever the height of the child.
    c.m_rcHit = RECT{x, y, x + c.m_nWidth, y + line.props.m_nHeight};
    c.m_nLine = lineNumber;
    c.m_nInLine = position;
    // At the line's first child x is still the start of the line, so its rectangle is recorded
    // now.
    if (index == line.nFirst) {
      line.props.m_rcInk = RECT{x, y, x + line.props.m_nWidth, y + line.props.m_nHeight};
      box.SetLine(lineNumber, line);
    }
    x += c.m_nWidth;
    ++position;
    return TRUE;
  }
};

CEditNode* CEditContainer::LineBreakAtOrAfter(int index, int* pStop) const {
  int i = std::max(index, 0);
  CEditNode* found = nullptr;
  for (; i < GetChildCount(); ++i) {
    CQVXMLNode* child = m_arrChildren[size_t(i)];
    if (!child) break;
    if (child->m_nType & NT_LINEBREAK) {
      found = dynamic_cast<CEditNode*>(child);
      break;
    }
  }
  if (pStop) *pStop = i;
  return found;
}

void CEditContainer::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam || !IsVisible()) return;
  try {
    const int x0 = pParam->nX;
    const int y0 = pParam->nY;
    m_rcInk = RECT{x0, y0, x0 + m_nWidth, y0 + m_nHeight};
    m_rcHit = m_rcInk;
    CEditBox* box = GetBox(pParam->nBox);
    if (GetChildCount() == 0 || !box || box->GetLineCount() == 0) return;
    PlaceChildren(*box, *pParam, bVertical);
  } catch (...) {
  }
}

void CEditContainer::PlaceChildren(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int bVertical) {
  LINE_PLACER placer{*this, box, param, bVertical, EDIT_LINE_INFO()};
  box.GetLine(0, placer.line);
  placer.y = param.nY;
  // Lines without a line end after them are placed flush left.
  placer.source = GetFirstLineBreak();
  placer.ComputeLineStart();
  for (int i = 0; i < GetChildCount(); ++i) {
    CEditNode* c = GetEditChildAt(i);
    if (!c || c->m_nBox < param.nBox) continue;
    // Box numbers rise in child order, so nothing further belongs to this box.
    if (c->m_nBox > param.nBox) return;
    const BOOL placed = c->m_nType == NTYPE_EDITFLOAT ? placer.PlaceFloat(*c, i) : placer.Place(*c, i);
    if (!placed) return;
  }
}
