/*
 * Checks the drawing objects and the font list that are shared through a global cache. Pens and
 * brushes are asked for by colour or pattern number, compared by pointer or property, and selected
 * into a recording device context. Faces are looked up by name in code page bytes, mostly through
 * free functions that read the shared list. One test empties that list and has to fill it again
 * before others use it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/DefaultFonts.h"
#include "model/FontList.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"
#include "tests/support/RecordingBackend.h"

namespace {

TEST(GdiCacheTest, FlagsStartAsTheEditorNeedsThem) {
  EXPECT_EQ(g_bVerticalWriting, 0);
  EXPECT_EQ(g_bShowLineEnds, 0);
  EXPECT_EQ(g_bUnicodeText, 1);
}

// A colour outside the palette falls back to index 0 and gets the very same object as black, so
// pointers are compared. COLORREF keeps red in the low byte: 0x0000FF is red and 0xFFFF00 is cyan.
TEST(GdiCacheTest, PensAndBrushesServeTheSixteenColoursAndBlackForOthers) {
  CreateGdiCache();
  EXPECT_EQ(FindPaletteIndex(0xFFFF00), 15);
  EXPECT_EQ(FindPaletteIndex(0x123456), 0);
  EXPECT_EQ(GetSolidPen(0x123456), GetSolidPen(0x000000));
  EXPECT_EQ(GetSolidBrush(0x123456), GetSolidBrush(0x000000));
  struct CASE {
    CPen* (*get)(COLORREF);
    int style;
  };
  const CASE cases[] = {{GetSolidPen, PS_SOLID}, {GetDotPen, PS_DOT}, {GetDashPen, PS_DASH},
                        {GetDashDotPen, PS_DASHDOT}, {GetDashDotDotPen, PS_DASHDOTDOT}};
  for (const CASE& c : cases) {
    CPen* pen = c.get(0x0000FF);
    EXPECT_EQ(pen->Style(), c.style);
    EXPECT_EQ(pen->Color(), COLORREF(0x0000FF));
    EXPECT_FALSE(pen->IsGeometric());
  }
  EXPECT_EQ(GetSolidBrush(0x808000)->Color(), COLORREF(0x808000));
}

TEST(GdiCacheTest, PatternBrushesHoldTheBackgroundPatterns) {
  const PATTERN_ROWS expected[6] = {
      {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF}, {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44},
      {0x22, 0x11, 0x88, 0x44, 0x22, 0x11, 0x88, 0x44}, {0x44, 0x88, 0x11, 0x22, 0x44, 0x88, 0x11, 0x22},
      {0x44, 0x44, 0x44, 0xFF, 0x44, 0x44, 0x44, 0xFF}, {0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44}};
  for (int kind = 0; kind < 6; ++kind) {
    // The assertion ends the test before a null brush is dereferenced below. Kinds 0 to 5 have a
    // brush; 6 and -1 give null.
    ASSERT_NE(GetPatternBrush(kind), nullptr);
    EXPECT_EQ(GetPatternBrush(kind)->Style(), BS_PATTERN);
    EXPECT_EQ(GetPatternBrush(kind)->Pattern(), expected[kind]) << kind;
  }
  EXPECT_EQ(GetPatternBrush(6), nullptr);
  EXPECT_EQ(GetPatternBrush(-1), nullptr);
  EXPECT_EQ(GetHalftoneBrush()->Pattern(), (PATTERN_ROWS{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}));
}

TEST(GdiCacheTest, CachedObjectsDrawThroughADeviceContext) {
  CRecordingDC dc;
  dc.SelectObject(GetDashPen(0x0000FF));
  dc.SelectObject(GetPatternBrush(4));
  dc.Rectangle(0, 0, 10, 10);
  // The recorder notes the pen and brush selected when a call is made, so the last call, the
  // rectangle, shows what it was drawn with.
  const DC_CALL& call = dc.Recorder().Calls().back();
  EXPECT_EQ(call.penStyle, PS_DASH);
  EXPECT_EQ(call.penColor, COLORREF(0x0000FF));
  EXPECT_EQ(call.brushStyle, BS_PATTERN);
}

TEST(GdiCacheTest, GuiFontIsCaptured) {
  LOGFONTA lf{};
  GetGuiLogFont(&lf);
  EXPECT_LT(lf.lfHeight, 0);
  EXPECT_GT(std::strlen(lf.lfFaceName), 0u);
}

std::string Ansi(const char16_t* text) { return WideToAnsi(text); }

TEST(FontListTest, ListsTheWindowsFacesWithTheirVerticalForms) {
  const char16_t* faces[] = {u"ＭＳ 明朝",     u"@ＭＳ 明朝",      u"ＭＳ Ｐ明朝", u"ＭＳ ゴシック",
                             u"ＭＳ Ｐゴシック", u"Times New Roman", u"Halvern Gaiji", u"@Halvern Gaiji"};
  for (const char16_t* face : faces) {
    LOGFONTA lf{};
    EXPECT_TRUE(FindFontByFaceName(Ansi(face).c_str(), &lf)) << Ansi(face);
    EXPECT_STREQ(lf.lfFaceName, Ansi(face).c_str());
  }
  LOGFONTA mincho{};
  ASSERT_TRUE(FindFontByFaceName(Ansi(u"ＭＳ 明朝").c_str(), &mincho));
  EXPECT_EQ(mincho.lfCharSet, SHIFTJIS_CHARSET);
  LOGFONTA times{};
  ASSERT_TRUE(FindFontByFaceName("Times New Roman", &times));
  EXPECT_EQ(times.lfCharSet, ANSI_CHARSET);
}

TEST(FontListTest, EntriesAreUniqueAndSortedByTheirCodePageBytes) {
  int count = GetFontCount();
  ASSERT_GT(count, 10);
  LOGFONTA previous{};
  ASSERT_EQ(GetFontLogFont(0, &previous), 0);
  for (int i = 1; i < count; ++i) {
    LOGFONTA lf{};
    ASSERT_EQ(GetFontLogFont(i, &lf), i);
    // Strictly less covers both claims: a repeated face would compare as 0, and one out of order
    // as more than 0.
    EXPECT_LT(CompareAnsi(previous.lfFaceName, lf.lfFaceName), 0) << previous.lfFaceName << " " << lf.lfFaceName;
    previous = lf;
  }
  NEWTEXTMETRICA tm{};
  EXPECT_EQ(GetFontTextMetric(count - 1, &tm), count - 1);
  EXPECT_GT(tm.tmHeight, 0);
  // Both getters return the index they were given, or -1 when it lies outside 0 to count - 1.
  EXPECT_EQ(GetFontLogFont(count, &previous), -1);
  EXPECT_EQ(GetFontTextMetric(-1, &tm), -1);
}

// Every listed face is found as the entry it is, after sorting and after the list is filled
// again; a face differing in one byte, or in case, is another face.
TEST(FontListTest, EachFaceIsFoundAsItsOwnEntry) {
  CFontList list;
  for (const char16_t* face : {u"Zeta", u"ＭＳ 明朝", u"alpha", u"@ＭＳ 明朝", u"Alpha"}) {
    LOGFONTA lf{};
    std::strcpy(lf.lfFaceName, Ansi(face).c_str());
    // The count before adding, 0 to 4, marks each entry, so comparing all bytes below shows that a
    // name led to its own entry. The second Add of a face must change nothing: ten calls leave
    // five entries.
    lf.lfCharSet = BYTE(list.GetCount());
    list.Add(lf, NEWTEXTMETRICA{});
    list.Add(lf, NEWTEXTMETRICA{});
  }
  ASSERT_EQ(list.GetCount(), 5);
  list.SortByFaceName();
  LOGFONTA found{};
  for (const LOGFONTA& lf : list.m_logFonts) {
    ASSERT_TRUE(list.Find(lf.lfFaceName, &found)) << lf.lfFaceName;
    EXPECT_EQ(std::memcmp(&found, &lf, sizeof lf), 0) << lf.lfFaceName;
  }
  EXPECT_FALSE(list.Find("ALPHA", &found));
  EXPECT_FALSE(list.Find("Alph", &found));
  EXPECT_FALSE(list.Find(nullptr, &found));
  list.RemoveAll();
  EXPECT_FALSE(list.Find("Zeta", &found));
}

TEST(FontListTest, UnknownFacesLeaveTheOutputUntouched) {
  LOGFONTA lf;
  // A filled pattern makes a write visible even if it only clears a field.
  std::memset(&lf, 0x5A, sizeof lf);
  LOGFONTA before = lf;
  EXPECT_FALSE(FindFontByFaceName("No Such Face", &lf));
  SetLogFontFace(&lf, "No Such Face");
  EXPECT_EQ(std::memcmp(&lf, &before, sizeof lf), 0);
}

// A face is looked up afresh once the list changed, whatever the last look-up answered.
TEST(FontListTest, AChangedListIsSearchedAgain) {
  CFontList& fonts = g_GdiCache.m_fontList;
  LOGFONTA lf{};
  ASSERT_TRUE(FindFontByFaceName("Times New Roman", &lf));
  fonts.RemoveAll();
  LOGFONTA other{};
  std::strcpy(other.lfFaceName, "Times New Roman");
  other.lfCharSet = 77;
  fonts.Add(other, NEWTEXTMETRICA{});
  const BOOL foundAdded = FindFontByFaceName("Times New Roman", &lf);
  const BYTE charSet = lf.lfCharSet;
  fonts.RemoveAll();
  // The list again holds one entry, as at the last look-up, so an equal count must not let a
  // remembered answer stand.
  std::strcpy(other.lfFaceName, "Other Face");
  fonts.Add(other, NEWTEXTMETRICA{});
  const BOOL foundRemoved = FindFontByFaceName("Times New Roman", &lf);
  // Filled again before the expectations, with no assertion since it was emptied that could leave
  // the test early, because other tests read this shared list.
  fonts.Enumerate();
  EXPECT_TRUE(foundAdded);
  EXPECT_EQ(charSet, 77);
  EXPECT_FALSE(foundRemoved);
  EXPECT_TRUE(FindFontByFaceName("Times New Roman", &lf));
}

TEST(FontListTest, SetLogFontFaceCopiesOnlyTheFaceFields) {
  LOGFONTA lf{};
  // These must outlive the call: copying the whole listed entry would replace them. The escapement
  // is in tenths of a degree, so 2700 is 270 degrees.
  lf.lfHeight = -371;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  lf.lfEscapement = 2700;
  SetLogFontFace(&lf, Ansi(u"@ＭＳ 明朝").c_str());
  EXPECT_STREQ(lf.lfFaceName, Ansi(u"@ＭＳ 明朝").c_str());
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lf.lfHeight, -371);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfEscapement, 2700);
}

}  // namespace
