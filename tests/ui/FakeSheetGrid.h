/*
 * Answers a cell type's calls from the sheet's store: reads and writes pass through to it, while
 * redraw requests are only recorded, in order and with repeats. A test sets the current cell
 * directly and compares the log afterwards.
 */
#pragma once
// A stand-in grid for cell-type tests: one sheet, its store, a current cell, and a log of
// the cells it was asked to redraw.

#include <utility>
#include <vector>

#include "ui/SheetCell.h"
#include "ui/SheetGridCells.h"
#include "ui/SheetGridInfo.h"

class CFakeSheetGrid : public CSheetGridCells {
 public:
  CFakeSheetGrid() : m_sheet(this) {}

  int GetCell(int col, int row, CSheetCell* pCell) override {
    pCell->SetMask(0);
    return m_sheet.store->GetCell(col, row, pCell);
  }
  int GetDisplayCell(int col, int row, CSheetCell* pCell) override {
    // A negative column or row picks the heading defaults, so (-1, 3) starts from
    // headingDefaultCell; the store's cell comes after, because CopyTo would overwrite it.
    const bool heading = col < 0 || row < 0;
    (heading ? m_sheet.headingDefaultCell : m_sheet.gridDefaultCell).CopyTo(pCell);
    m_sheet.store->GetCell(col, row, pCell);
    if (CSheetCell* source = pCell->GetPropertySource()) source->MergeTo(pCell);
    return 0;
  }
  int SetCell(int col, int row, const CSheetCell* pCell) override {
    return m_sheet.store->SetCell(col, row, pCell);
  }
  int RedrawCell(int col, int row) override {
    redrawn.emplace_back(col, row);
    return 0;
  }
  int GetCurrentCol() const override { return currentCol; }
  int GetCurrentRow() const override { return currentRow; }
  CSheetGridInfo* GetSheet() const override { return &m_sheet; }

  int currentCol = -1;
  int currentRow = -1;
  std::vector<std::pair<int, int>> redrawn;

 private:
  // Mutable because the const GetSheet hands out a non-const pointer to it.
  mutable CSheetGridInfo m_sheet;
};
