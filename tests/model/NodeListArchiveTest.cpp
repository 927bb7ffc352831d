// The clipboard's node lists: what loads is what was stored, and a list the editors would
// misread loads nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "model/EditSentence.h"
#include "model/NodeListArchive.h"
#include "model/NodeTypes.h"

namespace {

std::vector<BYTE> StoreOne(CEditNode* node) { return CNodeListArchive::Store({node}); }

TEST(NodeListArchive, ListsLoadBackWithTheirClassesAndTypes) {
  CEditChar character(u'春');
  auto sentence = std::make_unique<CEditSentence>();
  sentence->AppendChild(new CEditChar(u'夏'));
  sentence->AppendChild(new CEditCR);
  const std::vector<BYTE> bytes = CNodeListArchive::Store({&character, sentence.get()});
  std::vector<std::unique_ptr<CEditNode>> nodes;
  ASSERT_TRUE(CNodeListArchive::Load(bytes, &nodes));
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_TRUE(dynamic_cast<CEditChar*>(nodes[0].get()));
  EXPECT_EQ(nodes[0]->m_nType, NTYPE_EDITCHAR);
  ASSERT_TRUE(dynamic_cast<CEditSentence*>(nodes[1].get()));
  EXPECT_EQ(nodes[1]->GetChildAt(1)->m_nType, NTYPE_EDITCR);
}

// The editors take a node's type for its class: a character that says it is a kanbun block
// would be read as one.
TEST(NodeListArchive, ANodeOfATypeItsClassNeverMakesLoadsNothing) {
  const std::vector<std::function<std::unique_ptr<CEditNode>()>> mistyped = {
      [] {
        auto node = std::make_unique<CEditChar>(u'a');
        node->m_nType = NTYPE_EDITKAN;
        return std::unique_ptr<CEditNode>(std::move(node));
      },
      [] { return std::make_unique<CEditNode>(NTYPE_EDITOBJECT); },
      [] { return std::unique_ptr<CEditNode>(std::make_unique<CEditContainer>(NTYPE_EDITTABLE)); },
      [] {
        auto node = std::make_unique<CEditSentence>();
        auto* child = new CEditChar(u'a');
        child->m_nType = NTYPE_EDITFORMULA;
        node->AppendChild(child);
        return std::unique_ptr<CEditNode>(std::move(node));
      },
  };
  for (size_t i = 0; i < mistyped.size(); ++i) {
    SCOPED_TRACE(i);
    const std::unique_ptr<CEditNode> node = mistyped[i]();
    std::vector<std::unique_ptr<CEditNode>> nodes;
    EXPECT_FALSE(CNodeListArchive::Load(StoreOne(node.get()), &nodes));
    EXPECT_TRUE(nodes.empty());
  }
}

}  // namespace
