/*
 * Drives the input of kunten marks and the erase commands through the view, from the selection to
 * undo and the stored text. Passage builds the text each test starts from and leaves it with no
 * undo groups and unmodified, so that later counts speak for the test alone. Begin opens the input
 * on one block; Act then plays a dialog button by setting the result and letting the input handle
 * one pass. Tests that run the input's own loop queue their steps on a timer, because the loop
 * holds its caller until the input ends. Edits are made in the dialog's pane and reach the passage
 * only when a move or OK applies them.
 */
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <vector>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "kunten-editor/view/KuntenInput.h"
#include "kunten-editor/view/OrvikKuntenDlg.h"
#include "model/NodeTypes.h"
#include "tests/kunten-editor/OrvikUndo.h"
#include "tests/kunten-editor/OrvikViewFixture.h"
#include "tests/kunten-editor/TestViewHost.h"
#include "tests/support/Bytes.h"
#include "ui/CmdUI.h"
#include "ui/FontSizeDlg.h"
#include "ui/FontSizeCombo.h"
#include "ui/GlyphCombo.h"
#include "ui/KuntenEditWnd.h"
#include "ui/SpinEdit.h"

namespace {

using Dlg = CKuntenSettingDlg;

class OrvikViewKuntenTest : public OrvikViewFixture {
 protected:
  void SetUp() override {
    OrvikViewFixture::SetUp();
    Show(QSize(300, 500), false);
    m_view.SetHost(&m_host);
    m_host.KuntenPaletteShown() = 0;
  }
  void TearDown() override {
    // The input works on the view and goes first, while the view still has its host. The host is a
    // member of this class and so dies before the base fixture's view, which must not keep the
    // pointer.
    m_input.reset();
    m_view.SetHost(nullptr);
    m_view.SetCommandTarget(nullptr);
    OrvikViewFixture::TearDown();
  }
  // The passage: plain characters (c) and kanbun blocks (k) in that order, then a line end.
  void Passage(const char* kinds) {
    // Tests call this again and again within a loop. History, anchor and caret are let go before
    // the children are deleted, so that none of them refers to nodes of the previous passage.
    m_doc.GetHistory().ClearUndo({});
    Caret().ClearSelection();
    m_view.SetCaretNode(nullptr);
    Root().DeleteAllChildren();
    // Position i of the pattern takes character i, so "cc" gives 之人 and a pattern can be at most
    // seven long.
    const char16_t kanji[] = u"之人大天地山川";
    for (int i = 0; kinds[i]; ++i) {
      CEditNode* node = kinds[i] == 'k' ? Block(std::u16string(1, kanji[i]).c_str()) : new CEditChar(kanji[i]);
      node->SetLogFont(PassageFont(), nullptr);
      Root().AppendChild(node);
    }
    Root().AppendChild(LineEnd());
    // Laid out and stored for the container as after an edit, the nodes' stored face names
    // then following their fonts.
    m_view.SetCaretNode(Child(0));
    m_view.FinishCommand(FALSE);
    QCoreApplication::processEvents();
    m_view.SetCaretNode(nullptr);
    // Reset last, since the steps above work on the document too; a modified flag seen later then
    // comes from the test itself.
    m_doc.SetModifiedFlag(FALSE);
  }
  std::string Kinds() {
    std::string kinds;
    for (int i = 0; i < ChildCount(); ++i) {
      const DWORD type = Child(i)->m_nType;
      // A block is known by its whole type, a line end by one bit of it, and everything else
      // counts as a plain character: three characters, a block and a character read "ccckc|".
      kinds += type == NTYPE_EDITKAN ? 'k' : (type & NT_LINEBREAK) ? '|' : 'c';
    }
    return kinds;
  }
  Bytes Archive() { return StoreBytes([&](CArchive& ar) { ar.WriteObject(&Root()); }); }
  void Undo() { UndoLastGroup(m_doc, m_view); }
  void Select(int anchor, int caret) {
    Caret().m_pAnchor = Child(anchor);
    m_view.SetCaretNode(Child(caret));
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Run(UINT nID) { ASSERT_TRUE(m_view.OnKuntenCmdMsg(nID, CN_COMMAND, nullptr)) << nID; }
  bool Enabled(UINT nID) {
    CCmdUI ui(nID);
    m_view.OnKuntenCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui);
    return ui.m_bEnabled;
  }
  CKuntenInput& Begin(int index) {
    m_view.SetCaretNode(Child(index));
    // The new input is built before the old one is destroyed, so a test has to end the first
    // before it begins a second.
    m_input = std::make_unique<CKuntenInput>(m_view);
    EXPECT_TRUE(m_input->Begin());
    return *m_input;
  }
  COrvikKuntenDlg& Dialog() { return *m_input->GetDialog(); }
  BOOL Act(int nResult) {
    Dialog().m_nResult = nResult;
    // TRUE means that the input is finished, as after applying or closing; FALSE that it goes on,
    // as after a move to another block.
    return m_input->CheckPass();
  }
  static CEditKan* BlockAt(CEditNode* node) { return dynamic_cast<CEditKan*>(node); }
  // A missing box reads the same as an empty one. A test that has to tell them apart asks for the
  // box itself.
  static std::u16string BoxText(CEditNode* box) { return box ? Text(box) : std::u16string(); }
  // The kaeriten list's entry "一".
  void ChooseKaeriten(int index) {
    // Entry 1 is レ, 2 is 一 and 3 is 二. The handler is called by hand after the index is set, so
    // the choice does not depend on the combo box reporting a change made by code.
    Dialog().GetCombo(Dlg::IDC_KAERITEN)->setCurrentIndex(index);
    Dialog().OnSelChangeGlyph(Dlg::IDC_KAERITEN);
  }

