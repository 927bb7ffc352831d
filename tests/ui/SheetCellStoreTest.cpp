/*
 * Exercises the sparse cell store behind the sheet grid: setting, reading, and shifting cells when
 * rows or columns are inserted or deleted. Cells live in slots within rows, and several results
 * depend on whether a slot exists, not just on whether it holds a cell. The later tests cover the
 * link to the sheet's column list, whose mapped columns must move together with the stored cells,
 * and the virtual hooks. Results are numeric codes whose meaning differs between operations, so
 * they are compared literally.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/SheetCellStore.h"
#include "ui/SheetGridInfo.h"

namespace {

CSheetCell TextCell(const std::u16string& text) {
  CSheetCell cell;
  cell.SetText(text);
  return cell;
}

// The text stored at (col, row), or "-" when no cell is stored there.
std::u16string TextAt(CSheetCellStore& store, int col, int row) {
  CSheetCell cell;
  // GetCell answers 0 when it found a cell. A stored cell with empty text gives "", which stays
  // distinct from the "-" of a missing one.
  if (store.GetCell(col, row, &cell) != 0) return u"-";
  return cell.GetText();
}

class SheetCellStoreTest : public testing::Test {
 protected:
  void Put(int col, int row, const std::u16string& text) {
    // This cell is gone when Put returns, so the later reads rely on the store having kept its own
    // copy.
    const CSheetCell cell = TextCell(text);
    EXPECT_EQ(store.SetCell(col, row, &cell), 0);
  }
  // Texts of the cells at columns 0..3 of a row.
  std::vector<std::u16string> Row(int row) {
    std::vector<std::u16string> texts;
    for (int col = 0; col < 4; ++col) texts.push_back(TextAt(store, col, row));
    return texts;
  }

  CSheetCellStore store;
};

}  // namespace

TEST_F(SheetCellStoreTest, CellsAreFoundWhereTheyWereSet) {
  Put(5, 3, u"a");
  EXPECT_EQ(TextAt(store, 5, 3), u"a");
  EXPECT_EQ(TextAt(store, 4, 3), u"-");
  EXPECT_EQ(TextAt(store, 5, 2), u"-");
  EXPECT_EQ(TextAt(store, 6, 3), u"-");
  EXPECT_EQ(TextAt(store, 5, 4), u"-");
  // Inserting at the cell's own row pushes that row down, from 3 to 4.
  store.InsertRow(3);
  EXPECT_EQ(TextAt(store, 5, 3), u"-");
  EXPECT_EQ(TextAt(store, 5, 4), u"a");
}

TEST_F(SheetCellStoreTest, GetCellLeavesTheCallersCellWhenNothingIsStored) {
  CSheetCell cell = TextCell(u"mine");
  EXPECT_EQ(store.GetCell(0, 0, &cell), 1);
  Put(2, 0, u"x");
  EXPECT_EQ(store.GetCell(1, 0, &cell), 1);  // a slot between used ones, without a cell
  EXPECT_EQ(cell.GetText(), u"mine");
}

TEST_F(SheetCellStoreTest, SetCellReplacesAndGetCellMerges) {
  CSheetCell first;
  first.SetText(u"a");
  first.SetLabel(u"l");
  store.SetCell(0, 0, &first);
  const CSheetCell second = TextCell(u"b");
  // Setting replaces the whole cell, so the label from `first` must vanish along with its text.
  store.SetCell(0, 0, &second);

  CSheetCell read;
  // The stored cell has no alignment, so reading must leave this one in place: GetCell overwrites
  // just the attributes that the stored cell has set.
  read.SetAlignment(SC_ALIGN_RIGHT);
  ASSERT_EQ(store.GetCell(0, 0, &read), 0);
  EXPECT_EQ(read.GetText(), u"b");
  EXPECT_FALSE(read.IsSet(SC_LABEL));
  EXPECT_EQ(read.GetAlignment(), SC_ALIGN_RIGHT);
}

// Negative indices address the headings and are as valid as the others; a row can hold slots on
// both sides of column 0.
TEST_F(SheetCellStoreTest, HeadingCellsRoundTrip) {
  Put(-1, 7, u"7");
  Put(3, -2, u"top");
  Put(-1, -1, u"corner");
  EXPECT_EQ(TextAt(store, -1, 7), u"7");
  EXPECT_EQ(TextAt(store, 3, -2), u"top");
  EXPECT_EQ(TextAt(store, -1, -1), u"corner");
  EXPECT_EQ(TextAt(store, -2, 7), u"-");
  // Cells on both sides of column 0 in one row.
  Put(5, 7, u"right");
  Put(-3, 7, u"left");
  EXPECT_EQ(TextAt(store, 5, 7), u"right");
  EXPECT_EQ(TextAt(store, -3, 7), u"left");
  EXPECT_EQ(TextAt(store, -1, 7), u"7");
}

TEST_F(SheetCellStoreTest, RowsShiftOnInsertAndDelete) {
  for (int row = 0; row < 3; ++row) Put(0, row, std::u16string(1, char16_t(u'a' + row)));
  EXPECT_EQ(store.InsertRow(1), 0);
  EXPECT_EQ(TextAt(store, 0, 0), u"a");
  EXPECT_EQ(TextAt(store, 0, 1), u"-");
  EXPECT_EQ(TextAt(store, 0, 2), u"b");
  EXPECT_EQ(TextAt(store, 0, 3), u"c");
  // Beyond the last row node nothing is inserted.
  EXPECT_EQ(store.InsertRow(9), 0);
  // The rows now read a, empty, b, c. Dropping row 0 moves the empty row to 0, b to 1 and c to 2.
  EXPECT_EQ(store.DeleteRow(0), 0);
  EXPECT_EQ(TextAt(store, 0, 0), u"-");
  EXPECT_EQ(TextAt(store, 0, 1), u"b");
  EXPECT_EQ(TextAt(store, 0, 2), u"c");
  // A row beyond the stored ones still answers 0 and changes nothing.
  EXPECT_EQ(store.DeleteRow(50), 0);
  EXPECT_EQ(TextAt(store, 0, 2), u"c");
}

TEST_F(SheetCellStoreTest, DeleteColShiftsLaterCellsButKeepsTheLastSlot) {
  Put(0, 0, u"a");
  Put(1, 0, u"b");
  Put(2, 0, u"c");
  Put(1, 1, u"x");
  // In row 0, c moves from column 2 to column 1 and takes the place of b.
  EXPECT_EQ(store.DeleteCol(1), 0);
  EXPECT_EQ(Row(0), (std::vector<std::u16string>{u"a", u"c", u"-", u"-"}));
  // Column 1 was row 1's last slot: only its cell goes.
  EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"-", u"-", u"-", u"-"}));
  Put(1, 1, u"y");
  EXPECT_EQ(TextAt(store, 1, 1), u"y");
}

TEST_F(SheetCellStoreTest, InsertColShiftsCellsAtAndAfterIt) {
  Put(0, 0, u"a");
  Put(2, 0, u"c");
  Put(0, 1, u"z");
  // Row 0 has slots 0 to 2, so c moves from 2 to 3 and column 1 becomes empty.
  EXPECT_EQ(store.InsertCol(1), 0);
  EXPECT_EQ(Row(0), (std::vector<std::u16string>{u"a", u"-", u"-", u"c"}));
  // Row 1 has no slot at column 1: nothing moves there.
  EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"z", u"-", u"-", u"-"}));
}

TEST_F(SheetCellStoreTest, ColumnOperationsOnAnEmptyStoreAnswerOne) {
  // With nothing stored, column operations report 1, unlike row operations beyond the last row,
  // which report 0.
  EXPECT_EQ(store.InsertCol(0), 1);
  EXPECT_EQ(store.DeleteCol(0), 1);
  EXPECT_EQ(store.DeleteCell(0, 0), 1);
}

TEST_F(SheetCellStoreTest, DeleteCellEmptiesTheSlotAndDeleteAllClears) {
  Put(1, 1, u"a");
  Put(2, 1, u"b");
  EXPECT_EQ(store.DeleteCell(1, 1), 0);
  EXPECT_EQ(TextAt(store, 1, 1), u"-");
  EXPECT_EQ(TextAt(store, 2, 1), u"b");
  EXPECT_EQ(store.DeleteCell(1, 1), 0);   // the slot is still there
  // 1 means that there is no such slot, whereas deleting from an empty slot counts as success.
  EXPECT_EQ(store.DeleteCell(9, 1), 1);
  EXPECT_EQ(store.DeleteAll(), -1);
  EXPECT_EQ(TextAt(store, 2, 1), u"-");
  // DeleteAll removed the slot as well as the cell, so the answer is now 1 instead of 0.
  EXPECT_EQ(store.DeleteCell(2, 1), 1);
  Put(0, 0, u"again");
  EXPECT_EQ(TextAt(store, 0, 0), u"again");
}

TEST(SheetCellStoreColumns, ColumnOperationsShiftTheMappedColumnsOfTheSheet) {
  CSheetGridInfo info;
  // Four grid columns, each mapped at first to the store column of the same number. InsertCol and
  // DeleteCol rewrite these entries, so the list has to be filled before them.
  for (int i = 0; i < 4; ++i) info.columns.push_back(SHEET_COLUMN{75, info.store.get(), nullptr, i});
  const CSheetCell cell = TextCell(u"a");
  info.store->SetCell(2, 0, &cell);

  // Grid column 1 maps to store column 1: cells from there move right, mapped 1.. go up by one.
  EXPECT_EQ(info.store->InsertCol(1), 0);
  std::vector<int> mapped;
  for (const SHEET_COLUMN& c : info.columns) mapped.push_back(c.mappedCol);
  EXPECT_EQ(mapped, (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(TextAt(*info.store, 3, 0), u"a");

  // Store column 2 is the empty one inserted into the cells' range, now mapped by grid column 1.
  // Removing it lowers the mapped columns 2, 3 and 4 to 1, 2 and 3 and brings the cell back from 3
  // to 2.
  EXPECT_EQ(info.store->DeleteCol(2), 0);
  mapped.clear();
  for (const SHEET_COLUMN& c : info.columns) mapped.push_back(c.mappedCol);
  EXPECT_EQ(mapped, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(TextAt(*info.store, 2, 0), u"a");
}

// The store stays polymorphic: a subclass can veto moves and follow the current cell.
TEST(SheetCellStoreColumns, HooksCanBeOverridden) {
  struct CVetoStore : CSheetCellStore {
    int CanMove(int, int, int newCol, int) override { return newCol == 3 ? 0 : 1; }
    // Packs both rows into one number: a change from 1 to 2 becomes 102.
    void OnRowChange(int oldRow, int newRow) override { moves.push_back(oldRow * 100 + newRow); }
    std::vector<int> moves;
  };
  CVetoStore veto;
  // Calling through the base type makes the test depend on virtual dispatch.
  CSheetCellStore& store = veto;
  EXPECT_EQ(store.CanMove(0, 0, 3, 0), 0);
  EXPECT_EQ(store.CanMove(0, 0, 2, 0), 1);
  store.OnRowChange(1, 2);
  EXPECT_EQ(veto.moves, std::vector<int>{102});
}
