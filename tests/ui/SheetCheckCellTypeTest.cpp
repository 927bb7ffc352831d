/*
 * Checks the check box cell type in two halves: how clicks and the space key change the stored
 * cell, and what is drawn for each style. Toggling goes through a fake grid, which keeps the cells
 * and notes which ones were redrawn, so a test reads the result back from the grid and not from
 * the type. Drawing goes to a recording device context, whose calls are compared by their order,
 * coordinates and pen colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/RecordingBackend.h"
#include "tests/ui/FakeSheetGrid.h"
#include "ui/SheetCheckCellType.h"
#include "ui/SystemMetrics.h"

namespace {

class SheetCheckCellTypeTest : public testing::Test {
 protected:
  SheetCheckCellTypeTest() { type.SetGrid(&grid, 1); }

  // Answers "-" when the grid has no such cell, which tells a cell never written from one with an
  // empty text.
  std::u16string StoredText(int col, int row) {
    CSheetCell cell;
    if (grid.GetCell(col, row, &cell) != 0) return u"-";
    return cell.GetText();
  }
  // The third argument is 0 for a release and 1 for a press; the cell is always column 2, row 3.
  BOOL Release(POINT p) { return type.OnClick(2, 3, 0, &rect, &p); }

  CFakeSheetGrid grid;
  CSheetCheckCellType type;
  // A cell 20 pixels high.
  CRect rect{100, 50, 175, 70};
};

}  // namespace

TEST_F(SheetCheckCellTypeTest, BoxIsTwelveSquareEighteenPixelsIn) {
  // The height of 20 leaves 4 pixels above and below a box of 12, so it runs from 54 to 66.
  EXPECT_EQ(CSheetCheckCellType::BoxRect(rect), CRect(118, 54, 130, 66));
  // A lower cell gets a smaller box, still centred.
  EXPECT_EQ(CSheetCheckCellType::BoxRect(CRect(0, 0, 75, 14)), CRect(18, 3, 26, 11));
}

TEST_F(SheetCheckCellTypeTest, ReleaseInsideTheBoxTogglesEdgesIncluded) {
  struct CASE {
    POINT offset;
    bool toggles;
  };
  // The box covers 18 to 30 across and 4 to 16 down. Both far edges still count, unlike in a usual
  // rectangle test, and one pixel further out on any side does not.
  const CASE cases[] = {{{18, 4}, true},   {{30, 16}, true},  {{24, 10}, true},  {{17, 10}, false},
                        {{31, 10}, false}, {{24, 3}, false},  {{24, 17}, false}};
  for (const CASE& c : cases) {
    // Each case starts without a stored cell. A missing cell counts as off, so a hit writes 1 with
    // the default six decimals.
    grid.GetSheet()->store->DeleteAll();
    grid.redrawn.clear();
    const POINT p{rect.left + c.offset.x, rect.top + c.offset.y};
    EXPECT_EQ(Release(p), c.toggles ? TRUE : FALSE) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(StoredText(2, 3), c.toggles ? u"1.000000" : u"-");
    EXPECT_EQ(grid.redrawn.size(), c.toggles ? 1u : 0u);
  }
}

TEST_F(SheetCheckCellTypeTest, EachReleaseTogglesOnceAndRedrawsTheCell) {
  const POINT inside{rect.left + 20, rect.top + 6};
  Release(inside);
  Release(inside);
  EXPECT_EQ(StoredText(2, 3), u"0.000000");
  Release(inside);
  EXPECT_EQ(StoredText(2, 3), u"1.000000");
  // Three equal entries of (2, 3), one for each release.
  EXPECT_EQ(grid.redrawn, (std::vector<std::pair<int, int>>(3, {2, 3})));
}

TEST_F(SheetCheckCellTypeTest, PressAndDoubleClickToggleNothing) {
  POINT inside{rect.left + 24, rect.top + 10};
  EXPECT_FALSE(type.OnClick(2, 3, 1, &rect, &inside));
  EXPECT_FALSE(type.OnDblClk(2, 3, &rect, &inside));
  EXPECT_EQ(StoredText(2, 3), u"-");
  EXPECT_TRUE(grid.redrawn.empty());
}

TEST_F(SheetCheckCellTypeTest, ToggleKeepsTheDecimalsOfTheCell) {
  CSheetCell cell;
  cell.SetCellType(1);
  // With no decimals the new value is written as "0" and not as "0.000000", so the toggle has to
  // read the existing cell before it writes.
  cell.SetDecimals(0);
  cell.SetText(u"1");
  grid.SetCell(2, 3, &cell);
  Release(POINT{rect.left + 24, rect.top + 10});
  EXPECT_EQ(StoredText(2, 3), u"0");
}

TEST_F(SheetCheckCellTypeTest, SpaceTogglesTheCurrentCell) {
  grid.currentCol = 1;
  grid.currentRow = 4;
  CSheetCell cell;
  // "T" counts as on, so the first space writes 0.
  cell.SetText(u"T");
  grid.SetCell(1, 4, &cell);
  UINT space = ' ';
  // The cell passed in is not the one toggled: the current cell is.
  EXPECT_TRUE(type.OnCharDown(7, 7, &space));
  EXPECT_EQ(StoredText(1, 4), u"0.000000");
  EXPECT_TRUE(type.OnCharDown(7, 7, &space));
  EXPECT_EQ(StoredText(1, 4), u"1.000000");
  EXPECT_EQ(StoredText(7, 7), u"-");
  EXPECT_EQ(grid.redrawn, (std::vector<std::pair<int, int>>{{1, 4}, {1, 4}}));

  // Other keys are answered with FALSE and change nothing.
  UINT letter = 'x';
  EXPECT_FALSE(type.OnCharDown(1, 4, &letter));
  EXPECT_EQ(StoredText(1, 4), u"1.000000");
}

TEST_F(SheetCheckCellTypeTest, SpaceWithoutACurrentCellLeavesTheCornerAlone) {
  UINT space = ' ';
  // Without a current cell the position is (-1, -1); nothing may be stored there, and the key is
  // reported as not handled.
  EXPECT_FALSE(type.OnCharDown(-1, -1, &space));
  EXPECT_EQ(StoredText(-1, -1), u"-");
}

TEST_F(SheetCheckCellTypeTest, NamesOfTheTwoTypes) {
  EXPECT_EQ(type.GetName(), u"Standard CheckBox Type");
  EXPECT_EQ(CSheetCellType().GetName(), u"Normal Cell Type (default)");
}

namespace {

struct DRAWN {
  std::vector<std::string> fills;     // FillRect calls
  std::vector<std::string> strokes;   // Polylines drawn in black
  std::vector<std::u16string> texts;
};

// Draws one cell at the origin, so that the recorded coordinates are offsets within the cell, and
// sorts the calls by kind. Strokes in other colours are left out, which keeps the shading of the
// box apart from its mark and black outline.
DRAWN DrawCheck(CSheetCheckCellType& type, int style, const std::u16string& text, int height = 20) {
  CRecordingDC dc;
  CSheetCell cell;
  cell.SetCellType(1);
  cell.SetCellTypeEx(style);
  // Setting the type gave the cell a border; it is removed here, so that no border lines mix with
  // those of the box.
  cell.SetBorder(0);
  cell.SetText(text);
  CRect rect(0, 0, 75, height);
  type.OnDraw(&dc, &rect, 0, 0, &cell, FALSE, FALSE);
  DRAWN drawn;
  for (const DC_CALL& call : dc.Recorder().Calls()) {
    if (call.name == "FillRect") drawn.fills.push_back(call.ToString());
    if (call.name == "Polyline" && call.penColor == RGB(0, 0, 0)) drawn.strokes.push_back(call.ToString());
    if (call.name == "Text") drawn.texts.push_back(call.text);
  }
  return drawn;
}

}  // namespace

TEST_F(SheetCheckCellTypeTest, SunkenBoxWithATick) {
  const DRAWN on = DrawCheck(type, 0x1100, u"1");
  // Background, white box, then the two 3D frames of four edges each.
  ASSERT_EQ(on.fills.size(), 10u);
  EXPECT_EQ(on.fills[0], "FillRect 0,0 75,20");
  EXPECT_EQ(on.fills[1], "FillRect 18,4 30,16");
  // Entries 2 to 5 are the outer frame, so 6 is the first edge of the inner one, a pixel further
  // in.
  EXPECT_EQ(on.fills[6], "FillRect 19,5 28,6");
  // The label is drawn, not the value.
  EXPECT_TRUE(on.texts.empty());
  // Inner box (20, 6, 28, 14): the stroke and two more one and two pixels higher.
  EXPECT_EQ(on.strokes, (std::vector<std::string>{"Polyline 21,10 23,12 27,8", "Polyline 21,9 23,11 27,7",
                                                  "Polyline 21,8 23,10 27,6"}));
  // Off and empty cells get their box but no mark.
  EXPECT_TRUE(DrawCheck(type, 0x1100, u"0").strokes.empty());
  EXPECT_TRUE(DrawCheck(type, 0x1100, u"").strokes.empty());
}

TEST_F(SheetCheckCellTypeTest, CrossOfThreePixelsAndOfOne) {
  const DRAWN wide = DrawCheck(type, 0x0100, u"1");
  // Each diagonal is one long stroke with a shorter one on either side: (21,7) to (27,13), then
  // the same line shifted right by one and down by one.
  EXPECT_EQ(wide.strokes, (std::vector<std::string>{"Polyline 21,7 27,13", "Polyline 21,12 27,6",
                                                    "Polyline 22,7 27,12", "Polyline 21,8 26,13",
                                                    "Polyline 22,12 27,7", "Polyline 21,11 26,6"}));
  // A cell 14 high: an 8-pixel box, a plain cross.
  EXPECT_EQ(DrawCheck(type, 0x0100, u"1", 14).strokes.size(), 2u);
}

TEST_F(SheetCheckCellTypeTest, FlatAndPlainBoxes) {
  // Recorded directly, because the helper above drops the colours and keeps only black strokes.
  CRecordingDC dc;
  CSheetCell cell;
  cell.SetCellType(1);
  cell.SetCellTypeEx(0x0200);
  cell.SetBorder(0);
  CRect rect(0, 0, 75, 20);
  type.OnDraw(&dc, &rect, 0, 0, &cell, FALSE, FALSE);
  std::vector<COLORREF> pens;
  for (const DC_CALL& call : dc.Recorder().Calls()) {
    if (call.name == "Polyline") pens.push_back(call.penColor);
  }
  const COLORREF grey = RGB(225, 225, 225);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // Four pairs of lines, in drawing order: light grey, black, button face and button shadow.
  EXPECT_EQ(pens, (std::vector<COLORREF>{grey, grey, 0, 0, face, face, shadow, shadow}));

  const DRAWN plain = DrawCheck(type, 0x0000, u"");
  // The four sides enclose pixels 18 to 29 across and 4 to 15 down, which is the box of 12.
  EXPECT_EQ(plain.strokes, (std::vector<std::string>{"Polyline 18,15 18,4", "Polyline 18,4 30,4",
                                                     "Polyline 29,5 29,16", "Polyline 18,15 29,15"}));
  // Too low for a box: only the background.
  const DRAWN low = DrawCheck(type, 0x1100, u"1", 11);
  EXPECT_EQ(low.fills.size(), 1u);
  EXPECT_TRUE(low.strokes.empty());
}
