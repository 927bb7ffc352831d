/*
 * Checks how a selection gains and loses numbering and its line through the view's commands, and
 * how the settings dialog feeds both the selection and the host's defaults. SetUp gives the host
 * known defaults, so that a test can tell what a command copied to the nodes from what the dialog
 * wrote back. Answer puts a function in the place of the modal dialog and has to be called before
 * the command that opens it. The last test uses neither view nor passage and checks the dialog's
 * line mapping alone.
 */
#include <QAction>

#include "tests/kunten-editor/OrvikPassageFixture.h"
#include "ui/KasenRenbanDlg.h"

namespace {

class OrvikViewKasenTest : public OrvikPassageFixture {
 protected:
  void SetUp() override {
    OrvikPassageFixture::SetUp();
    m_host.DefaultNumbering().Init();
    m_host.DefaultNumbering().m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
      k.nNumberStyle = CKasenRenbanProperties::NumberCircled;
    });
    // Style 1 with width 1 is entry 0 of the dialog's line list, so a change of line shows in
    // either number.
    m_host.DefaultUnderline().m_nUnderlineStyle = 1;
    m_host.DefaultUnderline().m_nUnderlineWidth = 1;
  }
  bool Enabled(UINT nID) {
    QAction action;
    CCmdUI ui(nID, &action);
    // The result of the routing is ignored: an ID that no handler touched would report the state
    // CCmdUI starts with.
    m_view.OnKuntenCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui);
    return ui.m_bEnabled;
  }
  // Answers the dialog: the disable flag it opened with is kept, then the change is made.
  void Answer(int nResult, std::function<void(CKasenRenbanDlg&)> change = nullptr) {
    // The runner stays with the view after Answer has returned, so the result and the change are
    // captured by value.
    m_view.SetKasenDialogRunner([this, nResult, change](CKasenRenbanDlg& dialog) {
      m_nOpenedDisabled = dialog.m_bDisable;
      m_nOpenedStyle = dialog.m_nStyle;
      m_nOpenedLine = dialog.m_nLineStyle;
      if (change) change(dialog);
      return nResult;
    });
  }

  // -1 means that no dialog has opened yet, so that one never shown cannot pass for one opened
  // with the flag at 0.
  int m_nOpenedDisabled = -1;
  int m_nOpenedStyle = -1;
  int m_nOpenedLine = -1;
};

}  // namespace

// A line end may be selected only as the last node, after the passage's first child.
TEST_F(OrvikViewKasenTest, UpdateRules) {
  // The new line end is child 3, and a selection runs from the anchor up to the node before the
  // caret. So 2-5 holds children 2 to 4 with the line end in the middle and is refused, while 0-4
  // ends on it and 3-4 holds it alone, and both are accepted.
  Root().InsertChild(3, LineEnd());
  struct Case {
    int anchor;
    int caret;
    bool bInsert;
  } cases[] = {{0, 2, true}, {3, 4, true}, {2, 5, false}, {0, 4, true}, {6, 6, true}};
  for (const Case& c : cases) {
    Select(c.anchor, c.caret);
    EXPECT_EQ(Enabled(ID_INSERT_KASEN_RENBAN), c.bInsert) << c.anchor << "-" << c.caret;
    EXPECT_EQ(Enabled(COrvikView::ID_KASEN_RENBAN_SETTINGS_MENU), c.bInsert);
  }
  // Without a selection there is nothing to number, but the settings stay open to the user because
  // they can still edit the defaults.
  Caret().ClearSelection();
  EXPECT_FALSE(Enabled(ID_INSERT_KASEN_RENBAN));
  EXPECT_TRUE(Enabled(ID_KASEN_RENBAN_SETTINGS));
  Select(0, 3);
  EXPECT_FALSE(Enabled(ID_REMOVE_KASEN_RENBAN));
  Run(ID_INSERT_KASEN_RENBAN);
  // One numbered node is enough for removal: 2-4 holds the numbered child 2 and the line end,
  // which took no number. 3-4 holds only the line end, so removal is off again.
  Select(2, 4);
  EXPECT_TRUE(Enabled(ID_REMOVE_KASEN_RENBAN));
  Select(3, 4);
  EXPECT_FALSE(Enabled(ID_REMOVE_KASEN_RENBAN));
}

// Blocks take their before-border, the ruby its after-border and its base characters their
// underline, characters their underline; the line end is passed over.
TEST_F(OrvikViewKasenTest, InsertAndRemove) {
  const Bytes before = Archive();
  SelectAll();
  Run(ID_INSERT_KASEN_RENBAN);
  EXPECT_EQ(Caret().m_pAnchor, nullptr);
  for (int slot : {Char0, Ruby, Block0, Block1, Char1}) {
    EXPECT_EQ(Node(slot)->m_kasen->nNumberStyle, 1) << slot;
    EXPECT_EQ(Node(slot)->m_kasen->nForcedNumber, -1);
  }
  EXPECT_EQ(Node(FinalEnd)->m_kasen->nNumberStyle, 0);
  EXPECT_EQ(Node(Block0)->m_nBorderBeforeStyle, 1);
  EXPECT_EQ(Node(Block0)->m_nUnderlineStyle, 0);
  EXPECT_EQ(Node(Ruby)->m_nBorderAfterStyle, 1);
  EXPECT_EQ(Node(RubyChar)->m_nUnderlineStyle, 1);
  EXPECT_EQ(Node(Char0)->m_nUnderlineStyle, 1);
  // The insertion dropped the selection, so the removal needs a new one.
  SelectAll();
  Run(ID_REMOVE_KASEN_RENBAN);
  for (int slot : {Char0, Ruby, Block0, Block1, Char1}) EXPECT_EQ(Node(slot)->m_kasen->nNumberStyle, 0);
  EXPECT_EQ(Node(Block0)->m_nBorderBeforeStyle, 0);
  EXPECT_EQ(Node(RubyChar)->m_nUnderlineStyle, 0);
  // Insertion and removal are one undo group each; two steps must give back the archive byte for
  // byte.
  Undo();
  Undo();
  EXPECT_EQ(Archive(), before);
}

