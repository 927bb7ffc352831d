#include "elements/InlineRoom.h"

#include <gtest/gtest.h>

#include <vector>

#include "elements/EditGraphic.h"
#include "elements/EditPrint.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "model/NodeTypes.h"

namespace {

// Both sides shrink by the side that overruns the room; a room of 0 or less bounds nothing.
TEST(InlineRoomTest, ShrinkToRoomKeepsTheProportionsOfWhatOverrunsItsRoom) {
  const struct {
    long long length, other, room;
    std::vector<long long> shrunk;
  } cases[] = {{1000, 500, 400, {400, 200}}, {1000, 500, 1000, {1000, 500}}, {1000, 500, 2000, {1000, 500}},
               {1000, 500, 0, {1000, 500}},  {1000, 500, -5, {1000, 500}}};
  for (const auto& c : cases) {
    long long length = c.length, other = c.other;
    ShrinkToRoom(&length, &other, c.room);
    EXPECT_EQ((std::vector<long long>{length, other}), c.shrunk) << c.room;
  }
}

// A part on an A4 sheet with 20 and 17 mm margins at its head and foot.
CEditContainer* PartOnA4(CEditPrint& print) {
  print.m_page.m_nPageHeight = 29700;
  print.m_nMarginTop = 2000;
  print.m_nMarginBottom = 1700;
  auto* sentence = new CEditContainer(NTYPE_EDITSENTENCE);
  print.AppendChild(sentence);
  return sentence;
}

// Across the line, the room is the sheet's printable height less the spacing on both sides.
TEST(InlineRoomTest, TheRoomAcrossIsThatOfTheSheetsTextArea) {
  CEditPrint print;
  auto* sentence = PartOnA4(print);
  auto* picture = new CEditGraphic;
  sentence->AppendChild(picture);
  EDIT_LAYOUT_PARAM param{};
  param.nWidth = 15000;
  param.nLineSpacing = 300;
  const INLINE_ROOM room = InlineRoomOf(*picture, &param);
  EXPECT_EQ(room.nAlong, 15000);
  EXPECT_EQ(room.nAcross, 29700 - 2000 - 1700 - 2 * 300);
}

// A ruby's reading stands beside its base across the line: what the base holds has the room less
// the reading, what the reading holds has the whole room.
TEST(InlineRoomTest, AReadingTakesRoomFromWhatItsBaseHoldsOnly) {
  for (const bool inBase : {true, false}) {
    CEditPrint print;
    auto* sentence = PartOnA4(print);
    auto* ruby = new CEditRuby;
    auto* base = new CEditRubyBase;
    auto* reading = new CEditRubyText;
    ruby->AppendChild(base);
    ruby->AppendChild(reading);
    sentence->AppendChild(ruby);
    reading->m_nHeight = 500;
    auto* picture = new CEditGraphic;
    (inBase ? static_cast<CEditNode*>(base) : reading)->AppendChild(picture);
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = 15000;
    param.nLineSpacing = 300;
    EXPECT_EQ(InlineRoomOf(*picture, &param).nAcross, 29700 - 2000 - 1700 - 2 * 300 - (inBase ? 500 : 0))
        << (inBase ? "in the base" : "in the reading");
  }
}

}  // namespace
