/*
 * Draws a check box in a cell and toggles it by mouse or space bar. The state is the cell's
 * number, so the base class is told to draw the label instead of the text. OnClick and OnCharDown
 * read the cell into m_scratch, flip the number between 0 and 1, store it and redraw. BoxRect
 * serves both drawing and hit test, so the two agree when given the same cell rectangle.
 */
#include "ui/SheetCheckCellType.h"

#include <algorithm>

#include "ui/ItemPainting.h"
#include "ui/SheetGridCells.h"
#include "ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CSheetCheckCellType, CSheetCellType)

namespace {

constexpr UINT kSpace = 32;

// The second byte of the extended style.
constexpr int kBoxSunken = 0x01;
constexpr int kBoxFlat = 0x02;
constexpr int kMarkTick = 0x10;

// Right and bottom count as inside, unlike in PtInRect: a box from 18 to 30 accepts x = 30.
bool WithinEdgesIncluded(const CRect& box, POINT p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

}  // namespace

CSheetCheckCellType::CSheetCheckCellType()
    : CSheetCellType(TRUE),
      m_lightGreyPen(PS_SOLID, 1, RGB(225, 225, 225)),
      m_shadowPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)),
      m_facePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE)) {}

std::u16string CSheetCheckCellType::GetName() const { return u"Standard CheckBox Type"; }

CRect CSheetCheckCellType::BoxRect(const RECT& cell) {
  const int height = cell.bottom - cell.top;
  // A cell 20 high gets a 12-pixel box 4 below its top; one 12 high gets 6 pixels, 3 below.
  const int size = std::min(height - 6, 12);
  const int left = cell.left + 18;
  const int top = cell.top + (height - size) / 2;
  return CRect(left, top, left + size, top + size);
}

BOOL CSheetCheckCellType::OnClick(int col, int row, int updn, RECT* pRect, POINT* pPoint) {
  if (updn == 1 || !GetGrid() || !WithinEdgesIncluded(BoxRect(*pRect), *pPoint)) return FALSE;
  GetGrid()->GetDisplayCell(col, row, &m_scratch);
  // An unset text reads as 0 and so turns on; a number such as 5 turns to 0.
  m_scratch.SetNumber(m_scratch.GetNumber() == 0 ? 1 : 0);
  GetGrid()->SetCell(col, row, &m_scratch);
  GetGrid()->RedrawCell(col, row);
  return TRUE;
}

// A double click counts as a press, which toggles nothing; each release over the box does.
BOOL CSheetCheckCellType::OnDblClk(int col, int row, RECT* pRect, POINT* pPoint) {
  return OnClick(col, row, 1, pRect, pPoint);
}

BOOL CSheetCheckCellType::OnCharDown(int, int, UINT* pChar) {
  if (*pChar != kSpace || !GetGrid()) return FALSE;
  // The space acts on the grid's current cell; the column and row passed in are ignored.
  const int col = GetGrid()->GetCurrentCol();
  const int row = GetGrid()->GetCurrentRow();
  // Without a current cell the space would land on the corner button.
  if (col < 0 || row < 0) return FALSE;
  GetGrid()->GetCell(col, row, &m_scratch);
  m_scratch.SetNumber(m_scratch.GetBool() ? 0 : 1);
  GetGrid()->SetCell(col, row, &m_scratch);
  GetGrid()->RedrawCell(col, row);
  return TRUE;
}

void CSheetCheckCellType::OnDraw(CDC* pDC, RECT* pRect, int col, int row, CSheetCell* pCell,
                                 BOOL bSelected, BOOL bCurrent) {
  CRect content = *pRect;
  DrawCellBorder(pDC, &content, pCell);
  DrawCellText(pDC, &content, 0, col, row, pCell, bSelected, bCurrent);
  // Takes the full rectangle, not the narrowed content, so that borders do not move the box away
  // from where OnClick looks for it.
  CRect box = BoxRect(*pRect);
  // Cells up to 11 pixels high give a box of 5 or less and get no box or mark.
  if (box.Width() <= 5) return;
  // 0x1100 gives 0x11 here: a sunken box with a tick.
  const int style = (pCell->GetCellTypeEx() >> 8) & 0xFF;
  CPen* previous = pDC->GetCurrentPen();
  if (style & kBoxSunken)
    DrawSunkenBox(pDC, &box);
  else if (style & kBoxFlat)
    DrawFlatBox(pDC, &box);
  else
    DrawPlainBox(pDC, &box);
  if (pCell->GetNumber() > 0) {
    // Measured afresh because the box helpers shrink box: a 12-pixel sunken one is down to 8 by
    // now.
    const BOOL bold = BoxRect(*pRect).Width() > 9;
    pDC->SelectObject(CSheetCell::GetBorderPen());
    if (style & kMarkTick)
      DrawTick(pDC, box, bold);
    else
      DrawCross(pDC, box, bold);
  }
  pDC->SelectObject(previous);
}

void CSheetCheckCellType::DrawSunkenBox(CDC* pDC, CRect* pBox) {
  pDC->FillSolidRect(pBox, RGB(255, 255, 255));
  Draw3dRect(pDC, *pBox, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  pBox->DeflateRect(1, 1);
  Draw3dRect(pDC, *pBox, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNFACE));
  pBox->DeflateRect(1, 1);
}

void CSheetCheckCellType::DrawFlatBox(CDC* pDC, CRect* pBox) {
  DrawFrame(pDC, *pBox, &m_lightGreyPen, CSheetCell::GetBorderPen());
  pBox->DeflateRect(1, 1);
  DrawFrame(pDC, *pBox, &m_facePen, &m_shadowPen);
  pBox->DeflateRect(1, 1);
}

void CSheetCheckCellType::DrawPlainBox(CDC* pDC, CRect* pBox) {
  DrawFrame(pDC, *pBox, CSheetCell::GetBorderPen(), CSheetCell::GetBorderPen());
  pBox->DeflateRect(1, 1);
}

void CSheetCheckCellType::DrawTick(CDC* pDC, const CRect& inner, BOOL bBold) {
  for (int up = 0; up < (bBold ? 3 : 1); ++up) {
    // For an inner rectangle from 0 to 8 the points are (1,4), (3,6) and (7,2); bold repeats the
    // stroke one and two pixels higher.
    const POINT stroke[] = {{inner.left + 1, inner.bottom - 4 - up},
                            {inner.left + 3, inner.bottom - 2 - up},
                            {inner.right - 1, inner.top + 2 - up}};
    pDC->Polyline(stroke, 3);
  }
}

void CSheetCheckCellType::DrawCross(CDC* pDC, const CRect& inner, BOOL bBold) {
  const CRect r(inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1);
  auto line = [pDC](int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
  };
  // LineTo leaves out its end point, so the ends lie one step beyond: with r from 1 to 9 the
  // diagonals finish at (8,8) and (8,1).
  line(r.left, r.top, r.right, r.bottom);
  line(r.left, r.bottom - 1, r.right, r.top - 1);
  if (!bBold) return;
  // The neighbours of each diagonal, one pixel to either side.
  line(r.left + 1, r.top, r.right, r.bottom - 1);
  line(r.left, r.top + 1, r.right - 1, r.bottom);
  line(r.left + 1, r.bottom - 1, r.right, r.top);
  line(r.left, r.bottom - 2, r.right - 1, r.top - 1);
}
