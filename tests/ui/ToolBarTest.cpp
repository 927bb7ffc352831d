#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/AnsiCodePage.h"
#include "platform/LockKeyState.h"
#include "resources/Resource.h"
#include "ui/FontSizeCombo.h"
#include "ui/FormatToolBar.h"
#include "ui/HoverButton.h"
#include "ui/MainFrame.h"
#include "ui/MainStatusBar.h"
#include "ui/MathToolBar.h"
#include "ui/MondaiToolBar.h"
#include "ui/ReplaceButtonId.h"
#include "ui/StandardToolBar.h"
#include "ui/ToolBarNotify.h"

namespace {

using NOTIFICATION = std::pair<int, UINT>;

// The bars in a dialog whose default button would take an Enter that got through.
class ToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&m_dialog);
    m_pStandard = new CStandardToolBar(&m_dialog);
    m_pStandard->LayoutControls();
    m_pFormat = new CFormatToolBar(&m_dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &m_dialog);
    ok->setDefault(true);
    layout->addWidget(m_pStandard);
    layout->addWidget(m_pFormat);
    layout->addWidget(ok);
    QObject::connect(m_pStandard, &CStandardToolBar::notify, [this](int c, UINT id) { m_received.emplace_back(c, id); });
    QObject::connect(m_pFormat, &CFormatToolBar::notify, [this](int c, UINT id) { m_received.emplace_back(c, id); });
    m_dialog.resize(1400, 200);
    m_dialog.show();
    QApplication::setActiveWindow(&m_dialog);
  }
  void Focus(QWidget* pWidget) {
    pWidget->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  QDialog m_dialog;
  CStandardToolBar* m_pStandard = nullptr;
  CFormatToolBar* m_pFormat = nullptr;
  std::vector<NOTIFICATION> m_received;
};

}  // namespace

// Enter in a box gives one notification from that box and goes no further: the dialog's
// default button never sees it.
TEST_F(ToolBarTest, EnterInABoxNotifiesItsOwnerOnce) {
  struct CASE {
    QWidget* box;
    NOTIFICATION expected;
  };
  const CASE cases[] = {{m_pFormat->GetSizeBox(), {TBN_FONT_ENTER, ID_FONT_SIZE_COMBO}},
                        {m_pFormat->GetNameBox(), {TBN_FONT_ENTER, ID_FONT_NAME_COMBO}},
                        {m_pStandard->GetZoomBox(), {TBN_ZOOM_ENTER, ID_ZOOM_COMBO}}};
  for (const CASE& c : cases) {
    m_received.clear();
    Focus(c.box);
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(m_received, std::vector<NOTIFICATION>{c.expected}) << c.box->objectName().toStdString();
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(m_dialog.isVisible());
  }
}

