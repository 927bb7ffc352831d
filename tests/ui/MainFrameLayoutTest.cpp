#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/CharPaletteBar.h"
#include "ui/FormatToolBar.h"
#include "ui/FrameHost.h"
#include "ui/MainFrame.h"
#include "ui/MainStatusBar.h"
#include "resources/Resource.h"
#include "ui/MathToolBar.h"
#include "ui/MondaiToolBar.h"
#include "ui/StandardToolBar.h"

namespace {

// A host that keeps the layout entries and answers the save question as told.
class CLayoutHost : public CFrameHost {
 public:
  BOOL OnCmdMsg(UINT, CmdCode, CCmdUI*) override { return FALSE; }
  QString GetAppTitle() const override { return QStringLiteral("QR70"); }
  QString GetDocumentTitle() const override { return QStringLiteral("無題"); }
  BOOL IsDocumentModified() const override { return FALSE; }
  CRect GetInitialRect() const override { return CRect(); }
  void SetWindowPlacement(const CRect&, BOOL) override {}
  void OpenDroppedFile(const std::string&) override {}
  BOOL CanCloseFrame() override { return m_bCanClose; }
  void OnFrameClosed() override {}
  void ExportToWord() override {}
  void ExportToIchitaro() override {}
  // An entry never written comes back as an empty array, which is how a first start looks to the
  // frame.
  QByteArray GetBarLayout(const char* entry) const override {
    auto it = m_entries.find(entry);
    return it == m_entries.end() ? QByteArray() : it->second;
  }
  void WriteBarLayout(const char* entry, const QByteArray& value) override { m_entries[entry] = value; }

  std::map<std::string, QByteArray> m_entries;
  // By default the host refuses to close the frame; a test that wants the close to go through sets
  // this.
  BOOL m_bCanClose = FALSE;
};

// A layout as another frame saved it, with the mathematics bar and a ruler shown and a bar
// this frame does not have.
QByteArray ForeignLayout() {
  CMainFrame other(nullptr);
  other.GetMathToolBar()->show();
  other.GetHorzRuler()->show();
  // removeToolBar also hides the bar, so after it is docked on the left it has to be shown again.
  other.removeToolBar(other.GetMondaiToolBar());
  other.addToolBar(Qt::LeftToolBarArea, other.GetMondaiToolBar());
  other.GetMondaiToolBar()->show();
  auto* unknown = new QToolBar(&other);
  // QMainWindow records bars by object name, so this name is what makes the saved state mention a
  // bar the restoring frame cannot find.
  unknown->setObjectName(QStringLiteral("999"));
  other.addToolBar(Qt::BottomToolBarArea, unknown);
  // restoreState rejects data saved under a different version number, so this 1 has to agree with
  // the one the frame uses.
  return other.saveState(1);
}

}  // namespace

TEST(MainFrameLayoutTest, ACancelledCloseStillSavesTheLayout) {
  CLayoutHost host;
  CMainFrame frame(&host);
  frame.show();
  // Hidden first, so that the saved "0" can only come from the bar's actual state.
  frame.statusBar()->hide();
  EXPECT_FALSE(frame.close());
  EXPECT_TRUE(frame.isVisible());
  // operator[] creates a missing entry as an empty array, so a layout that was never saved fails
  // here too.
  EXPECT_FALSE(host.m_entries["State"].isEmpty());
  EXPECT_EQ(host.m_entries["StatusBar"], QByteArray("0"));
}

TEST(MainFrameLayoutTest, ASavedLayoutComesBackWithTheUnusedBarsHidden) {
  CLayoutHost host;
  host.m_entries["State"] = ForeignLayout();
  host.m_entries["StatusBar"] = "0";
  CMainFrame frame(&host);
  ASSERT_TRUE(frame.IsCreated());
  EXPECT_EQ(frame.toolBarArea(frame.GetMondaiToolBar()), Qt::LeftToolBarArea);
  // The saved state had this bar and the horizontal ruler visible, yet they come up hidden, while
  // the left docking from the same state is kept. The unknown bar does not spoil the rest.
  EXPECT_TRUE(frame.GetMathToolBar()->isHidden());
  EXPECT_TRUE(frame.GetHorzRuler()->isHidden());
  EXPECT_TRUE(frame.GetVertRuler()->isHidden());
  EXPECT_TRUE(frame.statusBar()->isHidden());
  EXPECT_TRUE(frame.GetPaletteBar()->isFloating());
}

