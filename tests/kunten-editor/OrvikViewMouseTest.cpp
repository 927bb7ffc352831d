#include <QMouseEvent>

#include <vector>

#include "ui/CmdTarget.h"
#include "ui/CmdUI.h"
#include "ui/OwnerDrawMenu.h"
#include "tests/kunten-editor/OrvikViewFixture.h"

namespace {

// A command route that takes the kunten input only, and records what runs.
class CKuntenInputTarget : public CCmdTarget {
 public:
  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI*) override {
    if (nID != ID_KUNTEN_FRAME) return FALSE;
    if (nCode == CN_COMMAND) ran.push_back(nID);
    return nCode != CN_UPDATE_COMMAND_UI;
  }
  std::vector<UINT> ran;
};

class OrvikViewMouseTest : public OrvikViewFixture {
 protected:
  struct SHOWN_MENU {
    RESOURCE_ID nMenu;
    std::vector<UINT> commands;
    int nEnabled;
  };

  void SetUp() override {
    OrvikViewFixture::SetUp();
    m_view.SetPopupRunner([this](COwnerDrawMenu& menu, RESOURCE_ID nMenu, const QPoint&) {
      SHOWN_MENU shown{nMenu, {}, 0};
      for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        shown.commands.push_back(COwnerDrawMenu::CommandOf(action));
        if (action->isEnabled()) ++shown.nEnabled;
      }
      m_menus.push_back(shown);
    });
  }
  void Mouse(QEvent::Type type, POINT point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF local(point.x, point.y);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, m_view.viewport()->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, modifiers);
    QCoreApplication::sendEvent(m_view.viewport(), &event);
  }
  void Click(POINT point, Qt::KeyboardModifiers modifiers = {}) {
    Mouse(QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, modifiers);
  }
  void Drag(POINT from, POINT to, Qt::KeyboardModifiers modifiers = {}) {
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseMove, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseMove, to, Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
  }
  void RightClick(POINT point) { Mouse(QEvent::MouseButtonPress, point, Qt::RightButton); }
  // A point in a node's box, the fraction of the way down it.
  POINT Down(CEditNode* node, int percent) {
    const RECT& box = node->m_rcHit;
    POINT point{box.left + (box.right - box.left) * percent / 100, (box.top + box.bottom) / 2};
    m_view.ModelToClient(&point);
    return point;
  }

  std::vector<SHOWN_MENU> m_menus;
};

// A click on the upper half of a character puts the caret before it, on the lower half after
// it; a click on a block puts it before the block.
TEST_F(OrvikViewMouseTest, AClickOnACharactersLowerHalfPutsTheCaretAfterIt) {
  FillPassage({8, 8, 4});
  auto* plain = new CEditChar(u'A');
  plain->m_lf = PassageFont();
  Root().InsertChild(0, plain);
  Show(QSize(300, 200), false);
  Click(Down(Child(0), 75));
  EXPECT_EQ(Caret().m_pCaretNode, Child(1));
  Click(Down(Child(0), 25));
  EXPECT_EQ(Caret().m_pCaretNode, Child(0));
  Click(Down(Child(4), 75));
  EXPECT_EQ(Caret().m_pCaretNode, Child(4));
  EXPECT_EQ(Caret().m_pAnchor, nullptr);
}

// A drag from the second block of the first column into the second column selects the run
// between; Shift grows it from the same anchor.
TEST_F(OrvikViewMouseTest, ADragAcrossColumnsSelectsAndShiftGrowsFromTheAnchor) {
  Show();
  Drag(Down(Child(1), 25), Down(Child(11), 25));
  EXPECT_EQ(Caret().m_pAnchor, Child(1));
  EXPECT_EQ(Caret().m_pCaretNode, Child(11));
  int first = 0;
  int last = 0;
  ASSERT_TRUE(Caret().m_pCaretNode->GetSelectionRange(&Caret(), &first, &last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 10);

  Click(Down(Child(14), 25), Qt::ShiftModifier);
  EXPECT_EQ(Caret().m_pAnchor, Child(1));
  EXPECT_EQ(Caret().m_pCaretNode, Child(14));

  Click(Down(Child(3), 25));
  EXPECT_EQ(Caret().m_pAnchor, nullptr);
  EXPECT_EQ(Caret().m_pCaretNode, Child(3));
}

// The menu follows the caret's place: the kanbun menu in a block, the text menu elsewhere.
// Over selected blocks the kunten input, the erasing and the numbering are enabled; the
// clipboard's commands are not the view's own.
TEST_F(OrvikViewMouseTest, ARightClickKeepsTheSelectionAndOpensTheMenuOfThePlace) {
  Show(QSize(300, 700));
  Drag(Down(Child(1), 25), Down(Child(5), 25));
  ASSERT_EQ(Caret().m_pAnchor, Child(1));
  RightClick(ClientCentre(Child(3)));
  EXPECT_EQ(Caret().m_pAnchor, Child(1));
  EXPECT_EQ(Caret().m_pCaretNode, Child(5));
  ASSERT_EQ(m_menus.size(), 1u);
  EXPECT_EQ(m_menus[0].nMenu, IDR_MENU_KANBUN);
  EXPECT_EQ(m_menus[0].commands.size(), 14u);
  EXPECT_EQ(m_menus[0].nEnabled, 10);

  POINT pastColumn = Down(Child(21), 100);
  pastColumn.y += 100;  // below the last column's end
  RightClick(pastColumn);
  EXPECT_EQ(Caret().m_pAnchor, nullptr);
  EXPECT_EQ(Caret().m_pCaretNode, Child(22));
  ASSERT_EQ(m_menus.size(), 2u);
  EXPECT_EQ(m_menus[1].nMenu, IDR_MENU_TEXT);
  EXPECT_EQ(m_menus[1].commands,
            (std::vector<UINT>{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_INSERT_KASEN_RENBAN,
                               ID_KASEN_RENBAN_SETTINGS_POPUP, ID_REMOVE_KASEN_RENBAN}));
  EXPECT_EQ(m_menus[1].nEnabled, 0);

  RightClick(ClientCentre(Child(12)));
  EXPECT_EQ(Caret().m_pCaretNode, Child(12));
  EXPECT_EQ(m_menus.back().nMenu, IDR_MENU_KANBUN);
}

TEST_F(OrvikViewMouseTest, ADoubleClickOnACharacterSelectsIt) {
  FillPassage({8, 8, 4});
  auto* plain = new CEditChar(u'A');
  plain->m_lf = PassageFont();
  Root().InsertChild(0, plain);
  Show(QSize(300, 200), false);
  const POINT point = Down(Child(0), 25);
  Click(point);
  Mouse(QEvent::MouseButtonDblClick, point, Qt::LeftButton);
  EXPECT_EQ(Caret().m_pCaretNode, Child(0));
  EXPECT_EQ(Caret().m_pAnchor, Child(1));
  int first = 0;
  int last = 0;
  ASSERT_TRUE(Child(0)->GetSelectionRange(&Caret(), &first, &last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
}

TEST_F(OrvikViewMouseTest, ADoubleClickOnABlockPostsTheKuntenInput) {
  CKuntenInputTarget target;
  m_view.SetCommandTarget(&target);
  Show();
  const POINT point = Down(Child(2), 25);
  Click(point);
  Mouse(QEvent::MouseButtonDblClick, point, Qt::LeftButton);
  EXPECT_TRUE(target.ran.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(target.ran, std::vector<UINT>{ID_KUNTEN_FRAME});
}

}  // namespace
