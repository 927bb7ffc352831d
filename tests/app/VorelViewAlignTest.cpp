#include <QAction>
#include <QComboBox>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/commands/ViewCommands.h"
#include "model/UndoGroup.h"
#include "resources/Resource.h"
#include "tests/app/ViewFixture.h"
#include "ui/CmdUI.h"
#include "ui/FontSizeCombo.h"
#include "ui/FormatToolBar.h"
#include "ui/MainFrame.h"
#include "ui/MessageService.h"

namespace {

// Three paragraphs of 30 characters each, ending the first part before its closing line end.
class VorelViewAlignTest : public ViewFixture {
 protected:
  void Make(bool bVertical) {
    MakeSheet(bVertical, 3);
    m_nStart = FirstPart()->GetChildCount() - 1 - 3 * 31;
  }
  CEditNode* At(int paragraph, int i) { return FirstPart()->GetEditChildAt(m_nStart + paragraph * 31 + i); }
  CEditCR* LineEnd(int paragraph) { return dynamic_cast<CEditCR*>(At(paragraph, 30)); }
  void Run(UINT nID) {
    CViewCommands commands(&m_view);
    ASSERT_TRUE(commands.OnCmdMsg(nID, CN_COMMAND, nullptr));
  }
  bool Checked(UINT nID, QString* pText = nullptr) {
    QAction action;
    CCmdUI ui(nID, &action);
    CViewCommands commands(&m_view);
    ui.DoUpdate(&commands);
    if (pText) *pText = action.text();
    return action.isChecked();
  }

  int m_nStart = 0;
};

}  // namespace

// The second paragraph is centred already: two actions, one per paragraph that changes. The
// part counts as edited, as a registered question's change mark asks.
TEST_F(VorelViewAlignTest, AlignmentRecordsOneActionPerChangedParagraph) {
  Make(false);
  LineEnd(1)->m_nTextAlign = 1;
  FirstPart()->m_bModified = 0;
  m_view.GetCaret().m_pAnchor = At(0, 5);
  m_view.SetCaretNode(At(2, 5));
  Run(ID_ALIGN_CENTER);
  const CUndoGroup* group = m_doc.GetHistory().GetGroupAt(0);
  ASSERT_TRUE(group);
  ASSERT_EQ(group->GetCount(), 2);
  EXPECT_EQ(group->GetAt(0).m_pNode, LineEnd(0));
  EXPECT_EQ(group->GetAt(1).m_pNode, LineEnd(2));
  for (int p = 0; p < 3; ++p) EXPECT_EQ(LineEnd(p)->m_nTextAlign, 1);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_NE(FirstPart()->m_bModified, 0);
  m_view.OnEditUndo();
  EXPECT_EQ(LineEnd(0)->m_nTextAlign, 0);
  EXPECT_EQ(LineEnd(1)->m_nTextAlign, 1);
}

// A selection that ends on a paragraph's first character takes that paragraph too; the
// paragraphs aligned are laid out again at once, the others stay where they were.
TEST_F(VorelViewAlignTest, TheLastSelectedCharacterAlignsItsParagraph) {
  Make(false);
  std::vector<LONG> lastLefts;
  for (int p = 0; p < 3; ++p) lastLefts.push_back(At(p, 29)->m_rcInk.left);
  m_view.GetCaret().m_pAnchor = At(0, 5);
  m_view.SetCaretNode(At(1, 1));
  Run(ID_ALIGN_RIGHT);
  EXPECT_EQ(LineEnd(0)->m_nTextAlign, 2);
  EXPECT_EQ(LineEnd(1)->m_nTextAlign, 2);
  EXPECT_EQ(LineEnd(2)->m_nTextAlign, 0);
  EXPECT_GT(At(0, 29)->m_rcInk.left, lastLefts[0]);
  EXPECT_GT(At(1, 29)->m_rcInk.left, lastLefts[1]);
  EXPECT_EQ(At(2, 29)->m_rcInk.left, lastLefts[2]);
}

