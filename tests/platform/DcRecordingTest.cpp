/*
 * Checks what a device context hands to its backend, using a recorder that lists the calls instead
 * of painting. Mapping, alignment, saved state and pen rules show up as exact device coordinates
 * and attributes, free of any real font. The fake font gives a full-width character the whole em
 * and a half-width one 500 thousandths, with an ascent of 800 and a descent of 200, and the
 * expected numbers follow from these.
 */
#include <gtest/gtest.h>

#include "platform/AnsiCodePage.h"
#include "platform/StockObjects.h"
#include "tests/support/RecordingBackend.h"

namespace {

LOGFONTA MakeFont(LONG height, const char16_t* face, LONG escapement = 0, LONG width = 0) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = escapement;
  lf.lfWeight = FW_NORMAL;
  std::string ansi = WideToAnsi(face);
  std::strncpy(lf.lfFaceName, ansi.c_str(), LF_FACESIZE - 1);
  return lf;
}

class DcRecordingTest : public ::testing::Test {
 protected:
  void SelectFont(LONG height, LONG escapement = 0, LONG width = 0) {
    LOGFONTA lf = MakeFont(height, u"ＭＳ 明朝", escapement, width);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    dc.SelectObject(&m_font);
  }
  // The layout mapping: 2540 logical units (0.01 mm) to 96 device pixels.
  void SetLayoutMapping() {
    // The mode is set first, since GDI ignores extents while a fixed mode such as MM_TEXT is on.
    // Afterwards 1270 units map to 1270 * 96 / 2540 = 48 pixels.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2540, 2540);
    dc.SetViewportExt(96, 96);
  }
  // Needs at least one recorded call, as back() on an empty list is undefined.
  const DC_CALL& Last() { return dc.Recorder().Calls().back(); }

  CRecordingDC dc;
  CFont m_font;
};

TEST_F(DcRecordingTest, ExtentsFollowTheFakeMetricsInLogicalUnits) {
  SetLayoutMapping();
  SelectFont(-371);
  SIZE size{};
  ASSERT_TRUE(dc.GetTextExtentPoint32W(u"あA", 2, &size));
  // Each part is cut to whole units by itself: 371 + 185 = 556 wide and 296 + 74 = 370 high.
  // Measuring in device pixels, where the em is only about 14, would lose this precision.
  EXPECT_EQ(size.cx, 371 + 371 * 500 / 1000);
  EXPECT_EQ(size.cy, 371 * 800 / 1000 + 371 * 200 / 1000);
  TEXTMETRICA tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmAscent, 296);
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 371);
  // The ANSI twin measures the CP932 bytes of the same text.
  std::string ansi = WideToAnsi(u"あA");
  SIZE ansiSize{};
  // The count here is in bytes: two for the kana and one for the letter, so 3 where the wide call
  // passed 2.
  ASSERT_TRUE(dc.GetTextExtentPoint32A(ansi.data(), int(ansi.size()), &ansiSize));
  EXPECT_EQ(ansiSize.cx, size.cx);
}

TEST_F(DcRecordingTest, WidthStretchAndAbcWidths) {
  dc.Recorder().m_font.overrides[u'f'] = ABC{-100, 700, 100};
  SelectFont(-1000, 0, 250);
  // The font width asks for an average character width. The fake's is 500 at this height, so 250
  // halves every advance and the kana shrinks from 1000 to 500.
  EXPECT_EQ(dc.GetTextExtent(u"あ").cx, 1000 * 250 / 500);
  SelectFont(-1000);
  ABC abc[2]{};
  // The range includes both ends, so it fills two entries: e with the plain half-width metrics and
  // f with the override.
  ASSERT_TRUE(dc.GetCharABCWidthsA('e', 'f', abc));
  EXPECT_EQ(abc[0].abcA, 0);
  EXPECT_EQ(abc[0].abcB, 500u);
  EXPECT_EQ(abc[1].abcA, -100);
  EXPECT_EQ(abc[1].abcB, 700u);
  EXPECT_EQ(abc[1].abcC, 100);
}

