/*
 * Checks how a sheet grid moves its current cell and scrolls its view: limits, vetoes, paging and
 * the order of notifications. Each test fills in the setup fields of a recording grid, creates it
 * inside a plain widget and calls the move methods. The grid's hooks write text lines to a log,
 * which Take() hands over and empties, so a test compares just the calls since the last Take().
 * For moves of the current cell, 0 means it moved, 1 that the target lay outside the cells and
 * nothing moved, and 2 that a veto stopped it.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

#include "tests/ui/RecordingSheetGrid.h"
#include "ui/SystemMetrics.h"

namespace {

class SheetGridMovesTest : public testing::Test {
 protected:
  // A cell area of 300 × 80 pixels: four columns of 75 and four rows of 20 fill it.
  void Make(int rows, int cols, bool recordStore = false) {
    // The setup fields must be set before CreateIn, because the grid's setup runs inside that
    // call. Take() then drops the lines that setup logged.
    grid.setupRows = rows;
    grid.setupCols = cols;
    grid.recordStore = recordStore;
    // The side heading takes 40 of the width and the top heading 20 of the height; with both
    // scroll bars showing, 300 × 80 is left for cells.
    grid.CreateIn(&parent, 40 + 300 + GetSystemMetrics(SM_CXVSCROLL), 20 + 80 + GetSystemMetrics(SM_CYHSCROLL));
    grid.Take();
  }
  CSheetGridInfo& Sheet() { return *grid.GetSheet(); }

  // Declared before the grid so that it is destroyed after it: a parent widget deletes the
  // children it still has, and the grid is a member, not a heap object.
  QWidget parent;
  CRecordingSheetGrid grid;
};

// Calls CreateIn directly, since Make would empty the log that is compared here.
TEST_F(SheetGridMovesTest, SetupMovesToTheFirstCell) {
  grid.setupRows = 5;
  grid.setupCols = 3;
  grid.CreateIn(&parent, 300, 200);
  EXPECT_EQ(grid.GetCurrentCol(), 0);
  EXPECT_EQ(grid.GetCurrentRow(), 0);
  // Setup moves the row first and the column second, so the first move still has column -1.
  // OnCanMove lists old column, old row, new column, new row. OnCellChange lists old and new
  // column, then old and new row: "-1 0 0 0" is column -1 to 0 with the row staying at 0.
  const CALL_LOG expected = {"OnSetup",
                             "OnCanMove -1 -1 -1 0",
                             "OnRowChange -1 0",
                             "OnCellChange -1 -1 -1 0",
                             "OnCanMove -1 0 0 0",
                             "OnColChange -1 0",
                             "OnCellChange -1 0 0 0",
                             "OnSheetSetup 0 0"};
  EXPECT_EQ(grid.log, expected);
}

TEST_F(SheetGridMovesTest, VetoesGiveTwoAndNotifyNothing) {
  struct CASE {
    const char* call;
    BOOL hookAllows;
    int storeAnswer;
    int expected;
  };
  // FALSE from the grid's hook refuses all three calls. The store's answer counts for GotoCol and
  // GotoCell but not for GotoRow, which still moves on a 0. Answers of 2 and -1 refuse just as 0
  // does.
  const CASE cases[] = {
      {"GotoRow", FALSE, 1, 2}, {"GotoCol", FALSE, 1, 2}, {"GotoCell", FALSE, 1, 2},
      {"GotoRow", TRUE, 0, 0},  {"GotoCol", TRUE, 0, 2},  {"GotoCell", TRUE, 0, 2},
      {"GotoCol", TRUE, 2, 2},  {"GotoCell", TRUE, -1, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " hook " + std::to_string(c.hookAllows) + " store " +
                 std::to_string(c.storeAnswer));
    // A new window and grid per case, so that a move made in one case can't shift the start cell
    // of the next.
    QWidget window;
    CRecordingSheetGrid g;
    g.setupRows = 10;
    g.setupCols = 10;
    g.recordStore = true;
    g.CreateIn(&window, 400, 300);
    g.Take();
    g.canMove = c.hookAllows;
    g.store->canMove = c.storeAnswer;
    const std::string call = c.call;
    const int result = call == "GotoRow" ? g.GotoRow(3) : call == "GotoCol" ? g.GotoCol(3) : g.GotoCell(3, 3);
    EXPECT_EQ(result, c.expected);
    const CALL_LOG log = g.Take();
    if (c.expected == 2) {
      EXPECT_EQ(g.GetCurrentCol(), 0);
      EXPECT_EQ(g.GetCurrentRow(), 0);
      // rfind from position 0 tests for a prefix. A refused move may have asked for permission,
      // but any change line from the grid or the store fails here.
      for (const std::string& line : log) EXPECT_EQ(line.rfind("OnCanMove", 0), 0u) << line;
    } else {
      EXPECT_EQ(g.GetCurrentRow(), 3);
    }
  }
}

TEST_F(SheetGridMovesTest, KeysThatWouldMoveAreVetoedToo) {
  Make(10, 10);
  grid.canMove = FALSE;
  // From cell 0,0 a step back or to the first has no other cell to reach, so those two steps are
  // left out.
  for (int step = SG_STEP_BACK; step <= SG_STEP_LAST; ++step) {
    if (step != SG_STEP_BACK && step != SG_STEP_FIRST) {
      EXPECT_EQ(grid.MoveCurrentRow(step), 2) << step;
      EXPECT_EQ(grid.MoveCurrentCol(step), 2) << step;
    }
  }
  EXPECT_EQ(grid.GetCurrentCol(), 0);
  EXPECT_EQ(grid.GetCurrentRow(), 0);
}

// OnHitBottom logs the row count and then how far past the last row the target lies: with rows 0
// to 9, target 10 gives 1 and target 12 gives 3.
TEST_F(SheetGridMovesTest, GoingPastTheLastRowHitsTheBottom) {
  Make(10, 3);
  // From row 0 the move lands on the last row.
  EXPECT_EQ(grid.GotoRow(10), 0);
  EXPECT_EQ(grid.GetCurrentRow(), 9);
  EXPECT_EQ(grid.Take().front(), "OnHitBottom 10 1 0");
  // On the last row it is refused.
  EXPECT_EQ(grid.GotoRow(10), 1);
  EXPECT_EQ(grid.Take(), CALL_LOG{"OnHitBottom 10 1 0"});
  EXPECT_EQ(grid.GotoRow(12), 1);
  EXPECT_EQ(grid.Take(), CALL_LOG{"OnHitBottom 10 3 0"});
  // A hook that adds a row lets the move land there.
  grid.rowsAddedAtBottom = 1;
  // The hook turns 10 rows into 11 during the call, so row 10 exists by the time the move is
  // settled.
  EXPECT_EQ(grid.GotoRow(10), 0);
  EXPECT_EQ(grid.GetNumberRows(), 11);
  EXPECT_EQ(grid.GetCurrentRow(), 10);
}

TEST_F(SheetGridMovesTest, ColumnsPastTheLastAreCheckedForEveryMove) {
  Make(10, 5);
  // Column 7 is pulled back to 4, the last one. From there a further move past the end has nothing
  // left to change and gives 1.
  EXPECT_EQ(grid.GotoCol(7), 0);
  EXPECT_EQ(grid.GetCurrentCol(), 4);
  EXPECT_EQ(grid.GotoCol(5), 1);
  // The column alone can refuse the whole move: the current cell is already in the last column, so
  // the change to row 2 is dropped with it.
  EXPECT_EQ(grid.GotoCell(9, 2), 1);
  EXPECT_EQ(grid.GetCurrentCol(), 4);
  // A negative column is pulled up to 0 instead of being refused, and the row moves along with it.
  EXPECT_EQ(grid.GotoCell(-3, 2), 0);
  EXPECT_EQ(grid.GetCurrentCol(), 0);
  EXPECT_EQ(grid.GetCurrentRow(), 2);
}

TEST_F(SheetGridMovesTest, TopRowAndLeftColumnClampAndAskFirst) {
  Make(20, 20);
  // 20 rows less the four that fit give 16, the last top row that still fills the view. The
  // columns work out the same.
  ASSERT_EQ(Sheet().maxTopRow, 16);
  ASSERT_EQ(Sheet().maxLeftCol, 16);
  EXPECT_EQ(grid.SetTopRow(100), 0);
  EXPECT_EQ(grid.GetTopRow(), 16);
  EXPECT_EQ(grid.SetLeftCol(-5), 0);
  EXPECT_EQ(grid.GetLeftCol(), 0);
  EXPECT_EQ(grid.SetLeftCol(100), 0);
  EXPECT_EQ(grid.GetLeftCol(), 16);
  grid.Take();
  grid.canViewMove = FALSE;
  EXPECT_EQ(grid.SetTopRow(3), 2);
  EXPECT_EQ(grid.SetLeftCol(3), 2);
  EXPECT_EQ(grid.GetTopRow(), 16);
  EXPECT_EQ(grid.GetLeftCol(), 16);
  // The numbers are left column and top row before the move, then both after it. No change line
  // follows a refusal.
  EXPECT_EQ(grid.Take(), (CALL_LOG{"OnCanViewMove 16 16 16 3", "OnCanViewMove 16 16 3 16"}));
}

TEST_F(SheetGridMovesTest, PageStepsAndEnds) {
  struct CASE {
    const char* what;
    int start;
    int step;
    int expected;
  };
  // Four rows fill the height and page by four; four columns fill the width and page by five.
  const CASE cases[] = {
      {"TopRow", 0, SG_STEP_PAGEFORWARD, 4},    {"TopRow", 8, SG_STEP_PAGEBACK, 4},
      {"TopRow", 2, SG_STEP_PAGEBACK, 0},       {"TopRow", 3, SG_STEP_LAST, 16},
      {"TopRow", 9, SG_STEP_FIRST, 0},          {"LeftCol", 0, SG_STEP_PAGEFORWARD, 5},
      {"LeftCol", 10, SG_STEP_PAGEBACK, 5},     {"LeftCol", 14, SG_STEP_PAGEFORWARD, 16},
      {"LeftCol", 3, SG_STEP_LAST, 16},         {"CurRow", 0, SG_STEP_PAGEFORWARD, 4},
      {"CurRow", 8, SG_STEP_PAGEBACK, 4},       {"CurRow", 5, SG_STEP_LAST, 19},
      {"CurRow", 5, SG_STEP_FIRST, 0},          {"CurCol", 0, SG_STEP_PAGEFORWARD, 5},
      {"CurCol", 10, SG_STEP_PAGEBACK, 5},      {"CurCol", 7, SG_STEP_LAST, 19},
      {"CurCol", 7, SG_STEP_BACK, 6},           {"CurCol", 7, SG_STEP_FORWARD, 8},
      {"CurRow", 7, 9, 7},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " from " + std::to_string(c.start) + " step " + std::to_string(c.step));
    QWidget window;
    CRecordingSheetGrid g;
    g.setupRows = 20;
    g.setupCols = 20;
    g.CreateIn(&window, 40 + 300 + GetSystemMetrics(SM_CXVSCROLL), 20 + 80 + GetSystemMetrics(SM_CYHSCROLL));
    const std::string what = c.what;
    if (what == "TopRow") {
      g.SetTopRow(c.start);
      g.MoveTopRow(c.step);
      EXPECT_EQ(g.GetTopRow(), c.expected);
    } else if (what == "LeftCol") {
      g.SetLeftCol(c.start);
      g.MoveLeftCol(c.step);
      EXPECT_EQ(g.GetLeftCol(), c.expected);
    } else if (what == "CurRow") {
      g.GotoRow(c.start);
      g.MoveCurrentRow(c.step);
      EXPECT_EQ(g.GetCurrentRow(), c.expected);
    } else {
      g.GotoCol(c.start);
      g.MoveCurrentCol(c.step);
      EXPECT_EQ(g.GetCurrentCol(), c.expected);
    }
  }
}

TEST_F(SheetGridMovesTest, UniformHeightsPageAndShowTheCurrentRow) {
  Make(70000, 3);
  ASSERT_TRUE(Sheet().uniformRowHeight);
  EXPECT_TRUE(Sheet().rowHeights.empty());
  EXPECT_EQ(grid.GetRowHeight(69999), 20);
  grid.MoveTopRow(SG_STEP_PAGEFORWARD);
  EXPECT_EQ(grid.GetTopRow(), 4);
  // Rows 69996 to 69999 now fill the view. A page back from 69999 gives 69995, one row above it,
  // so the view scrolls by that one row.
  grid.MoveCurrentRow(SG_STEP_LAST);
  EXPECT_EQ(grid.GetCurrentRow(), 69999);
  EXPECT_EQ(grid.GetTopRow(), 69996);
  grid.MoveCurrentRow(SG_STEP_PAGEBACK);
  EXPECT_EQ(grid.GetCurrentRow(), 69995);
  EXPECT_EQ(grid.GetTopRow(), 69995);
}

TEST_F(SheetGridMovesTest, MovesScrollTheCurrentCellIntoView) {
  Make(20, 20);
  // The view scrolls no further than needed. Cell 6,9 becomes the last one showing, with columns 3
  // to 6 and rows 6 to 9 in view. Cell 1,2 lies before that view and becomes its first.
  grid.GotoCell(6, 9);
  EXPECT_EQ(grid.GetTopRow(), 6);
  EXPECT_EQ(grid.GetLeftCol(), 3);
  grid.GotoCell(1, 2);
  EXPECT_EQ(grid.GetTopRow(), 2);
  EXPECT_EQ(grid.GetLeftCol(), 1);
}

TEST_F(SheetGridMovesTest, NotifyMovesRunsItsStepsInOrder) {
  CALL_LOG* log = &grid.log;
  CRecordingCellType type(log);
  // Has to be assigned before Make, so that the recording type is already the default when setup
  // reaches the first cell.
  grid.onSetup = [&] { grid.GetSheet()->gridDefaultCell.SetCellType(grid.AddCellType(&type)); };
  Make(20, 20, true);
  EXPECT_EQ(grid.GotoCell(6, 9), 0);
  // Permission comes first, then the column and the row, each told to the store before the grid's
  // own hook. The view scrolls after that, and the focus lines come last, the old cell's before
  // the new one's.
  const CALL_LOG move = {"OnCanMove 0 0 6 9",
                         "store.OnColChange 0 6",
                         "OnColChange 0 6",
                         "store.OnRowChange 0 9",
                         "OnRowChange 0 9",
                         "OnCellChange 0 6 0 9",
                         "OnLeftColChange 0 3",
                         "OnTopRowChange 0 6",
                         "type.OnKillCellFocus 0 0",
                         "type.OnSetCellFocus 6 9"};
  EXPECT_EQ(grid.Take(), move);
  EXPECT_EQ(grid.SetTopRow(8), 0);
  // The current cell stays at 6,9, yet it loses and regains the focus because the view moved under
  // it.
  const CALL_LOG scroll = {"OnCanViewMove 3 6 3 8", "OnTopRowChange 6 8", "type.OnKillCellFocus 6 9",
                           "type.OnSetCellFocus 6 9"};
  EXPECT_EQ(grid.Take(), scroll);
}

TEST_F(SheetGridMovesTest, FewerRowsAndColumnsPullTheCurrentCellBack) {
  Make(20, 20);
  // Both later counts leave the current cell outside the sheet: row 18 falls back to 9 and column
  // 15 to 11.
  grid.GotoCell(15, 18);
  EXPECT_EQ(grid.SetNumberRows(10), 0);
  EXPECT_EQ(grid.SetNumberCols(12), 0);
  EXPECT_EQ(grid.GetCurrentRow(), 9);
  EXPECT_EQ(grid.GetCurrentCol(), 11);
  EXPECT_LE(grid.GetTopRow(), Sheet().maxTopRow);
  EXPECT_LE(grid.GetLeftCol(), Sheet().maxLeftCol);
}

TEST_F(SheetGridMovesTest, AGridWithoutRowsGetsNoCurrentRow) {
  Make(0, 3);
  // Clamping -2 to row 0 is no way out here, since there is no row 0. The current row stays -1,
  // which means none.
  EXPECT_EQ(grid.GotoRow(-2), 1);
  EXPECT_EQ(grid.MoveCurrentRow(SG_STEP_FORWARD), 1);
  EXPECT_EQ(grid.GetCurrentRow(), -1);
}

}  // namespace
