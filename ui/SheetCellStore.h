#pragma once
// The sparse store of one sheet's cells by (column, row). Rows and, within a row, columns
// are kept as contiguous runs of slots around index 0 (the first slot made), possibly empty,
// so that inserting and deleting shift the later indices as a linked list of nodes would.
// Negative indices hold the heading cells.

#include <memory>
#include <vector>

#include "ui/SheetCell.h"
#include "ui/SheetColumn.h"

class CSheetGridCells;

class CSheetCellStore {
 public:
  CSheetCellStore() = default;
  CSheetCellStore(const CSheetCellStore&) = delete;
  CSheetCellStore& operator=(const CSheetCellStore&) = delete;
  virtual ~CSheetCellStore() = default;

  // The grid, and the columns of the sheet whose mapped indices the column operations shift.
  void Attach(CSheetGridCells* pGrid, std::vector<SHEET_COLUMN>* pColumns);
  CSheetGridCells* GetGrid() const { return m_pGrid; }

  virtual void OnRowChange(int oldRow, int newRow);
  virtual void OnColChange(int oldCol, int newCol);
  // 1 allows the move; any other answer vetoes it.
  virtual int CanMove(int oldCol, int oldRow, int newCol, int newRow);

  virtual int InsertRow(int row);
  virtual int InsertCol(int col);
  virtual int DeleteRow(int row);
  virtual int DeleteCol(int col);
  virtual int DeleteAll();
  virtual int DeleteCell(int col, int row);
  // 1 when no cell is stored there (the cell given stays as it was); else merges it in: 0.
  virtual int GetCell(int col, int row, CSheetCell* pCell);
  virtual int SetCell(int col, int row, const CSheetCell* pCell);

 private:
  struct ROW {
    int firstCol = 0;
    std::vector<std::unique_ptr<CSheetCell>> cells;  // empty slots are null
    bool Has(int col) const { return col >= firstCol && col < firstCol + int(cells.size()); }
  };

  bool HasRow(int row) const { return row >= m_firstRow && row < m_firstRow + int(m_rows.size()); }
  ROW* FindRow(int row);
  std::unique_ptr<CSheetCell>* FindSlot(int col, int row);
  ROW& MakeRow(int row);
  static std::unique_ptr<CSheetCell>& MakeSlot(ROW& r, int col);
  void ShiftMappedCols(int from, int delta);
  int ColumnPosition(int mappedCol) const;

  CSheetGridCells* m_pGrid = nullptr;
  std::vector<SHEET_COLUMN>* m_pColumns = nullptr;
  int m_firstRow = 0;
  std::vector<ROW> m_rows;
};
