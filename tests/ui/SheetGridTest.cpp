/*
 * Checks a sheet grid's settings and layout: argument limits, row heights, sheets, cell types,
 * stored and displayed cells, heading bands, scroll bars, locked rows and columns, and finding the
 * cell under a point. Most tests build the grid through Make and then compare result codes, the
 * fields of the current sheet and the places of the child windows. The expected sizes rest on the
 * defaults of 75 × 20 pixels for a cell, 40 for the side heading and 20 for the top heading. Where
 * notifications matter, the recording grid's log is read as well.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/RecordingSheetGrid.h"
#include "ui/SheetCornerButton.h"
#include "ui/SheetGridArea.h"
#include "ui/SheetHScroll.h"
#include "ui/SheetSideHeading.h"
#include "ui/SheetTopHeading.h"
#include "ui/SheetVScroll.h"
#include "ui/SystemMetrics.h"

namespace {

class SheetGridTest : public testing::Test {
 protected:
  // The default window is larger than a small sheet needs, so tests that want scroll bars ask for
  // more rows or columns. The final Take() leaves the log empty for the test.
  void Make(int rows, int cols, int width = 400, int height = 300) {
    grid.setupRows = rows;
    grid.setupCols = cols;
    grid.CreateIn(&parent, width, height);
    grid.Take();
  }
  CSheetGridInfo& Sheet() { return *grid.GetSheet(); }
  // Right and bottom are one past the last pixel, so neighbouring windows share an edge value.
  // QRect's own right() and bottom() would give one less.
  static CRect Geometry(const QWidget* w) {
    return CRect(w->x(), w->y(), w->x() + w->width(), w->y() + w->height());
  }

  // Declared first so that it outlives the grid placed inside it.
  QWidget parent;
  CRecordingSheetGrid grid;
};

TEST_F(SheetGridTest, RefusedArgumentsChangeNothing) {
  Make(10, 5);
  struct CASE {
    const char* what;
    std::function<int()> call;
    int expected;
  };
  // The calls are stored as lambdas and run one at a time in the loop below, so the state can be
  // checked after each. Most refusals give 1. A valid heading row or column with a size out of
  // range gives 2, and a null cell type gives -1, since AddCellType otherwise returns an index.
  const CASE cases[] = {
      {"32001 columns", [&] { return grid.SetNumberCols(32001); }, 1},
      {"-1 columns", [&] { return grid.SetNumberCols(-1); }, 1},
      {"-1 rows", [&] { return grid.SetNumberRows(-1); }, 1},
      {"default row height 0", [&] { return grid.SetDefRowHeight(0); }, 1},
      {"default row height 1025", [&] { return grid.SetDefRowHeight(1025); }, 1},
      {"default column width -1", [&] { return grid.SetDefColWidth(-1); }, 1},
      {"sheet number = count", [&] { return grid.SetSheetNumber(1); }, 1},
      {"sheet number -1", [&] { return grid.SetSheetNumber(-1); }, 1},
      {"0 sheets", [&] { return grid.SetNumberSheets(0); }, 1},
      {"1025 sheets", [&] { return grid.SetNumberSheets(1025); }, 1},
      {"top band -1", [&] { return grid.SetTopHeadingHeight(-1); }, 1},
      {"top band 1025", [&] { return grid.SetTopHeadingHeight(1025); }, 1},
      {"side band 1025", [&] { return grid.SetSideHeadingWidth(1025); }, 1},
      {"heading row 0", [&] { return grid.SetTopHeadingRowHeight(0, 10); }, 1},
      {"heading row -2 of one", [&] { return grid.SetTopHeadingRowHeight(-2, 10); }, 1},
      {"heading row height 1025", [&] { return grid.SetTopHeadingRowHeight(-1, 1025); }, 2},
      {"heading column 0", [&] { return grid.SetSideHeadingColWidth(0, 10); }, 1},
      {"heading column width -1", [&] { return grid.SetSideHeadingColWidth(-1, -1); }, 2},
      {"lock 6 of 5 columns", [&] { return grid.LockColumns(6); }, 1},
      {"lock 11 of 10 rows", [&] { return grid.LockRows(11); }, 1},
      {"width of column 5", [&] { return grid.SetColWidth(5, 10); }, 1},
      {"cell in column 5", [&] { CSheetCell c; c.SetText(u"x"); return grid.SetCell(5, 0, &c); }, 1},
      {"cell type null", [&] { return grid.AddCellType(nullptr); }, -1},
      {"null font", [&] { return grid.SetDefFont(nullptr); }, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.expected);
    // These are the values Make left behind, so one refused call that changed something fails
    // under its own trace. The empty log shows that no hook was told either.
    EXPECT_EQ(grid.GetNumberCols(), 5);
    EXPECT_EQ(grid.GetNumberRows(), 10);
    EXPECT_EQ(grid.GetNumberSheets(), 1);
    EXPECT_EQ(Sheet().defRowHeight, 20);
    EXPECT_EQ(Sheet().defColWidth, 75);
    EXPECT_EQ(Sheet().topHeadingHeight, 20);
    EXPECT_EQ(Sheet().sideHeadingWidth, 40);
    EXPECT_EQ(Sheet().topHeadingRows, std::vector<int>{20});
    EXPECT_EQ(Sheet().lockedCols, 0);
    EXPECT_EQ(Sheet().lockedRows, 0);
    EXPECT_TRUE(grid.log.empty());
  }
  // Reading outside the sheet gives fixed answers: 1 for a column width and 0 for a row height.
  // The last line shows that 32000 columns are still accepted, one less than the refused count
  // above.
  EXPECT_EQ(grid.GetColWidth(5), 1);
  EXPECT_EQ(grid.GetColWidth(-1), 1);
  EXPECT_EQ(grid.GetRowHeight(10), 0);
  EXPECT_EQ(grid.SetNumberCols(32000), 0);
}

TEST_F(SheetGridTest, RowsAbove64000TurnToOneHeight) {
  // 64000 is the last count with a height per row. One more row drops the whole list, which loses
  // the 30 set for row 5 and returns it to the default of 20.
  Make(64000, 2);
  EXPECT_FALSE(Sheet().uniformRowHeight);
  EXPECT_EQ(Sheet().rowHeights.size(), 64000u);
  grid.SetRowHeight(5, 30);
  EXPECT_EQ(grid.GetRowHeight(5), 30);
  EXPECT_EQ(grid.SetNumberRows(64001), 0);
  EXPECT_TRUE(Sheet().uniformRowHeight);
  EXPECT_TRUE(Sheet().rowHeights.empty());
  EXPECT_EQ(grid.GetRowHeight(5), 20);
  // Under one height a row's height is the default, kept within its range.
  grid.SetRowHeight(3, 0);
  EXPECT_EQ(Sheet().defRowHeight, 20);
  // With one height for all, setting row 3 changes the default and so every row, the last one
  // included.
  grid.SetRowHeight(3, 25);
  EXPECT_EQ(grid.GetRowHeight(64000), 25);
  // Turning it off builds the list again, filled with the current default of 25, even though the
  // count is above 64000.
  grid.SetUniformRowHeight(FALSE);
  EXPECT_EQ(Sheet().rowHeights.size(), 64001u);
  EXPECT_EQ(grid.GetRowHeight(7), 25);
}

TEST_F(SheetGridTest, NewSheetsAreSetUpWhileCurrent) {
  Make(3, 3);
  EXPECT_EQ(grid.SetNumberSheets(3), 0);
  // Only the two added sheets are set up, in order, and sheet 0 is current again afterwards.
  EXPECT_EQ(grid.Take(), (CALL_LOG{"OnSheetSetup 1 1", "OnSheetSetup 2 2"}));
  EXPECT_EQ(grid.GetSheetNumber(), 0);
  EXPECT_EQ(grid.GetNumberRows(), 3);
  // An added sheet starts without rows, as the setup counts reached sheet 0 only. Its current row
  // is therefore -1.
  EXPECT_EQ(grid.SetSheetNumber(2), 0);
  EXPECT_EQ(grid.GetNumberRows(), 0);
  EXPECT_EQ(grid.GetCurrentRow(), -1);
  // Removing the current sheet makes the last remaining one current.
  EXPECT_EQ(grid.SetNumberSheets(2), 0);
  EXPECT_EQ(grid.GetSheetNumber(), 1);
  EXPECT_EQ(grid.GetNumberSheets(), 2);
  // Sheet 0 kept its three rows while other sheets were current and while they were removed.
  EXPECT_EQ(grid.SetNumberSheets(1), 0);
  EXPECT_EQ(grid.GetSheetNumber(), 0);
  EXPECT_EQ(grid.GetNumberRows(), 3);
}

TEST_F(SheetGridTest, CellTypesFillTheFirstFreeSlot) {
  CSheetCellType extra[12];
  // No Make is needed: the normal and check types hold slots 0 and 1 from construction on. The
  // twelve added types follow in slots 2 to 13.
  EXPECT_EQ(grid.GetNormalCellType()->GetIndex(), 0);
  EXPECT_EQ(grid.GetCheckCellType()->GetIndex(), 1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(grid.AddCellType(&extra[i]), i + 2);
  // The grid sets itself on the very object passed in, so the type is registered by address and
  // not as a copy.
  EXPECT_EQ(extra[11].GetGrid(), &grid);
}

TEST_F(SheetGridTest, CellsAreStoredWhereTheyAreRead) {
  Make(10, 5);
  CSheetCell cell;
  cell.SetText(u"A");
  EXPECT_EQ(grid.SetCell(2, 3, &cell), 0);
  // Column -1 addresses the side heading, so the same two calls serve cells and headings.
  cell.SetText(u"heading");
  EXPECT_EQ(grid.SetCell(-1, 3, &cell), 0);
  CSheetCell read;
  EXPECT_EQ(grid.GetCell(2, 3, &read), 0);
  EXPECT_EQ(read.GetText(), u"A");
  EXPECT_EQ(grid.GetCell(-1, 3, &read), 0);
  EXPECT_EQ(read.GetText(), u"heading");
  // The old text shows that a failed read clears its target: cell 2,4 was not set, so the result
  // is 1 and the mask ends at 0.
  read.SetText(u"stale");
  EXPECT_EQ(grid.GetCell(2, 4, &read), 1);
  EXPECT_EQ(read.GetMask(), 0u);
  // A display cell starts from its column's default or the heading default.
  Sheet().columns[1].defaultCell->SetAlignment(SC_ALIGN_RIGHT);
  grid.GetDisplayCell(1, 2, &read);
  EXPECT_EQ(read.GetAlignment(), SC_ALIGN_RIGHT);
  // The text comes from the stored heading cell, while the raised border, which that cell didn't
  // set, comes from the heading default.
  grid.GetDisplayCell(-1, 3, &read);
  EXPECT_EQ(read.GetText(), u"heading");
  EXPECT_EQ(read.GetBorder(), SC_BORDER_RAISED);
  // A property source lends its set properties.
  CSheetCell source;
  source.SetBackColor(RGB(1, 2, 3));
  // Cell 4,4 has no colour of its own, so the one read back can come from the source alone.
  cell.ClearAll();
  cell.SetPropertySource(&source);
  grid.SetCell(4, 4, &cell);
  grid.GetDisplayCell(4, 4, &read);
  EXPECT_EQ(read.GetBackColor(), RGB(1, 2, 3));
  // The type of a cell naming an unregistered index is the normal one.
  cell.ClearAll();
  cell.SetCellType(1);
  grid.SetCell(0, 0, &cell);
  EXPECT_EQ(grid.GetCellTypeOfCell(0, 0), grid.GetCheckCellType());
  // No type was registered at 57. Falling back to the normal type means a lookup still yields a
  // usable type.
  cell.SetCellType(57);
  grid.SetCell(0, 0, &cell);
  EXPECT_EQ(grid.GetCellTypeOfCell(0, 0), grid.GetNormalCellType());
}

TEST_F(SheetGridTest, HeadingBandsRescaleTheirRowsAndColumns) {
  Make(3, 3);
  // The old heights add up to 30 and are scaled to the new band of 45. A row of height 0 stays 0.
  Sheet().topHeadingRows = {10, 20, 0};
  EXPECT_EQ(grid.SetTopHeadingHeight(45), 0);
  // 10 × 45 ÷ 30 = 15, 20 × 45 ÷ 30 = 30.
  EXPECT_EQ(Sheet().topHeadingRows, (std::vector<int>{15, 30, 0}));
  Sheet().topHeadingRows = {1, 2};
  grid.SetTopHeadingHeight(5);
  // 1 × 5 ÷ 3 = 1.67 → 2; 2 × 5 ÷ 3 = 3.33 → 3.
  EXPECT_EQ(Sheet().topHeadingRows, (std::vector<int>{2, 3}));
  Sheet().topHeadingRows = {1, 1};
  grid.SetTopHeadingHeight(3);
  // Halves go up: 1.5 → 2 each; the refit gives the outermost what is left.
  EXPECT_EQ(Sheet().topHeadingRows, (std::vector<int>{2, 1}));
  // Heights that add up to 0 share the band, the remainder to the outermost.
  Sheet().sideHeadingCols = {0, 0, 0};
  grid.SetSideHeadingWidth(50);
  EXPECT_EQ(Sheet().sideHeadingCols, (std::vector<int>{16, 16, 18}));
  EXPECT_EQ(Geometry(grid.GetCornerButton()), CRect(0, 0, 50, 3));
  // A single heading column sets the band with it.
  Sheet().sideHeadingCols = {40};
  EXPECT_EQ(grid.SetSideHeadingColWidth(-1, 60), 0);
  EXPECT_EQ(Sheet().sideHeadingWidth, 60);
  // Column -1 passes the width on to the side heading band. The result is 1 here, not the 0 that
  // SetSideHeadingColWidth gives.
  EXPECT_EQ(grid.SetColWidth(-1, 30), 1);
  EXPECT_EQ(Sheet().sideHeadingWidth, 30);
}

TEST_F(SheetGridTest, LayoutPlacesTheSixWindows) {
  const int VW = GetSystemMetrics(SM_CXVSCROLL), HH = GetSystemMetrics(SM_CYHSCROLL);
  // 40 rows need 800 pixels and 10 columns 750, so both bars show. Each bar stops short of the
  // other, which leaves the square where they would meet to neither.
  Make(40, 10, 400, 300);
  EXPECT_EQ(Geometry(grid.GetVScroll()), CRect(400 - VW, 0, 400, 300 - HH));
  EXPECT_EQ(Geometry(grid.GetHScroll()), CRect(0, 300 - HH, 400 - VW, 300));
  EXPECT_EQ(Geometry(grid.GetTopHeading()), CRect(40, 0, 400 - VW, 20));
  EXPECT_EQ(Geometry(grid.GetCornerButton()), CRect(0, 0, 40, 20));
  EXPECT_EQ(Geometry(grid.GetSideHeading()), CRect(0, 20, 40, 300 - HH));
  EXPECT_EQ(Geometry(grid.GetArea()), CRect(40, 20, 400 - VW, 300 - HH));
  EXPECT_EQ(Sheet().gridRect, Geometry(grid.GetArea()));
  // 400 less the side heading's 40 is 360, and 300 less the top heading's 20 is 280; each then
  // loses one bar.
  EXPECT_EQ(Sheet().gridWidth, 360 - VW);
  EXPECT_EQ(Sheet().gridHeight, 280 - HH);
  EXPECT_EQ(grid.GetArea()->objectName().isEmpty(), true);
}

TEST_F(SheetGridTest, BarsAppearOnlyWhenNeeded) {
  // Two columns and five rows fit in 400 × 300.
  Make(5, 2, 400, 300);
  EXPECT_EQ(grid.GetVScroll()->width(), 0);
  EXPECT_EQ(grid.GetHScroll()->height(), 0);
  EXPECT_EQ(Sheet().gridWidth, 360);
  EXPECT_EQ(Sheet().gridHeight, 280);
  // 14 rows of 20 fill the 280 pixels exactly and need no bar; the fifteenth brings it up. Six
  // columns of 75 make 450, more than the 360 available.
  grid.SetNumberRows(14);
  EXPECT_EQ(grid.GetVScroll()->width(), 0);
  grid.SetNumberRows(15);
  EXPECT_EQ(grid.GetVScroll()->width(), GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(grid.GetHScroll()->height(), 0);
  EXPECT_GT(Sheet().maxTopRow, 0);
  grid.SetNumberCols(6);
  EXPECT_EQ(grid.GetHScroll()->height(), GetSystemMetrics(SM_CYHSCROLL));
  // Fewer rows hide the vertical bar at once; the horizontal one goes with the next layout.
  grid.SetNumberRows(3);
  EXPECT_EQ(grid.GetVScroll()->width(), 0);
  // The explicit layout call is what makes the horizontal bar go.
  grid.SetNumberCols(1);
  grid.AdjustComponentSizes();
  EXPECT_EQ(grid.GetVScroll()->width(), 0);
  EXPECT_EQ(grid.GetHScroll()->height(), 0);
}

TEST_F(SheetGridTest, LockedRowsAndColumnsStayInView) {
  Make(40, 20);
  EXPECT_EQ(grid.LockRows(2), 0);
  EXPECT_EQ(grid.LockColumns(1), 0);
  EXPECT_EQ(Sheet().lockedRowsHeight, 40);
  EXPECT_EQ(Sheet().lockedColsWidth, 75);
  // The scrolling part begins after the locked cells, so a request for 0 is raised to the number
  // locked: row 2 and column 1.
  grid.SetTopRow(0);
  grid.SetLeftCol(0);
  EXPECT_EQ(grid.GetTopRow(), 2);
  EXPECT_EQ(grid.GetLeftCol(), 1);
  grid.GotoCell(15, 30);
  // Start at -1 so that the zeros below show that the call wrote them.
  int col = -1, row = -1;
  CRect rect;
  EXPECT_EQ(grid.GetCellFromPoint(5, 5, &col, &row, &rect), 0);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 0);
  // Point 80,45 lies just past the locked 75 × 40 pixels, so it hits the first scrolled cell.
  // GotoCell has moved the view by now, which is why that cell is not 1,2.
  EXPECT_EQ(grid.GetCellFromPoint(80, 45, &col, &row, &rect), 0);
  EXPECT_EQ(col, grid.GetLeftCol());
  EXPECT_EQ(row, grid.GetTopRow());
  EXPECT_EQ(rect, CRect(75, 40, 150, 60));
  EXPECT_GT(grid.GetTopRow(), 2);
  // Fewer rows than locked ones lock one less than the rows left.
  grid.SetNumberRows(2);
  EXPECT_EQ(Sheet().lockedRows, 1);
}

TEST_F(SheetGridTest, PointsOutsideTheCellsFindNoCell) {
  Make(3, 2);
  int col = 0, row = 0;
  CRect rect;
  // Points count from the top left of the cell area. Three rows and two columns cover 150 × 60
  // pixels, so 149,59 is the last pixel of the last cell.
  EXPECT_EQ(grid.GetCellFromPoint(-1, 5, &col, &row, &rect), 1);
  EXPECT_EQ(grid.GetCellFromPoint(5, Sheet().gridHeight + 1, &col, &row, &rect), 1);
  // Right of the last column.
  EXPECT_EQ(grid.GetCellFromPoint(200, 5, &col, &row, &rect), 1);
  EXPECT_EQ(grid.GetCellFromPoint(149, 59, &col, &row, &rect), 0);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 2);
}

TEST_F(SheetGridTest, FocusGoesToTheCellAreaAndResizingLaysOut) {
  Make(40, 10);
  EXPECT_EQ(grid.focusProxy(), grid.GetArea());
  // Shown before the resize because Qt holds back the resize event of a hidden widget until it
  // appears, and the new layout hangs on that event.
  parent.show();
  grid.resize(300, 200);
  EXPECT_TRUE(grid.IsUpdateEnabled());
  // 300 less 40 and 200 less 20, each less one bar; 40 rows and 10 columns still need both.
  EXPECT_EQ(Sheet().gridWidth, 260 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(Sheet().gridHeight, 180 - GetSystemMetrics(SM_CYHSCROLL));
}

}  // namespace
