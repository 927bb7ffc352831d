/*
 * Moves the current cell and the scroll position, and tells everything that depends on them. The
 * Goto methods check the target, ask whether the move is allowed, set the position, scroll it into
 * view and call NotifyMoves. SetTopRow and SetLeftCol work alike but clamp their target, and the
 * step methods only turn a step into a target for these. NotifyMoves finds what changed by
 * comparing the sheet's positions with the last ones it recorded, so it has to follow each change.
 */
#include <algorithm>

#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"
#include "ui/SheetHScroll.h"
#include "ui/SheetSideHeading.h"
#include "ui/SheetTopHeading.h"
#include "ui/SheetVScroll.h"

int CSheetGrid::VerifyRow(int* pRow) {
  CSheetGridInfo& s = *m_pSheet;
  // Negative first, so that a grid without rows never gets row 0 as its current row.
  if (*pRow < 0) *pRow = 0;
  if (*pRow >= s.numRows) {
    OnHitBottom(s.numRows, *pRow - s.numRows + 1, 0);
    // The hook may have added rows, so the wanted row is tested again.
    if (*pRow < s.numRows) return 0;
    // 1 tells the caller to stay. With 10 rows, row 14 becomes row 9 when asked for from row 3,
    // but gives 1 when row 9 is already current.
    if (s.curRow == s.numRows - 1) return 1;
    *pRow = s.numRows - 1;
  }
  return 0;
}

// Works as VerifyRow does, but no hook is asked for more columns.
int CSheetGrid::VerifyCol(int* pCol) {
  CSheetGridInfo& s = *m_pSheet;
  if (*pCol < 0) *pCol = 0;
  if (*pCol >= s.numCols) {
    if (s.curCol == s.numCols - 1) return 1;
    *pCol = s.numCols - 1;
  }
  return 0;
}

// Returns 0 when the row is current afterwards, 1 when it lies past the end and the last row is
// already current, and 2 when the move is refused. GotoCol and GotoCell use the same codes.
int CSheetGrid::GotoRow(int row) {
  CSheetGridInfo& s = *m_pSheet;
  if (row == s.curRow) return 0;
  if (VerifyRow(&row) != 0) return 1;
  if (!OnCanMove(s.curCol, s.curRow, s.curCol, row)) return 2;
  s.curRow = row;
  ShowCurrentRow();
  NotifyMoves();
  return 0;
}

int CSheetGrid::GotoCol(int col) {
  CSheetGridInfo& s = *m_pSheet;
  if (col == s.curCol) return 0;
  if (VerifyCol(&col) != 0) return 1;
  // The cell store is asked before the hook, and only an answer of 1 lets the move go on.
  if (s.store->CanMove(s.curCol, s.curRow, col, s.curRow) != 1) return 2;
  if (!OnCanMove(s.curCol, s.curRow, col, s.curRow)) return 2;
  s.curCol = col;
  ShowCurrentCol();
  NotifyMoves();
  return 0;
}

// The column is checked as GotoCol checks it, so that no current column lies past the last.
int CSheetGrid::GotoCell(int col, int row) {
  CSheetGridInfo& s = *m_pSheet;
  if (col == s.curCol && row == s.curRow) return 0;
  if (VerifyRow(&row) != 0) return 1;
  if (VerifyCol(&col) != 0) return 1;
  if (s.store->CanMove(s.curCol, s.curRow, col, row) != 1) return 2;
  if (!OnCanMove(s.curCol, s.curRow, col, row)) return 2;
  s.curCol = col;
  s.curRow = row;
  ShowCurrentCol();
  ShowCurrentRow();
  NotifyMoves();
  return 0;
}

int CSheetGrid::SetTopRow(int row) {
  CSheetGridInfo& s = *m_pSheet;
  if (row == s.topRow) return 0;
  // The lower bound is applied last, so the top row never becomes one of the locked rows.
  row = std::max(std::min(row, s.maxTopRow), s.lockedRows);
  if (!OnCanViewMove(s.leftCol, s.topRow, s.leftCol, row)) return 2;
  s.topRow = row;
  NotifyMoves();
  return 0;
}

