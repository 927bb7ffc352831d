/*
 * Sorts placed units into one list per page, repeating a unit on later pages that its box's slices
 * reach.
 */
#include "elements/PrintPagePlan.h"

#include "model/EditBox.h"
#include "model/EditContainer.h"

// A box carried over pages goes on each page it reaches.
void CPrintPagePlan::Add(const PLACED_UNIT& unit) {
  if (unit.nPage < 1) return;
  AddOn(unit.nPage, unit);
  auto* container = unit.bNameField ? nullptr : dynamic_cast<CEditContainer*>(unit.pNode);
  const CEditBox* box = container ? container->GetBox(unit.nBox) : nullptr;
  if (!box) return;
  int page = unit.nPage;
  // page holds the last page added, so several slices on one page add the unit once: a unit on
  // page 2 with slices on 2, 3, 3 and 4 goes on 2, 3 and 4.
  for (const BOX_SLICE& slice : box->m_arrSlices)
    if (slice.nPage > page) AddOn(page = slice.nPage, unit);
}

void CPrintPagePlan::AddOn(int nPage, const PLACED_UNIT& unit) {
  if (m_arrPages.size() <= size_t(nPage)) m_arrPages.resize(size_t(nPage) + 1);
  m_arrPages[size_t(nPage)].push_back(unit);
}

const std::vector<PLACED_UNIT>& CPrintPagePlan::UnitsOn(int nPage) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<PLACED_UNIT> none;
  return nPage >= 1 && size_t(nPage) < m_arrPages.size() ? m_arrPages[size_t(nPage)] : none;
}
