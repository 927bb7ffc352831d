/*
 * Checks that a sentence's count of its float children stays right through inserting, copying,
 * detaching and deleting, and that the search for an empty float looks at no children of a
 * sentence without floats. A float built with no or one line end is found as empty, one with two
 * is not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/EditNode.h"
#include "tests/model/SentenceTestSupport.h"

namespace {

int CountFloats(const CEditSentence& part) {
  int floats = 0;
  for (const CQVXMLNode* child : part.m_arrChildren)
    if (child->m_nType == NTYPE_EDITFLOAT) ++floats;
  return floats;
}

CEditNode* NewFloat(int lineEnds) {
  auto* frame = new CEditNode(NTYPE_EDITFLOAT);
  for (int i = 0; i < lineEnds; ++i) AddLineEnd(*frame);
  return frame;
}

class FloatChildCountTest : public ::testing::Test {
 protected:
  CTestSheet sheet{0};
  CEditSentence* part = sheet.AddPart(1, 1);
};

// The count follows every way children come and go, so the search it spares gives the same.
TEST_F(FloatChildCountTest, CountFollowsChildrenComingAndGoing) {
  AddText(*part, u"ab\ncd\n");
  CEditNode* full = NewFloat(2);
  part->InsertChild(3, full);
  CEditNode* empty = NewFloat(1);
  part->AppendChild(empty);
  EXPECT_EQ(part->GetFloatChildCount(), 2);
  EXPECT_EQ(FindEmptyFloat(&sheet), empty);

  CEditSentence copy;
  ASSERT_TRUE(part->CopyInto(&copy));
  EXPECT_EQ(copy.GetFloatChildCount(), 2);

  empty->Detach();
  EXPECT_EQ(part->GetFloatChildCount(), 1);
  EXPECT_EQ(FindEmptyFloat(&sheet), nullptr);
  // One line end left makes this float empty though the sentence's own children stay the same, so
  // the next search must notice the change inside the float.
  full->DeleteChildAt(0);
  EXPECT_EQ(FindEmptyFloat(&sheet), full);
  part->InsertChild(0, empty);
  EXPECT_EQ(FindEmptyFloat(&sheet), empty);
  // Children 0 to 4 are the empty float, a, b, the line end and the other float. RemoveChildren
  // leaves the nodes alive, so they are kept here and deleted afterwards.
  const std::vector<CQVXMLNode*> removed(part->m_arrChildren.begin(), part->m_arrChildren.begin() + 5);
  part->RemoveChildren(0, 5);
  EXPECT_EQ(part->GetFloatChildCount(), CountFloats(*part));
  EXPECT_EQ(FindEmptyFloat(&sheet), nullptr);
  for (CQVXMLNode* node : removed) delete node;
  part->DeleteAllChildren();
  EXPECT_EQ(part->GetFloatChildCount(), 0);
  part->AppendChild(NewFloat(0));
  EXPECT_EQ(FindEmptyFloat(&sheet), part->GetChildAt(0));
}

TEST_F(FloatChildCountTest, PartWithoutFloatsIsNotLookedThrough) {
  AddText(*part, std::u16string(5000, u'a') + u"\n");
  long long before = EmptyFloatChildrenLookedAt();
  EXPECT_EQ(FindEmptyFloat(&sheet), nullptr);
  EXPECT_EQ(EmptyFloatChildrenLookedAt() - before, 0);

  CEditNode* frame = NewFloat(1);
  part->AppendChild(frame);
  before = EmptyFloatChildrenLookedAt();
  EXPECT_EQ(FindEmptyFloat(&sheet), frame);
  // 5000 characters, their line end and the float itself make 5002; the counter runs on, hence the
  // difference.
  EXPECT_EQ(EmptyFloatChildrenLookedAt() - before, 5002);
}

}  // namespace