TEST_F(DcRecordingTest, PrimitivesAreRecordedInDeviceUnits) {
  SetLayoutMapping();
  // Logical x = 2540 now falls on device 0, so 7620 becomes (7620 - 2540) * 96 / 2540 = 192.
  dc.SetWindowOrg(2540, 0);
  dc.Rectangle(2540, 0, 5080, 1270);
  dc.MoveTo(2540, 0);
  dc.LineTo(7620, 2540);
  POINT bezier[4] = {{2540, 0}, {2540, 2540}, {5080, 2540}, {5080, 0}};
  dc.PolyBezier(bezier, 4);
  EXPECT_EQ(dc.Recorder().Lines(),
            (std::vector<std::string>{"Rectangle 0,0 96,48", "Polyline 0,0 192,96", "PolyBezier 0,0 0,96 96,96 96,0"}));
  POINT p{3810, 1270};
  dc.LPtoDP(&p);
  EXPECT_EQ(p.x, 48);
  EXPECT_EQ(p.y, 48);
  dc.DPtoLP(&p);
  EXPECT_EQ(p.x, 3810);
}

TEST_F(DcRecordingTest, PolyBezierNeedsThreePointsPerSegment) {
  // A curve takes one start point plus three for each segment, so 4 or 7 points would do. Both 5
  // and 3 are refused before anything is recorded.
  POINT points[5] = {};
  EXPECT_FALSE(dc.PolyBezier(points, 5));
  EXPECT_FALSE(dc.PolyBezier(points, 3));
  EXPECT_TRUE(dc.Recorder().Calls().empty());
}

TEST_F(DcRecordingTest, TextAlignmentPlacesTheBaseline) {
  SelectFont(-1000);
  struct CASE {
    UINT align;
    POINT first;
  };
  // "あA" is 1500 wide, ascent 800, descent 200.
  const CASE cases[] = {{TA_LEFT | TA_BASELINE, {100, 2000}}, {TA_LEFT | TA_TOP, {100, 2800}},
                        {TA_LEFT | TA_BOTTOM, {100, 1800}},   {TA_RIGHT | TA_BASELINE, {-1400, 2000}},
                        {TA_CENTER | TA_BASELINE, {-650, 2000}}};
  for (const CASE& c : cases) {
    dc.Recorder().Clear();
    dc.SetTextAlign(c.align);
    dc.TextOutW(100, 2000, u"あA", 2);
    ASSERT_EQ(dc.Recorder().Calls().size(), 1u);
    // From the reference point 100,2000, top alignment moves the baseline down by the ascent to
    // 2800 and bottom alignment moves it up by the descent to 1800. Right alignment starts at 100
    // - 1500 = -1400, centre at 100 - 750 = -650.
    EXPECT_EQ(Last().points[0].x, c.first.x) << c.align;
    EXPECT_EQ(Last().points[0].y, c.first.y) << c.align;
    EXPECT_EQ(Last().points[1].x - Last().points[0].x, 1000) << c.align;
  }
}

TEST_F(DcRecordingTest, VerticalTextRunsDownwardsWithItsTopOnTheRight) {
  SelectFont(-1000, 2700);
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.TextOutW(5000, 100, u"あい", 2);
  const DC_CALL& call = Last();
  EXPECT_DOUBLE_EQ(call.angle, 270.0);
  // The baseline lies the ascent to the left of the reference point.
  EXPECT_EQ(call.points[0].x, 5000 - 800);
  EXPECT_EQ(call.points[0].y, 100);
  EXPECT_EQ(call.points[1].x, 5000 - 800);
  EXPECT_EQ(call.points[1].y, 1100);
}

TEST_F(DcRecordingTest, UpdateCpMovesTheCurrentPosition) {
  SelectFont(-1000);
  dc.SetTextAlign(TA_UPDATECP | TA_BASELINE);
  dc.MoveTo(10, 20);
  // With TA_UPDATECP the 0,0 passed here is ignored: text starts at the current position and moves
  // it on by the advance, 2 * 1000.
  dc.TextOutW(0, 0, u"あい", 2);
  EXPECT_EQ(Last().points[0].x, 10);
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(2010, 20));
  // Turned down the page, the position moves down.
  SelectFont(-1000, 2700);
  dc.MoveTo(10, 20);
  dc.TextOutW(0, 0, u"あい", 2);
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 2020));
}

TEST_F(DcRecordingTest, ExtTextOutAKeepsDoubleByteCharactersWhole) {
  SelectFont(-1000);
  dc.SetTextAlign(TA_BASELINE);
  std::string ansi = WideToAnsi(u"あA");
  // One advance per byte, not per character: the two bytes of the kana add up to 600 + 600 = 1200,
  // where the letter starts.
  const int dx[3] = {600, 600, 300};
  RECT rect{0, 0, 50, 50};
  dc.ExtTextOutA(0, 0, ETO_OPAQUE, &rect, ansi.data(), int(ansi.size()), dx);
  ASSERT_EQ(dc.Recorder().Calls().size(), 2u);
  EXPECT_EQ(dc.Recorder().Calls()[0].name, "FillRect");
  EXPECT_EQ(Last().text, u"あA");
  EXPECT_EQ(Last().points[1].x, 1200);
}

