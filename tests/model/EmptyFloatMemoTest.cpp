#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/EmptyFloatMemo.h"
#include "tests/model/SentenceTestSupport.h"

namespace {

// Children taken out other than through the notes, and the memo told to forget: the next search
// answers from the parts the root holds now, not from one that left.
TEST(EmptyFloatMemoTest, ASearchAfterForgettingAnswersFromThePartsHeldNow) {
  CTestSheet root(0);
  CEditSentence* holder = root.AddPart(CEditSentence::KindQuestion, 1);
  auto* frame = new CTestFloat(1, 100, 100);
  holder->AppendChild(frame);
  root.AddPart(CEditSentence::KindQuestion, 2);
  CEmptyFloatMemo memo;
  ASSERT_EQ(memo.Find(root), frame);

  std::unique_ptr<CQVXMLNode> left(root.m_arrChildren.front());
  root.m_arrChildren.erase(root.m_arrChildren.begin());
  left->m_pParent = nullptr;
  memo.Forget();
  EXPECT_EQ(memo.Find(root), nullptr);
  EXPECT_EQ(memo.PartsSearched(), 1);
}

// A null child noted, as a root holding a null child tells of it, is no part to search.
TEST(EmptyFloatMemoTest, ANullChildNotedIsNoPartToSearch) {
  CTestSheet root(0);
  auto* frame = new CTestFloat(1, 100, 100);
  root.AddPart(CEditSentence::KindQuestion, 1)->AppendChild(frame);
  CEmptyFloatMemo memo;
  ASSERT_EQ(memo.Find(root), frame);
  memo.NoteChanged(nullptr);
  EXPECT_EQ(memo.Find(root), frame);
  EXPECT_EQ(memo.PartsSearched(), 0);
}

}  // namespace
