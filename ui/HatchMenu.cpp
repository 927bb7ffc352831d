/*
 * Builds and paints the hatch popup from a single table that pairs each command id with its
 * pattern code. Create appends the ids in table order, and DrawItem looks the id up again to
 * choose the brush, so a pattern is added or moved in the table alone, with kHatchCount kept in
 * step.
 */
#include "ui/HatchMenu.h"

#include "model/GdiCache.h"
#include "resources/Resource.h"
#include "ui/ItemPainting.h"
#include "ui/SystemMetrics.h"

namespace {

struct HATCH_ENTRY {
  UINT nID;
  int nCode;
};

// The horizontal pattern (ID_HATCH_HORIZONTAL, code 1) is not offered.
constexpr HATCH_ENTRY kHatches[CHatchMenu::kHatchCount] = {
    {ID_HATCH_FALLING, 4},  {ID_HATCH_CROSS, 5},    {ID_HATCH_DIAGONAL_CROSS, 6},
    {ID_HATCH_RISING, 3},   {ID_HATCH_VERTICAL, 2}, {ID_HATCH_NONE, 0}};

}  // namespace

CHatchMenu::CHatchMenu(QWidget* pParent) : COwnerDrawMenu(pParent) {}

BOOL CHatchMenu::Create() {
  clear();
  for (const HATCH_ENTRY& entry : kHatches) AppendCommand(entry.nID);
  return TRUE;
}

int CHatchMenu::GetCode(UINT nID) {
  const int index = FindCommand(nID);
  return index < 0 ? 0 : kHatches[index].nCode;
}

int CHatchMenu::FindCommand(UINT nID) {
  for (int i = 0; i < kHatchCount; ++i) {
    if (kHatches[i].nID == nID) return i;
  }
  return -1;
}

void CHatchMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  lpMeasureItemStruct->itemWidth = 5;
  lpMeasureItemStruct->itemHeight = 16;
}

void CHatchMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // GetCode returns 0 for an unknown id as well as for the no-pattern entry, so foreign ids are
  // turned away here first.
  if (FindCommand(lpDrawItemStruct->itemID) < 0) return;
  CDC* pDC = lpDrawItemStruct->pDC;
  const CRect& rc = lpDrawItemStruct->rcItem;
  pDC->FillSolidRect(&rc, pDC->GetBkColor());
  const int nCode = GetCode(lpDrawItemStruct->itemID);
  if (nCode > 0) {
    // In a 16 pixel high item this is a 12 by 12 square.
    const CRect swatch(rc.left + 2, rc.top + 2, rc.left + 14, rc.bottom - 2);
    pDC->SetTextColor(GetSysColor(COLOR_MENUTEXT));
    // Codes start at 1 and brush indexes at 0; code 4 takes brush 3.
    pDC->FillRect(&swatch, GetPatternBrush(nCode - 1));
  }
  if (lpDrawItemStruct->itemState & ODS_SELECTED) DrawRaisedFrame(pDC, rc);
}