TEST(MainFrameLayoutTest, GarbageGivesTheDefaultDocking) {
  // Covers readable text, a long run of one byte and a short run of zeros. The last needs its
  // length given, because a plain C string would end at its first zero.
  for (const QByteArray& garbage : {QByteArray("not a layout"), QByteArray(300, '\xff'), QByteArray("\x00\x00\x00", 3)}) {
    CLayoutHost host;
    host.m_entries["State"] = garbage;
    // A value other than "0" leaves the status bar shown.
    host.m_entries["StatusBar"] = "x";
    CMainFrame frame(&host);
    ASSERT_TRUE(frame.IsCreated());
    for (QToolBar* bar : std::initializer_list<QToolBar*>{frame.GetStandardToolBar(), frame.GetFormatToolBar(),
                                                          frame.GetMondaiToolBar()}) {
      EXPECT_EQ(frame.toolBarArea(bar), Qt::TopToolBarArea);
      EXPECT_FALSE(bar->isHidden());
    }
    EXPECT_FALSE(frame.statusBar()->isHidden());
    EXPECT_TRUE(frame.GetMathToolBar()->isHidden());
  }
}

TEST(MainFrameLayoutTest, PreviewLeavesTheRulersHiddenAndEmptiesThePagePane) {
  CMainFrame frame(nullptr);
  frame.show();
  QLabel* page = frame.GetMainStatusBar()->GetPane(ID_INDICATOR_PAGE);
  ASSERT_TRUE(page);
  // The pane gets a text by hand, so that finding it empty afterwards proves preview mode cleared
  // it.
  page->setText(QStringLiteral("1/2ページ"));
  frame.OnSetPreviewMode(TRUE);
  EXPECT_TRUE(page->text().isEmpty());
  EXPECT_TRUE(frame.GetHorzRuler()->isHidden());
  frame.OnSetPreviewMode(FALSE);
  // Leaving preview must not bring up rulers that were hidden before it.
  EXPECT_TRUE(frame.GetHorzRuler()->isHidden());
  EXPECT_TRUE(frame.GetVertRuler()->isHidden());
}

namespace {

// Hands the rectangle last stored back as the initial one and remembers whether the window was
// maximized.
class CPlacementHost : public CLayoutHost {
 public:
  CRect GetInitialRect() const override { return m_rc; }
  void SetWindowPlacement(const CRect& rc, BOOL bMaximized) override {
    m_rc = rc;
    m_bMaximized = bMaximized;
  }
  CRect m_rc{100, 100, 700, 500};
  BOOL m_bMaximized = FALSE;
};

}  // namespace

TEST(MainFrameLayoutTest, MinimizedFromMaximizedKeepsTheRestoredRectangleAndClearsTheFlag) {
  CPlacementHost host;
  host.m_bCanClose = TRUE;
  CMainFrame frame(&host);
  frame.show();
  // Copied after show(), because showing the window may already have stored a new rectangle.
  const CRect restored = host.m_rc;
  frame.setWindowState(Qt::WindowMaximized);
  QApplication::processEvents();
  EXPECT_TRUE(host.m_bMaximized);
  // Both states are set together: the window is minimized while its maximized state is still
  // remembered. The stored flag must nevertheless drop to FALSE, and the stored size stay that of
  // the normal window.
  frame.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
  QApplication::processEvents();
  EXPECT_FALSE(host.m_bMaximized);
  EXPECT_EQ(host.m_rc.Width(), restored.Width());
  EXPECT_EQ(host.m_rc.Height(), restored.Height());
}

// A first start has no stored place: the window and a title bar's room fit the screen's free
// area, so that the status bar is not under its bottom edge on a small screen.
TEST(MainFrameLayoutTest, FirstStartFitsTheScreen) {
  CPlacementHost host;
  // An empty rectangle stands for no stored place.
  host.m_rc.SetRectEmpty();
  host.m_bCanClose = TRUE;
  CMainFrame frame(&host);
  ASSERT_TRUE(frame.screen());
  // The available geometry leaves out areas such as the taskbar.
  const QSize room = frame.screen()->availableGeometry().size();
  EXPECT_LT(frame.width(), room.width());
  EXPECT_LT(frame.height(), room.height());
  // As large as the screen holds with a frame's border and title bar, up to 1024 x 768.
  EXPECT_EQ(frame.size(), QSize(1024, 768).boundedTo(room - QSize(16, 48)));
}
