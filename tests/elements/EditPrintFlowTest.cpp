#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "elements/EditKimeiran.h"
#include "elements/EditPrintFlow.h"
#include "model/EditBox.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"

namespace {

// Three columns of 10000 on page 1, whose name field of 300 is placed; copies of 500, 700 and
// 900 go to pages 2, 4 and 1001.
class ColumnRoomTest : public ::testing::Test {
 protected:
  ColumnRoomTest() {
    m_flow.geometry = PAGE_GEOMETRY{6000, 10000, 3, 1800, 300};
    m_flow.hasNameField = [](int page) { return page == 1 || page == 2 || page == 4 || page == 1001; };
    for (int height : {500, 700, 900}) m_flow.nameFields.push_back(NameFieldOf(height));
    m_flow.page = 1;
    m_flow.nameFieldHeight = 300;
  }

  CEditKimeiran* NameFieldOf(int height) {
    auto field = std::make_unique<CEditKimeiran>();
    auto* box = new CEditBox;
    box->m_props.m_nHeight = height;
    field->m_arrBoxes.push_back(box);
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
  }

  std::vector<std::unique_ptr<CEditKimeiran>> m_fields;
  PAGE_FLOW m_flow;
};

TEST_F(ColumnRoomTest, RoomIsThatOfThePageTheColumnsLeadTo) {
  struct CASE {
    int page, column, k, room;
  } const cases[] = {
      {1, 1, 0, 9700},      {1, 1, 1, 9700},       {1, 1, 2, 9700},  {1, 1, 3, 9500},
      {1, 3, 1, 9500},      {1, 3, 3, 9500},       {1, 3, 4, 10000}, {1, 2, 8, 9300},
      {1, 2, 7, 10000},     {1, 5, 1, 9500},       {1, 5, 4, 10000}, {1, 1, 3000, 9100},
      {1, 1, 2999, 10000},  {2, 1, 5, 10000},      {1, 1, -1, 9700},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(m_flow.ColumnRoomAfter(c.page, c.column, c.k), c.room) << c.page << " " << c.column << " " << c.k;
}

// Past a box taller than its column, the next box lands in the column after the one that box
// ends in, and takes that column's room: on the next page, below its name field.
TEST_F(ColumnRoomTest, TheBoxAfterOneTallerThanItsColumnTakesTheRoomOfTheColumnAfterIt) {
  CEditContainer owner(NTYPE_EDITSENTENCE);
  for (int height : {25000, 100}) {
    owner.m_arrBoxes.push_back(new CEditBox);
    owner.m_arrBoxes.back()->m_props.m_nHeight = height;
  }
  struct CASE {
    int column, depth, k, room;
  } const cases[] = {
      {1, 300, 1, 9700},   // the tall box stays in the empty first column
      {3, 300, 1, 9500},   // ... in the last: the next box opens page 2
      {2, 4000, 2, 9500},  // it moves on to the last column first
  };
  for (const CASE& c : cases) {
    m_flow.column = c.column - 1;
    m_flow.y = c.depth;
    const CFlowColumnRooms rooms(m_flow, 1, c.column);
    const int k = rooms.ColumnOfBox(owner, 1, 0);
    EXPECT_EQ(k, c.k) << "column " << c.column << " at " << c.depth;
    EXPECT_EQ(rooms.RoomOfColumnAfter(k), c.room) << "column " << c.column << " at " << c.depth;
  }
}

// A box that fits a column but not the room under a name field moves on past every column that
// carries one: the box after it takes the room of the column after where it lands, not of the
// column a count of one column a box gives.
TEST_F(ColumnRoomTest, TheBoxAfterOneTallerThanTheRoomUnderANameFieldTakesTheRoomWhereItLands) {
  CEditContainer owner(NTYPE_EDITSENTENCE);
  for (int height : {9800, 100}) {
    owner.m_arrBoxes.push_back(new CEditBox);
    owner.m_arrBoxes.back()->m_props.m_nHeight = height;
  }
  m_flow.column = 0;
  m_flow.y = 300;
  const CFlowColumnRooms rooms(m_flow, 1, 1);
  const int k = rooms.ColumnOfBox(owner, 1, 0);
  EXPECT_EQ(k, m_flow.ColumnAfterBoxes(1, 1, owner, 1));
  EXPECT_EQ(rooms.RoomOfColumnAfter(k), 10000);
  // A box that fits the room under every name field keeps the count.
  owner.m_arrBoxes.front()->m_props.m_nHeight = 9000;
  EXPECT_EQ(CFlowColumnRooms(m_flow, 1, 1).ColumnOfBox(owner, 1, 0), 1);
}

}  // namespace

namespace {

// Two columns of 10000 at 0 and 2100 on each page; page 2 carries a name field of 500. The
// units placed are kept, the name fields' left out.
class TwoColumnFlowTest : public ::testing::Test {
 protected:
  TwoColumnFlowTest() {
    m_flow.geometry = PAGE_GEOMETRY{3900, 10000, 2, 1800, 300};
    m_flow.hasNameField = [](int page) { return page == 2; };
    m_field.m_arrBoxes.push_back(new CEditBox);
    m_field.m_arrBoxes.back()->m_props.m_nHeight = 500;
    m_flow.nameFields.push_back(&m_field);
    m_flow.place = [this](const PLACED_UNIT& unit) {
      if (!unit.bNameField) m_placed.push_back(unit);
    };
  }

