/*
 * Checks the conversion progress dialog from both sides: the user must not be able to dismiss it,
 * and the code doing the conversion must be able to drive it through the CConvertProgress
 * interface. The last test compares screen captures, because the bar has to change visibly while
 * no event loop is running.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/ProgressDlg.h"

namespace {

TEST(ProgressDlgTest, UserCannotCloseIt) {
  CProgressDlg dialog(nullptr);
  dialog.ShowWithoutActivating();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(dialog.testAttribute(Qt::WA_ShowWithoutActivating));
  for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(&dialog, Qt::Key(key));
    EXPECT_TRUE(dialog.isVisible()) << key;
  }
  // A QCloseEvent starts out accepted, so the dialog has to ignore it explicitly for this to hold.
  QCloseEvent close;
  QApplication::sendEvent(&dialog, &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(dialog.isVisible());
}

TEST(ProgressDlgTest, BuilderMovesTheBarAndTheTextShows) {
  CProgressDlg dialog(nullptr);
  EXPECT_EQ(dialog.GetStatic()->text(), QStringLiteral("変換中です．．．\n\nしばらくお待ち下さい．．．"));
  dialog.SetStatusText(QStringLiteral("ワードへ変換中です．．．\n\nしばらくお待ち下さい．．．"));
  EXPECT_EQ(dialog.GetStatic()->text(), QStringLiteral("ワードへ変換中です．．．\n\nしばらくお待ち下さい．．．"));
  CConvertProgress& progress = dialog;
  progress.SetRange32(0, 7);
  progress.SetPos(3);
  progress.Repaint();
  EXPECT_EQ(dialog.GetProgress()->maximum(), 7);
  EXPECT_EQ(dialog.GetProgress()->value(), 3);
}

QImage OnScreen(const CProgressDlg& dialog) {
  // Reads the pixels that are really on the screen. QWidget::grab would render the dialog anew and
  // so hide a missing repaint.
  return QGuiApplication::primaryScreen()->grabWindow(dialog.winId()).toImage();
}

// The builder repaints without the event loop: each repaint puts the bar's new position on
// screen at once.
TEST(ProgressDlgTest, RepaintShowsTheBarsPositionWithoutTheEventLoop) {
  CProgressDlg dialog(nullptr);
  dialog.ShowWithoutActivating();
  CConvertProgress& progress = dialog;
  progress.SetRange32(0, 2);
  const QRect bar = dialog.GetProgress()->geometry();
  QImage before;
  for (int nPos : {0, 1, 2}) {
    SCOPED_TRACE(nPos);
    progress.SetPos(nPos);
    progress.Repaint();
    const QImage now = OnScreen(dialog);
    ASSERT_FALSE(now.isNull());
    // The first position has nothing to compare with, so positions 0, 1 and 2 give two
    // comparisons.
    if (!before.isNull()) {
      EXPECT_NE(now.copy(bar), before.copy(bar));
    }
    before = now;
  }
}

}  // namespace
