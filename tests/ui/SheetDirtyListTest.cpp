/*
 * Checks that a dirty list answers for the cells of its own rectangles only, and forgets them when
 * cleared.
 */
#include <gtest/gtest.h>

#include "ui/SheetDirtyList.h"

TEST(SheetDirtyList, CellsInsideAnyRectangleAreDirty) {
  CSheetDirtyList list;
  EXPECT_FALSE(list.Contains(0, 0));
  list.AddRect(2, 3, 4, 5);
  list.AddCell(9, 0);
  struct CASE {
    int col, row;
    BOOL dirty;
  };
  // Both corners count. (6, 2) lies within the bounds around both rectangles but in neither, so
  // testing the bounds alone is not enough.
  const CASE cases[] = {{2, 3, TRUE},  {4, 5, TRUE},  {3, 4, TRUE}, {9, 0, TRUE},
                        {5, 5, FALSE}, {1, 3, FALSE}, {9, 1, FALSE}, {6, 2, FALSE}};
  for (const CASE& c : cases) EXPECT_EQ(list.Contains(c.col, c.row), c.dirty) << c.col << "," << c.row;
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(list.Contains(3, 4));
  // A fresh list takes its bounds from its first rectangle again.
  list.AddCell(0, 0);
  EXPECT_TRUE(list.Contains(0, 0));
  EXPECT_FALSE(list.Contains(3, 4));
}
