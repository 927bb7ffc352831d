// The children a range of pages needs: a child's units lie from the page the flow stood on
// before it to the page it stood on before the next child, both included.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "elements/EditPrintFlow.h"
#include "elements/SheetFlowRecord.h"
#include "model/EditSentence.h"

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

// Seven parts measured in a full pass, the flow before the i-th on page i + 1, and an eighth
// that an edit may bring in.
struct SEVEN_MEASURED {
  std::vector<std::unique_ptr<CEditSentence>> parts;
  CSheetFlowRecord record;

  SEVEN_MEASURED() {
    for (int i = 0; i < 8; ++i) parts.push_back(std::make_unique<CEditSentence>());
    record.StartFull(SHEET_FLOW_CONTEXT{}, 7);
    for (int i = 0; i < 7; ++i) {
      FLOW_STATE before{};
      before.page = i + 1;
      record.NoteBefore(i, parts[size_t(i)].get(), before, FALSE);
      record.KeepMeasured(i, TRUE);
    }
  }
  // The children after an edit: the parts by number, -1 for the eighth, new.
  void Children(const std::vector<int>& numbers, CNodeArray* children) const {
    for (int old : numbers) children->push_back(parts[size_t(old < 0 ? 7 : old)].get());
  }
  // The record follows the edit that left these children.
  void FollowEdit(const std::vector<int>& numbers) {
    CNodeArray children;
    Children(numbers, &children);
    record.FollowChildren(children);
  }
};

// A sheet that holds the children of the fixture without owning them.
struct BORROWED_CHILDREN : CEditSentence {
  ~BORROWED_CHILDREN() override { m_arrChildren.clear(); }
};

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

// After children came and went, only a new child, or a kept one whose flow before it went with
// the children removed just before it, waits to be measured; the others keep their layout. A
// child left to measure starts from the flow that stood before the first child removed there.
// The flow at the end, on page 8, stays unless the last children went: then it is the flow that
// stood before the first of them.
TEST(SheetFlowRecordTest, FollowingChildrenLeavesOnlyWhatTheEditMovedToMeasure) {
  const struct {
    const char* edit;
    std::vector<int> children;  // old children by number, -1 for the new one
    std::vector<int> toMeasure;
    int startPage;  // of the first child to measure
    int endPage;
  } cases[] = {
      {"one inserted", {0, 1, 2, -1, 3, 4, 5, 6}, {3}, 4, 8},
      {"one removed", {0, 1, 2, 4, 5, 6}, {3}, 4, 8},
      {"one replaced", {0, 1, 2, -1, 4, 5, 6}, {3}, 4, 8},
      {"two removed apart", {0, 2, 3, 5, 6}, {1, 3}, 2, 8},
      {"one inserted, one removed after the next", {0, 1, -1, 2, 4, 5, 6}, {2, 4}, 3, 8},
      {"the first inserted", {-1, 0, 1, 2, 3, 4, 5, 6}, {0}, 1, 8},
      {"one moved up after a kept child", {0, 3, 1, 2, 4, 5, 6}, {1, 2, 3}, 2, 8},
      {"one added last", {0, 1, 2, 3, 4, 5, 6, -1}, {7}, 8, 8},
      {"the last three replaced by one", {0, 1, 2, 3, -1}, {4}, 5, 5},
      {"the last removed", {0, 1, 2, 3, 4, 5}, {}, 0, 7},
      {"all removed", {}, {}, 0, 1},
  };
  for (const auto& c : cases) {
    SEVEN_MEASURED seven;
    CSheetFlowRecord& record = seven.record;
    FLOW_STATE end{};
    end.page = 8;
    record.SetEnd(end, FALSE);
    CNodeArray children;
    seven.Children(c.children, &children);
    record.FollowChildren(children);
    ASSERT_EQ(record.StepCount(), int(children.size())) << c.edit;
    std::vector<int> toMeasure;
    for (int i = 0; i < record.StepCount(); ++i) {
      EXPECT_EQ(record.Step(i).pNode, children[size_t(i)]) << c.edit << ", child " << i;
      if (!record.Step(i).bLaidOut) toMeasure.push_back(i);
    }
    EXPECT_EQ(toMeasure, c.toMeasure) << c.edit;
    if (!toMeasure.empty()) {
      EXPECT_EQ(record.Step(toMeasure[0]).before.page, c.startPage) << c.edit;
    }
    EXPECT_EQ(record.End().page, c.endPage) << c.edit;
  }
}

// A child found changed and not yet measured is looked at again after children came and went
// around it, wherever it now stands among the kept ones.
TEST(SheetFlowRecordTest, AChangedChildNotYetMeasuredFollowsTheEdit) {
  const struct {
    const char* edit;
    std::vector<int> children;  // old children by number, -1 for the new one
    std::vector<int> changed;   // the sixth where it went, and the new one
  } cases[] = {
      {"one inserted before it, the last removed", {0, 1, -1, 2, 3, 4, 5}, {2, 6}},
      {"one inserted before it", {0, 1, -1, 2, 3, 4, 5, 6}, {2, 6}},
      {"one inserted just before it", {0, 1, 2, 3, 4, -1, 5, 6}, {5, 6}},
      {"the last removed", {0, 1, 2, 3, 4, 5}, {5}},
  };
  for (const auto& c : cases) {
    SEVEN_MEASURED seven;
    CSheetFlowRecord& record = seven.record;
    BORROWED_CHILDREN root;
    seven.Children({0, 1, 2, 3, 4, 5, 6}, &root.m_arrChildren);
    ++seven.parts[5]->m_nLayoutGeneration;
    record.NoteChild(seven.parts[5].get());
    std::vector<int> changed;
    ASSERT_TRUE(record.FindChanged(root, SHEET_FLOW_CONTEXT{}, &changed)) << c.edit;
    ASSERT_EQ(changed, std::vector<int>{5}) << c.edit;
    root.m_arrChildren.clear();
    seven.Children(c.children, &root.m_arrChildren);
    record.FollowChildren(root.m_arrChildren);
    changed.clear();
    ASSERT_TRUE(record.FindChanged(root, SHEET_FLOW_CONTEXT{}, &changed)) << c.edit;
    EXPECT_EQ(changed, c.changed) << c.edit;
  }
}

