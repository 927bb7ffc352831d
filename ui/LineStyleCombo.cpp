/*
 * Paints each list row from the style code in its item data. DrawItem lays the white ground,
 * DrawSample turns the code into lines or a wave, and the selection frame comes last. The pens
 * come from the stock objects, the shared pen cache or the thick pen that the combo owns.
 */
#include "ui/LineStyleCombo.h"

#include <vector>

#include "model/GdiCache.h"
#include "platform/StockObjects.h"

namespace {

constexpr int kItemHeight = 18;
constexpr int kInset = 10;
constexpr int kHalfWave = 5;

CPen* StockBlackPen() { return static_cast<CPen*>(GetStockObject(BLACK_PEN)); }

// The previous pen goes back at the end, so the device context does not keep one that belongs to
// the cache or the combo.
void DrawLine(CDC* pDC, CPen* pPen, int left, int right, int y) {
  CPen* old = pDC->SelectObject(pPen);
  pDC->MoveTo(left, y);
  pDC->LineTo(right, y);
  pDC->SelectObject(old);
}

}  // namespace

// The thick pen is 96 * 3 / 144 = 2 pixels wide.
CLineStyleCombo::CLineStyleCombo(QWidget* pParent)
    : COwnerDrawCombo(pParent), m_thickPen(PS_SOLID, MulDiv(96, 3, 144), RGB(0, 0, 0)) {}

int CLineStyleCombo::GetItemHeight() const { return kItemHeight; }

void CLineStyleCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = lpDrawItemStruct->pDC;
  const CRect& rc = lpDrawItemStruct->rcItem;
  pDC->FillRect(&rc, static_cast<CBrush*>(GetStockObject(WHITE_BRUSH)));
  pDC->SetBkColor(RGB(255, 255, 255));
  DrawSample(pDC, rc, int(lpDrawItemStruct->itemData));
  // The frame follows the fill and the sample, as the fill would otherwise cover it.
  if (lpDrawItemStruct->itemState & ODS_SELECTED) pDC->FrameRect(&rc, static_cast<CBrush*>(GetStockObject(BLACK_BRUSH)));
}

// A code outside 1 to 8 draws nothing, leaving the row blank.
void CLineStyleCombo::DrawSample(CDC* pDC, const CRect& rc, int nCode) {
  const int h = rc.Height();
  const int left = rc.left + kInset;
  const int right = rc.right - kInset;
  const int mid = rc.top + h / 2;
  const COLORREF black = RGB(0, 0, 0);
  switch (nCode) {
    case 1: DrawLine(pDC, StockBlackPen(), left, right, mid); break;
    case 2: {
      // Dividing first rounds down: a row 18 high gives 18 / 5 = 3, so the lines lie 6 and 9
      // pixels below its top.
      const int y1 = rc.top + (h / 5) * 2;
      DrawLine(pDC, StockBlackPen(), left, right, y1);
      DrawLine(pDC, StockBlackPen(), left, right, y1 + h / 5);
      break;
    }
    case 3: DrawLine(pDC, &m_thickPen, left, right, mid); break;
    case 4: DrawLine(pDC, GetDashPen(black), left, right, mid); break;
    case 5: DrawLine(pDC, GetDotPen(black), left, right, mid); break;
    case 6: DrawLine(pDC, GetDashDotPen(black), left, right, mid); break;
    case 7: DrawLine(pDC, GetDashDotDotPen(black), left, right, mid); break;
    case 8: DrawWave(pDC, left, right, rc); break;
    default: break;
  }
}

// Half-waves 5 pixels wide alternating between two levels, as one Bezier path; the last end
// point reaches 2 pixels past the last half-wave.
void CLineStyleCombo::DrawWave(CDC* pDC, int left, int right, const CRect& rc) {
  const int count = (right - left) / kHalfWave;
  // A row too narrow for one half-wave gets no curve.
  if (count <= 0) return;
  const int h = rc.Height();
  // For a row 18 high the levels are 11 and 7 pixels below its top.
  const int levels[2] = {rc.bottom - h / 2 + 2, rc.top + h / 2 - 2};
  std::vector<POINT> points;
  // One start point, then two control points and an end point per half-wave: a span of 80 pixels
  // gives 16 half-waves and 49 points.
  points.reserve(size_t(3 * count + 1));
  points.push_back(POINT{left, levels[0]});
  for (int i = 0; i < count; ++i) {
    const int x = left + kHalfWave * i;
    points.push_back(POINT{x + 2, levels[i % 2]});
    points.push_back(POINT{x + 2, levels[(i + 1) % 2]});
    points.push_back(POINT{x + kHalfWave, levels[(i + 1) % 2]});
  }
  points.back().x += 2;
  CPen* old = pDC->SelectObject(GetSolidPen(RGB(0, 0, 0)));
  pDC->PolyBezier(points.data(), int(points.size()));
  pDC->SelectObject(old);
}
