#include "elements/PrintPagePlan.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/EditBox.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"

namespace {

// The boxes of the units on a page, in the order they were added.
std::vector<int> BoxesOn(const CPrintPagePlan& plan, int nPage) {
  std::vector<int> boxes;
  for (const PLACED_UNIT& unit : plan.UnitsOn(nPage)) boxes.push_back(unit.nBox);
  return boxes;
}

// Box 0 of a sentence fits its page; box 1 is carried from page 2 over slices on pages 2, 3,
// 3 and 5. A unit of page 0 goes nowhere; a name field's box is never taken as carried.
TEST(PrintPagePlanTest, ACarriedBoxGoesOnEveryPageItReachesOnce) {
  CEditContainer sentence(NTYPE_EDITSENTENCE);
  sentence.m_arrBoxes.push_back(new CEditBox);
  sentence.m_arrBoxes.push_back(new CEditBox);
  sentence.m_arrBoxes[1]->m_arrSlices = {{900, 2, 0, 0}, {1800, 3, 0, 0}, {2700, 3, 2100, 0}, {3600, 5, 0, 0}};
  CPrintPagePlan plan;
  plan.Add(PLACED_UNIT{&sentence, 0, 1, 0, 0, 0, 0, FALSE});
  plan.Add(PLACED_UNIT{&sentence, 1, 2, 0, 0, 0, 0, FALSE});
  plan.Add(PLACED_UNIT{&sentence, 0, 0, 0, 0, 0, 0, FALSE});
  plan.Add(PLACED_UNIT{&sentence, 1, 6, 0, 0, 0, 0, TRUE});
  const std::vector<std::vector<int>> expected = {{}, {0}, {1}, {1}, {}, {1}, {1}, {}};
  for (int page = 0; page < int(expected.size()); ++page) EXPECT_EQ(BoxesOn(plan, page), expected[size_t(page)]) << page;
}

}  // namespace
