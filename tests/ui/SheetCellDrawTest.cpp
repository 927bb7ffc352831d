/*
 * Draws single cells into a recording device context and checks the calls that come out: lines,
 * fills, texts and images, with their coordinates and colours. The fixture ties a cell type to a
 * fake grid, and its Draw helper empties the recorder before each drawing, so the query helpers
 * see just the latest one. Text sizes are measured on the same device context, which keeps the
 * expected positions independent of the font. Rectangles follow the Windows rule that right and
 * bottom lie just outside.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "tests/support/RecordingBackend.h"
#include "tests/ui/FakeSheetGrid.h"
#include "ui/SheetCellType.h"
#include "ui/SystemMetrics.h"

namespace {

class SheetCellDrawTest : public testing::Test {
 protected:
  SheetCellDrawTest() { type.SetGrid(&grid, 0); }

  // The rectangle is taken by value because OnDraw gets a pointer to it; the caller's copy cannot
  // change. Selection and current-cell flags are off here, so a test of selected cells has to call
  // OnDraw itself.
  void Draw(CSheetCell& cell, CRect rect) {
    dc.Recorder().Clear();
    type.OnDraw(&dc, &rect, 0, 0, &cell, FALSE, FALSE);
  }
  std::vector<std::string> Calls(const char* name) {
    std::vector<std::string> lines;
    for (const DC_CALL& call : dc.Recorder().Calls()) {
      if (call.name == name) lines.push_back(call.ToString());
    }
    return lines;
  }
  // Points into the recorder's list, so the result must not be kept across the next Draw, which
  // clears that list. Null when no text was drawn.
  const DC_CALL* FirstText() {
    for (const DC_CALL& call : dc.Recorder().Calls()) {
      if (call.name == "Text") return &call;
    }
    return nullptr;
  }
  // The text's top-left corner, from its first character's origin on the baseline.
  POINT TextTopLeft() {
    const DC_CALL* text = FirstText();
    // A corner that none of the expected positions uses, so a missing text fails the comparison
    // instead of crashing.
    if (!text) return POINT{-999, -999};
    return POINT{text->points[0].x, text->points[0].y - Ascent()};
  }
  int Ascent() {
    TEXTMETRICA tm{};
    dc.GetTextMetrics(&tm);
    return tm.tmAscent;
  }

  CFakeSheetGrid grid;
  CSheetCellType type;
  CRecordingDC dc;
};

CSheetCell BorderCell(WORD border) {
  CSheetCell cell;
  cell.SetBorder(border);
  return cell;
}

}  // namespace

// The content rectangle shows as the background the empty text fills.
TEST_F(SheetCellDrawTest, BorderLinesAndTheContentRectangle) {
  struct CASE {
    WORD border;
    std::vector<std::string> lines;
    std::string content;
  };
  // The lowest hex digit draws one line per side, the next digit two and the third three, stacked
  // inwards from the edge. With 0x0F00 the left side gets x 10, 11 and 12, so the content starts
  // at 13. On the right the outermost line is at 59, because 60 is already outside, and the
  // content ends at 57.
  const CASE cases[] = {
      {0x000F,
       {"Polyline 10,20 10,40", "Polyline 10,20 60,20", "Polyline 59,20 59,40", "Polyline 10,39 60,39"},
       "FillRect 11,21 59,39"},
      {0x00F0,
       {"Polyline 10,20 10,40", "Polyline 11,20 11,40", "Polyline 10,20 60,20", "Polyline 10,21 60,21",
        "Polyline 59,20 59,40", "Polyline 58,20 58,40", "Polyline 10,39 60,39", "Polyline 10,38 60,38"},
       "FillRect 12,22 58,38"},
      {0x0F00,
       {"Polyline 10,20 10,40", "Polyline 11,20 11,40", "Polyline 12,20 12,40", "Polyline 10,20 60,20",
        "Polyline 10,21 60,21", "Polyline 10,22 60,22", "Polyline 59,20 59,40", "Polyline 58,20 58,40",
        "Polyline 57,20 57,40", "Polyline 10,39 60,39", "Polyline 10,38 60,38", "Polyline 10,37 60,37"},
       "FillRect 13,23 57,37"},
      // The widest line of a side decides: one pixel on the left, three on the left too.
      {0x0101 | 0x0020, {"Polyline 10,20 10,40", "Polyline 10,20 60,20", "Polyline 10,21 60,21",
                         "Polyline 10,20 10,40", "Polyline 11,20 11,40", "Polyline 12,20 12,40"},
       "FillRect 13,22 60,40"},
      {0x0000, {}, "FillRect 10,20 60,40"},
  };
  for (const CASE& c : cases) {
    CSheetCell cell = BorderCell(c.border);
    Draw(cell, CRect(10, 20, 60, 40));
    EXPECT_EQ(Calls("Polyline"), c.lines) << std::hex << c.border;
    EXPECT_EQ(Calls("FillRect"), std::vector<std::string>{c.content}) << std::hex << c.border;
    // The cell is given no line colour, so black is what the border uses by itself.
    for (const DC_CALL& call : dc.Recorder().Calls()) {
      if (call.name == "Polyline") {
        EXPECT_EQ(call.penColor, RGB(0, 0, 0));
      }
    }
  }
}

TEST_F(SheetCellDrawTest, BevelsTakeOnePixelOnEverySide) {
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  struct CASE {
    WORD border;
    COLORREF topLeft;
    COLORREF bottomRight;
  };
  // The two styles mirror each other: 0x1000 puts the shadow at the top left and white at the
  // bottom right, and 0x2000 swaps them.
  for (const CASE& c : {CASE{0x1000, shadow, white}, CASE{0x2000, white, shadow}}) {
    CSheetCell cell = BorderCell(c.border);
    Draw(cell, CRect(10, 20, 60, 40));
    // The right line starts at y 21 rather than 20, which leaves the top right corner in the top
    // line's colour.
    const std::vector<std::string> expected = {"Polyline 10,39 10,20", "Polyline 10,20 60,20",
                                               "Polyline 59,21 59,40", "Polyline 10,39 59,39"};
    EXPECT_EQ(Calls("Polyline"), expected);
    const std::vector<DC_CALL>& calls = dc.Recorder().Calls();
    // Four lines and one fill. The assertion ends the test before the indexing below could run
    // past the list.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].penColor, c.topLeft);
    EXPECT_EQ(calls[1].penColor, c.topLeft);
    EXPECT_EQ(calls[2].penColor, c.bottomRight);
    EXPECT_EQ(calls[3].penColor, c.bottomRight);
    EXPECT_EQ(calls[4].ToString(), "FillRect 11,21 59,39");
  }
}

TEST_F(SheetCellDrawTest, AlignmentPositions) {
  const int width = dc.GetTextExtent(u"abc").cx;
  const int height = dc.GetTextExtent(u"abc").cy;
  struct CASE {
    WORD alignment;
    POINT topLeft;
  };
  // The low digit places the text horizontally (1 left, 2 right, 4 centre) and the next one
  // vertically (1 bottom, 2 centre); 0 means left and top. Text keeps 4 pixels from the sides and
  // 1 from top and bottom. If "abc" measured 20 by 12, 0x0012 would put it at x 100 - 4 - 20 = 76
  // and y 30 - 12 - 1 = 17.
  const CASE cases[] = {
      {0x0000, {4, 1}},
      {0x0001, {4, 1}},
      {0x0002, {100 - 4 - width, 1}},
      {0x0004, {(100 - width) / 2, 1}},
      {0x0010, {4, 30 - height - 1}},
      {0x0020, {4, (30 - height) / 2}},
      {0x0024, {(100 - width) / 2, (30 - height) / 2}},
      {0x0012, {100 - 4 - width, 30 - height - 1}},
  };
  for (const CASE& c : cases) {
    CSheetCell cell;
    cell.SetText(u"abc");
    cell.SetAlignment(c.alignment);
    Draw(cell, CRect(0, 0, 100, 30));
    const POINT at = TextTopLeft();
    EXPECT_EQ(at.x, c.topLeft.x) << std::hex << c.alignment;
    EXPECT_EQ(at.y, c.topLeft.y) << std::hex << c.alignment;
    ASSERT_NE(FirstText(), nullptr);
    EXPECT_TRUE(FirstText()->clipped);
  }
}

TEST_F(SheetCellDrawTest, ColoursOfPlainAndSelectedCells) {
  CSheetCell cell;
  cell.SetText(u"x");
  cell.SetTextColor(RGB(1, 2, 3));
  cell.SetBackColor(RGB(4, 5, 6));
  CRect rect(0, 0, 50, 20);
  type.OnDraw(&dc, &rect, 0, 0, &cell, FALSE, FALSE);
  EXPECT_EQ(FirstText()->textColor, RGB(1, 2, 3));
  // The background fill is the first call recorded, before the text.
  EXPECT_EQ(dc.Recorder().Calls()[0].brushColor, RGB(4, 5, 6));
  // Without this, FirstText and the first call would still be those of the unselected drawing.
  dc.Recorder().Clear();
  type.OnDraw(&dc, &rect, 0, 0, &cell, TRUE, FALSE);
  EXPECT_EQ(FirstText()->textColor, GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(dc.Recorder().Calls()[0].brushColor, GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(SheetCellDrawTest, WordWrapStartsTwoPixelsInForLeftAlignment) {
  // An empty text still measures one line high.
  const int line = dc.GetTextExtent(u"").cy;
  const int word = dc.GetTextExtent(u"aa").cx;
  // One pixel wider than two words: they share a line only without the wrap's two pixels.
  const CRect rect(100, 0, 100 + dc.GetTextExtent(u"aa bb").cx + 1, 60);
  struct CASE {
    WORD alignment;
    std::vector<std::u16string> lines;
    int x;  // of the first line
  };
  // Left (1) and right (2) lose two pixels of width. The cell is one pixel wider than "aa bb", so
  // those words no longer fit together, while 0 and centre (4) keep them on one line. Unlike in
  // unwrapped text, 0 and 1 therefore differ. Centring the first line gives x = left + 1 / 2,
  // which integer division turns into left.
  const CASE cases[] = {
      {0x0001, {u"aa", u"bb", u"cc"}, rect.left + 2},
      {0x0000, {u"aa bb", u"cc"}, rect.left},
      {0x0002, {u"aa", u"bb", u"cc"}, rect.right - 2 - word},
      {0x0004, {u"aa bb", u"cc"}, rect.left},
  };
  for (const CASE& c : cases) {
    CSheetCell cell;
    cell.SetText(u"aa bb cc");
    cell.SetAlignment(c.alignment);
    cell.SetCellTypeEx(SC_EX_WORDWRAP);
    Draw(cell, rect);
    EXPECT_EQ(Calls("FillRect"), std::vector<std::string>{"FillRect 100,0 " + std::to_string(rect.right) + ",60"});
    std::vector<std::u16string> texts;
    for (const DC_CALL& call : dc.Recorder().Calls()) {
      if (call.name != "Text") continue;
      // `texts` does not hold the current line yet, so its size is the line's index: the first
      // baseline is at Ascent(), the second one line height lower.
      EXPECT_EQ(call.points[0].y, int(texts.size()) * line + Ascent());
      EXPECT_TRUE(call.clipped);
      texts.push_back(call.text);
    }
    EXPECT_EQ(texts, c.lines) << c.alignment;
    ASSERT_NE(FirstText(), nullptr);
    EXPECT_EQ(FirstText()->points[0].x, c.x) << c.alignment;
  }
}

TEST_F(SheetCellDrawTest, LongTextEndsInAnEllipsisStrip) {
  const int dots = dc.GetTextExtent(u"...").cx;
  CSheetCell cell;
  cell.SetText(u"abcdefghij");
  cell.SetCellTypeEx(SC_EX_ELLIPSIS);
  Draw(cell, CRect(0, 0, 50, 20));
  // The strip begins 3 pixels plus the width of the dots before the right edge. If the dots were
  // 12 wide, the cut would be at 35 and the dots would start at 36.
  const int cut = 50 - 3 - dots;
  const std::vector<DC_CALL>& calls = dc.Recorder().Calls();
  // The order matters: background, whole text, strip, dots. The text is not shortened, so the
  // strip has to be painted after it to cover its end.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].ToString(), "FillRect 0,0 " + std::to_string(cut) + ",20");
  EXPECT_EQ(calls[1].points[0].x, 3);
  EXPECT_EQ(calls[1].text, u"abcdefghij");
  EXPECT_TRUE(calls[1].clipped);
  EXPECT_EQ(calls[2].ToString(), "FillRect " + std::to_string(cut) + ",0 50,20");
  EXPECT_EQ(calls[3].text, u"...");
  EXPECT_EQ(calls[3].points[0].x, cut + 1);

  // Text that fits keeps its place and gets no strip.
  cell.SetText(u"ab");
  Draw(cell, CRect(0, 0, 50, 20));
  // Comparing the whole list with its own first entry checks that exactly one text was drawn, so
  // no dots follow.
  EXPECT_EQ(Calls("Text"), std::vector<std::string>{FirstText()->ToString()});
  EXPECT_EQ(FirstText()->points[0].x, 4);
}

TEST_F(SheetCellDrawTest, PictureScaledToTheHeightLessFour) {
  CBitmap picture;
  picture.CreateBitmap(99, 113, 1, 32, nullptr);
  CSheetCell cell;
  cell.SetBitmap(&picture);
  cell.SetBorder(0);
  Draw(cell, CRect(0, 0, 200, 40));
  // 36 high: (36 * 100 / 113) * 99 / 100 = 30 wide.
  const std::vector<DC_CALL>& calls = dc.Recorder().Calls();
  ASSERT_EQ(calls.size(), 3u);
  // The strip is the picture's 30 pixels with 2 on either side, 34 in all. It is filled in the
  // button face colour, not the cell's background colour.
  EXPECT_EQ(calls[0].ToString(), "FillRect 0,0 34,40");
  EXPECT_EQ(calls[0].brushColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(calls[1].ToString(), "Image 2,2 32,38");
  // The text's background starts where the picture's strip ends.
  EXPECT_EQ(calls[2].ToString(), "FillRect 34,0 200,40");
}

TEST_F(SheetCellDrawTest, SmallPictureKeepsItsSizeAndIsCentred) {
  CBitmap picture;
  picture.CreateBitmap(10, 8, 1, 32, nullptr);
  CSheetCell cell;
  cell.SetBitmap(&picture);
  cell.SetBorder(0);
  Draw(cell, CRect(0, 0, 200, 40));
  // Only 36 pixels of height are available, but 8 need no scaling and the picture is not enlarged.
  // Centred, it starts at (40 - 8) / 2 = 16.
  EXPECT_EQ(Calls("Image"), std::vector<std::string>{"Image 2,16 12,24"});
  // Cut by a narrow cell, it keeps its height.
  Draw(cell, CRect(0, 0, 9, 40));
  // The right edge stops 2 pixels inside the cell, at 9 - 2 = 7, so 5 of the 10 pixels of width
  // remain.
  EXPECT_EQ(Calls("Image"), std::vector<std::string>{"Image 2,16 7,24"});
}

TEST_F(SheetCellDrawTest, LabelInsteadOfTextByExtendedStyle) {
  CSheetCell cell;
  cell.SetText(u"text");
  cell.SetLabel(u"label");
  Draw(cell, CRect(0, 0, 100, 20));
  EXPECT_EQ(FirstText()->text, u"text");
  // The cell holds text and label side by side; setting the label alone did not change what is
  // drawn.
  cell.SetCellTypeEx(SC_EX_LABEL);
  Draw(cell, CRect(0, 0, 100, 20));
  EXPECT_EQ(FirstText()->text, u"label");
}

TEST_F(SheetCellDrawTest, BestSizeOfTextAndOfAnEmptyCell) {
  CSheetCell cell;
  SIZE size{};
  type.GetBestSize(&dc, &size, &cell);
  // An empty cell still asks for a small fixed size. With text, the size is the measured extent
  // plus 6 across and 2 down.
  EXPECT_EQ(size.cx, 9);
  EXPECT_EQ(size.cy, 5);
  cell.SetText(u"abc");
  type.GetBestSize(&dc, &size, &cell);
  EXPECT_EQ(size.cx, dc.GetTextExtent(u"abc").cx + 6);
  EXPECT_EQ(size.cy, dc.GetTextExtent(u"abc").cy + 2);
}