// Check marks follow the caret's paragraph; left and right read top and bottom in vertical.
TEST_F(VorelViewAlignTest, MenuStateFollowsTheCaretParagraphAndWritingDirection) {
  struct DIRECTION {
    bool bVertical;
    const char16_t* left;
    const char16_t* right;
  };
  for (const DIRECTION& d : {DIRECTION{false, u"左寄せ", u"右寄せ"}, DIRECTION{true, u"上寄せ", u"下寄せ"}}) {
    SCOPED_TRACE(d.bVertical);
    Make(d.bVertical);
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(At(1, 3));
    Run(ID_FORMAT_BULLET);
    EXPECT_EQ(LineEnd(1)->m_nTextAlign, 5);
    EXPECT_EQ(LineEnd(0)->m_nTextAlign, 0);
    EXPECT_TRUE(Checked(ID_FORMAT_BULLET));
    QString text;
    EXPECT_FALSE(Checked(d.bVertical ? ID_ALIGN_TOP : ID_ALIGN_LEFT, &text));
    EXPECT_EQ(text, QString::fromUtf16(d.left));
    Run(d.bVertical ? ID_ALIGN_BOTTOM : ID_ALIGN_RIGHT);
    EXPECT_TRUE(Checked(ID_ALIGN_RIGHT, &text));
    EXPECT_EQ(text, QString::fromUtf16(d.right));
    EXPECT_FALSE(Checked(ID_FORMAT_BULLET));
  }
}

namespace {

// The view in a main window, for the format bar's size box.
class VorelViewFontSizeTest : public VorelViewAlignTest {
 protected:
  void SetUp() override {
    Make(false);
    m_pFrame = std::make_unique<CMainFrame>(nullptr);
    m_pFrame->setCentralWidget(&m_view);
    m_pFrame->show();
    m_view.OnInitialUpdate();
  }
  void TearDown() override {
    m_pFrame->takeCentralWidget();
    SetDefaultHeight(m_nSavedHeight);
    SetDefaultFont(&m_savedFont, FALSE);
  }
  void EnterSize(const QString& text) {
    m_pFrame->GetFormatToolBar()->GetSizeBox()->setEditText(text);
    LRESULT result = 0;
    m_view.OnNotifyApplyFontSize(&result);
  }

  std::unique_ptr<CMainFrame> m_pFrame;
  int m_nSavedHeight = GetDefaultHeight();
  LOGFONTA m_savedFont = [] {
    LOGFONTA lf{};
    GetDefaultFont(&lf, FALSE);
    return lf;
  }();
};

}  // namespace

TEST_F(VorelViewFontSizeTest, ASizeThatIsNoNumberIsReportedAndChangesNothing) {
  m_view.GetCaret().m_pAnchor = At(0, 0);
  m_view.SetCaretNode(At(0, 4));
  const LONG height = m_view.GetCaret().m_lfNew.lfHeight;
  const Bytes before = TreeBytes();
  EnterSize(QStringLiteral("abc"));
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  EXPECT_EQ(m_messages.m_shown[0].text, CStringW(u"数値が正しくありません。"));
  EXPECT_EQ(m_messages.m_shown[0].caption, CStringW(kMessageCaption));
  EXPECT_EQ(m_messages.m_shown[0].nIcon, MB_ICON_INFORMATION);
  EXPECT_EQ(m_view.GetCaret().m_lfNew.lfHeight, height);
  EXPECT_TRUE(TreeBytes() == before);
}

// The whole part selected: the size becomes the default, and the closing line end takes the
// whole typing font.
TEST_F(VorelViewFontSizeTest, AWholeSentenceSetsTheDefaults) {
  CEditNode* part = FirstPart();
  m_view.GetCaret().m_pAnchor = part->GetEditChildAt(0);
  m_view.SetCaretNode(part->GetEditChildAt(part->GetChildCount() - 1));
  EnterSize(QStringLiteral("20"));
  const LONG height = m_view.GetCaret().m_lfNew.lfHeight;
  ASSERT_LT(height, 0);
  EXPECT_EQ(GetDefaultHeight(), -height);
  EXPECT_EQ(At(1, 2)->m_lf->lfHeight, height);
  EXPECT_EQ(part->GetEditChildAt(part->GetChildCount() - 1)->m_lf->lfHeight, height);
  m_view.OnEditUndo();
  EXPECT_NE(At(1, 2)->m_lf->lfHeight, height);
}
