/*
 * Couples a Qt scroll bar to the grid's left column in both directions. UpdateBar carries the
 * grid's limits and position into the bar, while OnAction turns a user action into a grid move and
 * then reads back where the grid ended up. With 2 locked columns, position 0 stands for column 2.
 */
#include "ui/SheetHScroll.h"

#include <algorithm>

#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"

CSheetHScroll::CSheetHScroll(CSheetGrid* pGrid) : QScrollBar(Qt::Horizontal, pGrid), m_pGrid(pGrid) {
  setTracking(false);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractSlider::actionTriggered, this, &CSheetHScroll::OnAction);
}

void CSheetHScroll::UpdateBar() {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (s.maxLeftCol != m_nLastMaxLeftCol || s.lockedCols != m_nLastLockedCols) {
    m_nLastMaxLeftCol = s.maxLeftCol;
    m_nLastLockedCols = s.lockedCols;
    // A default width of 0 counts as 1. Qt's range ends at the last thumb position.
    const int page = (s.gridWidth - s.lockedColsWidth) / std::max(s.defColWidth, 1);
    setRange(0, std::max(s.maxLeftCol - s.lockedCols, 0));
    setPageStep(std::max(page, 1));
    if (height() == 0) m_pGrid->AdjustComponentSizes();
  }
  const CSheetGridInfo& now = *m_pGrid->GetSheet();
  if (now.leftCol != now.lastLeftCol) setValue(now.leftCol - now.lockedCols);
  update();
}

void CSheetHScroll::OnAction(int action) {
  m_pGrid->GetArea()->setFocus();
  switch (action) {
    case SliderSingleStepSub: m_pGrid->MoveLeftCol(SG_STEP_BACK); break;
    case SliderSingleStepAdd: m_pGrid->MoveLeftCol(SG_STEP_FORWARD); break;
    case SliderPageStepSub: m_pGrid->MoveLeftCol(SG_STEP_PAGEBACK); break;
    case SliderPageStepAdd: m_pGrid->MoveLeftCol(SG_STEP_PAGEFORWARD); break;
    case SliderToMinimum: m_pGrid->MoveLeftCol(SG_STEP_FIRST); break;
    case SliderToMaximum: m_pGrid->MoveLeftCol(SG_STEP_LAST); break;
    case SliderMove:
      // Returning here also skips the write-back below, which would pull the thumb from under the
      // pointer.
      if (isSliderDown()) return;
      m_pGrid->SetLeftCol(sliderPosition() + m_pGrid->GetSheet()->lockedCols);
      break;
    default: break;
  }
  // Qt has already moved the slider position but not yet taken it as the value, so this replaces
  // Qt's own step with the column the grid really reached.
  setSliderPosition(m_pGrid->GetLeftCol() - m_pGrid->GetSheet()->lockedCols);
}