int CSheetGrid::SetLeftCol(int col) {
  CSheetGridInfo& s = *m_pSheet;
  if (col == s.leftCol) return 0;
  col = std::max(std::min(col, s.maxLeftCol), s.lockedCols);
  if (!OnCanViewMove(s.leftCol, s.topRow, col, s.topRow)) return 2;
  // Tested again after clamping, so that scrolling on at the limit notifies nobody.
  if (col == s.leftCol) return 0;
  s.leftCol = col;
  NotifyMoves();
  return 0;
}

// The target may lie outside the sheet, such as -1 or count; the Goto and Set methods bring it
// into range.
int CSheetGrid::StepTarget(int step, int current, int count, bool rows, int pageLimit) const {
  switch (step) {
    case SG_STEP_BACK: return current - 1;
    case SG_STEP_FORWARD: return current + 1;
    case SG_STEP_PAGEBACK: return rows ? PageRowBack(current) : PageColBack(current);
    case SG_STEP_PAGEFORWARD: return rows ? PageRowForward(current, pageLimit) : PageColForward(current);
    case SG_STEP_FIRST: return 0;
    case SG_STEP_LAST: return count - 1;
    default: return current;
  }
}

int CSheetGrid::MoveCurrentRow(int step) {
  const CSheetGridInfo& s = *m_pSheet;
  if (step < SG_STEP_BACK || step > SG_STEP_LAST) return 0;
  return GotoRow(StepTarget(step, s.curRow, s.numRows, true, s.numRows));
}

int CSheetGrid::MoveCurrentCol(int step) {
  const CSheetGridInfo& s = *m_pSheet;
  if (step < SG_STEP_BACK || step > SG_STEP_LAST) return 0;
  return GotoCol(StepTarget(step, s.curCol, s.numCols, false, s.numCols));
}

int CSheetGrid::MoveTopRow(int step) {
  const CSheetGridInfo& s = *m_pSheet;
  if (step < SG_STEP_BACK || step > SG_STEP_LAST) return 0;
  // The last step names the last row, which SetTopRow cuts down to maxTopRow.
  return SetTopRow(StepTarget(step, s.topRow, s.numRows, true, s.maxTopRow));
}

int CSheetGrid::MoveLeftCol(int step) {
  const CSheetGridInfo& s = *m_pSheet;
  if (step < SG_STEP_BACK || step > SG_STEP_LAST) return 0;
  return SetLeftCol(StepTarget(step, s.leftCol, s.numCols, false, s.numCols));
}

int CSheetGrid::PageRowBack(int start) const {
  const CSheetGridInfo& s = *m_pSheet;
  auto height = [&](int r) { return r < 0 ? s.defRowHeight : GetRowHeight(r); };
  int space = s.gridHeight - s.lockedRowsHeight;
  int n = start;
  // Goes back by at least one row, then on while the next row still fits. With a space of 100 and
  // rows of 20, row 10 leads to row 5. Rows before the first count with the default height, so row
  // 2 leads to -3, which the caller turns into the first row allowed.
  do {
    space -= height(n);
    --n;
  } while (space >= height(n));
  return n;
}

int CSheetGrid::PageRowForward(int start, int limit) const {
  const CSheetGridInfo& s = *m_pSheet;
  auto height = [&](int r) { return r < 0 || r >= limit ? s.defRowHeight : GetRowHeight(r); };
  int space = s.gridHeight - s.lockedRowsHeight;
  int i = start;
  // The same walk downwards: with a space of 100 and rows of 20, row 10 leads to row 15. Rows from
  // the limit on count with the default height.
  do {
    space -= height(i);
    ++i;
  } while (space >= height(i));
  return i;
}

// Columns outside the grid count with the default width; a default of 0 counts as 1, so that
// the walk always ends.
int CSheetGrid::PageWidthOf(int col) const {
  const CSheetGridInfo& s = *m_pSheet;
  if (col < 0 || col >= s.numCols) return std::max(s.defColWidth, 1);
  // A column of width 0 takes no space, so paging passes over it.
  return s.columns[col].width;
}

int CSheetGrid::PageColBack(int start) const {
  const CSheetGridInfo& s = *m_pSheet;
  int space = s.gridWidth - s.lockedColsWidth;
  int n = start;
  while (space >= 0) space -= PageWidthOf(n--);
  return n;
}

int CSheetGrid::PageColForward(int start) const {
  const CSheetGridInfo& s = *m_pSheet;
  int space = s.gridWidth - s.lockedColsWidth;
  int i = start;
  while (space >= 0) space -= PageWidthOf(i++);
  return i;
}

