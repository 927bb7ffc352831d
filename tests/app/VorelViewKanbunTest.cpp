#include <gtest/gtest.h>

#include <cstring>

#include "math/EditMath.h"
#include "tests/app/KanbunSheetView.h"
#include "ui/GlyphCombo.h"

namespace {

class VorelViewKanbunTest : public KanbunSheetView {
 protected:
  CEditKan* Block(int index) { return dynamic_cast<CEditKan*>(m_part->GetChildAt(index)); }
  int Groups() { return m_doc.GetHistory().GetGroupCount(); }
};

}  // namespace

// Two kanji and a line end: two blocks, the line end left alone, four actions in one group,
// the caret on the first kanji and the kunten editing posted for it.
TEST_F(VorelViewKanbunTest, SelectedKanjiBecomeBlocksInOneGroup) {
  const std::vector<CEditNode*> nodes = SetPart(u"春漢字\n秋");
  const Bytes before = Snapshot();
  Select(nodes[1], nodes[4]);
  EXPECT_TRUE(Enabled(&CVorelView::OnUpdateKuntenFrameSetting, ID_KUNTEN_FRAME_SETTING));
  m_view.OnKuntenFrameSetting();
  ASSERT_TRUE(Block(1) && Block(2));
  EXPECT_EQ(m_part->GetChildAt(3), nodes[3]);
  EXPECT_EQ(m_part->GetChildAt(0), nodes[0]);
  EXPECT_EQ(Block(1)->GetKanjiBox()->GetChildAt(0)->m_strText, CStringW(u"漢"));
  EXPECT_EQ(Block(2)->GetKanjiBox()->GetChildAt(0)->m_strText, CStringW(u"字"));
  EXPECT_EQ(Block(1)->GetChildCount(), 7);
  EXPECT_FALSE(Block(1)->GetKanjiBox()->GetEditChildAt(0)->m_bCaretStop);
  ASSERT_EQ(Groups(), 1);
  EXPECT_EQ(m_doc.GetHistory().GetGroupAt(0)->GetCount(), 4);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, Block(1)->GetKanjiBox()->GetChildAt(0));
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(Posted(), std::vector<UINT>{ID_KUNTEN_FRAME});
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
}

// Line ends make no block and post nothing, but the document is marked modified; inside a
// formula the command is refused.
TEST_F(VorelViewKanbunTest, OnlyLineEndsOrFormulaCharactersMakeNoBlock) {
  std::vector<CEditNode*> nodes = SetPart(u"\n\n漢");
  Select(nodes[0], nodes[2]);
  m_view.OnKuntenFrameSetting();
  EXPECT_EQ(m_part->GetChildAt(0), nodes[0]);
  EXPECT_EQ(m_part->GetChildAt(1), nodes[1]);
  EXPECT_EQ(Groups(), 0);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(Posted().empty());

  auto* math = new CEditMath;
  math->InitMath(TRUE);
  m_part->InsertChild(0, math);
  math->InsertChild(0, new CEditChar(u'x'));
  math->InsertChild(1, new CEditChar(u'y'));
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_doc.SetModifiedFlag(FALSE);
  Select(math->GetEditChildAt(0), math->GetEditChildAt(2));
  m_view.OnKuntenFrameSetting();
  EXPECT_EQ(math->GetChildAt(0)->m_nType & NT_CHARACTER, NT_CHARACTER);
  EXPECT_EQ(Groups(), 0);
  // A formula keeps no block in the file: the command refuses it and changes nothing.
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_TRUE(Posted().empty());
}

// A block goes back to its kanji as a plain character in the kanji's face, the gaiji face
// included; undo brings the block back with its marks.
TEST_F(VorelViewKanbunTest, DeletingABlockLeavesItsKanjiInItsFace) {
  SetPart(u"春K秋");
  CEditKan* block = Block(1);
  auto* kanji = static_cast<CEditChar*>(block->GetKanjiBox()->GetEditChildAt(0));
  kanji->m_lf.Modify([&](LOGFONTA& lf) { std::strcpy(lf.lfFaceName, CGlyphCombo::GaijiFaceName()); });
  kanji->m_nHitSide = 1;
  const Bytes before = Snapshot();
  m_view.SetCaretNode(block);
  EXPECT_TRUE(Enabled(&CVorelView::OnUpdateKuntenBlock, ID_KUNTEN_FRAME_DELETE));
  m_view.OnKuntenFrameDelete();
  CQVXMLNode* plain = m_part->GetChildAt(1);
  ASSERT_EQ(plain->m_nType, NTYPE_EDITCHAR);
  EXPECT_EQ(plain->m_strText, CStringW(u"漢"));
  EXPECT_STREQ(static_cast<CEditNode*>(plain)->m_lf->lfFaceName, CGlyphCombo::GaijiFaceName());
  EXPECT_EQ(static_cast<CEditChar*>(plain)->m_nHitSide, 1);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, plain);
  EXPECT_EQ(Groups(), 1);
  m_view.OnEditUndo();
  EXPECT_EQ(m_part->GetChildAt(1), block);
  EXPECT_EQ(Snapshot(), before);
}