// The idle refresh is asked for only while neither format box has the focus.
TEST_F(ToolBarTest, TheIdleRefreshWaitsWhileABoxHasTheFocus) {
  m_pFormat->OnUpdateCmdUI();
  EXPECT_EQ(m_received, (std::vector<NOTIFICATION>{{TBN_FONT_REFRESH, ID_FONT_SIZE_COMBO}}));
  for (QWidget* box : {static_cast<QWidget*>(m_pFormat->GetSizeBox()), static_cast<QWidget*>(m_pFormat->GetNameBox())}) {
    m_received.clear();
    Focus(box);
    EXPECT_NE(m_pFormat->GetFocusId(), 0u);
    m_pFormat->OnUpdateCmdUI();
    EXPECT_TRUE(m_received.empty());
  }
  Focus(m_pStandard->GetZoomBox());
  EXPECT_EQ(m_pFormat->GetFocusId(), 0u);
  m_pFormat->OnUpdateCmdUI();
  EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(ToolBarTest, TheSizeBoxShowsHeightsInPoints) {
  const int thirteenAndAHalf = MulDiv(13, 2540, 72) + MulDiv(5, 2540, 72) / 10;
  struct CASE {
    int nHeight;
    int nIndex;
    const char* text;
  };
  const CASE cases[] = {{371, 3, "10.5"}, {thirteenAndAHalf, -1, "13.5"}, {2540, 16, "72"}, {MulDiv(1, 2540, 72), -1, "1"}};
  for (const CASE& c : cases) {
    EXPECT_EQ(m_pFormat->SetFontSize(c.nHeight), c.nIndex) << c.text;
    EXPECT_EQ(m_pFormat->GetSizeBox()->currentIndex(), c.nIndex) << c.text;
    EXPECT_EQ(m_pFormat->GetSizeBox()->currentText(), QString::fromLatin1(c.text));
  }
  int height = 0;
  m_pFormat->GetSizeBox()->setEditText(QStringLiteral("10.25"));
  EXPECT_FALSE(m_pFormat->GetFontSize(&height));
  m_pFormat->GetSizeBox()->setEditText(QStringLiteral("900"));
  EXPECT_TRUE(m_pFormat->GetFontSize(&height));
  EXPECT_EQ(height, 31750);
}

// The name list starts on the horizontal Default face and shows a face it does not list with
// nothing selected; the selected font carries the size box's height, 0 for no size.
TEST_F(ToolBarTest, TheNameListSelectsTheFaceItShows) {
  QComboBox* names = m_pFormat->GetNameBox();
  ASSERT_GT(names->count(), 1);
  EXPECT_GE(names->currentIndex(), 0);
  EXPECT_EQ(m_pFormat->GetSizeBox()->currentText(), QStringLiteral("10.5"));
  LOGFONTA lf{};
  ASSERT_GE(m_pFormat->SetFontName(WideToAnsi(u"ＭＳ ゴシック").c_str()), 0);
  EXPECT_EQ(m_pFormat->GetSelectedFont(&lf), names->currentIndex());
  EXPECT_EQ(lf.lfHeight, 371);
  EXPECT_EQ(lf.lfWidth, 0);
  m_pFormat->GetSizeBox()->setEditText(QStringLiteral("abc"));
  EXPECT_GE(m_pFormat->GetSelectedFont(&lf), 0);
  EXPECT_EQ(lf.lfHeight, 0);
  EXPECT_EQ(m_pFormat->SetFontName("No Such Face"), -1);
  EXPECT_EQ(names->currentIndex(), -1);
  EXPECT_EQ(m_pFormat->GetSelectedFont(&lf), -1);
}

// A button that takes another command keeps its place, image and style; an id the bar lacks
// changes nothing.
TEST(ReplaceButtonIdTest, KeepsTheImageAndStyle) {
  CFormatToolBar bar;
  QAction* left = bar.FindButton(377);
  ASSERT_TRUE(left);
  left->setCheckable(true);
  const QImage before = left->icon().pixmap(16, 16).toImage();
  const qsizetype place = bar.actions().indexOf(left);
  ReplaceButtonId(&bar, 377, 379);
  QAction* top = bar.FindButton(379);
  ASSERT_TRUE(top);
  EXPECT_EQ(bar.FindButton(377), nullptr);
  EXPECT_EQ(bar.actions().indexOf(top), place);
  EXPECT_EQ(top->icon().pixmap(16, 16).toImage(), before);
  EXPECT_TRUE(top->isCheckable());
  const QList<QAction*> all = bar.actions();
  ReplaceButtonId(&bar, 377, 380);
  EXPECT_EQ(bar.actions(), all);
}

// Normal, hover on entering, normal again on leaving, pressed while held, disabled even with
// the mouse on it.
TEST(HoverButtonTest, ShowsTheImageOfItsState) {
  CHoverButton button;
  ASSERT_TRUE(button.SetBitmaps(IDB_SEARCH, IDB_SEARCH_PRESSED, IDB_SEARCH_HOVER, IDB_SEARCH_DISABLED));
  EXPECT_EQ(button.sizeHint(), QSize(38, 26));
  EXPECT_EQ(button.GetShownBitmap(), IDB_SEARCH);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&button, &enter);
  EXPECT_EQ(button.GetShownBitmap(), IDB_SEARCH_HOVER);
  button.setDown(true);
  EXPECT_EQ(button.GetShownBitmap(), IDB_SEARCH_PRESSED);
  button.setDown(false);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
  EXPECT_EQ(button.GetShownBitmap(), IDB_SEARCH);
  button.setEnabled(false);
  EXPECT_EQ(button.GetShownBitmap(), IDB_SEARCH_DISABLED);
  QApplication::sendEvent(&button, &enter);
  EXPECT_EQ(button.GetShownBitmap(), IDB_SEARCH_DISABLED);
  EXPECT_FALSE(CHoverButton().SetBitmaps(1));
}

// The search button follows its command's enabling and sends the command when clicked.
TEST(MondaiToolBarTest, TheSearchButtonFollowsItsCommand) {
  std::map<UINT, QAction*> actions;
  QWidget owner;
  int nSent = 0;
  CMondaiToolBar bar(&owner, [&](UINT nID) {
    QAction*& action = actions[nID];
    if (!action) {
      action = new QAction(&owner);
      action->setData(nID);
      if (nID == ID_QUESTION_SEARCH) QObject::connect(action, &QAction::triggered, [&] { ++nSent; });
    }
    return action;
  });
  CHoverButton* search = bar.GetSearchButton();
  EXPECT_EQ(bar.widgetForAction(bar.FindButton(ID_QUESTION_SEARCH)), search);
  EXPECT_EQ(search->width(), 38);
  actions[ID_QUESTION_SEARCH]->setEnabled(false);
  EXPECT_EQ(search->GetShownBitmap(), IDB_SEARCH_DISABLED);
  actions[ID_QUESTION_SEARCH]->setEnabled(true);
  EXPECT_EQ(search->GetShownBitmap(), IDB_SEARCH);
  search->click();
  EXPECT_EQ(nSent, 1);
  EXPECT_EQ(bar.FindButton(32893), actions[32893]);
}

