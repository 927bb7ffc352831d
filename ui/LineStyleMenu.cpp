/*
 * Three constant tables tie command ids to style codes, and the rest of the code works by looking
 * ids up in them. Create picks the table by kind and appends its commands; the kind it stores then
 * decides what GetStyle and DrawItem recognise, so it has to run before the popup can show
 * samples. The static lookups ignore that kind and search the tables in turn. Painting goes from
 * the id to its style code and on to a line, a wave or a text.
 */
#include "ui/LineStyleMenu.h"

#include <span>
#include <vector>

#include "model/GdiCache.h"
#include "platform/StockObjects.h"
#include "resources/Resource.h"
#include "ui/ItemPainting.h"
#include "ui/SystemMetrics.h"

namespace {

struct STYLE_ENTRY {
  UINT nID;
  int nStyle;
};

// The row order is the order of the menu items and also the index that FindCommand returns, so
// moving a row changes both.
constexpr STYLE_ENTRY kUnderlines[] = {
    {ID_UNDERLINE_SINGLE, 1}, {ID_UNDERLINE_DOUBLE, 2},  {ID_UNDERLINE_THICK, 3},
    {ID_UNDERLINE_DASHED, 4}, {ID_UNDERLINE_DOTTED, 5},  {ID_UNDERLINE_DASHDOT, 6},
    {ID_UNDERLINE_DASHDOTDOT, 7}, {ID_UNDERLINE_WAVE, 8}, {ID_UNDERLINE_NONE, 0}};
constexpr STYLE_ENTRY kStrikeOuts[] = {
    {ID_STRIKEOUT_SINGLE, 1}, {ID_STRIKEOUT_DOUBLE, 2},  {ID_STRIKEOUT_THICK, 3},
    {ID_STRIKEOUT_DASHED, 4}, {ID_STRIKEOUT_DOTTED, 5},  {ID_STRIKEOUT_DASHDOT, 6},
    {ID_STRIKEOUT_DASHDOTDOT, 7}, {ID_STRIKEOUT_WAVE, 8}, {ID_STRIKEOUT_NONE, 0}};
// Frame lines have no wave, so their "none" entry sits at index 7, not 8.
constexpr STYLE_ENTRY kFrameLines[] = {
    {ID_FRAMELINE_SINGLE, 1}, {ID_FRAMELINE_DOUBLE, 2},  {ID_FRAMELINE_THICK, 3},
    {ID_FRAMELINE_DASHED, 4}, {ID_FRAMELINE_DOTTED, 5},  {ID_FRAMELINE_DASHDOT, 6},
    {ID_FRAMELINE_DASHDOTDOT, 7}, {ID_FRAMELINE_NONE, 0}};

std::span<const STYLE_ENTRY> TableOf(int nKind) {
  switch (nKind) {
    case 0: return kUnderlines;
    case 1: return kStrikeOuts;
    case 2: return kFrameLines;
    default: return {};
  }
}

// Returns the position of the first match, or -1, which callers must test before they index the
// table.
int IndexIn(std::span<const STYLE_ENTRY> table, UINT nID) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].nID == nID) return int(i);
  }
  return -1;
}

void DrawLine(CDC* pDC, CPen* pPen, int left, int right, int y) {
  CPen* old = pDC->SelectObject(pPen);
  pDC->MoveTo(left, y);
  pDC->LineTo(right, y);
  pDC->SelectObject(old);
}

CPen* StockBlackPen() { return static_cast<CPen*>(GetStockObject(BLACK_PEN)); }

}  // namespace

CLineStyleMenu::CLineStyleMenu(QWidget* pParent)
    : COwnerDrawMenu(pParent), m_thickPen(PS_SOLID, MulDiv(96, 3, 144), RGB(0, 0, 0)) {
  // The menu font is needed only for the text item; the other samples are drawn with pens.
  LOGFONTA lf{};
  GetMenuLogFont(&lf);
  m_font.CreateFontIndirect(&lf);
}

BOOL CLineStyleMenu::Create(int nKind) {
  m_nKind = nKind;
  // Emptying the popup first lets it be filled again for another kind without keeping the earlier
  // commands.
  clear();
  for (const STYLE_ENTRY& entry : TableOf(nKind)) AppendCommand(entry.nID);
  return TRUE;
}

int CLineStyleMenu::GetStyle(UINT nID) const {
  const std::span<const STYLE_ENTRY> table = TableOf(m_nKind);
  const int index = IndexIn(table, nID);
  return index < 0 ? 0 : table[size_t(index)].nStyle;
}

// The index is not the style code: ID_UNDERLINE_WAVE gives index 7 but style 8, and
// ID_UNDERLINE_NONE gives index 8 but style 0.
int CLineStyleMenu::FindCommand(UINT nID) {
  for (int nKind = 0; nKind < 3; ++nKind) {
    const int index = IndexIn(TableOf(nKind), nID);
    if (index >= 0) return index;
  }
  return -1;
}

