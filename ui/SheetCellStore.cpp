/*
 * Keeps a sheet's cells in a vector of rows, each row a vector of cell pointers, with m_firstRow
 * and firstCol giving the index of element 0. Lookups go through FindSlot, which creates nothing;
 * SetCell goes through MakeRow and MakeSlot, which extend the runs until the index fits. Both
 * first indices stay at 0 or below. Column inserts and deletes also shift the mapped indices in
 * the attached column list.
 */
#include "ui/SheetCellStore.h"

#include <algorithm>
#include <iterator>

namespace {

// Puts n empty elements before the first one; the elements are movable only.
template <typename T>
void PrependEmpty(std::vector<T>& items, int n) {
  // Inserting n copies of one value would need copyable elements, so a vector of empties is moved
  // in instead.
  std::vector<T> front(n);
  items.insert(items.begin(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));
}

}  // namespace

void CSheetCellStore::Attach(CSheetGridCells* pGrid, std::vector<SHEET_COLUMN>* pColumns) {
  m_pGrid = pGrid;
  m_pColumns = pColumns;
}

void CSheetCellStore::OnRowChange(int /*oldRow*/, int /*newRow*/) {}

void CSheetCellStore::OnColChange(int /*oldCol*/, int /*newCol*/) {}

int CSheetCellStore::CanMove(int /*oldCol*/, int /*oldRow*/, int /*newCol*/, int /*newRow*/) {
  return 1;
}

int CSheetCellStore::InsertRow(int row) {
  // A row outside the run changes nothing, and the answer is still 0.
  if (HasRow(row)) m_rows.insert(m_rows.begin() + (row - m_firstRow), ROW{});
  return 0;
}

int CSheetCellStore::InsertCol(int col) {
  if (m_rows.empty()) return 1;
  const int target = ColumnPosition(col);
  for (ROW& r : m_rows) {
    // Rows too short to reach the target need no slot, since a missing slot already reads as an
    // empty cell.
    if (r.Has(target)) r.cells.insert(r.cells.begin() + (target - r.firstCol), nullptr);
  }
  ShiftMappedCols(target, +1);
  return 0;
}

int CSheetCellStore::DeleteRow(int row) {
  if (HasRow(row)) m_rows.erase(m_rows.begin() + (row - m_firstRow));
  if (m_rows.empty()) m_firstRow = 0;
  return 0;
}

int CSheetCellStore::DeleteCol(int col) {
  if (m_rows.empty()) return 1;
  for (ROW& r : m_rows) {
    if (!r.Has(col)) continue;
    const auto slot = r.cells.begin() + (col - r.firstCol);
    // The last slot of a row stays, emptied.
    if (slot + 1 != r.cells.end())
      r.cells.erase(slot);
    else
      slot->reset();
  }
  ShiftMappedCols(col, -1);
  return 0;
}

int CSheetCellStore::DeleteAll() {
  m_rows.clear();
  m_firstRow = 0;
  return -1;
}

int CSheetCellStore::DeleteCell(int col, int row) {
  std::unique_ptr<CSheetCell>* slot = FindSlot(col, row);
  if (!slot) return 1;
  // Frees the cell but keeps its slot, so later columns do not move.
  slot->reset();
  return 0;
}

int CSheetCellStore::GetCell(int col, int row, CSheetCell* pCell) {
  std::unique_ptr<CSheetCell>* slot = FindSlot(col, row);
  if (!slot || !*slot) return 1;
  (*slot)->MergeTo(pCell);
  return 0;
}

int CSheetCellStore::SetCell(int col, int row, const CSheetCell* pCell) {
  std::unique_ptr<CSheetCell>& slot = MakeSlot(MakeRow(row), col);
  if (!slot) slot = std::make_unique<CSheetCell>();
  // Replaces the stored mask too, so properties missing from pCell are dropped, whereas GetCell
  // merges.
  pCell->CopyTo(slot.get());
  return 0;
}

CSheetCellStore::ROW* CSheetCellStore::FindRow(int row) {
  return HasRow(row) ? &m_rows[row - m_firstRow] : nullptr;
}

// The pointer holds until the vectors next change size, and the slot it finds may be null.
std::unique_ptr<CSheetCell>* CSheetCellStore::FindSlot(int col, int row) {
  ROW* r = FindRow(row);
  if (!r || !r->Has(col)) return nullptr;
  return &r->cells[col - r->firstCol];
}

// Makes the rows from the run's end (or from row 0 in an empty store) up to the row.
CSheetCellStore::ROW& CSheetCellStore::MakeRow(int row) {
  if (m_rows.empty()) {
    m_firstRow = 0;
    m_rows.emplace_back();
  }
  if (row < m_firstRow) {
    PrependEmpty(m_rows, m_firstRow - row);
    m_firstRow = row;
  }
  const int end = m_firstRow + int(m_rows.size());
  // With rows 0 to 2 stored, row 5 gives end 3 and adds 3 rows.
  if (row >= end) m_rows.resize(m_rows.size() + (row - end + 1));
  return m_rows[row - m_firstRow];
}

// Makes the row's column-0 slot and those between it and the column.
std::unique_ptr<CSheetCell>& CSheetCellStore::MakeSlot(ROW& r, int col) {
  if (r.cells.empty()) {
    r.firstCol = 0;
    r.cells.emplace_back();
  }
  // Including 0 in the minimum keeps slot 0 inside the run. For column -2 in a new row, two slots
  // are prepended and the result is element 0.
  const int first = std::min({r.firstCol, col, 0});
  if (first < r.firstCol) {
    PrependEmpty(r.cells, r.firstCol - first);
    r.firstCol = first;
  }
  const int last = std::max(col, 0);
  const int end = r.firstCol + int(r.cells.size());
  if (last >= end) r.cells.resize(r.cells.size() + (last - end + 1));
  return r.cells[col - r.firstCol];
}

void CSheetCellStore::ShiftMappedCols(int from, int delta) {
  if (!m_pColumns) return;
  for (SHEET_COLUMN& column : *m_pColumns) {
    if (column.mappedCol >= from) column.mappedCol += delta;
  }
}

// The grid column that maps to the store column; the index itself when none does.
int CSheetCellStore::ColumnPosition(int mappedCol) const {
  if (m_pColumns) {
    for (size_t i = 0; i < m_pColumns->size(); ++i) {
      if ((*m_pColumns)[i].mappedCol == mappedCol) return int(i);
    }
  }
  return mappedCol;
}
