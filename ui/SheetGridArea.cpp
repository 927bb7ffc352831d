#include "ui/SheetGridArea.h"

#include "ui/SheetGrid.h"

CSheetGridArea::CSheetGridArea(CSheetGrid* pGrid) : QWidget(pGrid), m_pGrid(pGrid) {
  setFocusPolicy(Qt::StrongFocus);
}

void CSheetGridArea::Repaint() { update(); }

void CSheetGridArea::RedrawCell(int, int) { update(); }

void CSheetGridArea::UpdateAfterMove() { update(); }
