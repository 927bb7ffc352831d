#include "ui/SheetCornerButton.h"

#include "ui/SheetGrid.h"

CSheetCornerButton::CSheetCornerButton(CSheetGrid* pGrid) : QWidget(pGrid), m_pGrid(pGrid) {}
