#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "tests/model/SentenceTestSupport.h"
#include "tests/support/RectRelations.h"

namespace {

// The characters of a node's subtree, with their rectangles.
void CollectCharacters(const CEditNode& node, std::vector<const CEditNode*>& out) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CEditNode* child = node.GetEditChildAt(i);
    if (!child) continue;
    if (child->m_nType == NTYPE_EDITCHAR) out.push_back(child);
    CollectCharacters(*child, out);
  }
}

class RubyExtentTest : public ::testing::Test, public CSentenceLayoutFixture {
 protected:
  CEditRuby* AddRuby(const std::u16string& baseText, const std::u16string& readingText, int align) {
    auto* ruby = new CEditRuby;
    auto* base = new CEditRubyBase;
    auto* reading = new CEditRubyText;
    AddText(*base, baseText + u"\n");
    AddText(*reading, readingText + u"\n", align);
    ruby->AppendChild(base);
    ruby->AppendChild(reading);
    sentence.AppendChild(ruby);
    return ruby;
  }
  CEditSentence sentence;
};

// A reading shorter than the base, longer than it, or longer than the whole line, in any
// alignment, with or without a width of its own narrower or wider than the line, in the middle
// of a line: the ruby holds it, and it is drawn neither over the other characters, the following
// line's included, nor past the line's ends. A width of its own narrower than the line folds it.
TEST_F(RubyExtentTest, TheReadingStaysInsideTheRubyAndTheLine) {
  constexpr int kLine = 10000, kX = 1000;
  const int aligns[] = {CBlockLineRelatedProperties::AlignLeft, CBlockLineRelatedProperties::AlignCenter,
                        CBlockLineRelatedProperties::AlignRight};
  for (int readingLength : {1, 5, 30})
    for (int align : aligns)
      for (int ownWidth : {0, 3000, 5 * kLine}) {
        sentence.DeleteAllChildren();
        AddText(sentence, u"あいうえお");
        CEditRuby* ruby = AddRuby(u"漢字", std::u16string(size_t(readingLength), u'か'), align);
        ruby->GetEditChildAt(1)->m_nAreaWidth = ownWidth;
        AddText(sentence, u"きく\nけこ\n");
        Layout(sentence, {.nWidth = kLine});
        const std::string at = std::to_string(readingLength) + " " + std::to_string(align) + " " + std::to_string(ownWidth);
        EXPECT_LE(ruby->m_nWidth, kLine) << at;
        if (ownWidth > 0 && ownWidth < kLine) {
          EXPECT_LE(ruby->GetEditChildAt(1)->m_nWidth, ownWidth) << at;
        }
        std::vector<const CEditNode*> chars;
        CollectCharacters(sentence, chars);
        ASSERT_EQ(chars.size(), size_t(11 + readingLength)) << at;
        for (size_t i = 0; i < chars.size(); ++i) {
          const RECT& rc = chars[i]->m_rcInk;
          EXPECT_GE(rc.left, kX) << at << " " << i;
          EXPECT_LE(rc.right, kX + kLine) << at << " " << i;
          for (size_t j = i + 1; j < chars.size(); ++j)
            EXPECT_FALSE(Overlap(rc, chars[j]->m_rcInk)) << at << " " << i << " " << j;
        }
        std::vector<const CEditNode*> inRuby;
        CollectCharacters(*ruby, inRuby);
        for (const CEditNode* c : inRuby) {
          EXPECT_GE(c->m_rcInk.left, ruby->m_rcInk.left) << at;
          EXPECT_LE(c->m_rcInk.right, ruby->m_rcInk.right) << at;
          EXPECT_GE(c->m_rcInk.top, ruby->m_rcInk.top) << at;
          EXPECT_LE(c->m_rcInk.bottom, ruby->m_rcInk.bottom) << at;
        }
      }
}


}  // namespace