  CTestViewHost m_host;
  std::unique_ptr<CKuntenInput> m_input;
};

}  // namespace

TEST_F(OrvikViewKuntenTest, SelectedCharactersBecomeBlocksAndTheInputOpensOnTheFirst) {
  Passage("ccckc");
  CEditNode* existing = Child(3);
  // The characters as they were; the blocks' stored face names follow the container's store.
  auto chars = [this] {
    return StoreBytes([&](CArchive& ar) {
      for (int i = 0; i < 3; ++i) ar.WriteObject(Child(i));
    });
  };
  const Bytes before = chars();
  // The caret's node is the line end, child 5, which stays outside the selection. The four
  // characters turn into blocks within a single undo group, and the block already there remains
  // the same node.
  Select(0, 5);
  EXPECT_TRUE(Enabled(COrvikView::ID_KUNTEN_FRAME_SETTINGS));
  Run(COrvikView::ID_KUNTEN_FRAME_SETTINGS);
  EXPECT_EQ(Kinds(), "kkkkk|");
  EXPECT_EQ(Child(3), existing);
  EXPECT_EQ(Groups(), 1);
  EXPECT_EQ(Caret().m_pAnchor, nullptr);
  EXPECT_EQ(Caret().m_pCaretNode->FindAncestor(NTYPE_EDITKAN, TRUE), Child(0));
  EXPECT_EQ(Text(Kanji(Child(1))), u"人");
  EXPECT_TRUE(m_doc.IsModified());
  CEditKan* openedOn = nullptr;
  // The command only posts the opening, so the timer can still be set after it. It fires inside
  // the input's loop, notes the block and cancels; without the cancel the wait below would not
  // return.
  QTimer::singleShot(1, &m_view, [&] {
    ASSERT_NE(m_view.GetKuntenInput(), nullptr);
    openedOn = m_view.GetKuntenInput()->GetCurrentBlock();
    m_view.GetKuntenInput()->GetDialog()->OnCancel();
  });
  for (int i = 0; i < 100 && !openedOn; ++i) QTest::qWait(5);
  EXPECT_EQ(openedOn, Child(0));
  EXPECT_EQ(m_view.GetKuntenInput(), nullptr);
  Undo();
  EXPECT_EQ(Kinds(), "ccckc|");
  EXPECT_EQ(chars(), before);
}

TEST_F(OrvikViewKuntenTest, BlocksOnlyAndNoSelectionMakeNothing) {
  Passage("kk");
  m_view.SetCaretNode(Child(0));
  EXPECT_FALSE(Enabled(COrvikView::ID_KUNTEN_FRAME_SETTINGS));
  Select(0, 2);
  Run(COrvikView::ID_KUNTEN_FRAME_SETTINGS);
  EXPECT_EQ(Groups(), 0);
  // Gives a posted opening the chance to happen; without it the check for no input would hold too
  // early.
  QCoreApplication::processEvents();
  EXPECT_EQ(m_view.GetKuntenInput(), nullptr);
}

