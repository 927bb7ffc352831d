/*
 * Runs CNodeArray through the editing operations of a vector and compares it with a std::vector
 * given the same changes. A second test pins down when the storage may not move. The elements are
 * made-up pointer values, so the array must store them without looking at the nodes behind them.
 */
#include "model/NodeArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Distinct pointer values that are never dereferenced.
CQVXMLNode* Node(int i) { return reinterpret_cast<CQVXMLNode*>(uintptr_t(0x1000 + 8 * i)); }

std::vector<CQVXMLNode*> Contents(const CNodeArray& array) { return {array.begin(), array.end()}; }

// Each step changes a vector and the array alike; the array must hold what the vector holds.
TEST(NodeArray, EditsLeaveWhatAVectorHolds) {
  CNodeArray array;
  std::vector<CQVXMLNode*> expected;
  EXPECT_TRUE(array.empty());
  EXPECT_EQ(array.begin(), array.end());
  // Erasing and inserting empty ranges must work on an array that has not stored anything yet.
  array.erase(array.begin(), array.end());
  array.insert(array.end(), expected.begin(), expected.end());
  EXPECT_TRUE(array.empty());

  int next = 0;
  for (; next < 37; ++next) {  // grows through several blocks
    array.push_back(Node(next));
    expected.push_back(Node(next));
  }
  ASSERT_EQ(Contents(array), expected);
  EXPECT_EQ(array.front(), Node(0));
  EXPECT_EQ(array.back(), Node(36));

  const std::vector<CQVXMLNode*> some{Node(100), Node(101), Node(102)};
  // The positions are fixed when the list is built, so the last one is 37. Each pass adds four
  // elements, so by then the array holds 45 and 37 lies inside it, not at its end.
  for (size_t at : {size_t(0), size_t(5), array.size()}) {
    // next advances only in the line after the check, so both containers receive the same pointer.
    EXPECT_EQ(*array.insert(array.begin() + at, Node(next)), Node(next));
    expected.insert(expected.begin() + at, Node(next++));
    // The result points at the first inserted element, and the three land in front of the one just
    // inserted at the same place.
    EXPECT_EQ(*array.insert(array.begin() + at, some.begin(), some.end()), Node(100));
    expected.insert(expected.begin() + at, some.begin(), some.end());
    ASSERT_EQ(Contents(array), expected) << "insert at " << at;
  }
  for (size_t at : {size_t(0), size_t(7), size_t(-1)}) {
    // size_t(-1) is the largest value, so the minimum turns it into the last index.
    at = std::min(at, array.size() - 1);
    array.erase(array.begin() + at);
    expected.erase(expected.begin() + at);
    ASSERT_EQ(Contents(array), expected) << "erase at " << at;
  }
  array.erase(array.begin() + 3, array.begin() + 9);
  expected.erase(expected.begin() + 3, expected.begin() + 9);
  array.erase(array.end() - 2, array.end());
  expected.erase(expected.end() - 2, expected.end());
  array.pop_back();
  expected.pop_back();
  array[1] = Node(200);
  expected[1] = Node(200);
  ASSERT_EQ(Contents(array), expected);
  ASSERT_EQ(array.size(), expected.size());

  CNodeArray other;
  other.push_back(Node(300));
  array.swap(other);
  EXPECT_EQ(Contents(array), std::vector<CQVXMLNode*>{Node(300)});
  EXPECT_EQ(Contents(other), expected);

  // Clearing must leave an array that can be filled again.
  other.clear();
  EXPECT_TRUE(other.empty());
  other.push_back(Node(400));
  EXPECT_EQ(Contents(other), std::vector<CQVXMLNode*>{Node(400)});
}

// What fits in the block stays in it: reserving exactly and filling up to the capacity move
// nothing, as a vector's iterators stay valid then.
TEST(NodeArray, WhatFitsStaysInTheBlock) {
  CNodeArray array;
  array.reserve(4);
  ASSERT_EQ(array.capacity(), 4u);
  // Iterators are plain pointers, so begin() gives the address of the block to compare later.
  CQVXMLNode* const* const block = array.begin();
  array.reserve(4);
  array.push_back(Node(0));
  const std::vector<CQVXMLNode*> some{Node(1), Node(2)};
  array.insert(array.end(), some.begin(), some.end());
  // The fourth element fills the capacity exactly (1 + 2 + 1) and has to shift the other three
  // within the block.
  array.insert(array.begin(), Node(3));
  EXPECT_EQ(array.begin(), block);
  EXPECT_EQ(array.capacity(), 4u);
  EXPECT_EQ(Contents(array), (std::vector<CQVXMLNode*>{Node(3), Node(0), Node(1), Node(2)}));
}

}  // namespace
