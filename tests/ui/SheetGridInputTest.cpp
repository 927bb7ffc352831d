/*
 * Sends mouse, wheel and key events to the child widgets of a real grid window and checks the
 * resulting state and the hooks that were called. Events are delivered directly, so their effect
 * can be checked on the next line. The recording grid logs its hook calls, and Take returns that
 * log and empties it; tests call it before the step of interest to drop earlier entries. Tests on
 * the fixture have to call Make first, since it creates the widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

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

// The held buttons are the state after the event: a press includes its own button, a release no
// longer does, and a move names no button of its own.
void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::MouseButtons held = Qt::NoButton) {
  QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

void Press(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  Mouse(w, QEvent::MouseButtonPress, pos, button, button);
}
void Release(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  Mouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}
void Move(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
  Mouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}

// The delta is in eighths of a degree, so 120 is one notch of a usual wheel; positive values
// scroll up.
void Wheel(QWidget* w, int delta) {
  QWheelEvent event(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &event);
}

class SheetGridInputTest : public testing::Test {
 protected:
  // Twenty rows of 20 and ten columns of 75; the cell area is 300 × 80.
  void Make(int rows = 20, int cols = 10) {
    // The size is read while the grid is created, so it has to be set before CreateIn.
    grid.setupRows = rows;
    grid.setupCols = cols;
    window.resize(500, 400);
    // The headings take 40 and 20 pixels and the scroll bars their system size, which leaves four
    // columns of 75 and four rows of 20 in view.
    grid.CreateIn(&window, 40 + 300 + GetSystemMetrics(SM_CXVSCROLL), 20 + 80 + GetSystemMetrics(SM_CYHSCROLL));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Drops the calls made while the grid was set up, so that each test starts with an empty log.
    grid.Take();
  }
  QWidget* Area() { return grid.GetArea(); }
  CSheetGridInfo& Sheet() { return *grid.GetSheet(); }
  std::u16string Text(int col, int row) {
    CSheetCell cell;
    grid.GetCell(col, row, &cell);
    return cell.GetText();
  }
  // Column 1 holds check cells.
  void MakeCheckColumn() {
    CSheetCell check;
    check.SetCellType(1);
    // Gives the cells the text "0.000000", the same form that a toggle writes.
    check.SetNumber(0);
    for (int row = 0; row < grid.GetNumberRows(); ++row) grid.SetCell(1, row, &check);
  }

  // Declared before the grid, so that it outlives the grid created inside it.
  QWidget window;
  CRecordingSheetGrid grid;
};

TEST_F(SheetGridInputTest, KeysMoveTheCurrentCell) {
  Make();
  struct CASE {
    int key;
    Qt::KeyboardModifiers modifiers;
    int startCol, startRow, col, row;
  };
  // Each case gives the key, the start cell and the expected cell. A page is the four visible
  // rows, so Page Down goes from 5 to 9. The last two start at an edge and stay there.
  const CASE cases[] = {
      {Qt::Key_Down, Qt::NoModifier, 2, 5, 2, 6},        {Qt::Key_Up, Qt::NoModifier, 2, 5, 2, 4},
      {Qt::Key_Left, Qt::NoModifier, 2, 5, 1, 5},        {Qt::Key_Right, Qt::NoModifier, 2, 5, 3, 5},
      {Qt::Key_Home, Qt::NoModifier, 4, 5, 0, 5},        {Qt::Key_End, Qt::NoModifier, 4, 5, 9, 5},
      {Qt::Key_Home, Qt::ControlModifier, 4, 5, 4, 0},   {Qt::Key_End, Qt::ControlModifier, 4, 5, 4, 19},
      {Qt::Key_PageDown, Qt::NoModifier, 4, 5, 4, 9},    {Qt::Key_PageUp, Qt::NoModifier, 4, 9, 4, 5},
      {Qt::Key_Left, Qt::NoModifier, 0, 3, 0, 3},        {Qt::Key_Down, Qt::NoModifier, 4, 19, 4, 19},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " from " + std::to_string(c.startCol) + "," + std::to_string(c.startRow));
    grid.GotoCell(c.startCol, c.startRow);
    // Emptied before each key, so that the log read after the loop holds only the calls of the
    // last case.
    grid.Take();
    QTest::keyClick(Area(), Qt::Key(c.key), c.modifiers);
    EXPECT_EQ(grid.GetCurrentCol(), c.col);
    EXPECT_EQ(grid.GetCurrentRow(), c.row);
  }
  // Down on the last row asks for more rows and stays.
  EXPECT_EQ(grid.Take(), CALL_LOG{"OnHitBottom 20 1 0"});
}

// With no cell being edited Tab, Enter and Escape belong to the dialog: Tab moves the focus on,
// Enter presses the default button and Escape closes the dialog.
TEST(SheetGridDialogKeysTest, TabEnterAndEscapeReachTheDialog) {
  QDialog dialog;
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setDefault(true);
  // Below the grid, which is 200 high, so that the two do not overlap.
  ok->move(0, 300);
  int nClicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&nClicks] { ++nClicks; });
  CRecordingSheetGrid grid;
  grid.setupRows = 5;
  grid.setupCols = 3;
  dialog.resize(400, 350);
  grid.CreateIn(&dialog, 300, 200);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QWidget* area = grid.GetArea();
  area->setFocus();
  ASSERT_TRUE(area->hasFocus());
  QTest::keyClick(area, Qt::Key_Tab);
  EXPECT_FALSE(area->hasFocus());
  // Tab took the focus away, so it is given back before the next keys.
  area->setFocus();
  QTest::keyClick(area, Qt::Key_Return);
  EXPECT_EQ(nClicks, 1);
  QTest::keyClick(area, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  // Escape must end the dialog as a cancel, not as the press of the default button.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SheetGridInputTest, WheelNotchesScrollThreeRows) {
  Make();
  grid.SetTopRow(10);
  Wheel(Area(), 120);
  EXPECT_EQ(grid.GetTopRow(), 7);
  // Half a notch scrolls nothing but is remembered: the next 60 completes 120 and moves three
  // rows, from 7 to 4.
  Wheel(Area(), 60);
  EXPECT_EQ(grid.GetTopRow(), 7);
  Wheel(Area(), 60);
  EXPECT_EQ(grid.GetTopRow(), 4);
  // Two notches down are six rows, from 4 back to 10.
  Wheel(Area(), -240);
  EXPECT_EQ(grid.GetTopRow(), 10);
}

TEST_F(SheetGridInputTest, CheckCellsToggleByReleaseAndSpaceOnly) {
  Make();
  MakeCheckColumn();
  // Row 2 of column 1: x 75 … 150, y 40 … 60; its box is 12 × 12 at (93, 44).
  const QPoint box(97, 50);
  // The right button makes the cell current but must not toggle it.
  Press(Area(), box, Qt::RightButton);
  Release(Area(), box, Qt::RightButton);
  EXPECT_EQ(grid.GetCurrentCol(), 1);
  EXPECT_EQ(grid.GetCurrentRow(), 2);
  EXPECT_EQ(Text(1, 2), u"0.000000");
  grid.Take();
  Press(Area(), box);
  EXPECT_EQ(Text(1, 2), u"0.000000");
  Release(Area(), box);
  EXPECT_EQ(Text(1, 2), u"1.000000");
  // The third number is 1 for the press and 0 for the release. The last is 1 only for the release,
  // the one that toggled the box.
  EXPECT_EQ(grid.Take(), (CALL_LOG{"OnCellClick 1 2 1 0", "OnCellClick 1 2 0 1"}));
  Mouse(Area(), QEvent::MouseButtonDblClick, box, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Text(1, 2), u"1.000000");
  EXPECT_EQ(grid.Take(), CALL_LOG{"OnCellDblClk 1 2 0"});
  // x = 80 is inside the cell but left of the box, which starts at 93.
  Release(Area(), QPoint(80, 50));
  EXPECT_EQ(Text(1, 2), u"1.000000");
  // The cell clicked above is still the current one, so the space key toggles it back.
  QTest::keyClick(Area(), Qt::Key_Space);
  EXPECT_EQ(Text(1, 2), u"0.000000");
}

TEST_F(SheetGridInputTest, ClicksOutsideTheCellsReportNoCell) {
  Make(2, 2);
  // Two columns end at x = 150, so this point is level with row 0 but beyond the last column.
  Press(Area(), QPoint(200, 10));
  Release(Area(), QPoint(200, 10));
  EXPECT_EQ(grid.Take(), (CALL_LOG{"OnCellClick -1 -1 1 0", "OnCellClick -1 -1 0 0"}));
}

TEST_F(SheetGridInputTest, SizingCursorWithinTwoPixelsOfABorder) {
  Make();
  QWidget* top = grid.GetTopHeading();
  struct CASE {
    int x;
    bool sizing;
  };
  // The border is at 75: 73 and 77 are just near enough, 72 and 78 are not.
  for (const CASE& c : {CASE{73, true}, CASE{77, true}, CASE{72, false}, CASE{78, false}, CASE{110, false}}) {
    Move(top, QPoint(c.x, 10));
    EXPECT_EQ(top->cursor().shape(), c.sizing ? Qt::SizeHorCursor : Qt::ArrowCursor) << c.x;
  }
  QWidget* side = grid.GetSideHeading();
  Move(side, QPoint(10, 41));
  EXPECT_EQ(side->cursor().shape(), Qt::SizeVerCursor);
  Move(side, QPoint(10, 43));
  EXPECT_EQ(side->cursor().shape(), Qt::ArrowCursor);
  // The right edge of the side heading, at 40, sizes the heading itself, hence the horizontal
  // cursor.
  Move(side, QPoint(39, 30));
  EXPECT_EQ(side->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(SheetGridInputTest, AColumnDraggedPastItsLeftEdgeHidesAndReopens) {
  Make();
  QWidget* top = grid.GetTopHeading();
  Move(top, QPoint(150, 10));
  Press(top, QPoint(150, 10));
  // Column 1 starts at 75, so a pointer at 20 would give a negative width; it is held at 0.
  Move(top, QPoint(20, 10), Qt::LeftButton);
  EXPECT_EQ(grid.GetColWidth(1), 0);
  EXPECT_FALSE(grid.GetArea()->GetFocusLine().IsRectEmpty());
  Release(top, QPoint(20, 10));
  EXPECT_EQ(grid.GetColWidth(1), 0);
  EXPECT_TRUE(grid.GetArea()->GetFocusLine().IsRectEmpty());
  // The border at 75 now sizes the hidden column.
  Move(top, QPoint(75, 10));
  // Columns 0 and 1 both end here. The hidden one is taken, as it could not be reached otherwise,
  // and 115 - 75 gives its new width of 40.
  Press(top, QPoint(75, 10));
  Move(top, QPoint(115, 10), Qt::LeftButton);
  Release(top, QPoint(115, 10));
  EXPECT_EQ(grid.GetColWidth(0), 75);
  EXPECT_EQ(grid.GetColWidth(1), 40);
  EXPECT_EQ(grid.Take(), (CALL_LOG{"OnColSizing 1 0", "OnColSized 1 0", "OnColSizing 1 40", "OnColSized 1 40"}));
}

TEST_F(SheetGridInputTest, SizingHooksChangeTheWidth) {
  Make();
  QWidget* top = grid.GetTopHeading();
  // Each hook may replace the width: the first answer applies while dragging, the second when the
  // button is let go.
  grid.colSizingAnswer = 30;
  grid.colSizedAnswer = 60;
  Move(top, QPoint(74, 10));
  Press(top, QPoint(74, 10));
  Move(top, QPoint(100, 10), Qt::LeftButton);
  EXPECT_EQ(grid.GetColWidth(0), 30);
  Release(top, QPoint(100, 10));
  EXPECT_EQ(grid.GetColWidth(0), 60);
  // The border at 75 was gripped one pixel to its left, and that distance is kept: 100 + 1 = 101.
  // The second hook receives 30, the width the first one answered.
  EXPECT_EQ(grid.Take(), (CALL_LOG{"OnColSizing 0 101", "OnColSized 0 30"}));
}

TEST_F(SheetGridInputTest, HeadingBandsSizeThroughTheCornerAndTheHeadings) {
  Make();
  QWidget* corner = grid.GetCornerButton();
  Move(corner, QPoint(38, 5));
  Press(corner, QPoint(38, 5));
  Move(corner, QPoint(70, 5), Qt::LeftButton);
  Release(corner, QPoint(70, 5));
  // The corner takes the pointer position itself as the new width: gripped at 38 and dropped at
  // 70, it gives 70.
  EXPECT_EQ(Sheet().sideHeadingWidth, 70);
  EXPECT_EQ(grid.GetArea()->x(), 70);
  Move(corner, QPoint(10, 18));
  Press(corner, QPoint(10, 18));
  Move(corner, QPoint(10, 30), Qt::LeftButton);
  Release(corner, QPoint(10, 30));
  EXPECT_EQ(Sheet().topHeadingHeight, 30);
  // The lower edge of the top heading.
  QWidget* top = grid.GetTopHeading();
  Move(top, QPoint(30, 29));
  Press(top, QPoint(30, 29));
  Move(top, QPoint(30, 40), Qt::LeftButton);
  Release(top, QPoint(30, 40));
  // The headings keep the grip distance instead: the edge at 30 was gripped at 29, so dropping it
  // at 40 gives 41.
  EXPECT_EQ(Sheet().topHeadingHeight, 41);
  EXPECT_EQ(grid.GetArea()->y(), 41);
  // The right edge of the side heading.
  QWidget* side = grid.GetSideHeading();
  Move(side, QPoint(69, 30));
  Press(side, QPoint(69, 30));
  Move(side, QPoint(50, 30), Qt::LeftButton);
  Release(side, QPoint(50, 30));
  EXPECT_EQ(Sheet().sideHeadingWidth, 51);
  // The single heading column follows the width of the whole band.
  EXPECT_EQ(Sheet().sideHeadingCols, std::vector<int>{51});
}

TEST_F(SheetGridInputTest, RowsSizeThroughTheSideHeading) {
  Make();
  QWidget* side = grid.GetSideHeading();
  Move(side, QPoint(10, 40));
  Press(side, QPoint(10, 40));
  Move(side, QPoint(10, 50), Qt::LeftButton);
  // While dragging, a line two pixels high marks the new border at 50 across the whole cell area.
  EXPECT_EQ(grid.GetArea()->GetFocusLine(), CRect(0, 49, 300, 51));
  Release(side, QPoint(10, 50));
  // Row 1 starts at 20, so a border at 50 makes it 30 high.
  EXPECT_EQ(grid.GetRowHeight(1), 30);
  EXPECT_TRUE(grid.GetArea()->GetFocusLine().IsRectEmpty());
}

TEST_F(SheetGridInputTest, ScrollBarRanges) {
  Make(5100, 20);
  // The last top row leaves the four visible rows filled: 5100 - 4.
  ASSERT_EQ(Sheet().maxTopRow, 5096);
  QScrollBar* v = grid.GetVScroll();
  EXPECT_EQ(v->minimum(), 0);
  // A tall grid is scaled to 1000 positions, so the middle row, 2548 of 5096, is at 500.
  EXPECT_EQ(v->maximum(), 1000);
  grid.SetTopRow(2548);
  EXPECT_EQ(v->value(), 500);
  // Small grids scroll row by row.
  grid.SetNumberRows(30);
  EXPECT_EQ(v->maximum(), 26);
  EXPECT_EQ(v->pageStep(), 4);
  grid.SetTopRow(7);
  EXPECT_EQ(v->value(), 7);
  // The horizontal positions count from the first column right of the locked ones.
  QScrollBar* h = grid.GetHScroll();
  EXPECT_EQ(h->maximum(), 16);
  grid.LockColumns(2);
  grid.Redraw();
  EXPECT_EQ(Sheet().maxLeftCol, 18);
  EXPECT_EQ(h->minimum(), 0);
  // With two columns locked the left column runs from 2 to 18, which again makes 16 steps; left
  // column 5 is then position 3.
  EXPECT_EQ(h->maximum(), 16);
  EXPECT_EQ(h->pageStep(), 2);
  grid.SetLeftCol(5);
  EXPECT_EQ(h->value(), 3);
}

TEST_F(SheetGridInputTest, ThumbOfAGreatGridScalesToRows) {
  Make(5004, 3);
  ASSERT_EQ(Sheet().maxTopRow, 5000);
  grid.SetTopRow(2500);
  EXPECT_EQ(grid.GetVScroll()->value(), 500);
  // 5000 top rows over 1000 positions make five rows for each, so row 2500 is at 500.
  EXPECT_DOUBLE_EQ(grid.GetVScroll()->GetRowsPerPosition(), 5.0);
}

TEST_F(SheetGridInputTest, ScrollBarButtonsMoveTheView) {
  Make();
  QScrollBar* v = grid.GetVScroll();
  v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(grid.GetTopRow(), 1);
  v->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // A page is the four visible rows, from 1 to 5.
  EXPECT_EQ(grid.GetTopRow(), 5);
  v->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(grid.GetTopRow(), 16);
  EXPECT_EQ(v->value(), 16);
  // The thumb moves the view when it is let go.
  v->setSliderDown(true);
  v->setSliderPosition(3);
  EXPECT_EQ(grid.GetTopRow(), 16);
  v->setSliderDown(false);
  EXPECT_EQ(grid.GetTopRow(), 3);
}

TEST_F(SheetGridInputTest, AutoscrollStepsWhileTheButtonIsHeld) {
  Make(8, 3);
  EXPECT_FALSE(grid.GetArea()->IsAutoScrolling());
  Press(Area(), QPoint(10, 50));
  EXPECT_EQ(grid.GetCurrentRow(), 2);
  grid.Take();
  // The cell area ends at 80, so this point is below it. The move itself takes the first step, to
  // row 3, and starts the scrolling.
  Move(Area(), QPoint(10, 120), Qt::LeftButton);
  EXPECT_EQ(grid.GetCurrentRow(), 3);
  EXPECT_TRUE(grid.GetArea()->IsAutoScrolling());
  for (int expected = 4; expected <= 7; ++expected) {
    // Called directly, so that the test need not wait for a timer.
    grid.GetArea()->AutoScrollStep();
    EXPECT_EQ(grid.GetCurrentRow(), expected);
  }
  grid.Take();
  grid.GetArea()->AutoScrollStep();
  grid.GetArea()->AutoScrollStep();
  // At the last row each further step asks for more rows again and leaves the current cell where
  // it is.
  EXPECT_EQ(grid.Take(), (CALL_LOG{"OnHitBottom 8 1 0", "OnHitBottom 8 1 0"}));
  Release(Area(), QPoint(10, 120));
  EXPECT_FALSE(grid.GetArea()->IsAutoScrolling());
  // Moves without the button take no step.
  Move(Area(), QPoint(10, 120));
  EXPECT_FALSE(grid.GetArea()->IsAutoScrolling());
  EXPECT_EQ(grid.GetCurrentRow(), 7);
}

TEST_F(SheetGridInputTest, AutoscrollFollowsThePointerSideways) {
  Make();
  Press(Area(), QPoint(10, 10));
  // Right of the area, which is 300 wide: the current column moves on by one and not to the
  // pointer.
  Move(Area(), QPoint(310, 10), Qt::LeftButton);
  EXPECT_EQ(grid.GetCurrentCol(), 1);
  grid.GetArea()->AutoScrollStep();
  EXPECT_EQ(grid.GetCurrentCol(), 2);
  Move(Area(), QPoint(10, -5), Qt::LeftButton);
  EXPECT_EQ(grid.GetCurrentRow(), 0);
  Move(Area(), QPoint(80, 30), Qt::LeftButton);
  // Back inside, the cell under the pointer is taken: x = 80 is in the second visible column and y
  // = 30 in the second row. It is counted from the left column, as the view may have scrolled.
  EXPECT_EQ(grid.GetCurrentCol(), grid.GetLeftCol() + 1);
  EXPECT_EQ(grid.GetCurrentRow(), 1);
  // Losing the focus stops it.
  QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
  // Sent while the button still counts as held, so it is the loss of focus alone that ends the
  // scrolling.
  QApplication::sendEvent(grid.GetArea(), &focusOut);
  EXPECT_FALSE(grid.GetArea()->IsAutoScrolling());
}

}  // namespace
