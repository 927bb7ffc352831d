#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/RecordingSheetGrid.h"
#include "ui/SheetGridArea.h"
#include "ui/SheetTopHeading.h"
#include "ui/SheetVScroll.h"
#include "ui/SystemMetrics.h"

namespace {

void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Counts the paint events a widget receives.
struct PAINT_COUNTER : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
};

class SheetGridPaintTest : public testing::Test {
 protected:
  SheetGridPaintTest() : type(&log) {
    LOGFONTA lf{};
    GetMenuLogFont(&lf);
    font.CreateFontIndirect(&lf);
  }
  void Show(int width, int height) {
    window.resize(width + 20, height + 20);
    grid.CreateIn(&window, width, height);
    WaitForPaint([&] {
      window.show();
      window.activateWindow();
      grid.GetArea()->setFocus();
    });
  }
  // Runs the action and returns once the cell area has painted what it asked for.
  void WaitForPaint(const std::function<void()>& action) {
    PAINT_COUNTER counter;
    grid.GetArea()->installEventFilter(&counter);
    action();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.count > 0; }));
    grid.GetArea()->removeEventFilter(&counter);
  }
  std::vector<std::string> DrawnAfter(const std::function<void()>& action) {
    type.drawn.clear();
    WaitForPaint(action);
    std::vector<std::string> drawn = type.drawn;
    std::sort(drawn.begin(), drawn.end());
    return drawn;
  }

  CALL_LOG log;
  CRecordingCellType type;
  CFont font;
  QWidget window;
  CRecordingSheetGrid grid;
};

TEST_F(SheetGridPaintTest, OneRowDownDrawsTheNewRowAndTheTwoCurrentCells) {
  grid.setupRows = 20;
  grid.setupCols = 10;
  grid.onSetup = [&] { grid.GetSheet()->gridDefaultCell.SetCellType(grid.AddCellType(&type)); };
  // A cell area of 300 × 80: four rows and four columns in view.
  Show(40 + 300 + GetSystemMetrics(SM_CXVSCROLL), 20 + 80 + GetSystemMetrics(SM_CYHSCROLL));
  WaitForPaint([&] { grid.GotoCell(2, 3); });
  EXPECT_EQ(DrawnAfter([&] { QTest::keyClick(grid.GetArea(), Qt::Key_Down); }),
            (std::vector<std::string>{"0,4", "1,4", "2,3", "2,4", "3,4"}));
  EXPECT_EQ(grid.GetTopRow(), 1);
  // A move within the view draws the two current cells.
  EXPECT_EQ(DrawnAfter([&] { QTest::keyClick(grid.GetArea(), Qt::Key_Left); }),
            (std::vector<std::string>{"1,4", "2,4"}));
  // A move larger than the area draws all that shows.
  EXPECT_EQ(DrawnAfter([&] { grid.GotoRow(15); }).size(), 16u);
  // A check toggled by the space bar draws its cell only.
  EXPECT_EQ(DrawnAfter([&] { grid.RedrawCell(1, 15); }), (std::vector<std::string>{"1,15"}));
}

TEST_F(SheetGridPaintTest, RowsAddedAtTheBottomWhilePaintingAreDrawn) {
  grid.setupRows = 2;
  grid.setupCols = 2;
  grid.onSetup = [&] { grid.GetSheet()->gridDefaultCell.SetCellType(grid.AddCellType(&type)); };
  Show(400, 300);
  grid.rowsAddedAtBottom = 1;
  grid.Take();
  const std::vector<std::string> drawn = DrawnAfter([&] { grid.GetArea()->Repaint(); });
  grid.rowsAddedAtBottom = 0;
  EXPECT_GT(grid.GetNumberRows(), 2);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "0,2"), drawn.end());
  EXPECT_EQ(grid.Take().front(), "OnHitBottom 2 1 0");
}

// Two heading rows, a locked column, check cells in the three box styles, the focus
// rectangle and a focus line in mid-drag, for a person to look at.
TEST_F(SheetGridPaintTest, GridPicture) {
  grid.setupRows = 12;
  grid.setupCols = 6;
  grid.onSetup = [&] {
    CSheetGridInfo& s = *grid.GetSheet();
    grid.SetDefFont(&font);
    s.topHeadingRows = {20, 20};
    grid.SetTopHeadingHeight(40);
  };
  Show(420, 260);
  grid.LockColumns(1);
  CSheetCell cell;
  const char16_t* titles[] = {u"番号", u"問題", u"枠", u"平", u"なし", u"備考"};
  for (int col = 0; col < 6; ++col) {
    cell.ClearAll();
    cell.SetText(titles[col]);
    grid.SetCell(col, -1, &cell);
    cell.SetText(col < 3 ? u"前半" : u"後半");
    grid.SetCell(col, -2, &cell);
  }
  const int styles[] = {0x1100, 0x0200, 0x0000};
  for (int row = 0; row < 12; ++row) {
    cell.ClearAll();
    cell.SetText(std::u16string(u"行 ") + char16_t(u'1' + row % 9));
    grid.SetCell(-1, row, &cell);
    cell.SetText(u"第" + std::u16string(1, char16_t(u'1' + row % 9)) + u"問");
    grid.SetCell(1, row, &cell);
    for (int i = 0; i < 3; ++i) {
      cell.ClearAll();
      cell.SetCellType(1);
      cell.SetCellTypeEx(styles[i]);
      cell.SetNumber(row % 2 == i % 2 ? 1 : 0);
      grid.SetCell(2 + i, row, &cell);
    }
  }
  WaitForPaint([&] {
    grid.GotoCell(2, 3);
    grid.Redraw();
  });
  // A drag of column 4's border, still held.
  QWidget* top = grid.GetTopHeading();
  const int border = 75 * 4 - 1;
  Mouse(top, QEvent::MouseMove, QPoint(border, 30), Qt::NoButton, Qt::NoButton);
  Mouse(top, QEvent::MouseButtonPress, QPoint(border, 30), Qt::LeftButton, Qt::LeftButton);
  WaitForPaint([&] { Mouse(top, QEvent::MouseMove, QPoint(border - 20, 30), Qt::NoButton, Qt::LeftButton); });
  const CRect line = grid.GetArea()->GetFocusLine();
  ASSERT_FALSE(line.IsRectEmpty());
  EXPECT_EQ(grid.GetVScroll()->value(), grid.GetTopRow());
  // The line shows in black across the cells, and the cells show their text.
  const QImage area = grid.GetArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(QColor(area.pixel((line.left + line.right) / 2, area.height() / 2)), QColor(Qt::black));
  EXPECT_GT(DarkPixels(area, QRect(0, 0, line.left, area.height()), 96), 200);
  const QImage image = window.grab().toImage();
  const std::string path = BuildPath("sheet-grid.png");
  EXPECT_TRUE(image.save(QString::fromStdString(path)));
  Mouse(top, QEvent::MouseButtonRelease, QPoint(border - 20, 30), Qt::LeftButton, Qt::NoButton);
}

}  // namespace