// A pass left the children from the fifth on over, the flow before them on page 10. After
// children before them were removed, those left over start from the flow that stood before the
// first child removed there; behind a new child, or where none was removed, they keep theirs.
TEST(SheetFlowRecordTest, ChildrenLeftOverStartWhereTheChildrenRemovedBeforeThemStood) {
  const struct {
    const char* edit;
    std::vector<int> children;  // old children by number, -1 for the new one
    int leftOver;               // the first child left over now
    int page;                   // of the flow before it
  } cases[] = {
      {"the fourth removed", {0, 1, 2, 4, 5, 6}, 3, 4},
      {"the second to the fourth removed", {0, 4, 5, 6}, 1, 2},
      {"one inserted first, the second to the fourth removed", {-1, 0, 4, 5, 6}, 2, 2},
      {"the first four removed", {4, 5, 6}, 0, 1},
      {"the first left over removed", {0, 1, 2, 3, 5, 6}, 4, 10},
      {"one inserted before them", {0, 1, 2, 3, -1, 4, 5, 6}, 5, 10},
      {"the fourth replaced, the first left over removed", {0, 1, 2, -1, 5, 6}, 4, 10},
      {"the first four removed, four added last", {4, 5, 6, -1, -1, -1, -1}, 0, 1},
  };
  for (const auto& c : cases) {
    SEVEN_MEASURED seven;
    CSheetFlowRecord& record = seven.record;
    FLOW_STATE leftOver{};
    leftOver.page = 10;
    record.LeaveFrom(4, leftOver, FALSE);
    seven.FollowEdit(c.children);
    ASSERT_TRUE(record.HasLeftOver()) << c.edit;
    EXPECT_EQ(record.LeftOver().nChild, c.leftOver) << c.edit;
    EXPECT_EQ(record.LeftOver().before.page, c.page) << c.edit;
  }
}

// Two passes left children over: the second stopped earlier, at the third child, the flow
// before it on page 9; the first left those from the sixth on, on page 12. Each run follows the
// edit with its own flow, the later one too.
TEST(SheetFlowRecordTest, EachRunOfChildrenLeftOverFollowsTheEdit) {
  const struct {
    const char* edit;
    std::vector<int> children;  // old children by number, -1 for the new one
    int first, second;          // the children that start the runs now
  } cases[] = {
      {"one inserted first", {-1, 0, 1, 2, 3, 4, 5, 6}, 3, 6},
      {"the first removed", {1, 2, 3, 4, 5, 6}, 1, 4},
      {"the fourth removed, between the runs", {0, 1, 2, 4, 5, 6}, 2, 4},
  };
  for (const auto& c : cases) {
    SEVEN_MEASURED seven;
    CSheetFlowRecord& record = seven.record;
    FLOW_STATE first{}, second{};
    second.page = 12;
    record.LeaveFrom(5, second, FALSE);
    first.page = 9;
    record.LeaveFrom(2, first, FALSE);
    seven.FollowEdit(c.children);
    ASSERT_TRUE(record.HasLeftOver()) << c.edit;
    EXPECT_EQ(record.LeftOver().nChild, c.first) << c.edit;
    EXPECT_EQ(record.LeftOver().before.page, 9) << c.edit;
    record.TakeLeftOver();
    ASSERT_TRUE(record.HasLeftOver()) << c.edit;
    EXPECT_EQ(record.LeftOver().nChild, c.second) << c.edit;
    EXPECT_EQ(record.LeftOver().before.page, 12) << c.edit;
    EXPECT_EQ(record.PagesReached(), 12) << c.edit;
  }
}

// The sheet is as wide as its widest visible child, at least the width asked: a child measured
// again narrower, or hidden, gives the width back to the next widest.
TEST(SheetFlowRecordTest, TheWidestChildFollowsEachChildMeasuredAgain) {
  SEVEN_MEASURED seven;
  CSheetFlowRecord& record = seven.record;
  const struct {
    int child, width;
    BOOL visible;
    int widest;
  } steps[] = {
      {1, 9000, TRUE, 9000}, {4, 6000, TRUE, 9000}, {5, 9000, TRUE, 9000},
      {1, 2000, TRUE, 9000},  // another child as wide stays
      {5, 3000, TRUE, 6000},  {4, 8000, FALSE, 4000},  {4, 8000, TRUE, 8000},
  };
  for (const auto& s : steps) {
    seven.parts[size_t(s.child)]->m_nWidth = s.width;
    record.KeepMeasured(s.child, s.visible);
    EXPECT_EQ(record.WidestChild(4000), s.widest) << "child " << s.child << " at " << s.width;
  }
  // A pass over every child counts only the widths it measures.
  record.StartFull(SHEET_FLOW_CONTEXT{}, 7);
  for (int i = 0; i < 7; ++i) {
    seven.parts[size_t(i)]->m_nWidth = 1000;
    record.NoteBefore(i, seven.parts[size_t(i)].get(), FLOW_STATE{}, FALSE);
    record.KeepMeasured(i, TRUE);
  }
  EXPECT_EQ(record.WidestChild(4000), 4000);
}

}  // namespace
