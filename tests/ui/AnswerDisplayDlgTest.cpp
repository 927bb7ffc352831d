/*
 * Drives the answer display dialog through its modal call and checks headings, ticks, buttons,
 * keys and the rows it hands back. Run sets the rows, lets a scripted callback show the dialog and
 * act on it, and reads the rows again once DoModal has returned, into returned and got. Each
 * callback ends the dialog itself, by a button or a key. A value of 0 means a shown part and a
 * ticked cell; other values leave the cell clear.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tests/ui/GridInk.h"
#include "ui/AnswerDisplayDlg.h"
#include "ui/SheetGridArea.h"
#include "ui/SheetSideHeading.h"
#include "ui/SheetTopHeading.h"

// Kept outside the unnamed namespace, beside the row type, so that gtest finds it by
// argument-dependent lookup when a comparison of rows fails.
std::ostream& operator<<(std::ostream& out, const ANSWER_DISPLAY_ROW& r) {
  return out << r.major << "." << r.minor << " " << r.answerField << r.answer << r.explanation;
}

namespace {

// Sends the double-click event alone, without the press and release that come first from a real
// mouse, so what changes comes from that one event.
void DoubleClick(QWidget* w, QPoint pos) {
  QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Major 1 with minors 1 and 2, then major 2.
const std::vector<ANSWER_DISPLAY_ROW> kRows = {{1, 0, 0, 0, 0}, {1, 1, 0, 1, 2}, {1, 2, 2, 2, 2}, {2, 0, 0, 2, 0}};

class AnswerDisplayDlgTest : public testing::Test {
 protected:
  int Run(const std::vector<ANSWER_DISPLAY_ROW>& rows, const std::function<void(CAnswerDisplayDlg&)>& act) {
    CAnswerDisplayDlg dlg(nullptr);
    dlg.SetRows(rows.data(), int(rows.size()));
    // Set up before DoModal, which does not return until the dialog has ended. The ASSERT_TRUE
    // inside leaves just this lambda: if the window is never exposed, act is skipped and Run
    // carries on.
    CScriptedDialogs script([&](CModalDialog&) {
      dlg.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
      act(dlg);
    });
    const int result = dlg.DoModal();
    // A copy of the input gives GetRows a buffer of the right count. A refused read would leave it
    // looking like an unchanged result, so a test of unchanged rows has to check got as well.
    returned = rows;
    got = dlg.GetRows(returned.data(), int(returned.size()));
    return result;
  }
  // The ticks of a row as "101".
  static std::string Ticks(CAnswerDisplayGrid& grid, int row) {
    std::string ticks;
    CSheetCell cell;
    for (int col = 0; col < 3; ++col) {
      grid.GetCell(col, row, &cell);
      ticks += cell.GetBool() ? '1' : '0';
    }
    return ticks;
  }
  static std::vector<std::string> AllTicks(CAnswerDisplayGrid& grid) {
    std::vector<std::string> all;
    for (int row = 0; row < grid.GetNumberRows(); ++row) all.push_back(Ticks(grid, row));
    return all;
  }

  std::vector<ANSWER_DISPLAY_ROW> returned;
  BOOL got = FALSE;
};

TEST_F(AnswerDisplayDlgTest, RowsAreHeadedByTheirQuestions) {
  Run(kRows, [&](CAnswerDisplayDlg& dlg) {
    CAnswerDisplayGrid& grid = dlg.m_grid;
    const std::u16string headings[] = {u"  大問 1", u"    小問 1", u"    小問 2", u"  大問 2"};
    CSheetCell cell;
    for (int row = 0; row < 4; ++row) {
      // Column -1 is the side heading and row -1 the top heading; -1, -1 is the corner where they
      // meet.
      grid.GetCell(-1, row, &cell);
      EXPECT_EQ(cell.GetText(), headings[row]);
      EXPECT_EQ(cell.GetAlignment(), SC_ALIGN_LEFT | SC_ALIGN_VCENTER);
    }
    const std::u16string columns[] = {u"解答欄", u"解答", u"解説"};
    for (int col = 0; col < 3; ++col) {
      grid.GetCell(col, -1, &cell);
      EXPECT_EQ(cell.GetText(), columns[col]);
      EXPECT_EQ(grid.GetColWidth(col), 48);
    }
    grid.GetCell(-1, -1, &cell);
    EXPECT_EQ(cell.GetText(), u"問題");
    EXPECT_EQ(grid.GetSheet()->sideHeadingWidth, 72);
    EXPECT_EQ(grid.GetRowHeight(3), 20);
    // Only 0 shows a part.
    EXPECT_EQ(AllTicks(grid), (std::vector<std::string>{"111", "100", "000", "101"}));
    dlg.PressCancel();
  });
}

TEST_F(AnswerDisplayDlgTest, TheThreeButtonsSetEveryRow) {
  struct CASE {
    UINT button;
    std::vector<std::string> ticks;
  };
  // Major 1 has minors, so its row ends up clear with each button, though it starts as 111, and
  // its minors take the setting. Major 2 has none and takes the setting itself.
  const CASE cases[] = {
      {1022, {"000", "100", "100", "100"}},
      {1023, {"000", "010", "010", "010"}},
      {1024, {"000", "011", "011", "011"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.button);
    Run(kRows, [&](CAnswerDisplayDlg& dlg) {
      dlg.GetButton(c.button)->click();
      EXPECT_EQ(AllTicks(dlg.m_grid), c.ticks);
      dlg.PressCancel();
    });
  }
}

// A heading acts on its cells together: one clear cell is enough to have them all ticked, and they
// are cleared when all are ticked already.
TEST_F(AnswerDisplayDlgTest, HeadingDoubleClicksTickAndClear) {
  Run(kRows, [&](CAnswerDisplayDlg& dlg) {
    CAnswerDisplayGrid& grid = dlg.m_grid;
    QWidget* top = grid.GetTopHeading();
    // 解説 (column 2, x 96 … 144): not all ticked, so all become ticked; then all cleared.
    DoubleClick(top, QPoint(120, 10));
    EXPECT_EQ(AllTicks(grid), (std::vector<std::string>{"111", "101", "001", "101"}));
    DoubleClick(top, QPoint(120, 10));
    EXPECT_EQ(AllTicks(grid), (std::vector<std::string>{"110", "100", "000", "100"}));
    // The row of 小問 2.
    DoubleClick(grid.GetSideHeading(), QPoint(30, 50));
    // With rows 20 high, y 50 falls in row 2 (40 to 59). The column clicks left that row at 000,
    // so the first double-click fills it and the second empties it.
    EXPECT_EQ(Ticks(grid, 2), "111");
    DoubleClick(grid.GetSideHeading(), QPoint(30, 50));
    EXPECT_EQ(Ticks(grid, 2), "000");
    dlg.PressCancel();
  });
}

TEST_F(AnswerDisplayDlgTest, ValuesComeBackUnlessTheTickChanged) {
  // 1, 2 and 7 all hide a part. The 7 shows that an untouched cell gives back the very value it
  // was given, not the value the dialog writes itself.
  const std::vector<ANSWER_DISPLAY_ROW> rows = {{1, 0, 0, 1, 2}, {2, 0, 1, 0, 7}};
  EXPECT_EQ(Run(rows, [&](CAnswerDisplayDlg& dlg) { dlg.PressOK(); }), IDOK);
  EXPECT_TRUE(got);
  EXPECT_EQ(returned, rows);
  Run(rows, [&](CAnswerDisplayDlg& dlg) {
    CAnswerDisplayGrid& grid = dlg.m_grid;
    // Clear a shown part, tick a hidden one.
    grid.GotoCell(0, 0);
    QTest::keyClick(grid.GetArea(), Qt::Key_Space);
    grid.GotoCell(1, 0);
    QTest::keyClick(grid.GetArea(), Qt::Key_Space);
    grid.GotoCell(2, 1);
    QTest::keyClick(grid.GetArea(), Qt::Key_Space);
    dlg.PressOK();
  });
  // A cleared part comes back as 2 and a ticked one as 0. In the first row 0 becomes 2, 1 becomes
  // 0 and the untouched 2 stays; in the second the 7 becomes 0 and the rest stays.
  EXPECT_EQ(returned, (std::vector<ANSWER_DISPLAY_ROW>{{1, 0, 2, 0, 2}, {2, 0, 1, 0, 0}}));
}

TEST_F(AnswerDisplayDlgTest, GetRowsTakesOnlyTheCountItWasGiven) {
  CAnswerDisplayDlg dlg(nullptr);
  // The nines are marks: they show that a refused call leaves the first row alone and that an
  // accepted one does not write past the fourth.
  ANSWER_DISPLAY_ROW rows[5] = {{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}};
  // Before SetRows there is no count to match, so even 4 is refused; afterwards the count has to
  // be exactly 4, neither fewer nor more.
  EXPECT_FALSE(dlg.GetRows(rows, 4));
  dlg.SetRows(kRows.data(), 4);
  EXPECT_FALSE(dlg.GetRows(rows, 0));
  EXPECT_FALSE(dlg.GetRows(rows, 3));
  EXPECT_FALSE(dlg.GetRows(rows, 5));
  EXPECT_EQ(rows[0], (ANSWER_DISPLAY_ROW{9, 9, 9, 9, 9}));
  EXPECT_TRUE(dlg.GetRows(rows, 4));
  EXPECT_EQ(rows[3], kRows[3]);
  EXPECT_EQ(rows[4], (ANSWER_DISPLAY_ROW{9, 9, 9, 9, 9}));
}

// With no cell being edited the keyboard leaves the dialog: Escape cancels, Enter presses OK with
// the ticks given, and Tab moves the focus on to the buttons.
TEST_F(AnswerDisplayDlgTest, EscapeEnterAndTabBelongToTheDialog) {
  EXPECT_EQ(Run(kRows, [&](CAnswerDisplayDlg& dlg) { QTest::keyClick(dlg.m_grid.GetArea(), Qt::Key_Escape); }),
            IDCANCEL);
  EXPECT_EQ(Run(kRows,
                [&](CAnswerDisplayDlg& dlg) {
                  QWidget* area = dlg.m_grid.GetArea();
                  dlg.m_grid.GotoCell(0, 0);
                  QTest::keyClick(area, Qt::Key_Space);
                  QTest::keyClick(area, Qt::Key_Return);
                }),
            IDOK);
  EXPECT_TRUE(got);
  // Space cleared the shown answer field before Enter, so its 0 comes back as 2: Enter took the
  // ticks as they stood at that moment.
  EXPECT_EQ(returned[0], (ANSWER_DISPLAY_ROW{1, 0, 2, 0, 0}));
  EXPECT_EQ(Run(kRows,
                [&](CAnswerDisplayDlg& dlg) {
                  QWidget* area = dlg.m_grid.GetArea();
                  QTest::keyClick(area, Qt::Key_Tab);
                  // focusWidget() gives the dialog's own focus child even while its window is not
                  // active, so the check does not depend on window activation.
                  EXPECT_NE(dlg.focusWidget(), area);
                  EXPECT_TRUE(dlg.isVisible());
                  dlg.PressCancel();
                }),
            IDCANCEL);
}

// A cell being edited (a window of the cell area's own holds the focus) keeps Escape and Enter.
TEST_F(AnswerDisplayDlgTest, ACellBeingEditedKeepsEscapeAndEnter) {
  EXPECT_EQ(Run(kRows, [&](CAnswerDisplayDlg& dlg) {
              // A plain child with the focus plays the cell editor. A bare QWidget ignores keys,
              // so they travel up through its parents and would reach the dialog unless something
              // on the way stops them.
              QWidget editor(dlg.m_grid.GetArea());
              editor.setFocusPolicy(Qt::StrongFocus);
              editor.show();
              editor.setFocus();
              QApplication::processEvents();
              for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
                QTest::keyClick(&editor, key);
                EXPECT_TRUE(dlg.isVisible()) << key;
              }
              dlg.PressCancel();
            }),
            IDCANCEL);
}

TEST_F(AnswerDisplayDlgTest, Picture) {
  // Majors 1 and 3 have minors and hide all their own parts, while major 2 stands alone, so both
  // kinds of major row are in the picture.
  const std::vector<ANSWER_DISPLAY_ROW> rows = {{1, 0, 2, 2, 2}, {1, 1, 0, 0, 2}, {1, 2, 0, 0, 0},
                                                {2, 0, 0, 2, 2}, {3, 0, 2, 2, 2}, {3, 1, 0, 2, 0},
                                                {3, 2, 0, 0, 2}, {3, 3, 2, 0, 0}};
  Run(rows, [&](CAnswerDisplayDlg& dlg) {
    QApplication::processEvents();
    ExpectEveryColumnShowsWithInk(dlg.m_grid, "answer display");
    EXPECT_TRUE(dlg.grab().toImage().save(QString::fromStdString(BuildPath("answer-display-dialog.png"))));
    dlg.PressCancel();
  });
}

}  // namespace
