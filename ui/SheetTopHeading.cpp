#include "ui/SheetTopHeading.h"

#include <algorithm>
#include <numeric>

#include "ui/SheetGrid.h"

CSheetTopHeading::CSheetTopHeading(CSheetGrid* pGrid) : QWidget(pGrid), m_pGrid(pGrid) {}

void CSheetTopHeading::RefitAndRepaint() {
  CSheetGridInfo& s = *m_pGrid->GetSheet();
  std::vector<int>& rows = s.topHeadingRows;
  if (!rows.empty()) {
    const int others = std::accumulate(rows.begin(), rows.end() - 1, 0);
    rows.back() = std::max(s.topHeadingHeight - others, 0);
  }
  update();
}

void CSheetTopHeading::UpdateAfterMove() {
  const int leftCol = m_pGrid->GetSheet()->leftCol;
  if (leftCol != m_pGrid->GetSheet()->lastLeftCol) update();
}
