#include <gtest/gtest.h>

#include "model/EditCaret.h"
#include "tests/model/SentenceTestSupport.h"

namespace {

class EnterInLaidOutSentenceTest : public ::testing::Test, public CSentenceLayoutFixture {
 protected:
  // Three paragraphs "ab", "cd", "ef" whose line ends carry spacings 110, 120 and 130.
  void AddParagraphs() {
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
      AddChar(sentence, char16_t(u'a' + 2 * paragraph));
      AddChar(sentence, char16_t(u'b' + 2 * paragraph));
      AddLineEnd(sentence)->m_nLineSpacing = 110 + 10 * paragraph;
    }
  }

  CEditSentence sentence;
  CEditCaret caret;
};

// The new line end is a copy of the caret's own paragraph end, whether the sentence answers
// from the line ends its layout kept or has changed since.
TEST_F(EnterInLaidOutSentenceTest, NewLineEndCopiesTheCaretsParagraphEnd) {
  struct CASE {
    int caretIndex;
    bool changedSinceLayout;
    int spacing;
  } const cases[] = {{0, false, 110}, {1, false, 110}, {3, false, 120}, {4, false, 120}, {7, false, 130},
                     {0, true, 110},  {4, true, 120},  {6, true, 130}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.caretIndex);
    AddParagraphs();
    Layout(sentence, {.nWidth = 10000});
    if (c.changedSinceLayout) AddChar(sentence, u'z');
    caret.m_pCaretNode = Child(sentence, c.caretIndex);
    ASSERT_TRUE(caret.m_pCaretNode->InsertLineBreak(&caret, nullptr));
    auto* added = dynamic_cast<CEditCR*>(Child(sentence, c.caretIndex));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_nLineSpacing, c.spacing);
    sentence.DeleteAllChildren();
  }
}

}  // namespace
