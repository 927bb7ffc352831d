/*
 * Builds a block with text in its boxes and gives it to the pane before each test. After
 * SwapKanbun the pane holds the block and the fixture's pointer only refers to it, so a test that
 * swaps in another block must update the pointer.
 */
#pragma once
// A kunten pane holding a block with marks in every part box.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "elements/EditKan.h"
#include "elements/EditKanChar.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/DefaultFonts.h"
#include "ui/KuntenEditWnd.h"

inline std::unique_ptr<CEditKan> MakePaneBlock(const char16_t* kanji) {
  auto block = std::make_unique<CEditKan>();
  LOGFONTA lf;
  GetDefaultFont(&lf, TRUE);
  lf.lfHeight = -371;
  block->CreatePartsFromText(CStringW(kanji), FALSE, &lf);
  block->SetOpenBracketText(u"「", nullptr);
  block->SetCloseBracketText(u"」", nullptr);
  block->SetPunctuationText(u"。", nullptr);
  block->SetKaeritenText(u"レ", nullptr);
  for (CEditOkurigana* box : {block->GetRightKanaBox(), block->GetLeftKanaBox()})
    for (char16_t c : {u'ハ', u'ヒ'}) box->InsertChild(box->GetChildCount() - 1, new CEditKanChar(c));
  block->UpdatePartFonts(nullptr);
  return block;
}

class KuntenPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pane.resize(320, 240);
    pane.SetCharHeight(371);
    block = MakePaneBlock(u"人").release();
    // SwapKanbun returns the block held until now, which is the caller's to delete.
    delete pane.SwapKanbun(block);
  }

  std::vector<CEditNode*> Boxes() const {
    return {block->GetOpenBracketBox(), block->GetCloseBracketBox(), block->GetPunctuationBox(),
            block->GetKaeritenBox(),    block->GetRightKanaBox(),     block->GetLeftKanaBox(),
            block->GetKanjiBox()};
  }

  void ExpectCaretInBlock() {
    CEditNode* caret = pane.Caret().m_pCaretNode;
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_NE(caret, nullptr);
    EXPECT_NE(caret, &pane.Root());
    EXPECT_NE(caret->GetParent(), &pane.Root());
    bool inBlock = false;
    for (CQVXMLNode* node = caret; node; node = node->GetParent()) inBlock = inBlock || node == block;
    EXPECT_TRUE(inBlock);
  }

  CKuntenEditWnd pane;
  CEditKan* block = nullptr;
};
