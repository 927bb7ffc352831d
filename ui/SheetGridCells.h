#pragma once
// The cell operations of a grid, as its cell types and cell stores reach it. The grid control
// implements them; it also holds the two bevel pens that cell borders draw with.

#include "platform/Pen.h"

class CSheetCell;
class CSheetGridInfo;

class CSheetGridCells {
 public:
  CSheetGridCells();
  CSheetGridCells(const CSheetGridCells&) = delete;
  CSheetGridCells& operator=(const CSheetGridCells&) = delete;

  // Clears the cell's mask and merges the stored properties in: 0 when a cell was stored, else 1.
  virtual int GetCell(int col, int row, CSheetCell* pCell) = 0;
  // The cell as drawn: defaults, the stored cell and its property source merged.
  virtual int GetDisplayCell(int col, int row, CSheetCell* pCell) = 0;
  // Stores a copy of the cell; its whole property set replaces the stored one.
  virtual int SetCell(int col, int row, const CSheetCell* pCell) = 0;
  virtual int RedrawCell(int col, int row) = 0;
  virtual int GetCurrentCol() const = 0;
  virtual int GetCurrentRow() const = 0;
  // The current sheet, whose default font and text margin cells draw with.
  virtual CSheetGridInfo* GetSheet() const = 0;

  CPen* GetWhitePen() { return &m_whitePen; }
  CPen* GetShadowPen() { return &m_shadowPen; }

 protected:
  virtual ~CSheetGridCells() = default;

 private:
  CPen m_whitePen;
  CPen m_shadowPen;
};