// Moving before the first block applies nothing; each move is a group of its own, undone one
// at a time; OK applies the edited copy as one group.
TEST_F(OrvikViewKuntenTest, ScriptedResults) {
  Passage("kkk");
  CEditNode* original[] = {Child(0), Child(1), Child(2)};
  const Bytes before = Archive();
  Begin(0);
  EXPECT_FALSE(m_host.m_bFrameEnabled);
  EXPECT_EQ(m_view.GetKuntenInput(), m_input.get());
  // There is no block before the first, so the move is dropped: the result goes back to 0 and the
  // input stays where it was.
  EXPECT_FALSE(Act(COrvikKuntenDlg::kPreviousResult));
  EXPECT_EQ(Groups(), 0);
  EXPECT_EQ(Dialog().m_nResult, 0);
  EXPECT_EQ(m_input->GetCurrentBlock(), original[0]);
  ChooseKaeriten(2);
  EXPECT_FALSE(Act(COrvikKuntenDlg::kNextResult));
  EXPECT_EQ(Groups(), 1);
  EXPECT_EQ(BoxText(BlockAt(Child(0))->GetKaeritenBox()), u"一");
  EXPECT_EQ(m_input->GetCurrentBlock(), original[1]);
  // Nothing was chosen for the second block, yet moving on from it still makes a group.
  EXPECT_FALSE(Act(COrvikKuntenDlg::kNextResult));
  EXPECT_EQ(Groups(), 2);
  EXPECT_EQ(m_input->GetCurrentBlock(), original[2]);
  // From the last block there is nowhere to go, and the group count stays at 2.
  EXPECT_FALSE(Act(COrvikKuntenDlg::kNextResult));
  EXPECT_EQ(Groups(), 2);
  ChooseKaeriten(3);
  EXPECT_TRUE(Act(Dlg::RESULT_APPLY));
  EXPECT_EQ(Groups(), 3);
  EXPECT_EQ(BoxText(BlockAt(Child(2))->GetKaeritenBox()), u"二");
  m_input->End();
  EXPECT_TRUE(m_host.m_bFrameEnabled);
  EXPECT_EQ(m_view.GetKuntenInput(), nullptr);
  // Applying puts the edited copy in the place of the block, so each undo must bring back the very
  // node that stood there. The block before it is still a copy at that point, which shows that one
  // step undoes one block only.
  for (int i = 2; i >= 0; --i) {
    Undo();
    EXPECT_EQ(Child(i), original[i]);
    if (i > 0) {
      EXPECT_NE(Child(i - 1), original[i - 1]);
    }
  }
  EXPECT_EQ(Archive(), before);
}

// The palette bar hidden for the input comes back; the palette's state is kept for the next.
TEST_F(OrvikViewKuntenTest, PaletteBarAndPaletteState) {
  Passage("k");
  m_host.m_paletteBar.show();
  Begin(0);
  EXPECT_TRUE(m_host.m_paletteBar.isHidden());
  // The click turns the 0 of SetUp into 1. The host holds it once the input has ended, and the
  // next dialog opens with it.
  static_cast<QPushButton*>(Dialog().GetDlgItem(Dlg::IDC_GAIJI_PALETTE))->click();
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_TRUE(Act(Dlg::RESULT_CLOSE));
  m_input->End();
  EXPECT_TRUE(m_doc.IsModified()) << "marked at the close, even with nothing applied";
  EXPECT_EQ(Groups(), 0);
  EXPECT_FALSE(m_host.m_paletteBar.isHidden());
  EXPECT_EQ(m_host.KuntenPaletteShown(), 1);
  Begin(0);
  EXPECT_EQ(Dialog().m_nPaletteVisible, 1);
  m_input->End();
}

TEST_F(OrvikViewKuntenTest, PaletteCharacterEntersOnlyInAMarkBox) {
  Passage("k");
  Begin(0);
  CKuntenEditWnd* pane = Dialog().GetPane();
  CEditKan* block = pane->GetKanbunNode();
  ASSERT_NE(block, nullptr);
  // The caret is moved by hand, so a selection left from the opening is cleared first. In the
  // kanji box the character is refused without an undo step; in the right kana box the same call
  // enters it as one step.
  pane->Caret().ClearSelection();
  pane->Caret().m_pCaretNode = block->GetKanjiBox()->GetEditChildAt(0);
  const std::u16string before = Text(block);
  Dialog().OnPaletteChar(u'レ', nullptr);
  EXPECT_EQ(Text(block), before);
  EXPECT_EQ(pane->GetUndoCount(), 0);
  pane->Caret().m_pCaretNode = block->GetRightKanaBox()->GetFirstCaretChild();
  Dialog().OnPaletteChar(u'テ', nullptr);
  EXPECT_EQ(BoxText(block->GetRightKanaBox()), u"テ");
  EXPECT_EQ(pane->GetUndoCount(), 1);
  // A glyph change rebuilds a part box: the pane's history goes first.
  ChooseKaeriten(2);
  EXPECT_EQ(pane->GetUndoCount(), 0);
  m_input->End();
}

