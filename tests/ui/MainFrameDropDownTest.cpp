/*
 * Opens the frame's drop-down menus by command and checks where they appear, what they offer and
 * where the choice goes. A popup blocks the command that opens it, so each test first queues a
 * callback that notes the popup's position and item ids, closes it and triggers one item. The
 * triggered command is routed to a recording view that stands in as the active one.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "resources/Resource.h"
#include "ui/CmdUI.h"
#include "ui/FormatToolBar.h"
#include "ui/MainFrame.h"
#include "ui/StandardToolBar.h"

namespace {

// Records every command of the palettes and the save formats that reaches it.
class CRecordingView : public CCmdTarget {
 public:
  // Claims a fixed set of ids and returns FALSE for the rest. For a claimed id an update request
  // enables the item and a command is appended to run, so run shows the order in which commands
  // arrived.
  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override {
    const bool bMine = (nID >= 32800 && nID <= 32833) || nID == 32996 || nID == 33004 || nID == 461;
    if (!bMine) return FALSE;
    if (nCode == CN_UPDATE_COMMAND_UI) pCmdUI->Enable(TRUE);
    if (nCode == CN_COMMAND) run.push_back(nID);
    return TRUE;
  }
  std::vector<UINT> run;
};

struct POPUP_SEEN {
  QPoint topLeft;
  std::vector<UINT> ids;
};

// Once the popup is open: note where it is and what it offers, then choose nChoose.
void ChooseWhenOpen(POPUP_SEEN* pSeen, UINT nChoose) {
  // A zero timer fires once an event loop runs, here the popup's own. This must therefore be
  // called before the OnCommand that opens the popup, and pSeen has to outlive that call.
  QTimer::singleShot(0, [pSeen, nChoose] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    pSeen->topLeft = popup->geometry().topLeft();
    QAction* chosen = nullptr;
    for (QAction* item : popup->actions()) {
      pSeen->ids.push_back(item->data().toUInt());
      // An item without data reads as 0, so passing 0 for nChoose picks no command.
      if (item->data().toUInt() == nChoose) chosen = item;
    }
    popup->close();
    if (chosen) chosen->trigger();
  });
}

QPoint BottomLeftOf(QToolBar* pBar, UINT nID) {
  for (QAction* action : pBar->actions()) {
    if (action->data().toUInt() != nID) continue;
    QWidget* button = pBar->widgetForAction(action);
    // bottomLeft() is the last row inside the button; one more pixel gives the first row below it,
    // where the popup should start.
    return button->mapToGlobal(button->rect().bottomLeft() + QPoint(0, 1));
  }
  // A missing button yields a point that no properly placed popup matches, so the comparison
  // fails.
  return QPoint(-1, -1);
}

class MainFrameDropDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame.SetActiveView(nullptr, &m_view);
    m_frame.show();
    // Away from the screen's corner, a popup placed at the origin cannot look right by accident.
    m_frame.move(100, 80);
    QApplication::processEvents();
  }

  CMainFrame m_frame{nullptr};
  CRecordingView m_view;
};

}  // namespace

TEST_F(MainFrameDropDownTest, TheColourPaletteOpensUnderItsButtonAndSendsTheChoice) {
  POPUP_SEEN seen;
  ChooseWhenOpen(&seen, ID_TEXT_COLOR_RED);
  EXPECT_TRUE(m_frame.OnCommand(ID_FORMAT_TEXT_COLOR_MENU));
  ASSERT_EQ(seen.ids.size(), 16u);
  EXPECT_EQ(seen.ids.front(), ID_TEXT_COLOR_BLACK);
  EXPECT_EQ(seen.ids.back(), ID_TEXT_COLOR_AQUA);
  EXPECT_EQ(seen.topLeft, BottomLeftOf(m_frame.GetFormatToolBar(), ID_FORMAT_TEXT_COLOR_MENU));
  EXPECT_EQ(m_view.run, std::vector<UINT>{ID_TEXT_COLOR_RED});
}

TEST_F(MainFrameDropDownTest, EachPaletteOffersItsCommands) {
  const struct {
    UINT nButton;
    std::vector<UINT> ids;
  } cases[] = {
      {ID_FORMAT_HATCH_MENU, {32863, 32864, 32865, 32866, 32867, 32869}},
      {ID_FORMAT_UNDERLINE, {32937, 32938, 32939, 32940, 32941, 32942, 32943, 32944, 32945}},
      {ID_FORMAT_STRIKEOUT, {32946, 32947, 32948, 32949, 32950, 32951, 32952, 32953, 32954}},
      {ID_FORMAT_BORDER, {32955, 32956, 32957, 32958, 32959, 32960, 32961, 32962}},
  };
  for (const auto& c : cases) {
    POPUP_SEEN seen;
    ChooseWhenOpen(&seen, 0);
    EXPECT_TRUE(m_frame.OnCommand(c.nButton)) << c.nButton;
    std::vector<UINT> ids;
    for (UINT nID : seen.ids) {
      // Items with id 0, such as separators, are left out of the comparison.
      if (nID != 0) ids.push_back(nID);
    }
    // The popups order their items in their own way.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.ids) << c.nButton;
    EXPECT_EQ(seen.topLeft, BottomLeftOf(m_frame.GetFormatToolBar(), c.nButton)) << c.nButton;
  }
  POPUP_SEEN background;
  ChooseWhenOpen(&background, ID_BACK_COLOR_BLUE);
  EXPECT_TRUE(m_frame.OnCommand(ID_FORMAT_BACK_COLOR_MENU));
  EXPECT_EQ(background.ids.front(), ID_BACK_COLOR_BLACK);
  // A single entry also shows that the four popups opened before sent nothing to the view.
  EXPECT_EQ(m_view.run, std::vector<UINT>{ID_BACK_COLOR_BLUE});
}

TEST_F(MainFrameDropDownTest, TheSaveFormatsDropDownUnderTheirButton) {
  POPUP_SEEN seen;
  ChooseWhenOpen(&seen, ID_FILE_SAVE_WORD);
  EXPECT_TRUE(m_frame.OnCommand(ID_FILE_SAVE_OTHER));
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(seen.ids, (std::vector<UINT>{ID_FILE_SAVE_HTML, ID_FILE_SAVE_WORD, ID_FILE_SAVE_TARO}));
  EXPECT_EQ(seen.topLeft, BottomLeftOf(m_frame.GetStandardToolBar(), ID_FILE_SAVE_OTHER));
  EXPECT_EQ(m_view.run, std::vector<UINT>{ID_FILE_SAVE_WORD});
}
