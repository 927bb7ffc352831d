#include "elements/StackedLines.h"

#include <algorithm>

#include "elements/LineBoxSplit.h"
#include "model/EditBox.h"
#include "model/LineMetrics.h"
#include "model/NodeTypes.h"
#include "model/SaturatedInt.h"

namespace {

// In a split line box, a child that stacks lines is placed whole, so that each of its own
// lines takes the shift of the slice it falls in; any other child moves with its line.
void ArrangeLineChild(CEditNode& c, const EDIT_LAYOUT_PARAM& whole, const CLineBoxSplit::SHIFT& shift,
                      CLineBoxSplit* split, int bVertical) {
  EDIT_LAYOUT_PARAM p = whole;
  if (split) {
    p.nPage = shift.nPage;
    split->StampLater(c, shift.nPage);
  }
  if (split && StacksLines(c)) return c.Arrange(&p, bVertical);
  p.nX += shift.nDx;
  p.nY += shift.nDy;
  const CLineBoxSplit::CPause pause;
  c.Arrange(&p, bVertical);
}

// Answers the line's height.
int PlaceLine(CEditContainer& container, CEditBox& box, int nLine, const EDIT_LAYOUT_PARAM& param, int x, int y,
              int bVertical) {
  EDIT_LINE_INFO line;
  if (!box.GetLine(nLine, line) || line.nFirst < 0) return 0;
  CLineBoxSplit* split = CLineBoxSplit::Placing();
  const CLineBoxSplit::SHIFT shift = split ? split->At(y) : CLineBoxSplit::SHIFT{};
  for (int i = line.nFirst, position = 0; i < container.GetChildCount() && position < line.nCount; ++i, ++position) {
    CEditNode* c = container.GetEditChildAt(i);
    if (!c) continue;
    ArrangeLineChild(*c, LineChildParam(line, param, x, y), shift, split, bVertical);
    const int left = x + shift.nDx;
    const int top = y + shift.nDy;
    c->m_rcHit = RECT{left, top, left + c->m_nWidth, top + line.props.m_nHeight};
    c->m_nLine = nLine;
    c->m_nInLine = position;
    if (position == 0) {
      line.props.m_rcInk = RECT{left, top, left + line.props.m_nWidth, top + line.props.m_nHeight};
      box.SetLine(nLine, line);
    }
    x += c->m_nWidth;
  }
  return line.props.m_nHeight;
}

}  // namespace

BOOL StackedExtent(const CEditContainer& container, LINES_EXTENT* pExtent) {
  const CEditBox* box = container.GetBox(0);
  if (!box || box->m_arrLines.empty()) return FALSE;
  LINES_EXTENT extent;
  long long height = 0;
  for (const EDIT_LINE_INFO& line : box->m_arrLines) {
    extent.nWidth = std::max<int>(extent.nWidth, line.props.m_nWidth);
    height += line.props.m_nHeight;
  }
  extent.nHeight = LineExtent(height);
  extent.nAscent = box->m_arrLines[0].props.m_nAscent;
  extent.nCenter = box->m_arrLines[0].props.m_nCenter;
  *pExtent = extent;
  return TRUE;
}

BOOL StacksLines(const CEditNode& node) {
  return node.m_nType == NTYPE_EDITKASEN || node.m_nType == NTYPE_EDITCYUKAI || node.m_nType == NTYPE_EDITMATHCYUKAI;
}

// The children are placed with no line spacing, as they were measured: a table would otherwise
// set its cells' text lower by it than the cells were sized for.
void PlaceStackedLines(CEditContainer& container, const EDIT_LAYOUT_PARAM& param, int x, int y, int bVertical) {
  CEditBox* box = container.GetBox(0);
  if (!box) return;
  EDIT_LAYOUT_PARAM measured = param;
  measured.nLineSpacing = 0;
  for (int n = 0; n < box->GetLineCount(); ++n)
    y = LineExtent(0LL + y + PlaceLine(container, *box, n, measured, x, y, bVertical));
}
