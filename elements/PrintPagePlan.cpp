#include "elements/PrintPagePlan.h"

void CPrintPagePlan::Add(const PLACED_UNIT& unit) {
  if (unit.nPage < 1) return;
  if (m_arrPages.size() <= size_t(unit.nPage)) m_arrPages.resize(size_t(unit.nPage) + 1);
  m_arrPages[size_t(unit.nPage)].push_back(unit);
}

const std::vector<PLACED_UNIT>& CPrintPagePlan::UnitsOn(int nPage) const {
  static const std::vector<PLACED_UNIT> none;
  return nPage >= 1 && size_t(nPage) < m_arrPages.size() ? m_arrPages[size_t(nPage)] : none;
}
