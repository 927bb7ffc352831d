/*
 * Drives the points dialog through its own controls and checks the rows it hands back. Each test
 * builds rows with Questions, passes them in with SetRows, and runs a script inside DoModal that
 * finds controls by kind, visible row and column. After OK, GetRows writes the result over the
 * same vector, so the later checks read the dialog's values. The form has seven visible rows, and
 * longer lists scroll beneath them, so a control's row number is a position on screen and not an
 * index into the vector.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/TestPaths.h"
#include "ui/HaitenDlg.h"
#include "ui/HaitenDlgRunner.h"
#include "ui/HaitenListDlg.h"

namespace {

// nQuestions majors of total 10 and form 1, each followed by nMinors minor rows.
std::vector<HAITEN_ROW> Questions(int nQuestions, int nMinors) {
  // Each question takes nMinors + 1 entries, so with 3 minors the major of question 1 is rows[0]
  // and that of question 2 is rows[4].
  std::vector<HAITEN_ROW> rows;
  for (int b = 1; b <= nQuestions; ++b) {
    rows.push_back({b, 0, 1, 1, 10, 1, 10, nMinors});
    for (int m = 1; m <= nMinors; ++m) rows.push_back({b, m, 1, 0, 0, 1, 0, 0});
  }
  return rows;
}

// The script runs while DoModal is open and has to end the dialog itself. The cast to a reference
// throws if some other dialog opens, so a script cannot work on the wrong one.
int RunDialog(CHaitenDlg& dialog, const std::function<void(CHaitenDlg&)>& script) {
  CScriptedDialogs scripted([&](CModalDialog& opened) { script(dynamic_cast<CHaitenDlg&>(opened)); });
  return dialog.DoModal();
}

// Controls carry their decimal id as object name. The result is null when no child has both that
// name and the type WIDGET, which lets the id test use it as an existence check.
template <class WIDGET>
WIDGET* Control(QWidget& dialog, char kind, int nRow, int nColumn) {
  return dialog.findChild<WIDGET*>(QString::number(CHaitenListDlg::GetRowControlId(kind, nRow, nColumn)));
}

QString Text(QWidget& dialog, UINT nID) { return dialog.findChild<QLabel*>(QString::number(nID))->text(); }

// Sends a vertical wheel turn straight to the widget; 120 is one notch up and -120 one notch down.
// sendEvent returns after the event is handled, so the caller can check the scroll position at
// once.
void Wheel(QWidget* pWidget, int nDelta) {
  QWheelEvent event(QPointF(5, 5), pWidget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, nDelta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(pWidget, &event);
}

}  // namespace

TEST(HaitenListDlgTest, RowControlIds) {
  EXPECT_EQ(CHaitenListDlg::GetRowControlId('R', 1, 1), 1270u);
  EXPECT_EQ(CHaitenListDlg::GetRowControlId('E', 2, 7), 1291u);
  EXPECT_EQ(CHaitenListDlg::GetRowControlId('S', 7, 11), 1144u);
  EXPECT_EQ(CHaitenListDlg::GetRowControlId('R', 4, 3), 1058u);
  // A kind, row or column outside the form gives id 0: rows run from 1 to 7, and the last column
  // is 4 for 'R' and 11 for 'S'.
  for (auto [kind, row, column] : {std::tuple{'R', 1, 5}, {'E', 8, 1}, {'S', 0, 1}, {'S', 1, 12}, {'X', 1, 1}, {'E', 1, 0}})
    EXPECT_EQ(CHaitenListDlg::GetRowControlId(kind, row, column), 0u) << kind << row << column;
  // The controls exist from construction, so neither rows nor DoModal are needed to find them.
  CHaitenDlg dialog(nullptr);
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(Control<QRadioButton>(dialog, 'R', r, c));
    for (int c = 1; c <= 7; ++c) EXPECT_TRUE(Control<QLineEdit>(dialog, 'E', r, c));
    for (int c = 1; c <= 11; ++c) EXPECT_TRUE(Control<QLabel>(dialog, 'S', r, c));
  }
}

// Form 2 on a major of 3 minors and total 10, then 4 typed into E2; the grand total follows.
TEST(HaitenDlgTest, FormAndValueThroughTheControls) {
  std::vector<HAITEN_ROW> rows = Questions(2, 3);
  CHaitenDlg dialog(nullptr);
  dialog.m_nShow = 1;
  dialog.SetRows(rows.data(), int(rows.size()));
  EXPECT_EQ(RunDialog(dialog,
                      [](CHaitenDlg& d) {
                        EXPECT_EQ(Text(d, 1189), QStringLiteral("20"));
                        Control<QRadioButton>(d, 'R', 1, 2)->click();
                        // Switching to form 2 shares 10 among 3 minors as 3 each but leaves the
                        // total at 10, although 3 x 3 is 9.
                        EXPECT_EQ(Control<QLineEdit>(d, 'E', 1, 2)->text(), QStringLiteral("3"));
                        EXPECT_EQ(Control<QLineEdit>(d, 'E', 1, 3)->text(), QStringLiteral("3"));
                        EXPECT_EQ(Control<QLineEdit>(d, 'E', 1, 4)->text(), QStringLiteral("10"));
                        EXPECT_FALSE(Control<QLineEdit>(d, 'E', 1, 1)->isEnabled());
                        Control<QLineEdit>(d, 'E', 1, 2)->setText(QStringLiteral("4"));
                        // Only typing a value recomputes the product: 4 x 3 gives 12, and with the
                        // other question's 10 the grand total becomes 22.
                        EXPECT_EQ(Control<QLineEdit>(d, 'E', 1, 4)->text(), QStringLiteral("12"));
                        EXPECT_EQ(Text(d, 1189), QStringLiteral("22"));
                        // A minor row shows only its own points.
                        EXPECT_FALSE(Control<QRadioButton>(d, 'R', 2, 1)->isVisibleTo(&d));
                        // isVisibleTo asks whether the control would show if the dialog did, so
                        // the answer does not depend on the dialog being on screen.
                        EXPECT_TRUE(Control<QLineEdit>(d, 'E', 2, 7)->isVisibleTo(&d));
                        d.PressOK();
                      }),
            IDOK);
  EXPECT_TRUE(dialog.GetRows(rows.data(), int(rows.size())));
  EXPECT_EQ(rows[0].nForm, 2);
  EXPECT_EQ(rows[0].nTotal, 12);
  EXPECT_EQ(dialog.m_nShow, 1);
}

// Hidden points grey every radio and edit; bracket style 1 writes "[" and "]".
TEST(HaitenDlgTest, HiddenPointsAndBrackets) {
  // Seven questions without minors fill the seven visible rows exactly, which is why the scroll
  // bar stays hidden below.
  std::vector<HAITEN_ROW> rows = Questions(7, 0);
  CHaitenDlg dialog(nullptr);
  dialog.m_nShow = 0;
  dialog.m_nBracket = 1;
  dialog.SetRows(rows.data(), int(rows.size()));
  RunDialog(dialog, [](CHaitenDlg& d) {
    for (int r = 1; r <= 7; ++r) {
      for (int c = 1; c <= 4; ++c) EXPECT_FALSE(Control<QRadioButton>(d, 'R', r, c)->isEnabled()) << r << c;
      for (int c = 1; c <= 7; ++c) EXPECT_FALSE(Control<QLineEdit>(d, 'E', r, c)->isEnabled()) << r << c;
    }
    EXPECT_FALSE(d.findChild<QRadioButton*>(QStringLiteral("1188"))->isEnabled());
    EXPECT_EQ(Control<QLabel>(d, 'S', 1, 1)->text(), QStringLiteral("["));
    EXPECT_EQ(Control<QLabel>(d, 'S', 1, 2)->text(), QStringLiteral("点]"));
    EXPECT_FALSE(d.GetListForm()->GetScrollBar()->isVisibleTo(&d));
    // Showing the points enables the radios and the form's edit again.
    d.findChild<QRadioButton*>(QStringLiteral("1197"))->click();
    EXPECT_TRUE(Control<QRadioButton>(d, 'R', 3, 4)->isEnabled());
    // The rows are of form 1, so only that form's edit comes back; the edit of form 2 in column 2
    // stays grey.
    EXPECT_TRUE(Control<QLineEdit>(d, 'E', 3, 1)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(d, 'E', 3, 2)->isEnabled());
    d.findChild<QRadioButton*>(QStringLiteral("1187"))->click();
    EXPECT_EQ(Control<QLabel>(d, 'S', 1, 1)->text(), QStringLiteral("("));
    d.PressOK();
  });
  EXPECT_EQ(dialog.m_nShow, 1);
  EXPECT_EQ(dialog.m_nBracket, 0);
  EXPECT_TRUE(dialog.GetRows(rows.data(), int(rows.size())));
  EXPECT_EQ(rows[6].bShow, 1);
}

// With 20 rows page down shows rows 8 to 14, then 14 to 20; the wheel moves one row.
TEST(HaitenDlgTest, ScrollsByRows) {
  std::vector<HAITEN_ROW> rows = Questions(20, 0);
  CHaitenDlg dialog(nullptr);
  dialog.m_nShow = 1;
  dialog.SetRows(rows.data(), int(rows.size()));
  RunDialog(dialog, [](CHaitenDlg& d) {
    CHaitenListDlg* form = d.GetListForm();
    QScrollBar* bar = form->GetScrollBar();
    EXPECT_TRUE(bar->isVisibleTo(&d));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The furthest first row is 20 - 7 + 1 = 14. The first page goes from 1 to 8, and the second
    // would reach 15 but stops at 14, as does the single step after it.
    EXPECT_EQ(form->GetFirstRow(), 8);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(form->GetFirstRow(), 14);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form->GetFirstRow(), 14);
    Wheel(form, 120);
    EXPECT_EQ(form->GetFirstRow(), 13);
    // Turning the wheel over an edit inside a row has to scroll the list as well.
    Wheel(Control<QLineEdit>(d, 'E', 2, 1), -120);
    EXPECT_EQ(form->GetFirstRow(), 14);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(form->GetFirstRow(), 1);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(form->GetFirstRow(), 14);
    // The last visible row shows question 20.
    QLineEdit* last = Control<QLineEdit>(d, 'E', 7, 1);
    // With row 14 on top, the seventh visible row is 14 + 6 = 20, which is rows[19]. Question 13,
    // rows[12], must keep its 10.
    last->setText(QStringLiteral("5"));
    d.PressOK();
  });
  EXPECT_TRUE(dialog.GetRows(rows.data(), int(rows.size())));
  EXPECT_EQ(rows[19].nTotal, 5);
  EXPECT_EQ(rows[12].nTotal, 10);
}

// Enter moves the focus on, Escape back; neither closes the dialog.
TEST(HaitenDlgTest, EnterAndEscapeMoveTheFocus) {
  std::vector<HAITEN_ROW> rows = Questions(3, 0);
  CHaitenDlg dialog(nullptr);
  dialog.m_nShow = 1;
  dialog.SetRows(rows.data(), int(rows.size()));
  EXPECT_EQ(RunDialog(dialog,
                      [](CHaitenDlg& d) {
                        d.show();
                        // Focus is only reported for the active window, so the dialog is shown and
                        // activated before the keys are sent.
                        QApplication::setActiveWindow(&d);
                        QLineEdit* edit = Control<QLineEdit>(d, 'E', 1, 1);
                        edit->setFocus();
                        QTest::keyClick(edit, Qt::Key_Return);
                        QWidget* next = QApplication::focusWidget();
                        EXPECT_NE(next, edit);
                        QTest::keyClick(next, Qt::Key_Escape);
                        EXPECT_EQ(QApplication::focusWidget(), edit);
                        // Escape on the first edit is the case most likely to close a dialog, so
                        // visibility is checked right after it.
                        QTest::keyClick(edit, Qt::Key_Escape);
                        EXPECT_TRUE(d.isVisible());
                        d.PressCancel();
                      }),
            IDCANCEL);
}

// The view's runner: rows and the bracket choice come back on OK only.
TEST(HaitenDlgTest, RunnerReturnsTheRowsOnOk) {
  std::vector<HAITEN_ROW> rows = Questions(1, 2);
  CHaitenDlgRunner runner;
  // Starts at a value that is no bracket style, so the 0 checked later must have been written by
  // Run.
  int bracket = -1;
  {
    // The enclosing block ends this script before the cancelling one is set up.
    CScriptedDialogs scripted([](CModalDialog& d) {
      d.findChild<QRadioButton*>(QStringLiteral("1187"))->click();
      Control<QRadioButton>(d, 'R', 1, 4)->click();
      d.PressOK();
    });
    EXPECT_TRUE(runner.Run(TRUE, TRUE, &rows, &bracket));
  }
  EXPECT_EQ(bracket, 0);
  EXPECT_EQ(rows[0].nForm, 4);
  // Form 4 shares the major's 10 between its 2 minors, so the first minor, rows[1], gets 5.
  EXPECT_EQ(rows[1].nTotal, 5);
  CScriptedDialogs cancelled([](CModalDialog& d) { d.PressCancel(); });
  EXPECT_FALSE(runner.Run(TRUE, TRUE, &rows, &bracket));
}

// Saves a picture of a scrolled list with mixed forms; the only check is that the file could be
// written.
TEST(HaitenDlgTest, GrabScrolled) {
  std::vector<HAITEN_ROW> rows = Questions(6, 3);
  // Four entries per question make rows[4] the major of question 2, set by hand to form 2 with 3 x
  // 4 = 12 so that its fields agree.
  rows[4].nForm = 2;
  rows[4].nCount = 3;
  rows[4].nEach = 4;
  rows[4].nTotal = 12;
  CHaitenDlg dialog(nullptr);
  dialog.m_nShow = 1;
  dialog.SetRows(rows.data(), int(rows.size()));
  RunDialog(dialog, [](CHaitenDlg& d) {
    d.show();
    d.adjustSize();
    Control<QRadioButton>(d, 'R', 1, 4)->click();
    d.GetListForm()->GetScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    d.GetListForm()->GetScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Lets pending layout and paint events run, so the picture shows the state after the click and
    // the scrolling.
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QString::fromStdString(BuildPath("dialog-points.png"))));
    d.PressCancel();
  });
}
