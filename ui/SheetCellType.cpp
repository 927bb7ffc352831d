/*
 * Paints a normal cell and leaves input unhandled. OnDraw works on a copy of the rectangle:
 * DrawCellBorder narrows it to the content, then DrawCellText puts picture, background and text
 * inside. The text margin and default font come from the sheet when the grid has one, else from
 * fallbacks.
 */
#include "ui/SheetCellType.h"

#include <algorithm>

#include "ui/SheetCell.h"
#include "ui/SheetGridCells.h"
#include "ui/SheetGridInfo.h"
#include "ui/WordWrapText.h"

IMPLEMENT_DYNAMIC(CSheetCellType, CObject)

namespace {

constexpr std::u16string_view kEllipsis = u"...";

// The lines of one border weight: the bits for left, top, right and bottom start at lowBit.
struct BORDER_WEIGHT {
  // Shifting by side 0 to 3 picks the bit: 0x0010 << 2 is 0x0040, a two-pixel line on the right.
  WORD lowBit;
  int pixels;
};
constexpr BORDER_WEIGHT kWeights[] = {{0x0001, 1}, {0x0010, 2}, {0x0100, 3}};

void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
}

}  // namespace

// LineTo does not draw its end point, so the second line starts on the corner the first one left
// out, and the right edge runs to r.bottom. The second pen stays selected; the caller must restore
// its own.
void CSheetCellType::DrawFrame(CDC* pDC, const RECT& rect, CPen* pTopLeft, CPen* pBottomRight) {
  const CRect r = rect;
  pDC->SelectObject(pTopLeft);
  Line(pDC, r.left, r.bottom - 1, r.left, r.top);
  Line(pDC, r.left, r.top, r.right, r.top);
  pDC->SelectObject(pBottomRight);
  Line(pDC, r.right - 1, r.top + 1, r.right - 1, r.bottom);
  Line(pDC, r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
}

void CSheetCellType::SetGrid(CSheetGridCells* pGrid, int index) {
  m_pGrid = pGrid;
  m_nIndex = index;
}

std::u16string CSheetCellType::GetName() const { return u"Normal Cell Type (default)"; }

int CSheetCellType::OnSystemChange() { return 0; }

BOOL CSheetCellType::OnClick(int, int, int, RECT*, POINT*) { return FALSE; }

BOOL CSheetCellType::OnRClick(int, int, int, RECT*, POINT*) { return FALSE; }

BOOL CSheetCellType::OnDblClk(int, int, RECT*, POINT*) { return FALSE; }

BOOL CSheetCellType::OnKeyDown(int, int, UINT*) { return FALSE; }

BOOL CSheetCellType::OnCharDown(int, int, UINT*) { return FALSE; }

BOOL CSheetCellType::OnMouseMove(int, int, POINT*, UINT) { return FALSE; }

void CSheetCellType::OnDraw(CDC* pDC, RECT* pRect, int col, int row, CSheetCell* pCell, BOOL bSelected,
                            BOOL bCurrent) {
  CRect content = *pRect;
  DrawCellBorder(pDC, &content, pCell);
  DrawCellText(pDC, &content, 0, col, row, pCell, bSelected, bCurrent);
}

void CSheetCellType::OnSetCellFocus(int, int, CSheetCell*) {}

void CSheetCellType::OnKillCellFocus(int, int, CSheetCell*) {}

void CSheetCellType::GetBestSize(CDC* pDC, SIZE* pSize, CSheetCell* pCell) {
  CFont* font = pCell->GetFont() ? pCell->GetFont() : DefaultFont();
  CFont* previous = font ? pDC->SelectObject(font) : nullptr;
  if (pCell->IsSet(SC_TEXT)) {
    const CSize extent = pDC->GetTextExtent(pCell->GetText());
    *pSize = SIZE{extent.cx + 6, extent.cy + 2};
  } else {
    *pSize = SIZE{9, 5};
  }
  if (previous) pDC->SelectObject(previous);
}

void CSheetCellType::DrawCellBorder(CDC* pDC, RECT* pRect, CSheetCell* pCell) {
  const CRect r = *pRect;
  const WORD style = pCell->GetBorder();
  CPen* previous = pDC->SelectObject(CSheetCell::GetBorderPen());
  // Widest line on the left, top, right and bottom.
  int inset[4] = {0, 0, 0, 0};
  for (const BORDER_WEIGHT& weight : kWeights) {
    for (int side = 0; side < 4; ++side) {
      if (!(style & (weight.lowBit << side))) continue;
      // Weights can be combined on a side; their lines overlap and the widest sets the inset, so
      // 0x0011 gives 2 on the left.
      inset[side] = std::max(inset[side], weight.pixels);
      for (int i = 0; i < weight.pixels; ++i) {
        if (side == 0) Line(pDC, r.left + i, r.top, r.left + i, r.bottom);
        if (side == 1) Line(pDC, r.left, r.top + i, r.right, r.top + i);
        if (side == 2) Line(pDC, r.right - 1 - i, r.top, r.right - 1 - i, r.bottom);
        if (side == 3) Line(pDC, r.left, r.bottom - 1 - i, r.right, r.bottom - 1 - i);
      }
    }
  }
  const bool sunken = style & SC_BORDER_SUNKEN;
  const bool raised = style & SC_BORDER_RAISED;
  if ((sunken || raised) && m_pGrid) {
    CPen* white = m_pGrid->GetWhitePen();
    CPen* shadow = m_pGrid->GetShadowPen();
    // Shadow along the top and left looks sunken, white there looks raised. Sunken wins when both
    // bits are set.
    DrawFrame(pDC, r, sunken ? shadow : white, sunken ? white : shadow);
  }
  if (sunken || raised) {
    for (int& side : inset) side = std::max(side, 1);
  }
  pDC->SelectObject(previous);
  *pRect = CRect(r.left + inset[0], r.top + inset[1], r.right - inset[2], r.bottom - inset[3]);
}

void CSheetCellType::DrawCellText(CDC* pDC, RECT* pRect, int xOffset, int, int, CSheetCell* pCell,
                                  BOOL bSelected, BOOL) {
  const int ex = pCell->GetCellTypeEx() & 0xFF;
  // Unless m_bDrawLabel is set, the low byte must be exactly 0x08 to choose the label; 0x0A draws
  // the text, wrapped.
  const std::u16string& text = m_bDrawLabel || ex == SC_EX_LABEL ? pCell->GetLabel() : pCell->GetText();
  if (CFont* font = pCell->GetFont()) pDC->SelectObject(font);
  const COLORREF back = bSelected ? pCell->GetHighlightBackColor() : pCell->GetBackColor();
  pDC->SetTextColor(bSelected ? pCell->GetHighlightTextColor() : pCell->GetTextColor());
  pDC->SetBkColor(back);

  const LONG savedLeft = pRect->left;
  // Moves the left edge past the picture, so the alignment below works on the remaining width;
  // savedLeft undoes this for the caller.
  if (CBitmap* picture = pCell->GetBitmap()) pRect->left += DrawCellPicture(pDC, picture, pRect, back);
  CRect r = *pRect;
  const WORD align = pCell->GetAlignment();
  const CSize extent = pDC->GetTextExtent(text);
  // xOffset moves just left-aligned text, since centre and right replace x. From 0 to 100 with
  // margin 4 and text 40 wide, x is 4, 30 or 56.
  int x = r.left + TextMargin() + xOffset;
  if (align & SC_ALIGN_CENTER)
    x = r.left + (r.Width() - extent.cx) / 2;
  else if (align & SC_ALIGN_RIGHT)
    x = r.right - TextMargin() - extent.cx;
  int y = r.top + 1;
  if (align & SC_ALIGN_VCENTER)
    y = r.top + (r.Height() - extent.cy) / 2;
  else if (align & SC_ALIGN_BOTTOM)
    y = r.bottom - extent.cy - 1;
  if (xOffset < 0) r.left -= 1;

  if (ex & SC_EX_WORDWRAP) {
    pDC->FillSolidRect(&r, back);
    // Wrapped drawing takes a rectangle and an alignment, so x and y from above go unused. Right
    // is tested before centre here, the reverse of the order above.
    CRect wrap = r;
    CWordWrapText::ALIGN how = CWordWrapText::ALIGN_LEFT;
    if (align & SC_ALIGN_RIGHT) {
      how = CWordWrapText::ALIGN_RIGHT;
      wrap.right -= 2;
    } else if (align & SC_ALIGN_CENTER) {
      how = CWordWrapText::ALIGN_CENTER;
    } else if (align & SC_ALIGN_LEFT) {
      wrap.left += 2;
    }
    CWordWrapText::Draw(pDC, text, wrap, how);
  } else if ((ex & SC_EX_ELLIPSIS) && extent.cx > r.Width() - 6) {
    // The 6 in the test is 3 pixels at either side. From 0 to 60 with dots 9 wide, the text is
    // clipped to 0 to 48 and the strip covers 48 to 60, so together they repaint the full width.
    // Horizontal alignment is not applied.
    const int dotsWidth = pDC->GetTextExtent(kEllipsis).cx;
    CRect clipped = r;
    clipped.right -= 3 + dotsWidth;
    pDC->ExtTextOutW(r.left + 3, y, ETO_OPAQUE | ETO_CLIPPED, &clipped, text.data(), int(text.size()));
    const CRect strip(clipped.right, r.top, clipped.right + 3 + dotsWidth, r.bottom);
    pDC->ExtTextOutW(strip.left + 1, y, ETO_OPAQUE | ETO_CLIPPED, &strip, kEllipsis.data(),
                     int(kEllipsis.size()));
  } else {
    // ETO_OPAQUE fills the rectangle with the background colour, so an empty text still repaints
    // the content area.
    pDC->ExtTextOutW(x, y, ETO_OPAQUE | ETO_CLIPPED, &r, text.data(), int(text.size()));
  }
  pRect->left = savedLeft;
}

int CSheetCellType::DrawCellPicture(CDC* pDC, CBitmap* pBitmap, const RECT* pRect, COLORREF backColor) {
  const CRect r = *pRect;
  // Two pixels stay free above and below. A cell 4 pixels high or less has no room to scale into,
  // so the picture keeps its size.
  const int available = r.Height() - 4;
  const bool scaled = pBitmap->Height() > available && available > 0;
  const int height = scaled ? available : pBitmap->Height();
  // Scaling uses whole percentages: a picture 40 wide and 32 high in a cell 24 high gets 20 * 100
  // / 32 = 62, then 62 * 40 / 100 = 24 pixels of width.
  const int fullWidth = scaled ? (available * 100 / pBitmap->Height()) * pBitmap->Width() / 100
                               : pBitmap->Width();
  const int width = std::max(0, std::min(fullWidth, r.Width() - 4));
  const CRect strip(r.left, r.top, r.left + width + 4, r.bottom);
  pDC->FillSolidRect(&strip, backColor);

  CDC source;
  source.CreateCompatibleDC(pDC);
  CBitmap* previous = source.SelectObject(pBitmap);
  if (scaled) {
    // A picture cut by the width keeps its proportions: only its right part is left out.
    const int sourceWidth = fullWidth > 0 ? MulDiv(width, pBitmap->Width(), fullWidth) : 0;
    pDC->StretchBlt(r.left + 2, r.top + 2, width, height, &source, 0, 0, sourceWidth,
                    pBitmap->Height(), SRCCOPY);
  } else {
    pDC->BitBlt(r.left + 2, r.top + (r.Height() - height) / 2, width, height, &source, 0, 0, SRCCOPY);
  }
  // The picture must be deselected before the memory DC goes away.
  source.SelectObject(previous);
  return width + 4;
}

int CSheetCellType::TextMargin() const {
  return m_pGrid && m_pGrid->GetSheet() ? m_pGrid->GetSheet()->textMargin : 4;
}

CFont* CSheetCellType::DefaultFont() const {
  return m_pGrid && m_pGrid->GetSheet() ? m_pGrid->GetSheet()->defFont : nullptr;
}
