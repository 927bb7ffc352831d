/*
 * Translates between the grid's top row and a scroll bar position. Positions here count from row 0
 * with the locked rows included, unlike those of the horizontal bar. UpdateBar has SetRangeFor
 * choose the range and two conversion factors when the limits change; UpdateBar and OnAction then
 * use the factors to go from row to position and back.
 */
#include "ui/SheetVScroll.h"

#include <algorithm>

#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"

namespace {

// SetRangeFor also holds the reciprocal as 0.001, and the two must change together.
constexpr int kMaxSteps = 1000;

}  // namespace

CSheetVScroll::CSheetVScroll(CSheetGrid* pGrid) : QScrollBar(Qt::Vertical, pGrid), m_pGrid(pGrid) {
  setTracking(false);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractSlider::actionTriggered, this, &CSheetVScroll::OnAction);
}

void CSheetVScroll::SetRangeFor(int maxTopRow, int lockedRows) {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (maxTopRow > kMaxSteps) {
    setRange(lockedRows, kMaxSteps);
    setPageStep(1);
    // With maxTopRow 5000 a row is 0.2 positions and a position 5 rows: rows 2500 to 2504 share
    // position 500, and a thumb released at 501 goes to row 2505.
    m_positionPerRow = double(kMaxSteps) / maxTopRow;
    m_rowsPerPosition = maxTopRow * 0.001;
  } else {
    // Qt's range ends at the last thumb position; the page lies beyond it.
    setRange(lockedRows, std::max(maxTopRow, lockedRows));
    // The division relies on SetDefRowHeight refusing 0.
    setPageStep(std::max(s.gridHeight / s.defRowHeight, 1));
    m_positionPerRow = m_rowsPerPosition = 1;
    update();
  }
}

void CSheetVScroll::UpdateBar() {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (s.maxTopRow != m_nLastMaxTopRow || s.lockedRows != m_nLastLockedRows) {
    m_nLastMaxTopRow = s.maxTopRow;
    m_nLastLockedRows = s.lockedRows;
    SetRangeFor(s.maxTopRow, s.lockedRows);
    if (width() == 0) m_pGrid->AdjustComponentSizes();
  }
  const CSheetGridInfo& now = *m_pGrid->GetSheet();
  if (now.topRow != now.lastTopRow) setValue(int(now.topRow * m_positionPerRow));
}

void CSheetVScroll::OnAction(int action) {
  m_pGrid->GetArea()->setFocus();
  switch (action) {
    case SliderSingleStepSub: m_pGrid->MoveTopRow(SG_STEP_BACK); break;
    case SliderSingleStepAdd: m_pGrid->MoveTopRow(SG_STEP_FORWARD); break;
    case SliderPageStepSub: m_pGrid->MoveTopRow(SG_STEP_PAGEBACK); break;
    case SliderPageStepAdd: m_pGrid->MoveTopRow(SG_STEP_PAGEFORWARD); break;
    case SliderToMinimum: m_pGrid->MoveTopRow(SG_STEP_FIRST); break;
    case SliderToMaximum: m_pGrid->MoveTopRow(SG_STEP_LAST); break;
    case SliderMove:
      // While the thumb is dragged nothing moves; its release takes the position.
      if (isSliderDown()) return;
      m_pGrid->SetTopRow(int(sliderPosition() * m_rowsPerPosition));
      break;
    default: break;
  }
  // Shows the row the grid settled on, in place of the position Qt had chosen.
  setSliderPosition(int(m_pGrid->GetTopRow() * m_positionPerRow));
}
