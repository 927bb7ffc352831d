#include <typeinfo>

#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "model/LineMetrics.h"
#include "model/SaturatedInt.h"

namespace {

// A character or a line end holds nothing, and its placing is its origin and ink, set from
// where it stands alone: those move with it. Any other child is arranged again where it moves.
BOOL IsPlainText(const CEditNode& c) {
  return (typeid(c) == typeid(CEditChar) || typeid(c) == typeid(CEditCR)) && c.GetChildCount() == 0;
}

void OffsetRect(RECT& rc, int dx, int dy) {
  rc.left += dx;
  rc.right += dx;
  rc.top += dy;
  rc.bottom += dy;
}

// As the line placer puts a child whose place in its line it already knows.
void MoveChild(CEditNode& c, const EDIT_LINE_INFO& line, const EDIT_LAYOUT_PARAM& param, POINT by, int bVertical) {
  const int x = c.m_rcHit.left + by.x;
  const int y = c.m_rcHit.top + by.y;
  if (IsPlainText(c)) {
    c.m_ptOrigin = POINT{c.m_ptOrigin.x + by.x, c.m_ptOrigin.y + by.y};
    const int top = c.m_rcInk.top + by.y;
    c.m_rcInk = RECT{x, top, Saturated(0LL + x + c.m_nWidth), Saturated(0LL + top + c.m_nHeight)};
    c.m_nPage = param.nPage;
  } else {
    EDIT_LAYOUT_PARAM p = LineChildParam(line, param, x, y);
    c.Arrange(&p, bVertical);
    PlaceOnPage(c, param.nPage);
  }
  c.m_rcHit = RECT{x, y, x + c.m_nWidth, y + line.props.m_nHeight};
}

}  // namespace

// The lines are walked as the line placer walks them, without floats, which may stand
// elsewhere beside lines that moved with the page's end.
BOOL CEditSentence::MovesPlacement(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int bVertical) {
  POINT from{};
  if (m_nFloatChildren != 0 || WaitsToBreak(param.nBox) || !box.IsPlacedElsewhere(param, &from)) return FALSE;
  const POINT by{param.nX - from.x, param.nY - from.y};
  PlaceBoxFrame(box, param, bVertical);
  m_nMarginLeft = box.GetIndentAfterPlacing();
  if (box.GetLineCount() == 0) return TRUE;
  const int count = GetChildCount();
  int lineNumber = 0;
  int position = 0;
  for (int i = FirstChildOfBox(param.nBox); i < count; ++i) {
    PrefetchChildAt(i + kPrefetchAhead, count);
    CEditNode* c = EditChildAt(i);
    if (!c || c->m_nBox > param.nBox) break;
    if (c->m_nBox < param.nBox) continue;
    if (position >= box.m_arrLines[size_t(lineNumber)].nCount) {
      if (++lineNumber >= box.GetLineCount()) break;
      position = 0;
    }
    EDIT_LINE_INFO& line = box.m_arrLines[size_t(lineNumber)];
    if (position++ == 0) OffsetRect(line.props.m_rcInk, by.x, by.y);
    MoveChild(*c, line, param, by, bVertical);
    ++m_nChildrenPlaced;
  }
  return TRUE;
}