  CEditKimeiran m_field;
  PAGE_FLOW m_flow;
  std::vector<PLACED_UNIT> m_placed;
};

// A box of 25000 that may be cut every 900, placed with the flow standing at the depth given.
class SplitBoxTest : public TwoColumnFlowTest {
 protected:
  SplitBoxTest() {
    m_flow.Begin();
    m_box.m_props.m_nHeight = 25000;
    m_box.m_props.m_nWidth = 1000;
  }
  static std::vector<int> Every(int step, int below) {
    std::vector<int> cuts;
    for (int at = step; at < below; at += step) cuts.push_back(at);
    return cuts;
  }

  CEditBox m_box;
};

// Each slice ends at the last cut its column holds; one that no cut fits moves on whole first,
// unless it stands at the top of its column, and a stretch between cuts longer than a column is
// cut at the column's foot, which the unit notes as overflowing: that stretch is drawn whole in
// the column its top stands in. A rest that just fills its column makes no further slice.
TEST_F(SplitBoxTest, SlicesFillTheColumnsUpToTheirLastCut) {
  struct SLICE {
    int from, page, x, y;
  };
  struct CASE {
    int depth;
    std::vector<int> cuts;
    SLICE first;
    std::vector<SLICE> after;
    int endPage, endY;
    BOOL overflows;
    BOOL afterPageBreak = FALSE;
  };
  const std::vector<CASE> cases = {
      {2000, Every(900, 25000), {0, 1, 0, 2000}, {{7200, 1, 2100, 0}, {17100, 2, 0, 500}}, 2, 500 + 7900, FALSE},
      {9500, Every(900, 25000), {0, 1, 2100, 0}, {{9900, 2, 0, 500}, {18900, 2, 2100, 500}}, 2, 500 + 6100, FALSE},
      {0,
       {900, 14000},
       {0, 1, 0, 0},
       {{900, 1, 2100, 0}, {10900, 2, 0, 500}, {14000, 2, 2100, 500}, {23500, 3, 0, 0}},
       3,
       1500,
       TRUE},
      {0, {9000, 15500}, {0, 1, 0, 0}, {{9000, 1, 2100, 0}, {15500, 2, 0, 500}}, 2, 500 + 9500, FALSE},
      // Below the name field the first stretch is 200 longer than its column.
      {0, {9700, 19000}, {0, 2, 0, 500}, {{9500, 2, 2100, 500}, {19000, 3, 0, 0}}, 3, 6000, TRUE, TRUE},
  };
  for (const CASE& c : cases) {
    m_placed.clear();
    m_flow.Begin();
    m_flow.y = c.depth;
    m_flow.forced = c.afterPageBreak;
    m_flow.PlaceSplitBox(nullptr, 3, m_box, c.cuts);
    SCOPED_TRACE(c.depth);
    ASSERT_EQ(m_placed.size(), 1u);
    EXPECT_EQ(m_placed[0].nBox, 3);
    EXPECT_EQ((std::vector<int>{m_placed[0].nPage, m_placed[0].nX, m_placed[0].nY}),
              (std::vector<int>{c.first.page, c.first.x, c.first.y}));
    EXPECT_EQ(m_placed[0].bOverflows, c.overflows);
    std::vector<std::vector<int>> slices, expected;
    for (const BOX_SLICE& s : m_box.m_arrSlices) slices.push_back({s.nFrom, s.nPage, s.nX, s.nY});
    for (const SLICE& s : c.after) expected.push_back({s.from, s.page, s.x, s.y});
    EXPECT_EQ(slices, expected);
    EXPECT_EQ(m_box.LastPage(), c.endPage);
    EXPECT_EQ(m_flow.page, c.endPage);
    EXPECT_EQ(m_flow.y + m_flow.rowHeight, c.endY);
  }
}

// A name field as tall as its column, or taller, leaves the column no room: the slicing stops
// in it and the rest stands below the field, overflowing, whether the box starts there or
// reaches it from the page before.
TEST_F(SplitBoxTest, AColumnItsNameFieldFillsTakesTheRestOverflowing) {
  for (const int fieldHeight : {10000, 10600}) {
    m_field.m_arrBoxes[0]->m_props.m_nHeight = fieldHeight;
    const struct {
      BOOL afterPageBreak;
      std::vector<int> first;  // page, x, y
      std::vector<std::vector<int>> slices;
    } cases[] = {
        {FALSE, {1, 0, 0}, {{9900, 1, 2100, 0}, {19800, 2, 0, fieldHeight}}},
        {TRUE, {2, 0, fieldHeight}, {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << fieldHeight << " " << c.afterPageBreak);
      m_placed.clear();
      m_flow.Begin();
      m_flow.forced = c.afterPageBreak;
      m_flow.PlaceSplitBox(nullptr, 0, m_box, Every(900, 25000));
      ASSERT_EQ(m_placed.size(), 1u);
      EXPECT_EQ((std::vector<int>{m_placed[0].nPage, m_placed[0].nX, m_placed[0].nY}), c.first);
      EXPECT_TRUE(m_placed[0].bOverflows);
      std::vector<std::vector<int>> slices;
      for (const BOX_SLICE& s : m_box.m_arrSlices) slices.push_back({s.nFrom, s.nPage, s.nX, s.nY});
      EXPECT_EQ(slices, c.slices);
      EXPECT_EQ(m_flow.page, 2);
    }
  }
}

}  // namespace

namespace {

// One box placed with the flow standing at the depth given, or after a page break.
using BoxTallerThanAColumnTest = TwoColumnFlowTest;

// A box that fits a column lands where it fits; a taller one stays in a column nothing stands
// in yet, or moves to the next column once, and is noted as overflowing it, under a name field
// too.
TEST_F(BoxTallerThanAColumnTest, OnlyABoxTallerThanItsColumnOverflows) {
  struct CASE {
    int depth;
    BOOL afterPageBreak;
    int height;
    int page, x, y;
    BOOL overflows;
  } const cases[] = {
      {0, FALSE, 10000, 1, 0, 0, FALSE},     {0, FALSE, 10001, 1, 0, 0, TRUE},
      {4000, FALSE, 6000, 1, 0, 4000, FALSE}, {4000, FALSE, 6001, 1, 2100, 0, FALSE},
      {4000, FALSE, 90000, 1, 2100, 0, TRUE}, {0, TRUE, 9500, 2, 0, 500, FALSE},
      {0, TRUE, 9501, 3, 0, 0, FALSE},        {0, TRUE, 10000, 3, 0, 0, FALSE},
      {0, TRUE, 10001, 2, 0, 500, TRUE},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth << " " << c.afterPageBreak << " " << c.height);
    m_placed.clear();
    m_flow.Begin();
    m_flow.y = c.depth;
    m_flow.forced = c.afterPageBreak;
    m_flow.PlaceBox(nullptr, 0, c.height, 1000);
    ASSERT_EQ(m_placed.size(), 1u);
    EXPECT_EQ((std::vector<int>{m_placed[0].nPage, m_placed[0].nX, m_placed[0].nY}),
              (std::vector<int>{c.page, c.x, c.y}));
    EXPECT_EQ(m_placed[0].bOverflows, c.overflows);
  }
}

// A box whose lines reach just across its column fits it; one unit further, it is cut, whole or
// as the first slice of a box split over columns.
TEST_F(SplitBoxTest, OnlyABoxReachingPastItsColumnOverflows) {
  const int column = m_flow.geometry.nColumnWidth;
  for (int reach : {column, column + 1}) {
    SCOPED_TRACE(reach);
    m_placed.clear();
    m_flow.Begin();
    m_flow.PlaceBox(nullptr, 0, 1000, 1000, reach);
    m_flow.PlaceSplitBox(nullptr, 0, m_box, Every(900, 25000), reach);
    ASSERT_GE(m_placed.size(), 2u);
    EXPECT_EQ(m_placed[0].bOverflows, reach > column);
    EXPECT_EQ(m_placed[1].bOverflows, reach > column);
  }
}

}  // namespace