void CSheetGrid::ShowCurrentRow() {
  CSheetGridInfo& s = *m_pSheet;
  // A row above the view becomes the top row, but a locked row scrolls only as far as the first
  // unlocked one.
  if (s.curRow < s.topRow) s.topRow = std::max(s.curRow, s.lockedRows);
  // A current row still above the top row is a locked one and needs no further scrolling.
  if (s.topRow == s.curRow || s.curRow < s.topRow) return;
  if (s.uniformRowHeight) {
    // With a height of 100, rows of 20 and current row 12, this gives 12 - 5 + 1 = 8, so rows 8 to
    // 12 show. The maximum leaves the view alone when the row is already in it.
    s.topRow = std::max(s.topRow, s.curRow - (s.gridHeight - s.lockedRowsHeight) / s.defRowHeight + 1);
    return;
  }
  int space = s.gridHeight - s.lockedRowsHeight;
  // Adds up heights from the current row upwards; if the top row is reached with space left, the
  // row is already in full view. With a space of 100, rows of 30 and current row 12, row 9 no
  // longer fits and row 10 becomes the top.
  for (int r = s.curRow; r >= s.topRow; --r) {
    space -= GetRowHeight(r);
    if (space < 0) {
      // A current row taller than the area is shown at the top.
      s.topRow = std::min(r + 1, s.curRow);
      return;
    }
  }
}

void CSheetGrid::ShowCurrentCol() {
  CSheetGridInfo& s = *m_pSheet;
  if (s.curCol < s.leftCol) s.leftCol = std::max(s.curCol, s.lockedCols);
  if (s.leftCol == s.curCol || s.curCol < s.leftCol) return;
  int space = s.gridWidth - s.lockedColsWidth;
  for (int c = s.curCol; c >= s.leftCol; --c) {
    space -= s.columns[c].width;
    // The second condition keeps the left column from going past maxLeftCol.
    if (space < 0 && c < s.maxLeftCol) {
      s.leftCol = std::min(c + 1, s.curCol);
      return;
    }
  }
}

void CSheetGrid::NotifyMoves() {
  CSheetGridInfo& s = *m_pSheet;
  s.notifiedCol = s.curCol;
  s.notifiedRow = s.curRow;
  // Copies, so that the calls below get the same old and new positions even if a hook changes the
  // sheet's fields.
  const int lastCol = s.lastCol, newCol = s.notifiedCol;
  const int lastRow = s.lastRow, newRow = s.notifiedRow;
  // The store hears of a change before the grid's hook does, and the hook for the whole cell comes
  // after those for column and row.
  if (lastCol != newCol) {
    s.store->OnColChange(lastCol, newCol);
    OnColChange(lastCol, newCol);
  }
  if (lastRow != newRow) {
    s.store->OnRowChange(lastRow, newRow);
    OnRowChange(lastRow, newRow);
  }
  if (lastCol != newCol || lastRow != newRow) OnCellChange(lastCol, newCol, lastRow, newRow);
  if (s.lastLeftCol != s.leftCol) OnLeftColChange(s.lastLeftCol, s.leftCol);
  if (s.lastTopRow != s.topRow) OnTopRowChange(s.lastTopRow, s.topRow);
  CSheetCell cell;
  // The focus calls run on each notification, also when only the view scrolled, so the cell types
  // see the focus end and begin again then.
  GetDisplayCell(lastCol, lastRow, &cell);
  GetCellTypeOfCell(lastCol, lastRow)->OnKillCellFocus(lastCol, lastRow, &cell);
  GetDisplayCell(newCol, newRow, &cell);
  GetCellTypeOfCell(newCol, newRow)->OnSetCellFocus(newCol, newRow, &cell);
  // The last positions still hold the old values while the area and headings update; they are
  // recorded only after that.
  m_pArea->UpdateAfterMove();
  m_pSideHeading->UpdateAfterMove();
  m_pTopHeading->UpdateAfterMove();
  m_pVScroll->UpdateBar();
  m_pHScroll->UpdateBar();
  s.lastTopRow = s.topRow;
  s.lastRow = s.curRow;
  s.lastLeftCol = s.leftCol;
  s.lastCol = s.curCol;
}
