// The kunten editing of the view: check passes acted on with result codes set directly, and
// the loop itself with the main frame.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstring>

#include "app/commands/KuntenEditing.h"
#include "app/commands/ViewCommands.h"
#include "app/desktop/VorelApp.h"
#include "model/FontList.h"
#include "platform/AnsiCodePage.h"
#include "tests/app/KanbunSheetView.h"
#include "ui/CharPaletteBar.h"
#include "ui/CharPaletteDlg.h"
#include "ui/GlyphCombo.h"
#include "ui/KuntenEditWnd.h"
#include "ui/KuntenSettingDlg.h"
#include "ui/MainFrame.h"
#include "ui/ModalDialog.h"

namespace {

using Dlg = CKuntenSettingDlg;

class KuntenEditingTest : public KanbunSheetView {
 protected:
  void SetUp() override {
    KanbunSheetView::SetUp();
    m_nodes = SetPart(u"春KLM秋");
    m_before = Snapshot();
    GetVorelApp()->m_nKuntenDlgState = 0;
  }

  CEditKan* Block(int index) { return dynamic_cast<CEditKan*>(m_part->GetChildAt(index)); }
  int Groups() { return m_doc.GetHistory().GetGroupCount(); }
  // Opens the editing on the block at the index, without its loop.
  std::unique_ptr<CKuntenEditing> Open(int index) {
    m_view.SetCaretNode(Block(index));
    auto editing = std::make_unique<CKuntenEditing>(m_view);
    EXPECT_TRUE(editing->Begin());
    return editing;
  }
  // Sets the code as the dialog's buttons do and runs one check pass.
  BOOL Act(CKuntenEditing& editing, int code) {
    editing.GetDialog()->m_nResult = code;
    return editing.CheckPass();
  }
  void Choose(CKuntenEditing& editing, UINT nID, int index) {
    CGlyphCombo* combo = editing.GetDialog()->GetCombo(nID);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  CEditKan* PaneBlock(CKuntenEditing& editing) { return editing.GetDialog()->GetPane()->GetKanbunNode(); }

  std::vector<CEditNode*> m_nodes;
  Bytes m_before;
};

}  // namespace

// "閉じる" without edits replaces the block by an equal one in one group and marks the sheet
// modified; the old block leaves through the recorded removal and undo brings it back.
TEST_F(KuntenEditingTest, CloseWithoutEditsPushesOneGroup) {
  CEditKan* old = Block(1);
  auto editing = Open(1);
  EXPECT_EQ(PaneBlock(*editing)->GetKanjiBox()->GetChildAt(0)->m_strText, CStringW(u"漢"));
  EXPECT_TRUE(Act(*editing, Dlg::RESULT_APPLY));
  editing->End();
  EXPECT_NE(Block(1), old);
  EXPECT_EQ(old->GetParent(), nullptr);
  EXPECT_TRUE(m_doc.GetHistory().IsPending(old));
  ASSERT_EQ(Groups(), 1);
  const CUndoGroup& group = *m_doc.GetHistory().GetGroupAt(0);
  ASSERT_EQ(group.GetCount(), 2);
  EXPECT_EQ(group.GetAt(0).m_nCode, UNDO_REMOVE_AT);
  EXPECT_EQ(group.GetAt(1).m_nCode, UNDO_INSERT_AT);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(Snapshot(), m_before);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, m_nodes[2]);
  m_view.OnEditUndo();
  EXPECT_EQ(Block(1), old);
  EXPECT_EQ(Snapshot(), m_before);
}

TEST_F(KuntenEditingTest, EscapeLeavesTheSheetButMarksItModified) {
  auto editing = Open(2);
  Choose(*editing, Dlg::IDC_KAERITEN, 5);
  EXPECT_TRUE(Act(*editing, Dlg::RESULT_CLOSE));
  editing->End();
  EXPECT_EQ(Groups(), 0);
  EXPECT_EQ(Snapshot(), m_before);
  EXPECT_TRUE(m_doc.IsModified());
}