// A result of 0 is ambiguous: it stands for a "none" command as well as for an unknown id.
// FindCommand tells the two apart.
int CLineStyleMenu::GetCommandStyle(UINT nID) {
  for (int nKind = 0; nKind < 3; ++nKind) {
    const std::span<const STYLE_ENTRY> table = TableOf(nKind);
    const int index = IndexIn(table, nID);
    if (index >= 0) return table[size_t(index)].nStyle;
  }
  return 0;
}

void CLineStyleMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  lpMeasureItemStruct->itemWidth = 32;
  lpMeasureItemStruct->itemHeight = 16;
}

void CLineStyleMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // Without this test an id from outside the table would get style 0 and be painted as the "none"
  // item.
  if (IndexIn(TableOf(m_nKind), lpDrawItemStruct->itemID) < 0) return;
  CDC* pDC = lpDrawItemStruct->pDC;
  const CRect& rc = lpDrawItemStruct->rcItem;
  pDC->FillSolidRect(&rc, pDC->GetBkColor());
  DrawSample(pDC, rc, GetStyle(lpDrawItemStruct->itemID));
  if (lpDrawItemStruct->itemState & ODS_SELECTED) DrawRaisedFrame(pDC, rc);
}

void CLineStyleMenu::DrawSample(CDC* pDC, const CRect& rc, int nStyle) {
  const int h = rc.Height();
  // Fifths of the height place the double line and the wave. A row 16 high gives d = 3, so the
  // double line lies 6 and 9 pixels below the top, and the single line at 8.
  const int d = h / 5;
  const int mid = rc.top + h / 2;
  const COLORREF black = RGB(0, 0, 0);
  switch (nStyle) {
    case 1: DrawLine(pDC, StockBlackPen(), rc.left, rc.right, mid); break;
    case 2:
      DrawLine(pDC, StockBlackPen(), rc.left, rc.right, rc.top + 2 * d);
      DrawLine(pDC, StockBlackPen(), rc.left, rc.right, rc.top + 3 * d);
      break;
    case 3: DrawLine(pDC, &m_thickPen, rc.left, rc.right, mid); break;
    case 4: DrawLine(pDC, GetDashPen(black), rc.left, rc.right, mid); break;
    case 5: DrawLine(pDC, GetDotPen(black), rc.left, rc.right, mid); break;
    case 6: DrawLine(pDC, GetDashDotPen(black), rc.left, rc.right, mid); break;
    case 7: DrawLine(pDC, GetDashDotDotPen(black), rc.left, rc.right, mid); break;
    case 8: DrawWave(pDC, rc, d); break;
    // Style 0 has no line to show, so its item is a text, centred vertically by the height of the
    // menu font. The font must be selected before its metrics are read.
    default: {
      CFont* old = pDC->SelectObject(&m_font);
      TEXTMETRICA tm{};
      pDC->GetTextMetrics(&tm);
      const int oldMode = pDC->SetBkMode(TRANSPARENT);
      pDC->SetTextColor(GetSysColor(COLOR_MENUTEXT));
      pDC->TextOut(rc.left, rc.top + (h - tm.tmHeight) / 2, u"なし");
      pDC->SetBkMode(oldMode);
      pDC->SelectObject(old);
      break;
    }
  }
}

// Arcs d wide between two levels, each with both control points at its middle; the first
// rises from the lower level.
void CLineStyleMenu::DrawWave(CDC* pDC, const CRect& rc, int d) {
  // A row less than 5 pixels high gives d = 0, which would divide by zero below.
  if (d <= 0) return;
  // Only whole arcs are drawn: 32 pixels with d = 3 give 10 arcs, ending 2 pixels short of the
  // right edge.
  const int count = rc.Width() / d;
  if (count <= 0) return;
  const int high = rc.top + 2 * d;
  // For a row 16 high the levels lie 6 and 10 pixels below the top.
  const int low = rc.bottom - 2 * d;
  std::vector<POINT> points;
  points.reserve(size_t(3 * count + 1));
  points.push_back(POINT{rc.left, low});
  for (int i = 0; i < count; ++i) {
    const int from = (i % 2 == 0) ? low : high;
    const int to = (i % 2 == 0) ? high : low;
    const int x = rc.left + i * d;
    points.push_back(POINT{x + d / 2, from});
    points.push_back(POINT{x + d / 2, to});
    // Each end point is also the start of the next arc, so the curve takes 3 * count + 1 points,
    // 31 for 10 arcs.
    points.push_back(POINT{x + d, to});
  }
  CPen* old = pDC->SelectObject(GetSolidPen(RGB(0, 0, 0)));
  pDC->PolyBezier(points.data(), int(points.size()));
  pDC->SelectObject(old);
}
