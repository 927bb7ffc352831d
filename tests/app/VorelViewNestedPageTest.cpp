#include <gtest/gtest.h>

#include <functional>

#include "tests/app/PartContentView.h"

// The page pane reads the caret node's page: a node inside a ruby, a kanbun block, a formula or
// an in-text answer holds the page of the node it is part of.
class VorelViewNestedPageTest : public PartContentView {};

TEST_F(VorelViewNestedPageTest, NodesInsideInlineNodesHoldTheirPage) {
  Fill(std::u16string(200, u'\n') + u"RKMA");
  // The pages past those in sight are placed when the editor is idle.
  m_view.CompleteLayout();
  const int first = m_part->GetChildCount() - 5;
  for (int i = first; i < first + 4; ++i) {
    CEditNode* inline_node = Child(i);
    ASSERT_GE(inline_node->m_nPage, 2);
    std::function<void(CEditNode*)> check = [&](CEditNode* node) {
      for (int k = 0; k < node->GetChildCount(); ++k) {
        CEditNode* child = node->GetEditChildAt(k);
        EXPECT_EQ(child->m_nPage, inline_node->m_nPage) << "child " << k << " of node " << i;
        check(child);
      }
    };
    check(inline_node);
  }
}
