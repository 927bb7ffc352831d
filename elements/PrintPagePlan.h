#pragma once
// Every unit the flow puts on each page, gathered by one walk of the sheet: a print of many
// pages places each page from it instead of walking the whole sheet once per page.

#include <vector>

#include "elements/EditPrintFlow.h"

class CPrintPagePlan {
 public:
  void Add(const PLACED_UNIT& unit);
  // The units of the page in the order the flow placed them; none for a page it never reached.
  const std::vector<PLACED_UNIT>& UnitsOn(int nPage) const;

 private:
  void AddOn(int nPage, const PLACED_UNIT& unit);

  std::vector<std::vector<PLACED_UNIT>> m_arrPages;  // by page, from 1
};
