/*
 * Changes the counts and sizes of a grid's rows, columns, headings and locked areas, all held in
 * the CSheetGridInfo behind m_pSheet. A count change runs in sequence: the locks shrink first,
 * then the storage is resized, then the scroll limit, the current cell and the locked extent are
 * brought into line. Row heights are either one shared default or a vector with an entry per row,
 * so the locked height is summed through GetRowHeight, which knows both forms. Heading rows and
 * columns have negative numbers, -1 being element 0 of their vector.
 */
#include <algorithm>
#include <numeric>

#include "ui/SheetGrid.h"

namespace {

bool InSizeRange(int size) { return size >= 0 && size <= SG_MAX_SIZE; }

// Rescales the heading sizes to a new band size, each to the nearest integer with halves going
// up. Sizes that add up to 0 share the band evenly, the remainder going to the outermost.
void RescaleHeadings(std::vector<int>& sizes, int band) {
  if (sizes.empty()) return;
  const long long sum = std::accumulate(sizes.begin(), sizes.end(), 0LL);
  // Also keeps the division below from meeting a zero sum. A band of 50 over three empty headings
  // gives 16, 16 and 18.
  if (sum <= 0) {
    const int count = int(sizes.size());
    std::fill(sizes.begin(), sizes.end(), band / count);
    sizes.back() += band % count;
    return;
  }
  // Each size is rounded alone, so the total can miss the band: {1, 1} in a band of 5 gives (10 +
  // 2) / 4 = 3 twice. RefitAndRepaint of the heading window sets the last element to what is left,
  // here 2. The long long products keep large sizes from overflowing.
  for (int& size : sizes) size = int((2LL * size * band + sum) / (2 * sum));
}

}  // namespace

int CSheetGrid::SetNumberRows(int n, BOOL bRedraw) {
  CSheetGridInfo& s = *m_pSheet;
  if (n < 0) return 1;
  // At least one row stays unlocked: cutting 10 rows to 3 with 5 locked leaves 2 locked.
  if (n > 0 && n <= s.lockedRows) LockRows(n - 1);
  // Must come before the resize, so that no vector is grown for a count above the limit. Going
  // back under the limit does not bring individual heights back.
  if (n > SG_MAX_ROWS_PER_ROW_HEIGHTS) SetUniformRowHeight(TRUE);
  if (!s.uniformRowHeight) s.rowHeights.resize(n, s.defRowHeight);
  s.numRows = n;
  const int oldTop = s.topRow;
  CalcMaxTopRow();
  if (s.topRow != oldTop) NotifyMoves();
  // With n of 0 this gives -1, no current row, and the GotoRow below picks row 0 once there are
  // rows again.
  if (s.curRow >= n) s.curRow = s.notifiedRow = s.lastRow = n - 1;
  RecalcLockedRowsHeight();
  if (s.curRow < 0 && n > 0) GotoRow(0);
  if (bRedraw) Redraw();
  return 0;
}

int CSheetGrid::SetNumberCols(int n, BOOL bRedraw) {
  CSheetGridInfo& s = *m_pSheet;
  if (n < 0 || n > SG_MAX_COLS) return 1;
  if (n > 0 && n <= s.lockedCols) LockColumns(n - 1);
  const int oldCount = int(s.columns.size());
  s.columns.resize(n);
  // Runs for added columns alone; the kept ones retain their width, default cell and mapping. Each
  // new column gets its own copy of the grid's default cell.
  for (int c = oldCount; c < n; ++c) {
    SHEET_COLUMN& column = s.columns[c];
    column.width = s.defColWidth;
    column.store = s.store.get();
    column.defaultCell = std::make_unique<CSheetCell>();
    s.gridDefaultCell.CopyTo(column.defaultCell.get());
    column.mappedCol = c;
  }
  s.numCols = n;
  CalcMaxLeftCol();
  // The current column as notified follows too, so that no caller sees a column past the last.
  if (s.curCol >= n) s.curCol = s.notifiedCol = s.lastCol = n - 1;
  RecalcLockedColsWidth();
  if (s.curCol < 0 && n > 0) GotoCol(0);
  if (bRedraw) Redraw();
  return 0;
}

int CSheetGrid::SetColWidth(int col, int width) {
  CSheetGridInfo& s = *m_pSheet;
  if (col < 0) {
    SetSideHeadingColWidth(col, width);
    return 1;
  }
  if (col >= s.numCols || width < 0) return 1;
  s.columns[col].width = width;
  if (col < s.lockedCols) RecalcLockedColsWidth();
  return 0;
}

int CSheetGrid::GetColWidth(int col) const {
  if (col < 0 || col >= m_pSheet->numCols) return 1;
  return m_pSheet->columns[col].width;
}

