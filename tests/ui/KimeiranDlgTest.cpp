/*
 * Works a dialog whose grid has one row for each page, with a tick box in column 0 and one of two
 * pictures in column 1. Run puts the flags into the grid, opens the dialog, lets the test act on
 * it through mouse and key events, and keeps the flags it ends with in returned. Pages reads ticks
 * and pictures while the dialog is open, so a test can check the cells apart from the flags that
 * come back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/GridInk.h"
#include "ui/KimeiranDlg.h"
#include "ui/SheetDialogSupport.h"
#include "ui/SheetGridArea.h"
#include "ui/SheetSideHeading.h"
#include "ui/SheetTopHeading.h"

namespace {

// The position is relative to the widget and is mapped to the screen for the event's global part.
// The held argument gives the buttons down after the event: left for a press, none for a release.
// sendEvent returns only when the event has been handled, so the result can be checked at once.
void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

void Click(QWidget* w, QPoint pos) {
  Mouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

// Sends the double-click event alone, without the press and release that come before it when a
// user does it.
void DoubleClick(QWidget* w, QPoint pos) { Mouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton); }

// The page's tick as its cell holds it, and which picture shows: 336 or 337.
struct PAGE {
  bool ticked;
  // 0 if the cell's image is neither of the two, so an unexpected picture fails the comparison.
  int picture;
  bool operator==(const PAGE& o) const { return ticked == o.ticked && picture == o.picture; }
};

// Lets a failed comparison print a page as, say, 1/336 instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const PAGE& p) { return out << p.ticked << "/" << p.picture; }

class KimeiranDlgTest : public testing::Test {
 protected:
  KimeiranDlgTest() {
    LoadBitmapResource(&withField, 336);
    LoadBitmapResource(&blank, 337);
  }

  // Opens the dialog on the flags and works it with act; answers the dialog's result.
  int Run(const std::vector<int>& flags, const std::function<void(CKimeiranDlg&)>& act) {
    CKimeiranDlg dlg(nullptr);
    // Set before DoModal, because the rows and ticks are made from the flags when the dialog
    // opens.
    dlg.m_grid.m_flags = flags;
    CScriptedDialogs script([&](CModalDialog&) {
      dlg.show();
      // The clicks are aimed by pixel, so the window has to be up with its final layout first. If
      // it never shows, act isn't run.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
      act(dlg);
    });
    const int result = dlg.DoModal();
    // Read after OK and cancel alike, so the tests can compare what each of them leaves in the
    // flags.
    returned = dlg.m_grid.m_flags;
    return result;
  }
  std::vector<PAGE> Pages(CKimeiranGrid& grid) {
    std::vector<PAGE> pages;
    CSheetCell cell;
    for (int page = 0; page < grid.GetPageCount(); ++page) {
      // Column first, then row. The same cell object is filled twice, so the tick is taken out
      // before the picture is read into it.
      grid.GetCell(0, page, &cell);
      const bool ticked = cell.GetBool();
      grid.GetCell(1, page, &cell);
      const QImage& image = cell.GetBitmap()->Image();
      // QImage compares size and pixels, so a copy of the resource picture still matches.
      pages.push_back({ticked, image == withField.Image() ? 336 : image == blank.Image() ? 337 : 0});
    }
    return pages;
  }

  CBitmap withField;
  CBitmap blank;
  std::vector<int> returned;
};

TEST_F(KimeiranDlgTest, OpensWithTheNameFieldPagesTicked) {
  EXPECT_EQ(Run({0, 1, 0}, [&](CKimeiranDlg& dlg) {
              CKimeiranGrid& grid = dlg.m_grid;
              EXPECT_EQ(grid.GetNumberRows(), 3);
              EXPECT_EQ(grid.GetNumberCols(), 2);
              EXPECT_EQ(grid.GetColWidth(0), 48);
              EXPECT_EQ(grid.GetColWidth(1), 99);
              EXPECT_EQ(grid.GetRowHeight(2), 113);
              EXPECT_EQ(grid.GetSheet()->sideHeadingWidth, 48);
              EXPECT_EQ(Pages(grid), (std::vector<PAGE>{{false, 337}, {true, 336}, {false, 337}}));
              CSheetCell cell;
              // Index -1 addresses the headings: column -1 is the side heading, row -1 the top
              // one, and both together the corner. Row 1 reads "2" because pages are numbered from
              // one.
              grid.GetCell(-1, 1, &cell);
              EXPECT_EQ(cell.GetText(), u"2");
              grid.GetCell(0, -1, &cell);
              EXPECT_EQ(cell.GetText(), u"記名欄");
              grid.GetCell(-1, -1, &cell);
              EXPECT_EQ(cell.GetText(), u"ページ");
              grid.GetDisplayCell(0, -1, &cell);
              EXPECT_EQ(cell.GetBorder(), SC_BORDER_RAISED);
              dlg.PressCancel();
            }),
            IDCANCEL);
  EXPECT_EQ(returned, (std::vector<int>{0, 1, 0}));
}

TEST_F(KimeiranDlgTest, ClickingABoxChangesThePictureAtOnce) {
  EXPECT_EQ(Run({0, 1, 0}, [&](CKimeiranDlg& dlg) {
              // Page 1's box: 12 × 12 at (18, 50) in its 48 × 113 cell.
              Click(dlg.m_grid.GetArea(), QPoint(22, 55));
              EXPECT_EQ(Pages(dlg.m_grid), (std::vector<PAGE>{{true, 336}, {true, 336}, {false, 337}}));
              dlg.PressOK();
            }),
            IDOK);
  EXPECT_EQ(returned, (std::vector<int>{1, 1, 0}));
}

TEST_F(KimeiranDlgTest, HeadingDoubleClicksTickAndClear) {
  Run({0, 1, 0}, [&](CKimeiranDlg& dlg) {
    QWidget* top = dlg.m_grid.GetTopHeading();
    // x = 20 lies in the 48-pixel tick column. One page is ticked already, yet the first double
    // click ticks them all; only when all are ticked does the next one clear them.
    DoubleClick(top, QPoint(20, 10));
    EXPECT_EQ(Pages(dlg.m_grid), (std::vector<PAGE>{{true, 336}, {true, 336}, {true, 336}}));
    DoubleClick(top, QPoint(20, 10));
    EXPECT_EQ(Pages(dlg.m_grid), (std::vector<PAGE>{{false, 337}, {false, 337}, {false, 337}}));
    // The picture column's heading does nothing.
    DoubleClick(top, QPoint(70, 10));
    EXPECT_EQ(Pages(dlg.m_grid)[0], (PAGE{false, 337}));
    // y = 50 falls in the first row, which is 113 high, so this page alone changes.
    DoubleClick(dlg.m_grid.GetSideHeading(), QPoint(20, 50));
    EXPECT_EQ(Pages(dlg.m_grid), (std::vector<PAGE>{{true, 336}, {false, 337}, {false, 337}}));
    dlg.PressOK();
  });
  EXPECT_EQ(returned, (std::vector<int>{1, 0, 0}));
}

TEST_F(KimeiranDlgTest, TheSpaceBarTogglesTheTickAndLeavesThePicture) {
  Run({0, 1, 0}, [&](CKimeiranDlg& dlg) {
    dlg.m_grid.GotoCell(0, 1);
    QTest::keyClick(dlg.m_grid.GetArea(), Qt::Key_Space);
    // Page 2 loses its tick but still shows picture 336. The flags that come back follow the tick,
    // so they are all 0.
    EXPECT_EQ(Pages(dlg.m_grid), (std::vector<PAGE>{{false, 337}, {false, 336}, {false, 337}}));
    dlg.PressOK();
  });
  EXPECT_EQ(returned, (std::vector<int>{0, 0, 0}));
}

TEST_F(KimeiranDlgTest, CancelReturnsTheFlagsAsGiven) {
  // 5 is neither of the values a tick would give, so its return shows that cancel doesn't rebuild
  // the flags from the cells.
  EXPECT_EQ(Run({0, 5, 0}, [&](CKimeiranDlg& dlg) {
              DoubleClick(dlg.m_grid.GetTopHeading(), QPoint(20, 10));
              dlg.PressCancel();
            }),
            IDCANCEL);
  EXPECT_EQ(returned, (std::vector<int>{0, 5, 0}));
}

// With no cell being edited Escape leaves the dialog as its cancel button does.
TEST_F(KimeiranDlgTest, EscapeCancels) {
  // The script presses no button, so the key alone has to end the dialog.
  EXPECT_EQ(Run({1, 0}, [&](CKimeiranDlg& dlg) { QTest::keyClick(dlg.m_grid.GetArea(), Qt::Key_Escape); }), IDCANCEL);
}

// A grid whose filling fails after the first page.
class CFailingKimeiranGrid : public CKimeiranGrid {
 protected:
  // Page 0 is filled as usual and each later one throws, which leaves a grid with one finished
  // row.
  void FillPage(int page) override {
    if (page > 0) throw std::runtime_error("no memory");
    CKimeiranGrid::FillPage(page);
  }
};

// Space clears the tick of page 1, so its flag becomes 0. Page 2 has no filled cell to read, and
// its flag must stay 1 instead of being taken for an empty box. The test catches nothing, so
// Create has to deal with the exception itself.
TEST_F(KimeiranDlgTest, PagesNeverFilledKeepTheirFlags) {
  QWidget window;
  CFailingKimeiranGrid grid;
  grid.m_flags = {1, 1, 0};
  grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &window, 1);
  grid.GotoCell(0, 0);
  QTest::keyClick(grid.GetArea(), Qt::Key_Space);
  // There is no dialog here to collect the ticks, so the test asks for them directly.
  grid.ReadFlags();
  EXPECT_EQ(grid.m_flags, (std::vector<int>{0, 1, 0}));
}

// More pages than the old fixed table held.
TEST_F(KimeiranDlgTest, FlagsFollowThePageCount) {
  std::vector<int> flags(1100, 0);
  // Marks the last page, so a list cut short anywhere before the end shows up in the comparison.
  flags[1099] = 1;
  Run(flags, [&](CKimeiranDlg& dlg) {
    EXPECT_EQ(dlg.m_grid.GetNumberRows(), 1100);
    dlg.PressOK();
  });
  EXPECT_EQ(returned, flags);
}

TEST_F(KimeiranDlgTest, Picture) {
  Run({0, 1, 0, 1, 1, 0}, [&](CKimeiranDlg& dlg) {
    QApplication::processEvents();
    // Pending paint events have run by now, which this check of the drawn columns relies on.
    ExpectEveryColumnShowsWithInk(dlg.m_grid, "name field");
    EXPECT_TRUE(dlg.grab().toImage().save(QString::fromStdString(BuildPath("kimeiran-dialog.png"))));
    dlg.PressCancel();
  });
}

}  // namespace