TEST_F(OrvikViewKasenTest, SettingsWithoutSelectionEditOnlyTheDefaults) {
  const Bytes before = Archive();
  m_view.SetCaretNode(Node(Block0));
  Answer(IDOK, [](CKasenRenbanDlg& dialog) {
    dialog.m_nStyle = CKasenRenbanDlg::StyleKana;
    // Entry 2 of the line list stands for style 1 with width 3, which is why the default underline
    // below keeps its style and changes only its width.
    dialog.m_nLineStyle = 2;
  });
  EXPECT_EQ(m_view.KasenRenbanSettings(), IDOK);
  EXPECT_EQ(m_nOpenedDisabled, 1);
  EXPECT_EQ(Archive(), before);
  EXPECT_EQ(Groups(), 0);
  EXPECT_EQ(m_host.DefaultNumbering().m_kasen->nNumberStyle, CKasenRenbanProperties::NumberKatakana);
  EXPECT_EQ(m_host.DefaultUnderline().m_nUnderlineStyle, 1);
  EXPECT_EQ(m_host.DefaultUnderline().m_nUnderlineWidth, 3);
}

TEST_F(OrvikViewKasenTest, OwnTextGoesToTheSelectionButNotToTheDefaults) {
  Select(2, 4);
  Answer(IDOK, [](CKasenRenbanDlg& dialog) {
    dialog.m_nStyle = CKasenRenbanDlg::StyleOwn;
    dialog.m_strOwn = CStringW(u"甲");
    dialog.m_nStart = 3;
  });
  EXPECT_EQ(m_view.KasenRenbanSettings(), IDOK);
  EXPECT_EQ(m_nOpenedDisabled, 0);
  for (int slot : {Block0, Block1}) {
    EXPECT_EQ(Node(slot)->m_kasen->nNumberStyle, CKasenRenbanProperties::NumberString);
    EXPECT_EQ(Node(slot)->m_strKasenString, CStringW(u"甲"));
    EXPECT_EQ(Node(slot)->m_kasen->nForcedNumber, 3);
  }
  // Both defaults are still those of SetUp: a text of the user's own stays with the selected
  // nodes.
  EXPECT_EQ(m_host.DefaultNumbering().m_kasen->nNumberStyle, CKasenRenbanProperties::NumberCircled);
  EXPECT_TRUE(m_host.DefaultNumbering().m_strKasenString.IsEmpty());
  // A numbered block opens the dialog on its own values, its line being its before-border.
  Select(2, 4);
  Answer(IDCANCEL);
  EXPECT_EQ(m_view.KasenRenbanSettings(), IDCANCEL);
  EXPECT_EQ(m_nOpenedStyle, CKasenRenbanDlg::StyleOwn);
  EXPECT_EQ(m_nOpenedLine, 0);
}

// A confirmed style other than the own text becomes the default, counted from 1 again.
TEST_F(OrvikViewKasenTest, ConfirmedStyleBecomesTheDefault) {
  Select(0, 1);
  Answer(IDOK, [](CKasenRenbanDlg& dialog) {
    dialog.m_nStyle = CKasenRenbanDlg::StyleUpper;
    // The start goes to the selected character as its forced number 5, while the default gets -1;
    // entry 7 gives line style 7 to both.
    dialog.m_nStart = 5;
    dialog.m_nLineStyle = 7;
  });
  m_view.OnKuntenCmdMsg(ID_KASEN_RENBAN_SETTINGS_POPUP, CN_COMMAND, nullptr);
  EXPECT_EQ(Node(Char0)->m_kasen->nForcedNumber, 5);
  EXPECT_EQ(Node(Char0)->m_nUnderlineStyle, 7);
  EXPECT_EQ(m_host.DefaultNumbering().m_kasen->nNumberStyle, CKasenRenbanProperties::NumberAlphaCap);
  EXPECT_EQ(m_host.DefaultNumbering().m_kasen->nForcedNumber, -1);
  EXPECT_EQ(m_host.DefaultUnderline().m_nUnderlineStyle, 7);
}

// The mapping is not one to one. Styles 3 and 4 cross over to entries 4 and 3, and a style of 0
// comes back as 1: 0 with width 3 gives entry 2, which returns 1 with width 3. Entries outside 0
// to 7 fall back to the plain line, 1 with width 1.
TEST(KasenRenbanLineMapping, BothWays) {
  struct Case {
    int nStyle;
    int nWidth;
    int nItem;
    std::pair<int, int> back;
  } cases[] = {
      {2, 1, 1, {2, 1}}, {4, 1, 3, {4, 1}}, {3, 1, 4, {3, 1}}, {5, 1, 5, {5, 1}}, {6, 1, 6, {6, 1}},
      {7, 1, 7, {7, 1}}, {1, 3, 2, {1, 3}}, {0, 3, 2, {1, 3}}, {1, 1, 0, {1, 1}}, {0, 0, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CKasenRenbanDlg::LineItemOf(c.nStyle, c.nWidth), c.nItem) << c.nStyle << "," << c.nWidth;
    EXPECT_EQ(CKasenRenbanDlg::LineOfItem(c.nItem), c.back);
  }
  EXPECT_EQ(CKasenRenbanDlg::LineOfItem(8), (std::pair{1, 1}));
  EXPECT_EQ(CKasenRenbanDlg::LineOfItem(-1), (std::pair{1, 1}));
}
