/*
 * Picks the bevel pens' colours once, when the grid is constructed; a later change of the system
 * colours is not followed here.
 */
#include "ui/SheetGridCells.h"

#include "ui/SystemMetrics.h"

CSheetGridCells::CSheetGridCells()
    : m_whitePen(PS_SOLID, 1, RGB(255, 255, 255)),
      m_shadowPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)) {}
