/*
 * Holds what the grid's hooks do by default: notifications do nothing and questions are answered
 * with TRUE, so moves, scrolls and size changes that ask here go ahead. Two defaults have an
 * effect of their own, the colour beside the cells and the dotted focus frame.
 */
#include "platform/DC.h"
#include "ui/SheetGrid.h"
#include "ui/SystemMetrics.h"

void CSheetGrid::OnGridSetFocus(int) {}
void CSheetGrid::OnSetup() {}
void CSheetGrid::OnSheetSetup(int) {}
// Asked before the current cell changes; FALSE makes GotoRow, GotoCol and GotoCell return 2 and
// leave it where it is.
BOOL CSheetGrid::OnCanMove(int, int, int, int) { return TRUE; }
// Asked by SetTopRow and SetLeftCol only; the scrolling that brings a new current cell into view
// does not ask.
BOOL CSheetGrid::OnCanViewMove(int, int, int, int) { return TRUE; }
// VerifyRow passes the row count and how many rows are missing: with 10 rows and row 12 wanted,
// that is 3. No rows are added here, so the request ends at the last row.
void CSheetGrid::OnHitBottom(int, int, int) {}
void CSheetGrid::OnUnusedNotify(int, int) {}
BOOL CSheetGrid::OnCanSizeCol(int) { return TRUE; }
void CSheetGrid::OnColSizing(int, int*) {}
void CSheetGrid::OnColSized(int, int*) {}
BOOL CSheetGrid::OnCanSizeRow(int) { return TRUE; }
void CSheetGrid::OnRowSizing(int, int*) {}
void CSheetGrid::OnRowSized(int, int*) {}
BOOL CSheetGrid::OnCanSizeTopHeading() { return TRUE; }
BOOL CSheetGrid::OnCanSizeSideHeading() { return TRUE; }
BOOL CSheetGrid::OnTopHeadingSizing(int*) { return TRUE; }
BOOL CSheetGrid::OnSideHeadingSizing(int*) { return TRUE; }
BOOL CSheetGrid::OnTopHeadingSized(int*) { return TRUE; }
BOOL CSheetGrid::OnSideHeadingSized(int*) { return TRUE; }
void CSheetGrid::OnColChange(int, int) {}
void CSheetGrid::OnRowChange(int, int) {}
void CSheetGrid::OnCellChange(int, int, int, int) {}
void CSheetGrid::OnLeftColChange(int, int) {}
void CSheetGrid::OnTopRowChange(int, int) {}
void CSheetGrid::OnCellClick(int, int, int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnCellRClick(int, int, int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnCellDblClk(int, int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnCellMouseMove(int, int, POINT*, UINT, BOOL) {}
void CSheetGrid::OnColHeadingClick(int, int, int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnColHeadingRClick(int, int, int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnColHeadingDblClk(int, int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnRowHeadingClick(int, int, int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnRowHeadingRClick(int, int, int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnRowHeadingDblClk(int, int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnCornerClick(int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnCornerRClick(int, RECT*, POINT*, BOOL) {}
void CSheetGrid::OnCornerDblClk(RECT*, POINT*, BOOL) {}
// DrawCells fills the space right of and below the cells with this colour.
COLORREF CSheetGrid::OnGetDefBackColor(int) { return GetSysColor(COLOR_BTNFACE); }
void CSheetGrid::OnGridKillFocus(int) {}
BOOL CSheetGrid::OnColHeadingPress(int) { return TRUE; }

// A dotted frame in place of the inverting focus rectangle, which the cell under it was just
// drawn for.
void CSheetGrid::OnDrawFocusRect(CDC* pDC, RECT* pRect) {
  CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
  CPen* previous = pDC->SelectObject(&dotted);
  const CRect r = *pRect;
  // Right and bottom lie just outside the rectangle, hence the -1: a cell of 75 by 20 at the
  // origin has its far corner at (74, 19). The fifth point closes the frame.
  const POINT frame[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                         {r.left, r.bottom - 1}, {r.left, r.top}};
  pDC->Polyline(frame, 5);
  // The dotted pen must be out of the DC before it is destroyed at the end of this method.
  pDC->SelectObject(previous);
}
