/*
 * Checks what two owner-drawn combo boxes paint for an item, one showing line styles and the other
 * vertical glyph samples. Each drawing test fills a DRAWITEMSTRUCT by hand, points it at a
 * recording device context and passes it to DrawItem. The recorder keeps the calls with their
 * pens, brushes, fonts and points, and the test reads them back. Item lookup in the glyph combo is
 * checked without drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AnsiCodePage.h"
#include "tests/support/RecordingBackend.h"
#include "ui/GlyphCombo.h"
#include "ui/LineStyleCombo.h"
#include "ui/SystemMetrics.h"

namespace {

// The returned pointers refer to the recorder's own calls, so the device context has to outlive
// the result.
std::vector<const DC_CALL*> CallsNamed(CRecordingDC& dc, const std::string& name) {
  std::vector<const DC_CALL*> found;
  for (const DC_CALL& call : dc.Recorder().Calls()) {
    if (call.name == name) found.push_back(&call);
  }
  return found;
}

// The style code travels in itemData, so itemID can stay 0 and the combo needs no items.
void DrawStyle(CLineStyleCombo& combo, CRecordingDC& dc, int nCode, const CRect& rc, UINT nState = 0) {
  DRAWITEMSTRUCT dis;
  dis.itemID = 0;
  dis.itemData = uintptr_t(nCode);
  dis.itemState = nState;
  dis.pDC = &dc;
  dis.rcItem = rc;
  combo.DrawItem(&dis);
}

}  // namespace

TEST(LineStyleComboTest, SamplesRunTenPixelsInFromEachSide) {
  CLineStyleCombo combo;
  const CRect rc(0, 20, 100, 40);
  struct CASE {
    int code;
    std::vector<std::string> lines;
    int penStyle;
    int penWidth;
  };
  // The item spans 0 to 100 and 20 to 40, so lines run from 10 to 90 at the middle, 30. Style 2
  // draws two lines, 2 pixels above and below it. Code 9 is no known style and leaves just the
  // background.
  const CASE cases[] = {
      {1, {"Polyline 10,30 90,30"}, PS_SOLID, 0},
      {2, {"Polyline 10,28 90,28", "Polyline 10,32 90,32"}, PS_SOLID, 0},
      {3, {"Polyline 10,30 90,30"}, PS_SOLID, 2},
      {4, {"Polyline 10,30 90,30"}, PS_DASH, 0},
      {5, {"Polyline 10,30 90,30"}, PS_DOT, 0},
      {6, {"Polyline 10,30 90,30"}, PS_DASHDOT, 0},
      {7, {"Polyline 10,30 90,30"}, PS_DASHDOTDOT, 0},
      {9, {}, 0, 0},
  };
  for (const CASE& c : cases) {
    CRecordingDC dc;
    DrawStyle(combo, dc, c.code, rc);
    ASSERT_FALSE(dc.Recorder().Calls().empty());
    EXPECT_EQ(dc.Recorder().Calls()[0].ToString(), "FillRect 0,20 100,40");
    EXPECT_EQ(dc.Recorder().Calls()[0].brushColor, RGB(255, 255, 255));
    std::vector<std::string> lines;
    for (const DC_CALL* call : CallsNamed(dc, "Polyline")) {
      lines.push_back(call->ToString());
      EXPECT_EQ(call->penStyle, c.penStyle) << c.code;
      EXPECT_EQ(call->penWidth, c.penWidth) << c.code;
    }
    EXPECT_EQ(lines, c.lines) << c.code;
    // One fill and the expected lines, nothing more: an unselected item gets no frame.
    EXPECT_EQ(dc.Recorder().Calls().size(), 1 + c.lines.size()) << c.code;
  }
}

TEST(LineStyleComboTest, AWaveOf105PixelsHasSeventeenHalfWavesInFiftyTwoPoints) {
  CLineStyleCombo combo;
  CRecordingDC dc;
  // 105 less 10 on each side leaves 85 pixels, or 17 half-waves of 5. A Bezier path takes one
  // start point and three more per curve, so 3 × 17 + 1 = 52 points.
  DrawStyle(combo, dc, 8, CRect(0, 0, 105, 20));
  const auto waves = CallsNamed(dc, "PolyBezier");
  ASSERT_EQ(waves.size(), 1u);
  const std::vector<POINT>& p = waves[0]->points;
  ASSERT_EQ(p.size(), 52u);
  // Levels 12 and 8, starting at the first; the control points 2 pixels into each half-wave.
  EXPECT_EQ(p[0].x, 10);
  EXPECT_EQ(p[0].y, 12);
  EXPECT_EQ(p[1].x, 12);
  EXPECT_EQ(p[1].y, 12);
  EXPECT_EQ(p[2].y, 8);
  EXPECT_EQ(p[3].x, 15);
  EXPECT_EQ(p[3].y, 8);
  EXPECT_EQ(p[6].y, 12);
  // 10 + 85 + 2 = 97: the path ends 2 pixels past the last full half-wave.
  EXPECT_EQ(p.back().x, 10 + 5 * 17 + 2);
  // Too narrow for one half-wave: no path.
  CRecordingDC narrow;
  // 24 less 20 leaves 4 pixels, one short of a half-wave.
  DrawStyle(combo, narrow, 8, CRect(0, 0, 24, 20));
  EXPECT_TRUE(CallsNamed(narrow, "PolyBezier").empty());
}

TEST(LineStyleComboTest, ASelectedItemIsFramedInBlack) {
  CLineStyleCombo combo;
  CRecordingDC dc;
  DrawStyle(combo, dc, 1, CRect(0, 0, 100, 20), ODS_SELECTED);
  const DC_CALL& last = dc.Recorder().Calls().back();
  EXPECT_EQ(last.brushColor, RGB(0, 0, 0));
  // The background and the sample line make two calls, so a count above 2 shows the frame came on
  // top of them.
  EXPECT_GT(dc.Recorder().Calls().size(), 2u);
}

// The list holds the same character under two faces, at 0 and 2, with a longer text that contains
// it between them. That lets the lookups tell face, text and position apart.
class GlyphComboTest : public testing::Test {
 protected:
  GlyphComboTest() {
    combo.CreateFonts(16);
    combo.AddItem(u"レ", mincho.c_str());
    combo.AddItem(u"一レ", CGlyphCombo::GaijiFaceName());
    combo.AddItem(u"レ", CGlyphCombo::GaijiFaceName());
  }

  // The caller supplies the device context because the returned pointers lead into its recorder.
  std::vector<const DC_CALL*> Draw(CRecordingDC& dc, int nIndex, UINT nState = 0) {
    DRAWITEMSTRUCT dis;
    dis.itemID = UINT(nIndex);
    dis.itemState = nState;
    dis.pDC = &dc;
    dis.rcItem = CRect(0, 24, 60, 48);
    combo.DrawItem(&dis);
    return CallsNamed(dc, "Text");
  }

  // Members are initialised before the constructor body runs, so the converted face name is ready
  // for AddItem there.
  const std::string mincho = WideToAnsi(u"@ＭＳ 明朝");
  CGlyphCombo combo;
};

TEST_F(GlyphComboTest, FindItemWithTheGaijiFlagSkipsTheMinchoItem) {
  // Without the flag the first match wins, whatever its face. The whole text has to match: "一"
  // only begins item 1, so the answer is -1.
  EXPECT_EQ(combo.FindItem(CStringW(u"レ"), FALSE), 0);
  EXPECT_EQ(combo.FindItem(CStringW(u"レ"), TRUE), 2);
  EXPECT_EQ(combo.FindItem(CStringW(u"一"), FALSE), -1);
  CStringW text;
  EXPECT_EQ(combo.GetItem(1, text), CGlyphCombo::GaijiFaceName());
  EXPECT_EQ(text, u"一レ");
  // An index past the end gives an empty face name and also clears the text left from the call
  // before.
  EXPECT_EQ(combo.GetItem(3, text), "");
  EXPECT_EQ(text, u"");
}

TEST_F(GlyphComboTest, DrawsEachCharacterDownwardsTwelvePixelsApart) {
  CRecordingDC dc;
  const auto texts = Draw(dc, 1);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, u"一");
  EXPECT_EQ(texts[1]->text, u"レ");
  // Each character starts at right - 24, top + 12k.
  EXPECT_EQ(texts[1]->points[0].x, texts[0]->points[0].x);
  EXPECT_EQ(texts[1]->points[0].y - texts[0]->points[0].y, 12);
  for (const DC_CALL* text : texts) {
    // Escapement counts tenths of a degree, so 2700 turns the text line to run straight down. The
    // height of -16 comes from CreateFonts(16).
    EXPECT_EQ(text->font.lfEscapement, 2700);
    EXPECT_EQ(text->font.lfHeight, -16);
    EXPECT_EQ(text->textColor, RGB(0, 0, 0));
    EXPECT_EQ(text->bkMode, TRANSPARENT);
  }
  CRecordingDC minchoDC;
  const auto minchoTexts = Draw(minchoDC, 0, ODS_SELECTED);
  ASSERT_EQ(minchoTexts.size(), 1u);
  EXPECT_NE(std::string(minchoTexts[0]->font.lfFaceName), std::string(texts[0]->font.lfFaceName));
  EXPECT_EQ(minchoTexts[0]->textColor, GetSysColor(COLOR_HIGHLIGHTTEXT));
}

TEST_F(GlyphComboTest, AnIndexOutsideTheListDrawsOnlyTheBackground) {
  // One index on either side of the three items. As a UINT, -1 becomes the largest value, which
  // has to count as outside the list too.
  for (int nIndex : {-1, 3}) {
    CRecordingDC dc;
    EXPECT_TRUE(Draw(dc, nIndex).empty());
    ASSERT_EQ(dc.Recorder().Calls().size(), 1u);
    EXPECT_EQ(dc.Recorder().Calls()[0].brushColor, RGB(255, 255, 255));
  }
}
