/*
 * Divides the grid's window among the cell area, headings, corner and scroll bars, and works out
 * how far the sheet can scroll. The area's size must be set before the two Calc methods run, since
 * they measure rows and columns against it.
 */
#include <algorithm>

#include "ui/SheetCornerButton.h"
#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"
#include "ui/SheetHScroll.h"
#include "ui/SheetSideHeading.h"
#include "ui/SheetTopHeading.h"
#include "ui/SheetVScroll.h"

namespace {

// The sheet keeps the rectangle as computed, while the widget's size is cut off at zero.
void Place(QWidget* pWidget, CRect* pSheetRect, int left, int top, int right, int bottom) {
  pSheetRect->SetRect(left, top, right, bottom);
  pWidget->setGeometry(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

}  // namespace

void CSheetGrid::AdjustComponentSizes() {
  CSheetGridInfo& s = *m_pSheet;
  if (!m_pArea->hasFocus()) m_pArea->setFocus();
  const int VW = s.vScrollWidth, HH = s.hScrollHeight;
  const int W = width(), H = height();
  const int SW = s.sideHeadingWidth, TH = s.topHeadingHeight;
  const int AW = W - SW, AH = H - TH;
  int CW = 0;
  // Adding stops once the sum passes the space there is, so a large sheet is not walked to its
  // end.
  for (int c = 0; c < s.numCols && CW <= AW; ++c) CW += s.columns[c].width;
  int RH = 0;
  for (int r = 0; r < s.numRows && RH <= AH; ++r) RH += GetRowHeight(r);
  int vw = VW, hh = HH;
  // A bar goes only if the cells fit even beside the other bar. With AH 400, HH 17 and RH 390, the
  // vertical bar goes when the columns fit too, but stays when they don't, because the horizontal
  // bar leaves just 383.
  if (RH < AH && (CW < AW || RH < AH - HH)) vw = 0;
  if (CW < AW && (RH < AH || CW < AW - VW)) hh = 0;
  Place(m_pVScroll, &s.vScrollRect, W - vw, 0, W, H - hh);
  Place(m_pHScroll, &s.hScrollRect, 0, H - hh, W - vw, H);
  Place(m_pTopHeading, &s.topHeadingRect, SW, 0, W - vw, TH);
  Place(m_pCorner, &s.cornerRect, 0, 0, SW, TH);
  Place(m_pSideHeading, &s.sideHeadingRect, 0, TH, SW, H - hh);
  Place(m_pArea, &s.gridRect, SW, TH, W - vw, H - hh);
  s.gridWidth = s.gridRect.Width();
  s.gridHeight = s.gridRect.Height();
  CalcMaxTopRow();
  CalcMaxLeftCol();
  Redraw();
  // Everything is redrawn at the new position, so the next NotifyMoves must not take it for a
  // scroll.
  s.lastTopRow = s.topRow;
  s.lastLeftCol = s.leftCol;
}

void CSheetGrid::CalcMaxTopRow() {
  CSheetGridInfo& s = *m_pSheet;
  int space = s.gridHeight - s.lockedRowsHeight;
  const int oldMax = s.maxTopRow;
  int maxTop = s.lockedRows;
  // Walks up from the last row until the space is used up. With a height of 100 and ten rows of
  // 30, rows 9, 8 and 7 fit and row 6 does not, so the limit is 7. A last row taller than the
  // space is its own limit, and if all rows fit the limit is the first unlocked row.
  for (int r = s.numRows; r >= 0; --r) {
    space -= r == s.numRows ? 0 : GetRowHeight(r);
    if (space < 0) {
      maxTop = std::min(r + 1, s.numRows - 1);
      break;
    }
  }
  s.maxTopRow = std::max(maxTop, s.lockedRows);
  s.topRow = std::min(std::max(s.topRow, s.lockedRows), s.maxTopRow);
  // The layout is done again when scrolling becomes possible or stops being so.
  if ((oldMax == 0) != (s.maxTopRow == 0)) AdjustComponentSizes();
}

void CSheetGrid::CalcMaxLeftCol() {
  CSheetGridInfo& s = *m_pSheet;
  int space = s.gridWidth - s.lockedColsWidth;
  int maxLeft = s.lockedCols;
  // The same walk as for the rows, with column widths.
  for (int c = s.numCols; c >= 0; --c) {
    space -= c == s.numCols ? 0 : s.columns[c].width;
    if (space < 0) {
      maxLeft = std::min(c + 1, s.numCols - 1);
      break;
    }
  }
  s.maxLeftCol = std::max(maxLeft, s.lockedCols);
  s.leftCol = std::min(std::max(s.leftCol, s.lockedCols), s.maxLeftCol);
}