// The lock panes show their names while the lock is on and keep their widths; the kana pane
// stays empty. Without X11 the keyboard reports no lock.
TEST(MainStatusBarTest, ShowsAndClearsTheLockIndicators) {
  CMainStatusBar bar;
  UINT locks = LOCK_CAPS | LOCK_SCROLL;
  bar.SetLockSource([&] { return locks; });
  const int width = bar.GetPane(ID_INDICATOR_CAPS)->minimumWidth();
  EXPECT_GT(width, 0);
  bar.OnUpdateCmdUI();
  EXPECT_EQ(bar.GetPaneText(ID_INDICATOR_CAPS), QStringLiteral("CAP"));
  EXPECT_EQ(bar.GetPaneText(ID_INDICATOR_NUM), QString());
  EXPECT_EQ(bar.GetPaneText(ID_INDICATOR_SCRL), QStringLiteral("SCRL"));
  EXPECT_EQ(bar.GetPaneText(ID_INDICATOR_KANA), QString());
  locks = LOCK_NUM;
  bar.OnUpdateCmdUI();
  EXPECT_EQ(bar.GetPaneText(ID_INDICATOR_CAPS), QString());
  EXPECT_EQ(bar.GetPaneText(ID_INDICATOR_NUM), QStringLiteral("NUM"));
  EXPECT_EQ(bar.GetPaneText(ID_INDICATOR_SCRL), QString());
  EXPECT_EQ(bar.GetPane(ID_INDICATOR_CAPS)->minimumWidth(), width);
  bar.SetPageText(QStringLiteral("  3ページ"));
  EXPECT_EQ(bar.GetPaneText(ID_INDICATOR_PAGE), QStringLiteral("  3ページ"));
  EXPECT_EQ(GetLockKeyState(), 0u);
}

// The frame's toolbars: standard, format and question on rows of their own at the top, the
// mathematics one hidden; their buttons are the commands' actions, shared with the menus, and
// the update pass disables those without a handler on the route.
TEST(MainFrameBarsTest, ButtonsAreTheCommandsActions) {
  CMainFrame frame(nullptr);
  EXPECT_EQ(frame.toolBarArea(frame.GetFormatToolBar()), Qt::TopToolBarArea);
  EXPECT_EQ(frame.toolBarArea(frame.GetMondaiToolBar()), Qt::TopToolBarArea);
  EXPECT_TRUE(frame.toolBarBreak(frame.GetFormatToolBar()));
  EXPECT_TRUE(frame.GetMathToolBar()->isHidden());
  EXPECT_FALSE(frame.GetFormatToolBar()->isHidden());
  for (QToolBar* bar : {static_cast<QToolBar*>(frame.GetStandardToolBar()), static_cast<QToolBar*>(frame.GetFormatToolBar()),
                        static_cast<QToolBar*>(frame.GetMondaiToolBar())})
    EXPECT_EQ(bar->height(), 30);
  QAction* newFile = frame.GetStandardToolBar()->FindButton(ID_FILE_NEW);
  EXPECT_EQ(newFile, frame.GetAction(ID_FILE_NEW));
  QAction* bold = frame.GetFormatToolBar()->FindButton(32787);
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold, frame.GetOrCreateAction(32787));
  EXPECT_EQ(bold->data().toUInt(), 32787u);
  frame.OnIdleUpdateCmdUI();
  EXPECT_FALSE(bold->isEnabled());
  // Every format button and both boxes have a tool tip and a status prompt.
  const std::pair<UINT, const char16_t*> prompts[] = {
      {32787, u"太字"},   {32788, u"斜体"},   {32789, u"下線"},   {32855, u"取消線"}, {32853, u"平体"},
      {32854, u"長体"},   {32860, u"上付"},   {32861, u"下付"},   {32858, u"囲み線"}, {377, u"左寄せ"},
      {378, u"右寄せ"},   {382, u"中央寄せ"}, {381, u"均等割付"},
  };
  for (const auto& [nID, tip] : prompts) {
    QAction* action = frame.GetFormatToolBar()->FindButton(nID);
    ASSERT_TRUE(action) << nID;
    EXPECT_EQ(action->toolTip(), QString::fromUtf16(tip)) << nID;
    EXPECT_EQ(action->statusTip(), QString::fromUtf16(tip)) << nID;
  }
  const std::pair<UINT, const char16_t*> boxes[] = {{32777, u"フォント名"}, {32778, u"フォントサイズ"}};
  for (const auto& [nID, tip] : boxes) {
    auto* box = frame.GetFormatToolBar()->findChild<QComboBox*>(QString::number(nID));
    ASSERT_TRUE(box) << nID;
    EXPECT_EQ(box->toolTip(), QString::fromUtf16(tip)) << nID;
    EXPECT_EQ(box->statusTip(), QString::fromUtf16(tip)) << nID;
    if (box->lineEdit()) {
      EXPECT_EQ(box->lineEdit()->toolTip(), QString::fromUtf16(tip)) << nID;
    }
  }
  EXPECT_EQ(frame.GetMondaiToolBar()->GetSearchButton()->GetShownBitmap(), IDB_SEARCH_DISABLED);
}