TEST_F(OrvikViewKuntenTest, FontSizeButtonSetsTheThreeSizes) {
  Passage("k");
  Begin(0);
  CEditKan* block = Dialog().GetPane()->GetKanbunNode();
  Dialog().GetPane()->Caret().m_pCaretNode = block->GetLeftKanaBox()->GetFirstCaretChild();
  int focus = -1;
  {
    // The script has to stand before the click, which does not return until the modal dialog is
    // answered. A dialog of another type would make the cast throw.
    CScriptedDialogs script([&](CModalDialog& opened) {
      auto& sizes = dynamic_cast<CFontSizeDlg&>(opened);
      focus = sizes.m_nFocus;
      EXPECT_EQ(sizes.m_nCenter, kKanjiHeight);
      sizes.GetCenterBox()->SetSize(741);
      sizes.GetLeftEdit()->SetText(QStringLiteral("8"));
      sizes.GetRightEdit()->SetText(QStringLiteral("9"));
      sizes.PressOK();
    });
    static_cast<QPushButton*>(Dialog().GetDlgItem(Dlg::IDC_FONT_SIZE))->click();
  }
  // The caret was in the left kana box, and the dialog opens with the focus on that size.
  EXPECT_EQ(focus, CFontSizeDlg::FocusLeft);
  // The centre size enters as given, while 8 and 9 typed for the sides become 282 and 318, about
  // 35.3 to the unit. Heights are negative because a LOGFONT then means the character height, not
  // the cell height.
  EXPECT_EQ(block->GetKanjiBox()->GetEditChildAt(0)->m_lf->lfHeight, -741);
  EXPECT_EQ(block->GetLeftKanaBox()->GetEditChildAt(0)->m_lf->lfHeight, -282);
  EXPECT_EQ(block->GetRightKanaBox()->GetEditChildAt(0)->m_lf->lfHeight, -318);
  // Up to here only the pane's copy has the new sizes; the passage's own block takes them when
  // they are applied.
  EXPECT_TRUE(Act(Dlg::RESULT_APPLY));
  EXPECT_EQ(Kanji(Child(0))->m_lf->lfHeight, -741);
  m_input->End();
}

namespace {

// Every part box of the block holds a mark before its line end.
void MarkEveryBox(CEditKan* block) {
  // Mark i belongs to box i, and the erase table reads the boxes in the same order. A change of
  // order here has to be made there too, or the expected strings no longer fit.
  const char16_t marks[] = u"「テニ○レ」";
  CEditNode* boxes[] = {block->GetOpenBracketBox(), block->GetRightKanaBox(), block->GetLeftKanaBox(),
                        block->GetPunctuationBox(), block->GetKaeritenBox(), block->GetCloseBracketBox()};
  for (int i = 0; i < 6; ++i)
    if (boxes[i]) boxes[i]->InsertChild(0, new CEditChar(marks[i]));
}

}  // namespace

