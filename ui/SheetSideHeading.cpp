#include "ui/SheetSideHeading.h"

#include <algorithm>
#include <numeric>

#include "ui/SheetGrid.h"

CSheetSideHeading::CSheetSideHeading(CSheetGrid* pGrid) : QWidget(pGrid), m_pGrid(pGrid) {}

void CSheetSideHeading::RefitAndRepaint() {
  CSheetGridInfo& s = *m_pGrid->GetSheet();
  std::vector<int>& cols = s.sideHeadingCols;
  if (!cols.empty()) {
    const int others = std::accumulate(cols.begin(), cols.end() - 1, 0);
    cols.back() = std::max(s.sideHeadingWidth - others, 0);
  }
  update();
}

void CSheetSideHeading::UpdateAfterMove() {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (s.topRow != s.lastTopRow || s.curRow != s.lastRow) update();
}
