// The children a range of pages needs: a child's units lie from the page the flow stood on
// before it to the page it stood on before the next child, both included.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "elements/EditPrintFlow.h"
#include "elements/SheetFlowRecord.h"

namespace {

// Six children whose flow stood before them on pages 1, 1, 2, 4, 4 and 5: the third runs from
// page 2 to page 4.
CSheetFlowRecord RecordOfSixChildren() {
  CSheetFlowRecord record;
  const int pages[] = {1, 1, 2, 4, 4, 5};
  record.StartFull(SHEET_FLOW_CONTEXT{}, int(std::size(pages)));
  for (int i = 0; i < int(std::size(pages)); ++i) {
    FLOW_STATE before{};
    before.page = pages[i];
    record.NoteBefore(i, nullptr, before, FALSE);
  }
  return record;
}

TEST(SheetFlowRecordTest, ChildrenOnPagesTakesEachChildThatReachesThePagesEdges) {
  const CSheetFlowRecord record = RecordOfSixChildren();
  const struct {
    int first, last;
    std::pair<int, int> children;
  } cases[] = {
      {1, 1, {0, 2}},  // the second child may end on page 2, where the third starts
      {2, 2, {1, 3}},
      {3, 3, {2, 3}},  // only the child that runs over it
      {4, 4, {2, 5}},
      {5, 5, {4, 6}},
      {3, 4, {2, 5}},
      {6, 9, {5, 6}},  // past the end: the last child, which may run on
      {1, 9, {0, 6}},
  };
  for (const auto& c : cases) {
    std::pair<int, int> children;
    record.ChildrenOnPages(c.first, c.last, 6, &children.first, &children.second);
    EXPECT_EQ(children, c.children) << "pages " << c.first << " to " << c.last;
  }
  // A record of other children holds nothing to go by: every child.
  std::pair<int, int> children;
  record.ChildrenOnPages(3, 3, 7, &children.first, &children.second);
  EXPECT_EQ(children, std::make_pair(0, 7));
}

}  // namespace