TEST_F(OrvikViewKuntenTest, EraseTable) {
  struct Case {
    UINT nID;
    std::u16string left;  // the marks left: open, right kana, left kana, punctuation, kaeriten, close
  } cases[] = {
      {ID_ERASE_RIGHT_KANA, u"「ニ○レ」"}, {ID_ERASE_LEFT_KANA, u"「テ○レ」"}, {ID_ERASE_KANA_KAERITEN, u"「○」"},
      {ID_ERASE_PUNCTUATION, u"「テニレ」"}, {ID_ERASE_KAERITEN, u"「テニ○」"}, {ID_ERASE_BRACKETS, u"テニ○レ"},
      {ID_ERASE_ALL_KUNTEN, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nID);
    Passage("kk");
    for (int i = 0; i < 2; ++i) MarkEveryBox(BlockAt(Child(i)));
    // The marks went straight into the tree, past the history and the view, so the view is told to
    // take up the new content. The archive is stored after this, which makes the marked passage
    // the state that undo must reach.
    m_view.OnUpdate(nullptr, 0, nullptr);
    auto marks = [this](int index) {
      CEditKan* block = BlockAt(Child(index));
      std::u16string text;
      for (CEditNode* box : {static_cast<CEditNode*>(block->GetOpenBracketBox()),
                             static_cast<CEditNode*>(block->GetRightKanaBox()),
                             static_cast<CEditNode*>(block->GetLeftKanaBox()),
                             static_cast<CEditNode*>(block->GetPunctuationBox()),
                             static_cast<CEditNode*>(block->GetKaeritenBox()),
                             static_cast<CEditNode*>(block->GetCloseBracketBox())})
        text += BoxText(box);
      return text;
    };
    const std::u16string full = marks(0);
    const Bytes before = Archive();
    // With no selection the command works on the block that holds the caret, and the caret then
    // moves behind it, here to the line end. Erasing kana and kaeriten, for example, takes テ, ニ
    // and レ and leaves 「○」, while the first block keeps all six marks.
    m_view.SetCaretNode(Kanji(Child(1)));
    EXPECT_TRUE(Enabled(c.nID));
    Run(c.nID);
    EXPECT_EQ(marks(1), c.left);
    EXPECT_EQ(marks(0), full);
    EXPECT_EQ(Caret().m_pCaretNode, Child(2));
    // The selection covers both blocks, but the second has already lost these marks, so the first
    // shows the effect. The two runs are two groups, hence two undos.
    Select(0, 2);
    Run(c.nID);
    EXPECT_EQ(marks(0), c.left);
    Undo();
    Undo();
    EXPECT_EQ(Archive(), before);
  }
}

TEST_F(OrvikViewKuntenTest, EraseAllTakesTheHyphenOff) {
  Passage("k");
  CEditKan* block = BlockAt(Child(0));
  // The hyphen is set before the marks, so that they go into the boxes the block has with its
  // hyphen on.
  block->SetHyphen(TRUE, &Caret(), nullptr);
  MarkEveryBox(block);
  m_view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_TRUE(block->m_bHyphen);
  m_view.SetCaretNode(Kanji(block));
  Run(ID_ERASE_KAERITEN);
  EXPECT_TRUE(block->m_bHyphen);
  EXPECT_EQ(BoxText(block->GetKaeritenBox()), u"");
  // The first erase has moved the caret behind the block, so it is put back into it.
  m_view.SetCaretNode(Kanji(block));
  Run(ID_ERASE_ALL_KUNTEN);
  EXPECT_FALSE(block->m_bHyphen);
  // Asked for by pointer, since the text of a missing box would look just as empty.
  EXPECT_NE(block->GetCloseBracketBox(), nullptr);
  EXPECT_EQ(BoxText(block->GetOpenBracketBox()), u"");
  Undo();
  // Read through the same pointer: erasing changes the block in place and does not put a copy
  // there.
  EXPECT_TRUE(block->m_bHyphen);
}

TEST_F(OrvikViewKuntenTest, EraseUpdateRule) {
  Passage("ck");
  m_view.SetCaretNode(Child(0));
  EXPECT_FALSE(Enabled(ID_ERASE_ALL_KUNTEN));
  m_view.SetCaretNode(Kanji(Child(1)));
  EXPECT_TRUE(Enabled(ID_ERASE_ALL_KUNTEN));
  // One plain character among the selected nodes is enough to switch erasing off; 1-2 holds the
  // block alone and is allowed.
  Select(0, 2);
  EXPECT_FALSE(Enabled(ID_ERASE_RIGHT_KANA));
  Select(1, 2);
  EXPECT_TRUE(Enabled(ID_ERASE_RIGHT_KANA));
}

