/*
 * Checks the table node: creating cells, measuring, arranging, drawing, hit testing, and storing
 * and loading. Cells are the table's children in row order, so the layout holds only while their
 * number equals rows × columns; a table that breaks this rule keeps its last layout and draws
 * nothing. Measure sizes the columns and rows and writes the shared sizes into the cells, then
 * Arrange places them, so tests call the two in that order. The later tests feed damaged or
 * inconsistent records to the loader and expect an exception or a table that is left without a
 * layout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "elements/EditCell.h"
#include "elements/EditTable.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditChar.h"
#include "model/SaturatedInt.h"
#include "tests/model/LayoutTestNodes.h"
#include "tests/support/Bytes.h"
#include "tests/support/RecordingBackend.h"

namespace {

// Copying the bytes avoids an unaligned read. Nothing checks the range, so the caller has to make
// sure that 4 bytes follow the offset.
LONG IntAt(const Bytes& bytes, size_t offset) {
  LONG v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

// A table of new cells, each given one element of a fixed size in front of its line end.
class EditTableTest : public ::testing::Test {
 protected:
  struct CELL_CONTENT {
    int width, height, ascent, center;
  };

  // Entry i goes to cell i, counted row by row, so there may be no more entries than cells.
  // Inserting at 0 keeps the cell's line end last.
  void Build(int rows, int cols, const std::vector<CELL_CONTENT>& sizes) {
    table.CreateCells(rows, cols);
    for (int i = 0; i < int(sizes.size()); ++i) {
      const CELL_CONTENT& s = sizes[size_t(i)];
      Cell(i)->InsertChild(0, new CSizedNode(s.width, s.height, s.ascent, s.center));
    }
  }
  void Measure(int width = 20000) {
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = width;
    table.Measure(&dc, &mapper, &param);
  }
  void Arrange(int x, int y, int lineAscent, int page = 1) {
    EDIT_LAYOUT_PARAM param{};
    param.nX = x;
    param.nY = y;
    param.nLineAscent = lineAscent;
    param.nPage = page;
    table.Arrange(&param, 0);
  }
  CEditNode* Cell(int index) { return table.GetEditChildAt(index); }

  CRecordingDC dc;
  CCoordMapper mapper;
  CEditTable table;
};

TEST_F(EditTableTest, CreateCellsBuildsFramedCellsWithOneLineEndEach) {
  table.CreateCells(2, 3);
  EXPECT_EQ(table.m_nRows, 2);
  EXPECT_EQ(table.m_nCols, 3);
  EXPECT_EQ(table.m_nBorderStyle, LS_SOLID);
  EXPECT_EQ(table.m_nBorderWidth, 18);
  ASSERT_EQ(table.GetChildCount(), 6);
  for (int i = 0; i < 6; ++i) {
    CEditNode* cell = Cell(i);
    ASSERT_NE(dynamic_cast<CEditCell*>(cell), nullptr);
    EXPECT_EQ(cell->m_nType, NTYPE_EDITCELL);
    EXPECT_EQ(cell->m_nBorderStyle, LS_SOLID);
    EXPECT_EQ(cell->m_nBorderWidth, 18);
    ASSERT_EQ(cell->GetChildCount(), 1);
    EXPECT_EQ(cell->GetChildAt(0)->m_nType, NTYPE_EDITCR);
  }
  // The caret enters at the line end of the first cell, since an empty cell has nothing in front
  // of it.
  EXPECT_EQ(table.GetFirstCaretChild(), Cell(0)->GetChildAt(0));
}

TEST_F(EditTableTest, CreateCellsWithoutRowsOrColumnsAddsNothing) {
  // A count of zero or less on either side sets both counts to 0, so that they match the missing
  // cells. The border is set all the same.
  for (auto [rows, cols] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-1, 2}}) {
    CEditTable empty;
    empty.CreateCells(rows, cols);
    EXPECT_EQ(empty.GetChildCount(), 0);
    EXPECT_EQ(empty.m_nRows, 0);
    EXPECT_EQ(empty.m_nCols, 0);
    EXPECT_EQ(empty.m_nBorderStyle, LS_SOLID);
    EXPECT_EQ(empty.GetFirstCaretChild(), nullptr);
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = 20000;
    empty.Measure(&dc, &mapper, &param);
    EXPECT_EQ(empty.m_nWidth, 0);
  }
}

TEST_F(EditTableTest, ColumnsTakeTheirWidestCellAndRowsTheirTallest) {
  Build(2, 2, {{1000, 1000, 800, 500}, {3000, 600, 500, 300}, {2000, 400, 320, 200}, {500, 400, 320, 200}});
  Measure();
  // After measuring, m_nReserved1 holds the width of the cell's column and m_nReserved2 the height
  // of its row. Column 0 takes the larger of 1000 and 2000, column 1 the larger of 3000 and 500,
  // together 5000.
  EXPECT_EQ(Cell(0)->m_nReserved1, 2000);
  EXPECT_EQ(Cell(2)->m_nReserved1, 2000);
  EXPECT_EQ(Cell(1)->m_nReserved1, 3000);
  EXPECT_EQ(Cell(3)->m_nReserved1, 3000);
  EXPECT_EQ(table.m_nWidth, 5000);

  // Row 0 is as tall as its first cell; both its cells share that cell's baseline.
  for (int i : {0, 1}) {
    EXPECT_EQ(Cell(i)->m_nReserved2, 1000);
    EXPECT_EQ(Cell(i)->m_nAscent, 800);
    EXPECT_EQ(Cell(i)->m_nCenter, 500);
  }
  EXPECT_EQ(Cell(2)->m_nReserved2, 400);
  EXPECT_EQ(table.m_nHeight, 1400);
  // The table's ascent is that of its first row, so the line's text stands level with the first
  // row's.
  EXPECT_EQ(table.m_nAscent, 800);
  EXPECT_EQ(table.m_nCenter, 700);  // half the height beats the rows' half heights
}

TEST_F(EditTableTest, ArrangeStandsTheTableOnTheLineBaseline) {
  Build(2, 2, {{1000, 1000, 800, 500}, {3000, 600, 500, 300}, {2000, 400, 320, 200}, {500, 400, 320, 200}});
  Measure();
  Arrange(1000, 2000, 900, 4);
  // The top is 2000 + 900 - 800 = 2100: the table moves down until its ascent of 800 meets the
  // line's of 900. Adding the size of 5000 × 1400 gives the right and bottom edges.
  EXPECT_EQ(CRect(table.m_rcInk), CRect(1000, 2100, 6000, 3500));
  // Column 1 starts 2000 to the right of the table's edge and row 1 starts 1000 below its top,
  // which are the sizes of column 0 and row 0.
  const POINT corners[] = {{1000, 2100}, {3000, 2100}, {1000, 3100}, {3000, 3100}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Cell(i)->m_rcInk.left, corners[i].x) << i;
    EXPECT_EQ(Cell(i)->m_rcInk.top, corners[i].y) << i;
    EXPECT_EQ(Cell(i)->m_nPage, 4) << i;
  }
  auto* content = static_cast<CSizedNode*>(Cell(3)->GetChildAt(0));
  EXPECT_EQ(content->m_arranged.nX, 3000);
  EXPECT_EQ(content->m_arranged.nPage, 4);
}

TEST_F(EditTableTest, CellsBreakTheirTextAtTheTablesWidth) {
  Build(1, 2, {{3000, 400, 320, 200}, {100, 400, 320, 200}});
  // Two elements of 3000 do not fit into 5000, so the cell gets two lines of 400 and a height of
  // 800. Its width is that of the longest line, 3000, not the 5000 on offer, and its neighbour
  // takes over the row height of 800.
  Cell(0)->InsertChild(1, new CSizedNode(3000, 400, 320, 200));
  Measure(5000);
  EXPECT_EQ(Cell(0)->m_nWidth, 3000);
  EXPECT_EQ(Cell(0)->m_nHeight, 800);
  EXPECT_EQ(Cell(1)->m_nReserved2, 800);
  EXPECT_EQ(table.m_nWidth, 3100);
}

// Cells that together are wider than the line: the widest column breaks its text at the width
// left by the others, so that the table stays within the line; the narrow ones stay as they are.
TEST_F(EditTableTest, ColumnsTooWideTogetherBreakTheWidestSoTheTableFits) {
  Build(1, 3, {{3000, 400, 320, 200}, {3000, 400, 320, 200}, {2000, 400, 320, 200}});
  // The middle cell now holds 4 × 3000 = 12000. The other columns leave it 10000 - 3000 - 2000 =
  // 5000, room for one element a line, so it gets 4 lines of 400 and shrinks to 3000. The table
  // ends at 8000 wide and 1600 high.
  for (int i = 0; i < 3; ++i) Cell(1)->InsertChild(1, new CSizedNode(3000, 400, 320, 200));
  Measure(10000);
  EXPECT_EQ(Cell(0)->m_nReserved1, 3000);
  EXPECT_EQ(Cell(1)->m_nReserved1, 3000);
  EXPECT_EQ(Cell(2)->m_nReserved1, 2000);
  EXPECT_EQ(static_cast<CEditCell*>(Cell(1))->GetBox(0)->GetLineCount(), 4);
  EXPECT_EQ(table.m_nWidth, 8000);
  EXPECT_EQ(table.m_nHeight, 1600);
  // With room for all of it the same table is one line tall.
  Measure(20000);
  // Measuring starts again from the natural widths: 3000 + 12000 + 2000 = 17000 fits into 20000,
  // so nothing of the narrower layout remains.
  EXPECT_EQ(Cell(1)->m_nReserved1, 12000);
  EXPECT_EQ(table.m_nWidth, 17000);
  EXPECT_EQ(table.m_nHeight, 400);
}

TEST_F(EditTableTest, CellTextFillingTheTablesWidthExactlyStaysOnOneLine) {
  // 4000 + 6000 equals the width of 10000 exactly, and an exact fit must not break the line.
  Build(1, 1, {{4000, 400, 320, 200}});
  Cell(0)->InsertChild(1, new CSizedNode(6000, 400, 320, 200));
  Measure(10000);
  EXPECT_EQ(static_cast<CEditCell*>(Cell(0))->GetBox(0)->GetLineCount(), 1);
  EXPECT_EQ(Cell(0)->m_nHeight, 400);
  EXPECT_EQ(table.m_nWidth, 10000);
}

// Cells as wide and tall as a line can be, from a damaged record: the table's sums and the
// cells' places stop at a line's bound instead of passing what a saved record may keep.
TEST_F(EditTableTest, CellsOfALinesBoundKeepTheTableWithinIt) {
  const CELL_CONTENT huge{kMaxLineExtent, kMaxLineExtent, kMaxLineExtent / 2, kMaxLineExtent / 2};
  Build(3, 3, std::vector<CELL_CONTENT>(9, huge));
  Measure();
  EXPECT_EQ(table.m_nWidth, kMaxLineExtent);
  EXPECT_EQ(table.m_nHeight, kMaxLineExtent);
  Arrange(0, 0, 0);
  // Cell 8 stands in row 2, column 2, behind two columns and two rows of the largest size. Without
  // the bound its place would be twice kMaxLineExtent.
  EXPECT_EQ(Cell(8)->m_rcInk.left, kMaxLineExtent);
  EXPECT_EQ(Cell(8)->m_rcInk.top, kMaxLineExtent);
}

TEST_F(EditTableTest, TableWhoseCellsNoLongerMatchTheGridKeepsItsLayout) {
  Build(2, 2, {{1000, 400, 320, 200}, {1000, 400, 320, 200}, {1000, 400, 320, 200}, {1000, 400, 320, 200}});
  Measure();
  Arrange(0, 0, 320);
  const RECT ink = table.m_rcInk;
  // The place is saved before the deletion, because the former cell 3 is cell 2 afterwards.
  const POINT lastCell{Cell(3)->m_rcInk.left, Cell(3)->m_rcInk.top};

  table.DeleteChildAt(0);
  // With three cells left for a 2 × 2 grid, measuring has to leave the table alone. The new width
  // of 9000 would show in the result if it did not.
  Cell(2)->GetEditChildAt(0)->m_nWidth = 9000;
  Measure();
  Arrange(500, 500, 320);
  EXPECT_EQ(table.m_nWidth, 2000);
  EXPECT_EQ(table.m_nHeight, 800);
  EXPECT_EQ(CRect(table.m_rcInk), CRect(ink));
  EXPECT_EQ(Cell(2)->m_rcInk.left, lastCell.x);
  EXPECT_EQ(Cell(2)->m_rcInk.top, lastCell.y);
  dc.Recorder().Clear();
  table.Draw(&dc, &mapper, nullptr);
  EXPECT_TRUE(dc.Recorder().Calls().empty());
  // Hit testing still works on the old places, although drawing has stopped.
  EXPECT_EQ(table.NodeFromPoint(lastCell.x + 10, lastCell.y + 10, nullptr), Cell(2)->GetChildAt(0));
}

TEST_F(EditTableTest, CountsWithoutCellsAreNoGrid) {
  // 5 × 0 equals the number of children, which is also 0, so comparing the product with the cell
  // count would not be enough to rule this table out.
  table.m_nRows = 5;
  table.m_nCols = 0;
  Measure();
  Arrange(0, 0, 0);
  table.Draw(&dc, &mapper, nullptr);
  EXPECT_EQ(table.m_nHeight, 0);
  EXPECT_EQ(table.GetFirstCaretChild(), nullptr);
}

TEST_F(EditTableTest, DrawingFramesEveryCellAtItsColumnAndRow) {
  Build(1, 2, {{1000, 600, 500, 300}, {2000, 400, 320, 200}});
  // At 2540 dots per inch one device unit is a hundredth of a millimetre, so the expected
  // coordinates are the layout's own numbers. The + 1 is there because Rectangle leaves out the
  // right and bottom edge.
  mapper.SetResolution(2540, 2540, 100);
  Measure();
  Arrange(0, 0, 500);
  dc.Recorder().Clear();
  table.Draw(&dc, &mapper, nullptr);
  std::vector<DC_CALL> frames;
  for (const DC_CALL& call : dc.Recorder().Calls())
    if (call.name == "Rectangle") frames.push_back(call);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].points[0].x, 0);
  EXPECT_EQ(frames[0].points[1].x, 1000 + 1);
  EXPECT_EQ(frames[1].points[0].x, 1000);
  EXPECT_EQ(frames[1].points[1].x, 3000 + 1);
  EXPECT_EQ(frames[1].points[1].y, 600 + 1);  // the shorter cell is framed at the row height
}

Bytes StoreObject(const CObject& object) {
  return StoreBytes([&](CArchive& ar) { ar.WriteObject(&object); });
}

std::unique_ptr<CEditTable> LoadTable(const Bytes& bytes) {
  std::unique_ptr<CObject> loaded;
  LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject(RUNTIME_CLASS(CEditTable))); });
  auto* table = dynamic_cast<CEditTable*>(loaded.get());
  // Ownership is given up only after the cast has worked; an object of another class stays with
  // loaded and is deleted there.
  if (table) loaded.release();
  return std::unique_ptr<CEditTable>(table);
}

TEST_F(EditTableTest, RecordHoldsTheCountsThenTheEditorNodeRecord) {
  table.CreateCells(2, 3);
  // Calling Serialize directly leaves out the class tag, so the row count stands at offset 0.
  const Bytes bytes = StoreBytes([&](CArchive& ar) { table.Serialize(ar); });
  EXPECT_EQ(IntAt(bytes, 0), 2);
  EXPECT_EQ(IntAt(bytes, 4), 3);
  EXPECT_EQ(IntAt(bytes, 8), 272);  // the editor node's first group, no container groups
  // The group's content starts at 12, behind the two counts and the group's size, so this field
  // lies at offset 20.
  EXPECT_EQ(IntAt(bytes, 12 + 8), table.m_bNeedsMeasure);
}

TEST_F(EditTableTest, StoredTableLoadsWithItsGridAndCells) {
  table.CreateCells(2, 3);
  Cell(4)->InsertChild(0, new CEditChar(u'\u5F97'));
  const Bytes bytes = StoreObject(table);
  std::unique_ptr<CEditTable> copy = LoadTable(bytes);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_nType, NTYPE_EDITTABLE);
  EXPECT_EQ(copy->m_nRows, 2);
  EXPECT_EQ(copy->m_nCols, 3);
  ASSERT_EQ(copy->GetChildCount(), 6);
  auto* cell = dynamic_cast<CEditCell*>(copy->GetEditChildAt(4));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->m_bCaretStop, 0);
  EXPECT_EQ(cell->m_nBorderWidth, 18);
  CStringW text;
  cell->GetText(text);
  // GetText turns the cell's line end into "\r\n".
  EXPECT_EQ(text.str(), u"\u5F97\r\n");
  // The bytes are compared before the copy is measured, because the record holds layout state such
  // as m_bNeedsMeasure.
  EXPECT_EQ(StoreObject(*copy), bytes);

  EDIT_LAYOUT_PARAM param{};
  param.nWidth = 20000;
  copy->Measure(&dc, &mapper, &param);
  EXPECT_GT(copy->m_nWidth, 0);
  // Cells 1 and 4 are both in column 1 of three, so the character in cell 4 has to widen cell 1 as
  // well.
  EXPECT_EQ(copy->GetEditChildAt(1)->m_nReserved1, copy->GetEditChildAt(4)->m_nReserved1);
}

TEST_F(EditTableTest, DamagedRecordFailsCleanly) {
  table.CreateCells(1, 2);
  const Bytes bytes = StoreObject(table);
  // The table's record follows the class tag: 0xFFFF, schema, name length and name.
  const size_t record = 2 + 2 + 2 + std::strlen("CEditTable");
  struct CASE {
    const char* what;
    size_t offset;
    // The patches are little-endian: they read as -1, as the smallest 32-bit integer, and as
    // 0x40000000, far more than the data holds.
    Bytes patch;
  } cases[] = {
      {"negative row count", record, HexBytes("ff ff ff ff")},
      {"negative column count", record + 4, HexBytes("00 00 00 80")},
      {"group size past the data", record + 8, HexBytes("00 00 00 40")},
  };
  for (const CASE& c : cases) {
    // Each case starts from a fresh copy, so one patch does not add to another.
    Bytes damaged = bytes;
    std::copy(c.patch.begin(), c.patch.end(), damaged.begin() + long(c.offset));
    EXPECT_THROW(LoadTable(damaged), CArchiveException) << c.what;
  }
  // The first two cuts fall in the middle of the row count and of the column count, the third
  // somewhere inside the data, and the last takes away a single byte.
  for (size_t cut : {record + 2, record + 6, bytes.size() / 2, bytes.size() - 1}) {
    const Bytes truncated(bytes.begin(), bytes.begin() + long(cut));
    EXPECT_THROW(LoadTable(truncated), CArchiveException) << "cut at " << cut;
  }
}

TEST_F(EditTableTest, LoadedCountsThatDoNotMatchTheCellsAreNeverLaidOut) {
  table.CreateCells(1, 2);
  table.m_nCols = 0x7FFFFFFF;  // rows × columns far beyond int
  std::unique_ptr<CEditTable> copy = LoadTable(StoreObject(table));
  // Loading accepts the counts because neither is negative. The mismatch shows only in Measure,
  // which finds 2 cells where 2147483647 are claimed and leaves the width at 0.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetChildCount(), 2);
  EDIT_LAYOUT_PARAM param{};
  param.nWidth = 20000;
  copy->Measure(&dc, &mapper, &param);
  EXPECT_EQ(copy->m_nWidth, 0);
}

}  // namespace