// A hyphenated block has no punctuation to erase; erasing all empties every mark box and
// takes the hyphen off, and one undo brings both back.
TEST_F(VorelViewKanbunTest, ErasingOnAHyphenatedBlock) {
  SetPart(u"H");
  CEditKan* block = Block(0);
  const Bytes before = Snapshot();
  m_view.SetCaretNode(block);
  m_view.OnKuntenErase(ID_ERASE_PUNCTUATION);
  EXPECT_EQ(Groups(), 0);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(Snapshot(), before);

  m_view.SetCaretNode(block);
  m_view.OnKuntenErase(ID_ERASE_ALL_KUNTEN);
  EXPECT_EQ(block->m_bHyphen, 0);
  for (CEditNode* box : {static_cast<CEditNode*>(block->GetOpenBracketBox()), static_cast<CEditNode*>(block->GetKaeritenBox()),
                         static_cast<CEditNode*>(block->GetRightKanaBox()), static_cast<CEditNode*>(block->GetLeftKanaBox()),
                         static_cast<CEditNode*>(block->GetPunctuationBox()),
                         static_cast<CEditNode*>(block->GetCloseBracketBox())})
    EXPECT_EQ(BoxText(box), u"");
  EXPECT_EQ(Groups(), 1);
  m_view.OnEditUndo();
  EXPECT_EQ(block->m_bHyphen, 1);
  EXPECT_EQ(BoxText(block->GetKaeritenBox()), u"二");
  EXPECT_EQ(Snapshot(), before);
}

// Each command empties its boxes in every block of the selection, in one step, and leaves the
// caret after the range.
TEST_F(VorelViewKanbunTest, EraseCommandsEmptyTheirBoxesAcrossBlocks) {
  struct CASE {
    UINT nID;
    const char16_t* marks;  // open, right, left, punctuation, kaeriten, close after the command
  } cases[] = {
      {ID_ERASE_RIGHT_KANA, u"「 - ハ 。 レ 」"}, {ID_ERASE_LEFT_KANA, u"「 ハ - 。 レ 」"},
      {ID_ERASE_KANA_KAERITEN, u"「 - - 。 - 」"}, {ID_ERASE_PUNCTUATION, u"「 ハ ハ - レ 」"},
      {ID_ERASE_KAERITEN, u"「 ハ ハ 。 - 」"},     {ID_ERASE_BRACKETS, u"- ハ ハ 。 レ -"},
      {ID_ERASE_ALL_KUNTEN, u"- - - - - -"},
  };
  for (const CASE& c : cases) {
    const std::vector<CEditNode*> nodes = SetPart(u"春KK秋K");
    const Bytes before = Snapshot();
    Select(nodes[1], nodes[3]);
    EXPECT_TRUE(Enabled(&CVorelView::OnUpdateKuntenBlock, c.nID));
    m_view.OnKuntenErase(c.nID);
    for (int i : {1, 2}) {
      CEditKan* block = Block(i);
      std::u16string marks;
      for (CEditNode* box : {static_cast<CEditNode*>(block->GetOpenBracketBox()), static_cast<CEditNode*>(block->GetRightKanaBox()),
                             static_cast<CEditNode*>(block->GetLeftKanaBox()), static_cast<CEditNode*>(block->GetPunctuationBox()),
                             static_cast<CEditNode*>(block->GetKaeritenBox()), static_cast<CEditNode*>(block->GetCloseBracketBox())}) {
        const std::u16string text = BoxText(box);
        marks += (marks.empty() ? u"" : u" ") + (text.empty() ? u"-" : text);
        EXPECT_EQ(box->GetChildAt(box->GetChildCount() - 1)->m_nType & NT_LINEBREAK, NT_LINEBREAK);
      }
      EXPECT_EQ(marks, c.marks) << c.nID;
    }
    EXPECT_EQ(BoxText(Block(4)->GetRightKanaBox()), u"ハ") << c.nID;
    EXPECT_EQ(m_view.GetCaret().m_pCaretNode, nodes[3]) << c.nID;
    EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
    EXPECT_EQ(Groups(), 1) << c.nID;  // the undone step of the case before is dropped
    m_view.OnEditUndo();
    EXPECT_EQ(Snapshot(), before) << c.nID;
  }
}

class KanbunUpdateTest : public VorelViewKanbunTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    m_bVertical = GetParam();
    VorelViewKanbunTest::SetUp();
  }
};

// 32935 needs vertical writing and a selection; the block commands a caret inside a block, or
// a selection anchored on one, in either direction.
TEST_P(KanbunUpdateTest, EnablesByDirectionSelectionAndBlock) {
  const bool bVertical = GetParam();
  const std::vector<CEditNode*> nodes = SetPart(u"春K秋");
  CEditKan* block = Block(1);
  struct CASE {
    CEditNode* anchor;
    CEditNode* caret;
    bool setting;
    bool block;
  } cases[] = {
      {nullptr, nodes[0], false, false},
      {nullptr, block, false, true},
      {nullptr, block->GetKanjiBox()->GetEditChildAt(0), false, true},
      {nodes[0], nodes[2], bVertical, false},
      {block, nodes[2], bVertical, true},
      {nullptr, nullptr, false, false},
  };
  for (const CASE& c : cases) {
    m_view.GetCaret().m_pAnchor = c.anchor;
    m_view.GetCaret().m_pCaretNode = c.caret;
    EXPECT_EQ(Enabled(&CVorelView::OnUpdateKuntenFrameSetting, ID_KUNTEN_FRAME_SETTING), c.setting);
    for (UINT nID : {UINT(ID_KUNTEN_FRAME_DELETE), UINT(ID_ERASE_RIGHT_KANA), UINT(ID_ERASE_ALL_KUNTEN)})
      EXPECT_EQ(Enabled(&CVorelView::OnUpdateKuntenBlock, nID), c.block) << nID;
  }
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(nodes[0]);
}

INSTANTIATE_TEST_SUITE_P(Directions, KanbunUpdateTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });
