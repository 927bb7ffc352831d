#pragma once
// The state of one sheet of a grid: counts, sizes, positions, defaults and its cell store.

#include <Qt>

#include <memory>
#include <vector>

#include "platform/Object.h"
#include "ui/SheetCell.h"
#include "ui/SheetCellStore.h"
#include "ui/SheetColumn.h"

class CFont;
class CSheetGridCells;

class CSheetGridInfo : public CObject {
  DECLARE_DYNAMIC(CSheetGridInfo)

 public:
  // The store's grid is set here.
  explicit CSheetGridInfo(CSheetGridCells* pGrid = nullptr);
  CSheetGridInfo(const CSheetGridInfo&) = delete;
  CSheetGridInfo& operator=(const CSheetGridInfo&) = delete;

  int numCols = 0;
  int notifiedCol = -1;
  int lastCol = -1;
  int leftCol = 0;
  int lastLeftCol = 0;
  int maxLeftCol = 0;
  int defColWidth = 75;
  int lastVisibleCol = 0;
  int curCol = -1;
  std::vector<SHEET_COLUMN> columns;

  int numRows = 0;
  int notifiedRow = -1;
  int lastRow = -1;
  int topRow = 0;
  int lastTopRow = 0;
  int maxTopRow = 0;
  std::vector<int> rowHeights;  // one per row; empty under uniform height
  int defRowHeight = 20;
  BOOL uniformRowHeight = FALSE;
  int lastVisibleRow = 0;
  int curRow = -1;

  // Heights of the column-heading rows and widths of the row-heading columns; element 0 is
  // the one next to the cells (row -1, column -1).
  std::vector<int> topHeadingRows{20};
  std::vector<int> sideHeadingCols{25};
  CSheetCell gridDefaultCell;
  CSheetCell headingDefaultCell;
  int topHeadingHeight = 20;
  int sideHeadingWidth = 40;
  int vScrollWidth;
  int hScrollHeight;
  int gridWidth = 0;
  int gridHeight = 0;
  CRect gridRect;
  CRect topHeadingRect;
  CRect sideHeadingRect;
  CRect cornerRect;
  CRect vScrollRect;
  CRect hScrollRect;

  int lockedCols = 0;
  int lockedRows = 0;
  int lockedColsWidth = 0;
  int lockedRowsHeight = 0;

  CFont* defFont = nullptr;  // not owned
  std::unique_ptr<CSheetCellStore> store;
  Qt::CursorShape arrowCursor = Qt::ArrowCursor;
  Qt::CursorShape sizeWECursor = Qt::SizeHorCursor;
  Qt::CursorShape sizeNSCursor = Qt::SizeVerCursor;
  int textMargin = 4;
};
