#include "xmlformat/PartFileNodes.h"

#include <gtest/gtest.h>

#include <memory>

#include "elements/EditKimeiran.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"

namespace {

// A character typed beside one of its format joins its run only where the writer gathers the
// characters into runs: in the name field each character is written alone and adds its nodes.
TEST(PartFileNodesTest, ACharacterJoinsARunOnlyInAContainerWrittenAsRuns) {
  const struct {
    const char* what;
    std::unique_ptr<CEditSentence> container;
    bool joins;
  } cases[] = {
      {"running text", std::make_unique<CEditSentence>(), true},
      {"name field", std::make_unique<CEditKimeiran>(), false},
  };
  for (const auto& c : cases) {
    c.container->AppendChild(new CEditChar(u'春'));
    auto* typed = new CEditChar(u'は');
    c.container->AppendChild(typed);
    EXPECT_EQ(JoinsAWrittenRun(*typed, {typed}), c.joins) << c.what;
  }
}

}  // namespace