// Without an earlier block nothing happens and the dialog stays; the same after the last.
TEST_F(KuntenEditingTest, NoBlockToMoveToChangesNothing) {
  for (auto [index, code] : {std::pair{1, int(Dlg::RESULT_PREVIOUS)}, std::pair{3, int(Dlg::RESULT_NEXT)}}) {
    auto editing = Open(index);
    CEditKan* pane = PaneBlock(*editing);
    EXPECT_FALSE(Act(*editing, code));
    EXPECT_EQ(editing->GetDialog()->m_nResult, Dlg::RESULT_NONE);
    EXPECT_EQ(editing->GetCurrentBlock(), Block(index));
    EXPECT_EQ(PaneBlock(*editing), pane);
    EXPECT_EQ(Groups(), 0);
    EXPECT_TRUE(Act(*editing, Dlg::RESULT_CLOSE));
  }
  EXPECT_EQ(Snapshot(), m_before);
}

// Each move applies the edits of the block it leaves as a group of its own; the pane's history
// is emptied with each block it loads.
TEST_F(KuntenEditingTest, MovesApplyTheEditsAndUndoOneAtATime) {
  CEditKan* first = Block(1);
  auto editing = Open(1);
  Choose(*editing, Dlg::IDC_KAERITEN, 2);  // 一
  editing->GetDialog()->GetPane()->Caret().m_pCaretNode = PaneBlock(*editing)->GetLeftKanaBox()->GetEditChildAt(0);
  editing->GetDialog()->GetPane()->TypeText(CStringW(u"ヲ"));
  ASSERT_EQ(editing->GetDialog()->GetPane()->GetUndoCount(), 1);
  EXPECT_FALSE(Act(*editing, Dlg::RESULT_NEXT));
  EXPECT_EQ(editing->GetDialog()->GetPane()->GetUndoCount(), 0);
  EXPECT_EQ(BoxText(Block(1)->GetKaeritenBox()), u"一");
  EXPECT_EQ(BoxText(Block(1)->GetLeftKanaBox()), u"ヲハ");
  EXPECT_EQ(editing->GetCurrentBlock(), Block(2));
  EXPECT_EQ(PaneBlock(*editing)->GetKanjiBox()->GetChildAt(0)->m_strText, CStringW(u"詩"));
  EXPECT_EQ(editing->GetDialog()->m_nResult, Dlg::RESULT_NONE);
  EXPECT_EQ(editing->GetDialog()->GetCombo(Dlg::IDC_KAERITEN)->currentIndex(), 2);
  const Bytes afterFirst = Snapshot();

  Choose(*editing, Dlg::IDC_KAERITEN, 6);  // 上
  EXPECT_FALSE(Act(*editing, Dlg::RESULT_PREVIOUS));
  EXPECT_EQ(BoxText(Block(2)->GetKaeritenBox()), u"上");
  EXPECT_EQ(editing->GetCurrentBlock(), Block(1));
  EXPECT_TRUE(Act(*editing, Dlg::RESULT_CLOSE));
  editing->End();
  EXPECT_EQ(Groups(), 2);

  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), afterFirst);
  m_view.OnEditUndo();
  EXPECT_EQ(Block(1), first);
  EXPECT_EQ(Snapshot(), m_before);
}

// An unlisted mark selects "none"; choosing "none" empties the part in the sheet.
TEST_F(KuntenEditingTest, NoneEmptiesThePart) {
  auto editing = Open(1);
  EXPECT_EQ(editing->GetDialog()->GetCombo(Dlg::IDC_PUNCTUATION)->currentIndex(), 0);  // 。
  Choose(*editing, Dlg::IDC_CLOSE_BRACKET, 0);
  EXPECT_TRUE(Act(*editing, Dlg::RESULT_APPLY));
  editing->End();
  EXPECT_EQ(BoxText(Block(1)->GetCloseBracketBox()), u"");
  EXPECT_EQ(BoxText(Block(1)->GetPunctuationBox()), u"。");
}

// For a kanji in the gaiji face a plain bracket keeps the face of the bracket in the box.
TEST_F(KuntenEditingTest, APlainBracketForAGaijiKanjiKeepsTheBoxFace) {
  const std::string gothic = WideToAnsi(u"@ＭＳ ゴシック");
  Block(2)->GetKanjiBox()->GetEditChildAt(0)->m_lf.Modify([&](LOGFONTA& lf) {
    std::strcpy(lf.lfFaceName, CGlyphCombo::GaijiFaceName());
  });
  Block(2)->GetOpenBracketBox()->GetEditChildAt(0)->m_lf.Modify([&](LOGFONTA& lf) {
    std::strcpy(lf.lfFaceName, gothic.c_str());
  });
  auto editing = Open(2);
  Choose(*editing, Dlg::IDC_OPEN_BRACKET, 2);  // 『
  EXPECT_TRUE(Act(*editing, Dlg::RESULT_APPLY));
  editing->End();
  CEditNode* bracket = Block(2)->GetOpenBracketBox()->GetEditChildAt(0);
  LOGFONTA expected{};
  ASSERT_TRUE(FindFontByFaceName(gothic.c_str(), &expected));
  EXPECT_EQ(bracket->m_strText, CStringW(u"『"));
  EXPECT_STREQ(bracket->m_lf->lfFaceName, expected.lfFaceName);
}