TEST_F(DcRecordingTest, SaveAndRestoreBringBackObjectsAttributesAndMapping) {
  CPen red(PS_SOLID, 0, RGB(255, 0, 0));
  CPen* original = dc.GetCurrentPen();
  int saved = dc.SaveDC();
  EXPECT_EQ(dc.SelectObject(&red), original);
  dc.SetTextColor(RGB(0, 0, 255));
  SetLayoutMapping();
  dc.IntersectClipRect(0, 0, 100, 100);
  dc.SaveDC();
  dc.SetBkMode(TRANSPARENT);
  // Going back to the first save also drops the nested one made after it, which is why
  // RestoreDC(-1) then finds nothing to restore. The clip set in between is undone as well, so the
  // last rectangle is recorded unclipped.
  EXPECT_TRUE(dc.RestoreDC(saved));
  EXPECT_EQ(dc.GetCurrentPen(), original);
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_FALSE(dc.RestoreDC(-1));
  dc.Rectangle(0, 0, 10, 10);
  EXPECT_FALSE(Last().clipped);
}

TEST_F(DcRecordingTest, RestoreMinusOneTakesTheLatestSave) {
  dc.SaveDC();
  dc.SetTextColor(RGB(0, 0, 255));
  dc.SaveDC();
  dc.SetTextColor(RGB(0, 255, 0));
  // -1 pops one level at a time: first back to blue, then to the initial black, and a third call
  // fails because no save is left.
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 255));
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
  EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST_F(DcRecordingTest, SelectingAnEmptyObjectChangesNothing) {
  CPen empty;
  CPen* current = dc.GetCurrentPen();
  EXPECT_EQ(dc.SelectObject(&empty), nullptr);
  EXPECT_EQ(dc.GetCurrentPen(), current);
  EXPECT_NE(dc.SelectStockObject(NULL_BRUSH), nullptr);
  EXPECT_EQ(dc.GetCurrentBrush()->Style(), BS_NULL);
}

TEST_F(DcRecordingTest, ArcTurnsRoundUnderAMirroredMapping) {
  dc.Arc(0, 0, 100, 100, 100, 50, 50, 0);
  EXPECT_EQ(Last().ToString(), "Arc 0,0 100,100 100,50 50,0");
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1, 1);
  dc.SetViewportExt(1, -1);
  dc.Arc(0, 0, 100, -100, 100, -50, 50, 0);
  // Flipping one axis reverses the counter-clockwise direction, so the two ends trade places to
  // keep the same piece of the ellipse: the start 100,-50 maps to 100,50 and is recorded last.
  EXPECT_EQ(Last().ToString(), "Arc 0,0 100,100 50,0 100,50");
}

TEST_F(DcRecordingTest, PensAreCosmeticUnlessWide) {
  SetLayoutMapping();
  CPen thin(PS_DOT, 1, RGB(1, 2, 3));
  CPen wide(PS_DASH, 254, RGB(1, 2, 3));
  LOGBRUSH solid{BS_SOLID, RGB(4, 5, 6), 0};
  CPen geometric;
  ASSERT_TRUE(geometric.CreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 127, &solid));
  struct CASE {
    CPen* pen;
    int style;
    int width;
  };
  // Width 1 maps to 0.04 pixels and is recorded as 0, keeping its dots. Width 254 gives 9.6,
  // rounded to 10, and its dashes turn solid; 127 gives 4.8, rounded to 5.
  const CASE cases[] = {{&thin, PS_DOT, 0}, {&wide, PS_SOLID, 10}, {&geometric, PS_SOLID, 5}};
  for (const CASE& c : cases) {
    dc.SelectObject(c.pen);
    dc.MoveTo(0, 0);
    dc.LineTo(2540, 0);
    EXPECT_EQ(Last().penStyle, c.style);
    EXPECT_EQ(Last().penWidth, c.width);
  }
}

TEST_F(DcRecordingTest, DeviceCapsAndKindComeFromTheBackend) {
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 1024);
  dc.Recorder().m_bPrinting = true;
  EXPECT_TRUE(dc.IsPrinting());
  EXPECT_EQ(dc.GetObjectType(), OBJ_MEMDC);
  // A context with no backend attached answers 0 for its caps and reports failure from drawing
  // calls.
  CDC empty;
  EXPECT_EQ(empty.GetDeviceCaps(LOGPIXELSY), 0);
  EXPECT_FALSE(empty.TextOutW(0, 0, u"a", 1));
}

}  // namespace
