#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "elements/EditKimeiran.h"
#include "elements/EditPrintFlow.h"
#include "model/EditBox.h"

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

}  // namespace
