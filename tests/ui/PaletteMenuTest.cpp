/*
 * Checks the owner-drawn palette menus for colours, hatches, line styles and math templates at
 * three levels. The first tests compare the ids in menu order and what each id maps to, a colour,
 * a code or a style. The static FindCommand() lookups are checked without creating a menu. The
 * last tests trigger an item or pass a draw request to DrawItem() with a recording device context,
 * then read back the calls it collected, so no menu needs to be shown.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <vector>

#include "resources/Resource.h"
#include "tests/support/RecordingBackend.h"
#include "ui/ColorMenu.h"
#include "ui/HatchMenu.h"
#include "ui/LineStyleMenu.h"
#include "ui/MathTemplateMenu.h"
#include "ui/SystemMetrics.h"

namespace {

std::vector<UINT> Ids(const QMenu& menu) {
  std::vector<UINT> ids;
  for (const QAction* action : menu.actions()) ids.push_back(COwnerDrawMenu::CommandOf(action));
  return ids;
}

// Consecutive ids: Range(32818, 16) runs from 32818 to 32833.
std::vector<UINT> Range(UINT first, UINT count) {
  std::vector<UINT> ids;
  for (UINT i = 0; i < count; ++i) ids.push_back(first + i);
  return ids;
}

}  // namespace

TEST(ColorMenuTest, OffersSixteenSwatchesOfEachKindInTheColourOrder) {
  const COLORREF colors[16] = {RGB(0, 0, 0),     RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 255, 255),
                               RGB(128, 0, 0),   RGB(255, 0, 0),     RGB(128, 0, 128),   RGB(255, 0, 255),
                               RGB(0, 128, 0),   RGB(0, 255, 0),     RGB(128, 128, 0),   RGB(255, 255, 0),
                               RGB(0, 0, 128),   RGB(0, 0, 255),     RGB(0, 128, 128),   RGB(0, 255, 255)};
  struct CASE {
    int kind;
    UINT first;
    const char16_t* firstTip;
    const char16_t* lastTip;
  };
  for (const CASE& c : {CASE{0, 32818, u"Black", u"Aqua"}, CASE{1, 32800, u"黒", u"水色"}}) {
    CColorMenu menu;
    ASSERT_TRUE(menu.Create(c.kind));
    EXPECT_EQ(Ids(menu), Range(c.first, 16)) << c.kind;
    // The same colour order serves both kinds; only the first id differs. Index 5 is red as 32823
    // in kind 0 and as 32805 in kind 1.
    for (UINT i = 0; i < 16; ++i) EXPECT_EQ(menu.GetColor(c.first + i), colors[i]) << c.kind << " " << i;
    EXPECT_EQ(menu.actions().front()->statusTip(), QString::fromUtf16(c.firstTip));
    EXPECT_EQ(menu.actions().back()->statusTip(), QString::fromUtf16(c.lastTip));
    // An id of the other kind is no colour of this one.
    EXPECT_EQ(menu.GetColor(c.first == 32818 ? 32805 : 32823), GetSysColor(COLOR_WINDOWTEXT));
  }
  CColorMenu none;
  EXPECT_FALSE(none.Create(2));
}

TEST(ColorMenuTest, FindCommandLooksInTheTextTableThenTheBackgroundTable) {
  // Both ends of each table and the ids just outside are tried. The result is a position only:
  // 32818 and 32800 both give 0, so it does not say which table matched.
  const std::pair<UINT, int> cases[] = {{32818, 0}, {32833, 15}, {32800, 0}, {32815, 15},
                                        {32817, -1}, {32834, -1}, {32799, -1}, {32816, -1}};
  for (const auto& [nID, index] : cases) EXPECT_EQ(CColorMenu::FindCommand(nID), index) << nID;
}

TEST(HatchMenuTest, EveryPopupOffersTheSameSixSwatchesWithoutTheHorizontalOne) {
  const std::vector<UINT> expected = {32864, 32865, 32866, 32867, 32869, 32863};
  const int codes[] = {4, 5, 6, 3, 2, 0};
  CHatchMenu first;
  CHatchMenu second;
  // The second round calls Create() on menus already filled, which must leave six items, not
  // twelve. Two menus take turns to show that one does not use up the items of the other.
  for (int popup = 0; popup < 2; ++popup) {
    ASSERT_TRUE(first.Create());
    ASSERT_TRUE(second.Create());
    EXPECT_EQ(Ids(first), expected) << popup;
    EXPECT_EQ(Ids(second), expected) << popup;
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(CHatchMenu::GetCode(expected[i]), codes[i]);
    EXPECT_EQ(CHatchMenu::FindCommand(expected[i]), int(i));
  }
  EXPECT_EQ(CHatchMenu::FindCommand(ID_HATCH_HORIZONTAL), -1);
  // Code 0 is also the code of the last swatch, 32863. Only the -1 of FindCommand() tells an id
  // that is not offered.
  EXPECT_EQ(CHatchMenu::GetCode(ID_HATCH_HORIZONTAL), 0);
  EXPECT_EQ(first.actions()[4]->statusTip(), QStringLiteral("垂直"));
}

TEST(LineStyleMenuTest, EachKindListsItsStylesDashedBeforeDotted) {
  struct CASE {
    int kind;
    std::vector<UINT> ids;
    std::vector<int> styles;
  };
  // 32942 stands before 32941 in the first list, yet the styles count on as 4 and 5. A style
  // therefore cannot be worked out by subtracting a base from the id. The last item of each filled
  // kind has style 0, and kind 3 gives an empty menu.
  const CASE cases[] = {
      {0, {32938, 32939, 32940, 32942, 32941, 32943, 32944, 32945, 32937}, {1, 2, 3, 4, 5, 6, 7, 8, 0}},
      {1, {32947, 32948, 32949, 32951, 32950, 32952, 32953, 32954, 32946}, {1, 2, 3, 4, 5, 6, 7, 8, 0}},
      {2, {32956, 32957, 32958, 32960, 32959, 32961, 32962, 32955}, {1, 2, 3, 4, 5, 6, 7, 0}},
      {3, {}, {}},
  };
  for (const CASE& c : cases) {
    CLineStyleMenu menu;
    menu.Create(c.kind);
    EXPECT_EQ(Ids(menu), c.ids) << c.kind;
    std::vector<int> styles;
    for (UINT nID : Ids(menu)) styles.push_back(menu.GetStyle(nID));
    EXPECT_EQ(styles, c.styles) << c.kind;
  }
  CLineStyleMenu frame;
  frame.Create(2);
  // An id from another kind gives 0, the same value as the last item of this menu.
  EXPECT_EQ(frame.GetStyle(ID_UNDERLINE_WAVE), 0);
  EXPECT_EQ(frame.actions()[6]->statusTip(), QStringLiteral("二点鎖線"));
}

TEST(LineStyleMenuTest, FindCommandLooksInTheUnderlineStrikeOutAndFrameTables) {
  // The index is the place in the menu order, so 32942 gives 3 and 32941 gives 4. The frame table
  // is one shorter than the others: its last item, 32955, has index 7 where 32937 and 32946 have
  // 8.
  const std::pair<UINT, int> cases[] = {{32938, 0}, {32937, 8}, {32942, 3}, {32941, 4}, {32954, 7},
                                        {32946, 8}, {32955, 7}, {32962, 6}, {32936, -1}, {32963, -1}};
  for (const auto& [nID, index] : cases) EXPECT_EQ(CLineStyleMenu::FindCommand(nID), index) << nID;
}

TEST(MathTemplateMenuTest, FindCommandGivesTheIndexInTheFirstTableHoldingTheId) {
  // The index is a position in a table, not a distance between ids: 184, 183 and 182 give 0, 1 and
  // 2, and 191 gives 3 where 194 gives 0. Ids between the tables, such as 190 and 252, give -1.
  const std::pair<UINT, int> cases[] = {{250, 0}, {251, 1}, {159, 0}, {179, 20}, {182, 2}, {184, 0},
                                        {183, 1}, {194, 0}, {191, 3}, {193, 5},  {197, 6}, {200, 9},
                                        {249, 12}, {431, 0}, {432, 1}, {393, 2}, {158, -1}, {190, -1},
                                        {252, -1}, {390, -1}, {0, -1}};
  for (const auto& [nID, index] : cases) EXPECT_EQ(CMathTemplateMenu::FindCommand(nID), index) << nID;
}

TEST(PaletteMenuTest, ChoosingAnItemSendsItsCommand) {
  CColorMenu menu;
  menu.Create(1);
  QSignalSpy spy(&menu, &COwnerDrawMenu::commandChosen);
  // Kind 1 starts at 32800, so the item at index 5 must send 32805.
  menu.actions()[5]->trigger();
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.front().front().toUInt(), 32805u);
}

TEST(PaletteMenuTest, SwatchesAndSamplesAreDrawnAtTheirSizes) {
  CRecordingDC dc;
  MEASUREITEMSTRUCT mis;
  CColorMenu colors;
  colors.Create(0);
  colors.MeasureItem(&mis);
  EXPECT_EQ(CSize(int(mis.itemWidth), int(mis.itemHeight)), CSize(5, 16));
  DRAWITEMSTRUCT dis;
  dis.pDC = &dc;
  // The item lies 16 pixels down, as a second row would, to prove that drawing follows the
  // rectangle. The swatch is 12 by 12 and starts 2 pixels inside it, from 2,18 to 14,30.
  dis.rcItem = CRect(0, 16, 19, 32);
  dis.itemID = ID_TEXT_COLOR_RED;
  dis.itemState = ODS_SELECTED;
  colors.DrawItem(&dis);
  const auto& calls = dc.Recorder().Calls();
  ASSERT_FALSE(calls.empty());
  const DC_CALL& swatch = calls.back();
  EXPECT_EQ(swatch.ToString(), "FillRect 2,18 14,30");
  EXPECT_EQ(swatch.brushColor, RGB(255, 0, 0));
  // Background, four edges of the raised frame, the swatch.
  EXPECT_EQ(calls.size(), 6u);

  // A request for another palette's item draws nothing.
  dc.Recorder().Clear();
  dis.itemID = ID_BACK_COLOR_RED;
  colors.DrawItem(&dis);
  EXPECT_TRUE(dc.Recorder().Calls().empty());

  CLineStyleMenu lines;
  lines.Create(0);
  lines.MeasureItem(&mis);
  EXPECT_EQ(CSize(int(mis.itemWidth), int(mis.itemHeight)), CSize(32, 16));
}

TEST(PaletteMenuTest, HatchSwatchesUseThePatternOfTheirCode) {
  CRecordingDC dc;
  CHatchMenu menu;
  menu.Create();
  DRAWITEMSTRUCT dis;
  dis.pDC = &dc;
  dis.rcItem = CRect(0, 0, 19, 16);
  dis.itemID = ID_HATCH_CROSS;
  menu.DrawItem(&dis);
  // The item is not selected, so the frame edges are missing and two calls remain, the swatch
  // being the second.
  ASSERT_EQ(dc.Recorder().Calls().size(), 2u);
  EXPECT_EQ(dc.Recorder().Calls()[1].ToString(), "FillRect 2,2 14,14");
  EXPECT_EQ(dc.Recorder().Calls()[1].brushStyle, BS_PATTERN);
  dc.Recorder().Clear();
  dis.itemID = ID_HATCH_NONE;
  menu.DrawItem(&dis);
  // One call fewer than for the cross: this item gets no swatch fill.
  EXPECT_EQ(dc.Recorder().Calls().size(), 1u);
}

TEST(PaletteMenuTest, LineSamplesSpanTheItem) {
  CRecordingDC dc;
  CLineStyleMenu menu;
  menu.Create(0);
  DRAWITEMSTRUCT dis;
  dis.pDC = &dc;
  dis.rcItem = CRect(0, 0, 44, 16);
  struct CASE {
    UINT nID;
    std::vector<std::string> lines;
    int penStyle;
    int penWidth;
  };
  // In an item 16 high a single line runs at y = 8 over the full width of 44, a double one at 6
  // and 9. The thick line differs only in its pen width of 2; width 0 is the thinnest pen, one
  // pixel.
  const CASE cases[] = {
      {ID_UNDERLINE_SINGLE, {"Polyline 0,8 44,8"}, PS_SOLID, 0},
      {ID_UNDERLINE_DOUBLE, {"Polyline 0,6 44,6", "Polyline 0,9 44,9"}, PS_SOLID, 0},
      {ID_UNDERLINE_THICK, {"Polyline 0,8 44,8"}, PS_SOLID, 2},
      {ID_UNDERLINE_DASHED, {"Polyline 0,8 44,8"}, PS_DASH, 0},
      {ID_UNDERLINE_DOTTED, {"Polyline 0,8 44,8"}, PS_DOT, 0},
  };
  for (const CASE& c : cases) {
    dis.itemID = c.nID;
    dc.Recorder().Clear();
    menu.DrawItem(&dis);
    std::vector<std::string> lines;
    for (const DC_CALL& call : dc.Recorder().Calls()) {
      // Other calls are recorded as well, so only the lines are collected. Comparing the whole
      // list also catches a line too many.
      if (call.name == "Polyline") {
        lines.push_back(call.ToString());
        EXPECT_EQ(call.penStyle, c.penStyle) << c.nID;
        EXPECT_EQ(call.penWidth, c.penWidth) << c.nID;
      }
    }
    EXPECT_EQ(lines, c.lines) << c.nID;
  }
  // The wave: 44 / 3 arcs of 3 pixels between 6 and 10, the first rising.
  dc.Recorder().Clear();
  dis.itemID = ID_UNDERLINE_WAVE;
  menu.DrawItem(&dis);
  const DC_CALL& wave = dc.Recorder().Calls().back();
  ASSERT_EQ(wave.name, "PolyBezier");
  // 44 / 3 gives 14 whole arcs. Each takes three points after a shared start, which makes 43, and
  // the wave ends at x = 14 * 3 = 42, two pixels short of the edge.
  ASSERT_EQ(wave.points.size(), 3u * 14u + 1u);
  // Points 0 and 3 are the ends of the first arc. As y grows downwards, going from 10 to 6 is a
  // rise.
  EXPECT_EQ(wave.points[0].y, 10);
  EXPECT_EQ(wave.points[3].y, 6);
  EXPECT_EQ(wave.points[3].x, 3);
  EXPECT_EQ(wave.points.back().x, 42);
  // "なし" at the left.
  dc.Recorder().Clear();
  dis.itemID = ID_UNDERLINE_NONE;
  menu.DrawItem(&dis);
  EXPECT_EQ(dc.Recorder().Calls().back().name, "Text");
  EXPECT_EQ(dc.Recorder().Calls().back().text, u"なし");
  EXPECT_EQ(dc.Recorder().Calls().back().points[0].x, 0);
}
