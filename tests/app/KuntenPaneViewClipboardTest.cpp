// Node lists move between the editing view and the kunten pane through the clipboard.

#include <QClipboard>
#include <QMimeData>

#include "elements/EditKan.h"
#include "elements/EditKanChar.h"
#include "elements/EditOkurigana.h"
#include "model/NodeTypes.h"
#include "platform/ClipboardFormats.h"
#include "tests/app/ViewFixture.h"
#include "tests/ui/KuntenPaneFixture.h"

// Copies a run of sheet characters into a kanbun block's kana box and part of it back, through the
// system clipboard. The fixture fills the sheet's first part and loads a block into the pane. The
// second copy takes what the first paste left, so the steps depend on their order.
class KuntenPaneViewClipboardTest : public ViewFixture {
 protected:
  void SetUp() override {
    MakeSheet(false);
    for (char16_t c : std::u16string(u"春はあけぼの")) {
      CEditNode* part = FirstPart();
      part->InsertChild(part->GetChildCount() - 1, new CEditChar(c));
    }
    m_view.OnUpdate(nullptr, 0, nullptr);
    pane.resize(320, 240);
    pane.SetCharHeight(371);
    block = MakePaneBlock(u"人").release();
    // The swap hands back the block the pane held before, which is deleted here; the new one stays
    // reachable through the raw pointer.
    delete pane.SwapKanbun(block);
  }

  CKuntenEditWnd pane;
  CEditKan* block = nullptr;
};

TEST_F(KuntenPaneViewClipboardTest, AListCopiedInTheViewPastesInThePaneAndBack) {
  CEditNode* part = FirstPart();
  // Six characters and the closing child make seven, so k is 春. Anchor k + 1 and caret k + 4
  // select はあけ, as the node at the caret is left out.
  const int k = part->GetChildCount() - 7;
  m_view.SetCaretNode(part->GetEditChildAt(k + 4));
  m_view.GetCaret().m_pAnchor = part->GetEditChildAt(k + 1);
  m_view.OnEditCopy();
  m_view.GetCaret().ClearSelection();

  CEditNode* kana = block->GetLeftKanaBox();
  const int before = kana->GetChildCount();
  pane.Caret().m_pCaretNode = kana->GetEditChildAt(0);
  pane.OnEditPaste();
  ASSERT_EQ(kana->GetChildCount(), before + 3);
  std::u16string pasted;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kana->GetChildAt(i)->m_nType, NTYPE_EDITKANCHAR);
    pasted += kana->GetChildAt(i)->m_strText.str();
  }
  EXPECT_EQ(pasted, u"はあけ");

  pane.Caret().m_pAnchor = kana->GetEditChildAt(0);
  // Caret at index 2 again excludes its node, so only はあ is copied and the part grows by two.
  pane.Caret().m_pCaretNode = kana->GetEditChildAt(2);
  pane.OnEditCopy();
  ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(kClipboardNodeListFormat));
  const int partBefore = part->GetChildCount();
  m_view.SetCaretNode(part->GetEditChildAt(part->GetChildCount() - 1));
  m_view.OnEditPaste();
  ASSERT_EQ(part->GetChildCount(), partBefore + 2);
  // Before the part's hidden points node, where reading the sheet puts that node.
  const CEditNode* last = ShownBefore(part->GetEditChildAt(part->GetChildCount() - 1));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->m_strText, CStringW(u"あ"));
  EXPECT_EQ(last->GetPrevSibling()->m_strText, CStringW(u"は"));
}