int CSheetGrid::SetDefColWidth(int width) {
  if (width < 0) return 1;
  m_pSheet->defColWidth = width;
  return 0;
}

int CSheetGrid::SetDefRowHeight(int height) {
  // A height of 0 is refused because SetRangeFor and HoverRowBorder divide by the default height.
  if (height < 1 || height > SG_MAX_SIZE) return 1;
  m_pSheet->defRowHeight = height;
  return 0;
}

int CSheetGrid::SetUniformRowHeight(BOOL bUniform) {
  CSheetGridInfo& s = *m_pSheet;
  if (bUniform) {
    s.rowHeights.clear();
    s.rowHeights.shrink_to_fit();
  } else if (s.uniformRowHeight && s.numRows > 0) {
    s.rowHeights.assign(s.numRows, s.defRowHeight);
  }
  s.uniformRowHeight = bUniform;
  return 0;
}

int CSheetGrid::SetRowHeight(int row, int height) {
  CSheetGridInfo& s = *m_pSheet;
  if (row < 0 || row >= s.numRows || height < 0) return 0;
  // Under uniform height the row's height is the default, which must stay above 0.
  if (s.uniformRowHeight)
    SetDefRowHeight(height);
  else
    s.rowHeights[row] = height;
  RecalcLockedRowsHeight();
  return 0;
}

int CSheetGrid::GetRowHeight(int row) const {
  const CSheetGridInfo& s = *m_pSheet;
  if (row < 0 || row >= s.numRows) return 0;
  return s.uniformRowHeight ? s.defRowHeight : s.rowHeights[row];
}

int CSheetGrid::SetTopHeadingHeight(int height) {
  if (!InSizeRange(height)) return 1;
  m_pSheet->topHeadingHeight = height;
  RescaleHeadings(m_pSheet->topHeadingRows, height);
  AdjustComponentSizes();
  return 0;
}

int CSheetGrid::SetSideHeadingWidth(int width) {
  if (!InSizeRange(width)) return 1;
  m_pSheet->sideHeadingWidth = width;
  RescaleHeadings(m_pSheet->sideHeadingCols, width);
  AdjustComponentSizes();
  return 0;
}

int CSheetGrid::SetTopHeadingRowHeight(int row, int height) {
  std::vector<int>& rows = m_pSheet->topHeadingRows;
  if (row >= 0 || -row > int(rows.size())) return 1;
  if (!InSizeRange(height)) return 2;
  rows[-row - 1] = height;
  return 0;
}

int CSheetGrid::SetSideHeadingColWidth(int col, int width) {
  std::vector<int>& cols = m_pSheet->sideHeadingCols;
  if (col >= 0 || -col > int(cols.size())) return 1;
  if (!InSizeRange(width)) return 2;
  const bool changed = cols[-col - 1] != width;
  cols[-col - 1] = width;
  // A lone heading column is the whole band, so the band follows it. The rescale leaves the column
  // alone: 30 in a band of 30 gives (1800 + 30) / 60 = 30.
  if (changed && cols.size() == 1) SetSideHeadingWidth(width);
  return 0;
}

int CSheetGrid::LockColumns(int n) {
  CSheetGridInfo& s = *m_pSheet;
  if (n < 0 || n > s.numCols) return 1;
  s.lockedCols = n;
  RecalcLockedColsWidth();
  // Scrolling starts at the first unlocked column. Setting both fields alike means the change does
  // not count as a scroll.
  s.leftCol = s.lastLeftCol = n;
  CalcMaxLeftCol();
  return 0;
}

int CSheetGrid::LockRows(int n) {
  CSheetGridInfo& s = *m_pSheet;
  if (n < 0 || n > s.numRows) return 1;
  s.lockedRows = n;
  RecalcLockedRowsHeight();
  s.topRow = s.lastTopRow = n;
  CalcMaxTopRow();
  return 0;
}

void CSheetGrid::RecalcLockedRowsHeight() {
  CSheetGridInfo& s = *m_pSheet;
  s.lockedRowsHeight = 0;
  for (int r = 0; r < s.lockedRows; ++r) s.lockedRowsHeight += GetRowHeight(r);
}

void CSheetGrid::RecalcLockedColsWidth() {
  CSheetGridInfo& s = *m_pSheet;
  s.lockedColsWidth = 0;
  // The second bound matters when the columns are cut to 0, which leaves lockedCols as it was. For
  // rows, GetRowHeight returns 0 past the end.
  for (int c = 0; c < s.lockedCols && c < s.numCols; ++c) s.lockedColsWidth += s.columns[c].width;
}
