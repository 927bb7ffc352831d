/*
 * Fills a popup with 16 colour swatches and turns command ids into colours. Two runs of 16
 * consecutive ids, one per kind, share a single colour table, so an id's distance from the first
 * id of its run is its table index. Create picks the run for this popup, and GetColor and DrawItem
 * accept ids of that run alone. The static lookups try both runs and need no popup.
 */
#include "ui/ColorMenu.h"

#include "resources/Resource.h"
#include "ui/ItemPainting.h"
#include "ui/SystemMetrics.h"

namespace {

struct COLOR_ENTRY {
  UINT nID;
  COLORREF color;
};

constexpr COLORREF kColors[CColorMenu::kColorCount] = {
    RGB(0, 0, 0),     RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 255, 255),
    RGB(128, 0, 0),   RGB(255, 0, 0),     RGB(128, 0, 128),   RGB(255, 0, 255),
    RGB(0, 128, 0),   RGB(0, 255, 0),     RGB(128, 128, 0),   RGB(255, 255, 0),
    RGB(0, 0, 128),   RGB(0, 0, 255),     RGB(0, 128, 128),   RGB(0, 255, 255)};

// The first id of each kind's table; the ids run on in the colours' order.
constexpr UINT kFirstIDs[] = {ID_TEXT_COLOR_BLACK, ID_BACK_COLOR_BLACK};

int IndexIn(int nKind, UINT nID) {
  const UINT first = kFirstIDs[nKind];
  // The upper bound is exclusive: first gives 0, first + 15 gives 15, and first + 16 gives -1.
  return nID >= first && nID < first + CColorMenu::kColorCount ? int(nID - first) : -1;
}

}  // namespace

CColorMenu::CColorMenu(QWidget* pParent) : COwnerDrawMenu(pParent) {}

BOOL CColorMenu::Create(int nKind) {
  if (nKind != 0 && nKind != 1) return FALSE;
  m_nKind = nKind;
  // Clearing first lets a second Create replace the swatches instead of adding to them.
  clear();
  for (int i = 0; i < kColorCount; ++i) AppendCommand(kFirstIDs[nKind] + UINT(i));
  return TRUE;
}

COLORREF CColorMenu::GetColor(UINT nID) const {
  const int index = IndexIn(m_nKind, nID);
  return index < 0 ? GetSysColor(COLOR_WINDOWTEXT) : kColors[index];
}

int CColorMenu::FindCommand(UINT nID) {
  const int index = IndexIn(0, nID);
  // The index alone doesn't tell which run the id came from; both runs use the same colours.
  return index >= 0 ? index : IndexIn(1, nID);
}

COLORREF CColorMenu::GetCommandColor(UINT nID) {
  const int index = FindCommand(nID);
  return index < 0 ? RGB(0, 0, 0) : kColors[index];
}

void CColorMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  lpMeasureItemStruct->itemWidth = 5;
  lpMeasureItemStruct->itemHeight = 16;
}

void CColorMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (IndexIn(m_nKind, lpDrawItemStruct->itemID) < 0) return;
  CDC* pDC = lpDrawItemStruct->pDC;
  const CRect& rc = lpDrawItemStruct->rcItem;
  pDC->FillSolidRect(&rc, pDC->GetBkColor());
  if (lpDrawItemStruct->itemState & ODS_SELECTED) DrawRaisedFrame(pDC, rc);
  // In an item 16 high the swatch is 12 by 12, which leaves a margin of 2 for the selection frame.
  const CRect swatch(rc.left + 2, rc.top + 2, rc.left + 14, rc.bottom - 2);
  pDC->FillSolidRect(&swatch, GetColor(lpDrawItemStruct->itemID));
}