TEST_F(KuntenEditingTest, TheHyphenRadiosSwitchTheListsAndTheBlock) {
  auto editing = Open(3);
  Dlg& dialog = *editing->GetDialog();
  EXPECT_TRUE(dialog.GetDlgItem(Dlg::IDC_KAERITEN)->isVisible());
  static_cast<QRadioButton*>(dialog.GetDlgItem(Dlg::IDC_HYPHEN_ON))->click();
  EXPECT_FALSE(dialog.GetDlgItem(Dlg::IDC_KAERITEN)->isVisible());
  EXPECT_TRUE(dialog.GetDlgItem(Dlg::IDC_HYPHEN_KAERITEN)->isVisible());
  EXPECT_EQ(dialog.GetCombo(Dlg::IDC_HYPHEN_KAERITEN)->currentIndex(), 1);  // 二
  EXPECT_TRUE(Act(*editing, Dlg::RESULT_APPLY));
  editing->End();
  EXPECT_EQ(Block(3)->m_bHyphen, 1);
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), m_before);
}

// The palette's flag lives in the application from one editing to the next.
TEST_F(KuntenEditingTest, ThePaletteFlagSurvivesClosingAndReopening) {
  auto editing = Open(1);
  EXPECT_EQ(editing->GetDialog()->m_nPaletteVisible, 0);
  static_cast<QPushButton*>(editing->GetDialog()->GetDlgItem(Dlg::IDC_GAIJI_PALETTE))->click();
  EXPECT_TRUE(Act(*editing, Dlg::RESULT_CLOSE));
  editing->End();
  EXPECT_EQ(GetVorelApp()->m_nKuntenDlgState, 1);
  editing = Open(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(editing->GetDialog()->m_nPaletteVisible, 1);
  EXPECT_TRUE(editing->GetDialog()->GetPalette()->isVisible());
  editing->End();
  GetVorelApp()->m_nKuntenDlgState = 0;
}

// Horizontal writing, a caret outside any block, or a second editing opens nothing.
TEST_F(KuntenEditingTest, OpensOnlyOnABlockInVerticalWriting) {
  m_view.SetCaretNode(m_nodes[0]);
  CKuntenEditing outside(m_view);
  EXPECT_FALSE(outside.Begin());
  auto editing = Open(1);
  CKuntenEditing second(m_view);
  EXPECT_FALSE(second.Begin());
  editing->End();
  m_view.GetCoordMapper()->m_bVertical = FALSE;
  m_view.SetCaretNode(Block(1));
  CKuntenEditing horizontal(m_view);
  EXPECT_FALSE(horizontal.Begin());
  m_view.GetCoordMapper()->m_bVertical = TRUE;
}

// Enabled inside a part box, left as it is elsewhere in vertical writing, disabled in
// horizontal writing and without a caret node.
TEST_F(KuntenEditingTest, UpdateHandlerInBothDirections) {
  auto state = [&](CEditNode* caret) {
    m_view.GetCaret().m_pCaretNode = caret;
    CCmdUI ui(ID_KUNTEN_FRAME);
    ui.m_bEnabled = 2;
    m_view.OnUpdateKuntenFrame(&ui);
    return int(ui.m_bEnabled);
  };
  CEditNode* kanji = Block(1)->GetKanjiBox()->GetEditChildAt(0);
  EXPECT_EQ(state(kanji), 1);
  EXPECT_EQ(state(Block(1)), 2);
  EXPECT_EQ(state(m_nodes[0]), 2);
  EXPECT_EQ(state(nullptr), 0);
  m_view.GetCoordMapper()->m_bVertical = FALSE;
  EXPECT_EQ(state(kanji), 0);
  m_view.GetCoordMapper()->m_bVertical = TRUE;
}

namespace {

// The view inside the main frame, its commands routed through the frame.
class KuntenEditingFrameTest : public KuntenEditingTest {
 protected:
  void SetUp() override {
    KuntenEditingTest::SetUp();
    m_commands = std::make_unique<CViewCommands>(&m_view);
    m_frame.SetActiveView(&m_view, m_commands.get(), &m_view);
    m_view.SetCommandTarget(m_commands.get());
    m_frame.show();
  }
  void TearDown() override {
    m_frame.takeCentralWidget();
    m_view.setParent(nullptr);
  }
  bool Enabled(UINT nID) {
    CCmdUI ui(nID);
    ui.DoUpdate(&m_frame);
    return ui.m_bEnabled;
  }

  CMainFrame m_frame{nullptr};
  std::unique_ptr<CViewCommands> m_commands;
};

}  // namespace

// While the editing runs, no command reaches the view or the document; afterwards they do.
TEST_F(KuntenEditingFrameTest, ViewCommandsChangeNothingDuringTheEditing) {
  m_view.SetCaretNode(Block(2));
  EXPECT_TRUE(Enabled(ID_KUNTEN_FRAME_DELETE));
  auto editing = Open(2);
  EXPECT_TRUE(m_frame.IsModalEditing());
  m_view.SetCaretNode(Block(2));
  EXPECT_FALSE(Enabled(ID_KUNTEN_FRAME_DELETE));
  EXPECT_FALSE(m_frame.OnCommand(ID_KUNTEN_FRAME_DELETE));
  EXPECT_FALSE(m_frame.OnCmdMsg(ID_KUNTEN_FRAME_DELETE, CN_COMMAND, nullptr));
  EXPECT_FALSE(m_frame.OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr));
  EXPECT_FALSE(m_frame.OnCmdMsg(ID_INSERT_GAIJI_PALETTE, CN_COMMAND, nullptr));
  EXPECT_EQ(Snapshot(), m_before);
  EXPECT_TRUE(Act(*editing, Dlg::RESULT_CLOSE));
  editing->End();
  EXPECT_FALSE(m_frame.IsModalEditing());
  m_view.SetCaretNode(Block(2));
  EXPECT_TRUE(m_frame.OnCommand(ID_KUNTEN_FRAME_DELETE));
  EXPECT_EQ(m_part->GetChildAt(2)->m_nType, NTYPE_EDITCHAR);
}

