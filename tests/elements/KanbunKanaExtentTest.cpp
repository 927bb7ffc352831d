#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "elements/EditKanChar.h"
#include "tests/elements/KanbunTestParts.h"
#include "tests/model/SentenceTestSupport.h"
#include "tests/support/RectRelations.h"

namespace {

constexpr char16_t kLongReading[] = u"ヨミクダシブンノナガイナガイオクリガナノレイデス";

std::u16string Kana(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) text += kLongReading[i % (std::size(kLongReading) - 1)];
  return text;
}

// The kana box's text replaced by the kana, each half the 1000 em kanji.
void SetKana(CEditOkurigana& box, const std::u16string& kana) {
  box.DeleteAllChildren();
  FillBox(box, kana.c_str(), 500);
}

std::vector<RECT> KanaRects(const CEditKan& block) {
  std::vector<RECT> rects;
  for (const CEditOkurigana* box : {block.GetRightKanaBox(), block.GetLeftKanaBox()})
    for (int i = 0; i + 1 < box->GetChildCount(); ++i) rects.push_back(box->GetEditChildAt(i)->m_rcInk);
  return rects;
}

class KanbunKanaExtentTest : public ::testing::Test, public CKanbunLayout {};

// Kana of either side, short, longer than the kanji or longer than the whole line, stay inside
// the block, on their own side of the kanji, and the block fits the line.
TEST_F(KanbunKanaExtentTest, TheBlockHoldsItsKanaOnEitherSide) {
  constexpr int kLine = 10000, kX = 3000;
  for (int count : {1, 2, 25, 100}) {
    for (bool right : {true, false}) {
      auto block = MakeBlock(u"漢");
      SetKana(right ? *block->GetRightKanaBox() : *block->GetLeftKanaBox(), Kana(count));
      Measure(*block, kLine);
      Arrange(*block, kX, 0, block->m_nAscent);
      const RECT kanji = block->GetKanjiBox()->m_rcInk;
      const std::string at = std::to_string(count) + (right ? " right" : " left");
      EXPECT_LE(block->m_nWidth, kLine) << at;
      EXPECT_EQ(block->m_rcInk.bottom - block->m_rcInk.top, block->m_nHeight) << at;
      for (const RECT& kana : KanaRects(*block)) {
        EXPECT_TRUE(Inside(kana, block->m_rcInk)) << at;
        EXPECT_TRUE(right ? kana.bottom <= kanji.top : kana.top >= kanji.bottom) << at;
        EXPECT_LE(kana.right, kX + kLine) << at;
      }
      const std::vector<RECT> rects = KanaRects(*block);
      for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << at << " " << i;
    }
  }
}

// What the block draws, turned or not, lies within its rectangle.
TEST_F(KanbunKanaExtentTest, EveryDrawnKanaLiesInTheBlock) {
  auto block = MakeBlock(u"漢");
  SetKana(*block->GetRightKanaBox(), Kana(100));
  SetKana(*block->GetLeftKanaBox(), Kana(30));
  Measure(*block, 10000);
  Arrange(*block, 0, 0, block->m_nAscent);
  for (int vertical : {0, 1}) {
    mapper.m_bVertical = vertical;
    RECT area = block->m_rcInk;
    mapper.LPtoDPRect(&area);
    const CRect inclusive(std::min(area.left, area.right), std::min(area.top, area.bottom),
                          std::max(area.left, area.right) + 1, std::max(area.top, area.bottom) + 1);
    dc.Recorder().Clear();
    block->Draw(&dc, &mapper, nullptr);
    int drawn = 0;
    for (const DC_CALL& call : dc.Recorder().Calls())
      for (const POINT& origin : call.points) {
        ++drawn;
        EXPECT_TRUE(inclusive.PtInRect(origin)) << vertical << " " << call.ToString();
      }
    EXPECT_GE(drawn, 131) << vertical;
  }
}

class KanbunPassageTest : public ::testing::Test, public CSentenceLayoutFixture {
 protected:
  CEditKan* AddBlock(const char16_t* kanji, const std::u16string& rightKana) {
    CEditKan* block = MakeBlock(kanji).release();
    SetKana(*block->GetRightKanaBox(), rightKana);
    sentence.AppendChild(block);
    return block;
  }
  CEditSentence sentence;
};

// A long reading moves the following blocks on; one longer than the line folds within it. No
// two kana are drawn on each other, none past the line.
TEST_F(KanbunPassageTest, ALongReadingPushesTheNextBlocksReadingsOn) {
  constexpr int kLine = 20000, kX = 1000;
  for (int count : {24, 100}) {
    sentence.DeleteAllChildren();
    std::vector<CEditKan*> blocks{AddBlock(u"漢", Kana(count))};
    blocks.back()->SetKaeritenText(u"レ", nullptr);
    for (const char16_t* kanji : {u"而", u"時", u"習"}) blocks.push_back(AddBlock(kanji, u"ヨム"));
    AddLineEnd(sentence);
    Layout(sentence, {.nWidth = kLine});
    std::vector<RECT> kana;
    for (const CEditKan* block : blocks)
      for (const RECT& rc : KanaRects(*block)) kana.push_back(rc);
    for (size_t i = 0; i < kana.size(); ++i) {
      EXPECT_GE(kana[i].left, kX) << count << " " << i;
      EXPECT_LE(kana[i].right, kX + kLine) << count << " " << i;
      for (size_t j = i + 1; j < kana.size(); ++j)
        EXPECT_FALSE(Overlap(kana[i], kana[j])) << count << " " << i << " " << j;
    }
  }
}

}  // namespace
