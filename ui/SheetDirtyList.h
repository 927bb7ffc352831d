#pragma once
// The cells a grid window must draw: rectangles of cells (first column, first row, last
// column, last row, inclusive) and their common bounding box.

#include <vector>

#include "platform/WinTypes.h"

class CSheetDirtyList {
 public:
  void AddCell(int col, int row) { AddRect(col, row, col, row); }
  // The first rectangle of an empty list also resets the bounding box to it.
  void AddRect(int firstCol, int firstRow, int lastCol, int lastRow);
  BOOL Contains(int col, int row) const;
  void Clear();
  bool IsEmpty() const { return m_rects.empty(); }
  const std::vector<CRect>& Rects() const { return m_rects; }

 private:
  std::vector<CRect> m_rects;
  CRect m_bounds;
};
