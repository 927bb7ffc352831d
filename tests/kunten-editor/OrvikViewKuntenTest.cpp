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
#include "ui/CmdTarget.h"
#include "ui/CmdUI.h"
#include "ui/FontSizeDlg.h"
#include "ui/FontSizeCombo.h"
#include "ui/GlyphCombo.h"
#include "ui/KuntenEditWnd.h"
#include "ui/SpinEdit.h"

namespace {

using Dlg = CKuntenSettingDlg;

// Takes the commands the view posts; the kunten input is opened and closed again at once.
class CRecordingTarget : public CCmdTarget {
 public:
  explicit CRecordingTarget(COrvikView& view) : m_view(view) {}
  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI*) override {
    if (nCode != CN_COMMAND) return nID == ID_KUNTEN_FRAME;
    m_posted.push_back(nID);
    CKuntenInput input(m_view);
    if (input.Begin()) m_pOpenedOn = input.GetCurrentBlock();
    return TRUE;
  }
  COrvikView& m_view;
  std::vector<UINT> m_posted;
  CEditKan* m_pOpenedOn = nullptr;
};

class OrvikViewKuntenTest : public OrvikViewFixture {
 protected:
  void SetUp() override {
    OrvikViewFixture::SetUp();
    Show(QSize(300, 500), false);
    m_view.SetHost(&m_host);
    m_host.KuntenPaletteShown() = 0;
  }
  void TearDown() override {
    m_input.reset();
    m_view.SetHost(nullptr);
    m_view.SetCommandTarget(nullptr);
    OrvikViewFixture::TearDown();
  }
  // The passage: plain characters (c) and kanbun blocks (k) in that order, then a line end.
  void Passage(const char* kinds) {
    m_doc.GetHistory().ClearUndo({});
    Caret().ClearSelection();
    m_view.SetCaretNode(nullptr);
    Root().DeleteAllChildren();
    const char16_t kanji[] = u"之人大天地山川";
    for (int i = 0; kinds[i]; ++i) {
      CEditNode* node = kinds[i] == 'k' ? Block(std::u16string(1, kanji[i]).c_str()) : new CEditChar(kanji[i]);
      node->SetLogFont(PassageFont(), nullptr);
      Root().AppendChild(node);
    }
    Root().AppendChild(LineEnd());
    // Laid out and handed to the container as after an edit.
    m_view.SetCaretNode(Child(0));
    m_view.FinishCommand(FALSE);
    m_view.SetCaretNode(nullptr);
    m_doc.SetModifiedFlag(FALSE);
  }
  std::string Kinds() {
    std::string kinds;
    for (int i = 0; i < ChildCount(); ++i) {
      const DWORD type = Child(i)->m_nType;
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
  void Run(UINT nID) { ASSERT_TRUE(m_view.OnKuntenCmdMsg(nID, CN_COMMAND, nullptr)) << nID; }
  bool Enabled(UINT nID) {
    CCmdUI ui(nID);
    m_view.OnKuntenCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui);
    return ui.m_bEnabled;
  }
  CKuntenInput& Begin(int index) {
    m_view.SetCaretNode(Child(index));
    m_input = std::make_unique<CKuntenInput>(m_view);
    EXPECT_TRUE(m_input->Begin());
    return *m_input;
  }
  COrvikKuntenDlg& Dialog() { return *m_input->GetDialog(); }
  BOOL Act(int nResult) {
    Dialog().m_nResult = nResult;
    return m_input->CheckPass();
  }
  static CEditKan* BlockAt(CEditNode* node) { return dynamic_cast<CEditKan*>(node); }
  static std::u16string BoxText(CEditNode* box) { return box ? Text(box) : std::u16string(); }
  // The kaeriten list's entry "一".
  void ChooseKaeriten(int index) {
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
  auto chars = [this] {
    return StoreBytes([&](CArchive& ar) {
      for (int i = 0; i < 3; ++i) ar.WriteObject(Child(i));
    });
  };
  const Bytes before = chars();
  CRecordingTarget target(m_view);
  m_view.SetCommandTarget(&target);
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
  QCoreApplication::processEvents();
  EXPECT_EQ(target.m_posted, std::vector<UINT>{ID_KUNTEN_FRAME});
  EXPECT_EQ(target.m_pOpenedOn, Child(0));
  Undo();
  EXPECT_EQ(Kinds(), "ccckc|");
  EXPECT_EQ(chars(), before);
}

TEST_F(OrvikViewKuntenTest, BlocksOnlyAndNoSelectionMakeNothing) {
  Passage("kk");
  CRecordingTarget target(m_view);
  m_view.SetCommandTarget(&target);
  m_view.SetCaretNode(Child(0));
  EXPECT_FALSE(Enabled(COrvikView::ID_KUNTEN_FRAME_SETTINGS));
  Select(0, 2);
  Run(COrvikView::ID_KUNTEN_FRAME_SETTINGS);
  EXPECT_EQ(Groups(), 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(target.m_posted.empty());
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
  EXPECT_FALSE(Act(COrvikKuntenDlg::kPreviousResult));
  EXPECT_EQ(Groups(), 0);
  EXPECT_EQ(Dialog().m_nResult, 0);
  EXPECT_EQ(m_input->GetCurrentBlock(), original[0]);
  ChooseKaeriten(2);
  EXPECT_FALSE(Act(COrvikKuntenDlg::kNextResult));
  EXPECT_EQ(Groups(), 1);
  EXPECT_EQ(BoxText(BlockAt(Child(0))->GetKaeritenBox()), u"一");
  EXPECT_EQ(m_input->GetCurrentBlock(), original[1]);
  EXPECT_FALSE(Act(COrvikKuntenDlg::kNextResult));
  EXPECT_EQ(Groups(), 2);
  EXPECT_EQ(m_input->GetCurrentBlock(), original[2]);
  EXPECT_FALSE(Act(COrvikKuntenDlg::kNextResult));
  EXPECT_EQ(Groups(), 2);
  ChooseKaeriten(3);
  EXPECT_TRUE(Act(Dlg::RESULT_APPLY));
  EXPECT_EQ(Groups(), 3);
  EXPECT_EQ(BoxText(BlockAt(Child(2))->GetKaeritenBox()), u"二");
  m_input->End();
  EXPECT_TRUE(m_host.m_bFrameEnabled);
  EXPECT_EQ(m_view.GetKuntenInput(), nullptr);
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
  static_cast<QPushButton*>(Dialog().GetDlgItem(Dlg::IDC_GAIJI_PALETTE))->click();
  EXPECT_TRUE(Act(Dlg::RESULT_CLOSE));
  m_input->End();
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
  pane->Caret().ClearSelection();
  pane->Caret().m_pCaretNode = block->GetKanjiBox()->GetEditChildAt(0);
  const std::u16string before = Text(block);
  Dialog().OnPaletteChar(u'レ', nullptr);
  EXPECT_EQ(Text(block), before);
  EXPECT_EQ(pane->GetUndoCount(), 0);
  pane->Caret().m_pCaretNode = block->GetRightKanaBox()->GetFirstCaretChild();
  Dialog().OnPaletteChar(u'テ', nullptr);
  EXPECT_EQ(BoxText(block->GetRightKanaBox()), u"テ");
  m_input->End();
}

TEST_F(OrvikViewKuntenTest, FontSizeButtonSetsTheThreeSizes) {
  Passage("k");
  Begin(0);
  CEditKan* block = Dialog().GetPane()->GetKanbunNode();
  Dialog().GetPane()->Caret().m_pCaretNode = block->GetLeftKanaBox()->GetFirstCaretChild();
  int focus = -1;
  {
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
  EXPECT_EQ(focus, CFontSizeDlg::FocusLeft);
  EXPECT_EQ(block->GetKanjiBox()->GetEditChildAt(0)->m_lf.lfHeight, -741);
  EXPECT_EQ(block->GetLeftKanaBox()->GetEditChildAt(0)->m_lf.lfHeight, -282);
  EXPECT_EQ(block->GetRightKanaBox()->GetEditChildAt(0)->m_lf.lfHeight, -318);
  EXPECT_TRUE(Act(Dlg::RESULT_APPLY));
  EXPECT_EQ(Kanji(Child(0))->m_lf.lfHeight, -741);
  m_input->End();
}