// Ended from outside, the input applies nothing of the pane's edit and touches nothing freed;
// a deactivation saves and closes the object only once the input's loop has been left.
TEST_F(OrvikViewKuntenTest, EndedFromOutsideTheInputAppliesNothing) {
  COrvikDoc& doc = m_doc;
  struct Case {
    const char* name;
    std::function<void()> end;
    bool bClosed;
  } cases[] = {
      {"deactivation",
       [&doc] {
         doc.OnDeactivateUI(FALSE);
         doc.OnDeactivate();
       },
       true},
      {"hint 10", [&doc] { doc.UpdateAllViews(COrvikDoc::kHintCloseKuntenInput); }, false},
      // The application's quit request as it reaches the application object.
      {"quit",
       [] {
         QEvent quit(QEvent::Quit);
         QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Passage("kk");
    // The container goes on collecting closes from one case to the next, so each case starts its
    // count at zero.
    m_container.closes.clear();
    const Bytes before = Archive();
    m_view.SetCaretNode(Kanji(Child(0)));
    bool bRan = false;
    // Set before the call below, which runs the whole input and returns only after it has ended.
    QTimer::singleShot(1, &m_view, [&] {
      bRan = true;
      ASSERT_NE(m_view.GetKuntenInput(), nullptr);
      COrvikKuntenDlg* dialog = m_view.GetKuntenInput()->GetDialog();
      // Leaves an edit pending in the pane. Without it, an ending that wrongly applied the pane's
      // content might go unseen.
      dialog->GetCombo(Dlg::IDC_KAERITEN)->setCurrentIndex(2);
      dialog->OnSelChangeGlyph(Dlg::IDC_KAERITEN);
      EXPECT_TRUE(m_container.closes.empty());
      // This is called from within the input's loop, so it can only ask for the end. Input and
      // dialog are still in use further up the stack, and a close made here would take the object
      // from under them.
      c.end();
      EXPECT_TRUE(m_container.closes.empty()) << "nothing closes while the loop runs";
    });
    m_view.OnKuntenFrame();
    EXPECT_TRUE(bRan);
    EXPECT_EQ(m_view.GetKuntenInput(), nullptr);
    EXPECT_EQ(Groups(), 0);
    EXPECT_EQ(Archive(), before);
    EXPECT_TRUE(m_host.m_bFrameEnabled);
    // By now the loop has been left, and only the deactivation has led to a close, exactly one.
    EXPECT_EQ(m_container.closes.size(), c.bClosed ? 1u : 0u);
    if (c.bClosed) {
      EXPECT_TRUE(m_container.closes[0]);
    }
  }
}

// The quit request is taken from the application while the input runs, and left to be asked
// again once it has ended.
TEST_F(OrvikViewKuntenTest, QuitRequestDuringTheInputIsKeptForAfterwards) {
  Passage("k");
  CKuntenInput& input = Begin(0);
  QTimer::singleShot(1, &m_view, [] {
    QEvent quit(QEvent::Quit);
    // TRUE tells that the event was taken and did not go on to end the application.
    EXPECT_TRUE(QCoreApplication::sendEvent(QCoreApplication::instance(), &quit));
  });
  // The loop is run directly on the test's own input, which is therefore still there afterwards to
  // be asked about the quit request.
  input.Run();
  EXPECT_TRUE(input.IsQuitRequested());
  EXPECT_EQ(Dialog().m_nResult, Dlg::RESULT_CLOSE);
  input.End();
  EXPECT_EQ(m_view.GetKuntenInput(), nullptr);
  EXPECT_EQ(Groups(), 0);
}

// Characters become blocks, the marks go in block after block, and the passage stored as
// kunten text reads back with them and takes another edit.
TEST_F(OrvikViewKuntenTest, MarkedPassageIsStoredReadBackAndEditedAgain) {
  Passage("cc");
  Select(0, 2);
  Run(COrvikView::ID_KUNTEN_FRAME_SETTINGS);
  bool bDone = false;
  QTimer::singleShot(1, &m_view, [&] {
    ASSERT_NE(m_view.GetKuntenInput(), nullptr);
    COrvikKuntenDlg* dialog = m_view.GetKuntenInput()->GetDialog();
    CKuntenEditWnd* pane = dialog->GetPane();
    pane->Caret().ClearSelection();
    pane->Caret().m_pCaretNode = pane->GetKanbunNode()->GetRightKanaBox()->GetFirstCaretChild();
    pane->TypeText(CStringW(u"ス"));
    dialog->GetCombo(Dlg::IDC_KAERITEN)->setCurrentIndex(1);
    dialog->OnSelChangeGlyph(Dlg::IDC_KAERITEN);
    static_cast<QPushButton*>(dialog->GetDlgItem(Dlg::IDC_NEXT))->click();
    // The click on the next button only asks for the move, which the input's loop carries out
    // later. The second step therefore waits 20 ms and then fetches the input and its dialog anew.
    QTimer::singleShot(20, &m_view, [&] {
      bDone = true;
      ASSERT_NE(m_view.GetKuntenInput(), nullptr);
      COrvikKuntenDlg* next = m_view.GetKuntenInput()->GetDialog();
      next->GetCombo(Dlg::IDC_KAERITEN)->setCurrentIndex(2);
      next->OnSelChangeGlyph(Dlg::IDC_KAERITEN);
      next->OnOK();
    });
  });
  // Both conditions are needed: the second step sets its flag before it presses OK, so the input
  // may still be open at that moment. The wait gives up after 200 rounds of 5 ms.
  for (int i = 0; i < 200 && (!bDone || m_view.GetKuntenInput()); ++i) QTest::qWait(5);
  ASSERT_EQ(m_view.GetKuntenInput(), nullptr);
  // One group for turning the characters into blocks, one for the move and one for OK.
  EXPECT_EQ(Groups(), 3);
  EXPECT_TRUE(m_doc.IsModified());

  std::string bytes;
  ASSERT_TRUE(m_doc.StoreText(bytes));
  COrvikDoc reopened;
  reopened.LoadText(bytes);
  CEditKanSentence* root = reopened.GetKanSentence();
  ASSERT_NE(root, nullptr);
  ASSERT_GE(root->GetChildCount(), 3);
  CEditKan* first = BlockAt(root->GetEditChildAt(0));
  CEditKan* second = BlockAt(root->GetEditChildAt(1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Text(Kanji(first)), u"之");
  EXPECT_EQ(BoxText(first->GetRightKanaBox()), u"ス");
  EXPECT_EQ(BoxText(first->GetKaeritenBox()), u"レ");
  EXPECT_EQ(BoxText(second->GetKaeritenBox()), u"一");

  // This view is given no host, and the input is expected to begin without one.
  COrvikView view(&reopened);
  view.OnInitialUpdate();
  view.SetCaretNode(Kanji(second));
  CKuntenInput again(view);
  ASSERT_TRUE(again.Begin());
  again.GetDialog()->GetCombo(Dlg::IDC_KAERITEN)->setCurrentIndex(3);
  again.GetDialog()->OnSelChangeGlyph(Dlg::IDC_KAERITEN);
  again.GetDialog()->m_nResult = Dlg::RESULT_APPLY;
  EXPECT_TRUE(again.CheckPass());
  again.End();
  // The block is fetched from the root again because applying has put another node in its place.
  EXPECT_EQ(BoxText(BlockAt(root->GetEditChildAt(1))->GetKaeritenBox()), u"二");
  EXPECT_EQ(reopened.GetHistory().GetGroupCount(), 1);
}

// An input method's result enters whole, as Unicode, one undo step; each character takes the
// face of its class, not the caret's.
TEST_F(OrvikViewKuntenTest, PaneTakesInputMethodResultsWholeWithTheFaceOfEachClass) {
  Passage("k");
  Begin(0);
  CKuntenEditWnd* pane = Dialog().GetPane();
  CEditKan* block = pane->GetKanbunNode();
  pane->Caret().ClearSelection();
  pane->Caret().m_pCaretNode = block->GetRightKanaBox()->GetFirstCaretChild();
  // A face that the kana's class does not use, as the last check confirms, so a character that
  // took the caret's face would be noticed.
  CopyFaceName(pane->Caret().m_lfNew.lfFaceName, "Liberation Serif");
  QInputMethodEvent event;
  // Three characters in four UTF-16 units, the middle one being a surrogate pair. It has to become
  // a single node, which is why the digit is looked for at child 2.
  event.setCommitString(QString::fromUtf16(u"ア𠀋1"));
  QCoreApplication::sendEvent(pane, &event);
  EXPECT_EQ(BoxText(block->GetRightKanaBox()), u"ア𠀋1");
  EXPECT_EQ(pane->GetUndoCount(), 1);
  LOGFONTA kana{};
  LOGFONTA digit{};
  COrvikView::TakeInputFontOf(u'ア', &kana);
  COrvikView::TakeInputFontOf(u'1', &digit);
  CEditNode* box = block->GetRightKanaBox();
  EXPECT_STREQ(box->GetEditChildAt(0)->m_lf->lfFaceName, kana.lfFaceName);
  EXPECT_STREQ(box->GetEditChildAt(2)->m_lf->lfFaceName, digit.lfFaceName);
  EXPECT_STRNE(kana.lfFaceName, "Liberation Serif");
  m_input->End();
}
