/*
 * Sets up a new sheet with the system's scroll bar sizes, raised and centred headings, and its own
 * cell store.
 */
#include "ui/SheetGridInfo.h"

#include "ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CSheetGridInfo, CObject)

CSheetGridInfo::CSheetGridInfo(CSheetGridCells* pGrid)
    : vScrollWidth(GetSystemMetrics(SM_CXVSCROLL)),
      hScrollHeight(GetSystemMetrics(SM_CYHSCROLL)),
      store(std::make_unique<CSheetCellStore>()) {
  headingDefaultCell.SetBackColor(GetSysColor(COLOR_BTNFACE));
  headingDefaultCell.SetBorder(SC_BORDER_RAISED);
  headingDefaultCell.SetAlignment(SC_ALIGN_CENTER | SC_ALIGN_VCENTER);
  // The store is given the address of this sheet's column vector, so the vector has to stay in
  // place while the store uses it.
  store->Attach(pGrid, &columns);
}