TEST_F(KuntenEditingFrameTest, APaletteBarTheEditingHidComesBack) {
  CCharPaletteBar* bar = m_frame.GetPaletteBar();
  bar->show();
  auto editing = Open(1);
  EXPECT_FALSE(bar->isVisible());
  editing->End();
  EXPECT_TRUE(bar->isVisible());
  bar->hide();
}

// Closing the window ends the editing as its close box would, then closes.
TEST_F(KuntenEditingFrameTest, ACloseRequestEndsTheEditingThenCloses) {
  auto editing = Open(1);
  Choose(*editing, Dlg::IDC_KAERITEN, 3);
  EXPECT_FALSE(m_frame.close());
  EXPECT_TRUE(m_frame.isVisible());
  EXPECT_EQ(editing->GetDialog()->m_nResult, Dlg::RESULT_CLOSE);
  EXPECT_TRUE(editing->CheckPass());
  editing->End();
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_frame.isVisible());
  EXPECT_EQ(Snapshot(), m_before);
}

// The loop itself: "閉じる" ends it with the block applied; the window's close ends it too and
// the window closes after it.
TEST_F(KuntenEditingFrameTest, TheLoopEndsOnCloseAndOnAQuitRequest) {
  m_view.SetCaretNode(Block(1));
  QTimer::singleShot(0, [&] {
    auto* dialog = m_view.findChild<Dlg*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    static_cast<QPushButton*>(dialog->GetDlgItem(IDOK))->click();
  });
  m_view.OnKuntenFrame();
  EXPECT_EQ(Groups(), 1);
  EXPECT_EQ(m_view.findChild<Dlg*>(), nullptr);
  EXPECT_TRUE(m_frame.isVisible());

  m_view.SetCaretNode(Block(2));
  QTimer::singleShot(0, [&] { m_frame.close(); });
  m_view.OnKuntenFrame();
  EXPECT_EQ(Groups(), 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_frame.isVisible());
}
