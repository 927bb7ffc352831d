/*
 * Checks the size, place, painting and storage of the summation sign and of the integral signs.
 * The layout tests build a small node tree, lay it out with fake font metrics, then draw it and
 * read back the recorded calls. Drawing relies on the boxes and font sizes that the layout left
 * behind, so Layout has to come before Draw. The archive tests store a node as bytes and load it
 * again, also from font blocks cut short or padded.
 */
#include <gtest/gtest.h>

#include <string>

#include "math/EditIntegral.h"
#include "math/EditIntegralSub.h"
#include "math/EditIntegralSubsup.h"
#include "math/EditSigma.h"
#include "platform/AnsiCodePage.h"
#include "tests/math/MathTestSupport.h"
#include "tests/support/Bytes.h"

namespace {

// Σ before a 12-point letter (lfHeight 423) is measured at 24 points: em 846, height 845,
// average width 423, advance 846; q = ((846 - 423) / 2 * 2) / 3 = 140.
TEST_F(MathLayoutTest, SigmaTakesTwiceItsNeighboursHeightAndStandsOnItsMiddle) {
  // Layout gives the sign the letter's own -423; only the painted glyph has the doubled size. So
  // m_lf holds 423 while the height is 2 * 423 - 1 = 845, and the shift narrows the box to 846 -
  // 140 = 706. The ascent is 0 because the sign is placed by its middle, 845 / 2 = 422, and not by
  // a baseline.
  CEditMathContainer slot;
  auto* sigma = new CEditSigma;
  slot.AppendChild(sigma);
  Char(&slot, u"a", -423);
  SlotEnd(&slot);
  Layout(slot, 100000, 1000, 2000);
  EXPECT_EQ(sigma->m_lf->lfHeight, -423);
  EXPECT_EQ(sigma->m_nHeight, 845);
  EXPECT_EQ(sigma->m_nLeftShift, 140);
  EXPECT_EQ(sigma->m_nWidth, 846 - 140);
  EXPECT_EQ(sigma->m_nAscent, 0);
  EXPECT_EQ(sigma->m_nCenter, 422);
  EXPECT_STREQ(sigma->m_lf->lfFaceName, WideToAnsi(u"ＭＳ Ｐ明朝").c_str());
  EXPECT_EQ(sigma->m_lf->lfItalic, 0);
  // The line's half-height line runs through the sign's middle.
  const EDIT_LINE_INFO line = Line(slot, 0);
  EXPECT_EQ(sigma->m_rcInk.top + sigma->m_nCenter, 2000 + line.props.m_nCenter);

  dc.SetTextAlign(TA_BASELINE);
  sigma->Draw(&dc, &mapper, nullptr);
  ASSERT_EQ(Count("Text"), 1);
  const DC_CALL& text = dc.Recorder().Calls().back();
  EXPECT_EQ(text.font.lfHeight, -846);
  // The glyph's ink fills its advance here: narrowed to the box, from its left edge.
  EXPECT_EQ(text.font.lfWidth, 423 * 706 / 846);
  EXPECT_EQ(text.points[0].x, sigma->m_rcInk.left);
  EXPECT_EQ(dc.GetTextAlign(), TA_BASELINE);

  // The sign follows its neighbour when that is resized.
  slot.GetEditChildAt(1)->SetFontSize(CSize(0, 706), nullptr);
  Layout(slot);
  EXPECT_EQ(sigma->m_lf->lfHeight, -706);
  EXPECT_EQ(sigma->m_nHeight, 2 * 706 - 1);
}

// Between two letters at three sizes, a glyph whose ink fills its advance and a Mincho-like one
// with side bearings: the ink stays in the sign's box, over neither letter, centred; a glyph
// whose ink fits keeps its own width.
TEST_F(MathLayoutTest, SigmaInkStaysInItsBoxBetweenItsNeighbours) {
  for (const ABC& share : {ABC{0, 1000, 0}, ABC{175, 625, 200}}) {
    dc.Recorder().m_font.overrides[0x03A3] = share;
    for (int height : {-200, -423, -700}) {
      const std::string at = std::to_string(share.abcA) + " " + std::to_string(height);
      CEditMathContainer slot;
      const CEditNode* before = Char(&slot, u"a", height);
      auto* sigma = new CEditSigma;
      slot.AppendChild(sigma);
      const CEditNode* after = Char(&slot, u"b", height);
      SlotEnd(&slot, height);
      Layout(slot);
      dc.Recorder().Clear();
      sigma->Draw(&dc, &mapper, nullptr);
      ASSERT_EQ(Count("Text"), 1) << at;
      const DC_CALL& text = dc.Recorder().Calls().back();
      const RECT cell = text.cells.at(0);
      const LONG inkLeft = cell.left + (cell.right - cell.left) * share.abcA / 1000;
      const LONG inkRight = inkLeft + (cell.right - cell.left) * LONG(share.abcB) / 1000;
      // A unit of rounding either side.
      EXPECT_GE(inkLeft + 1, sigma->m_rcInk.left) << at;
      EXPECT_LE(inkRight - 1, sigma->m_rcInk.right) << at;
      EXPECT_GE(inkLeft + 1, before->m_rcInk.right) << at;
      EXPECT_LE(inkRight - 1, after->m_rcInk.left) << at;
      EXPECT_NEAR(inkLeft - sigma->m_rcInk.left, sigma->m_rcInk.right - inkRight, 2) << at;
      // The ink width at the doubled size. Beside a letter of 423 the full glyph has 846, more
      // than a box of 706, so a width is forced; with side bearings it has 846 * 625 / 1000 = 528,
      // which fits, and lfWidth stays 0.
      const int natural = 2 * -height * LONG(share.abcB) / 1000;
      EXPECT_EQ(text.font.lfWidth != 0, natural > sigma->m_nWidth) << at;
    }
  }
}

TEST(BigOperatorArchive, SigmaKeepsItsGlyphFontAndShift) {
  CEditSigma sigma;
  sigma.m_nLeftShift = 140;
  sigma.m_lfGlyph.lfHeight = -999;
  Bytes bytes;
  std::unique_ptr<CEditSigma> copy = RoundTrip(sigma, &bytes);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_nLeftShift, 140);
  EXPECT_EQ(copy->m_lfGlyph.lfHeight, -999);
  EXPECT_STREQ(copy->m_lfGlyph.lfFaceName, sigma.m_lfGlyph.lfFaceName);
  EXPECT_EQ(copy->m_strText, CStringW(u"\u03A3"));
}

// The block is read at its stored length, at most 60 bytes kept, and never past the data.
TEST(BigOperatorArchive, GlyphFontBlocksAreReadAtTheirStoredLength) {
  CEditSigma model;
  model.m_nLeftShift = 7;
  const Bytes record = StoreBytes([&](CArchive& ar) { model.Serialize(ar); });
  // A record starts with a four-byte length and the 60-byte font block; what follows them is
  // reused behind each altered block.
  const Bytes rest(record.begin() + 4 + 60, record.end());

  // A length of 4 and just the height, -100. Fields past the block keep the constructor's values,
  // hence the same face name, and the shift of 7 shows that reading went on right behind the four
  // bytes.
  Bytes shortBlock = HexBytes("04 00 00 00 9C FF FF FF");
  shortBlock.insert(shortBlock.end(), rest.begin(), rest.end());
  CEditSigma fromShort;
  LoadBytes(shortBlock, [&](CArchive& ar) { fromShort.Serialize(ar); });
  EXPECT_EQ(fromShort.m_lfGlyph.lfHeight, -100);
  EXPECT_STREQ(fromShort.m_lfGlyph.lfFaceName, model.m_lfGlyph.lfFaceName);
  EXPECT_EQ(fromShort.m_nLeftShift, 7);

  // 0x44 is 68: the 60 known bytes and 8 more. The surplus has to be skipped, or the shift would
  // be read from it.
  Bytes longBlock = HexBytes("44 00 00 00");
  longBlock.insert(longBlock.end(), record.begin() + 4, record.begin() + 64);
  longBlock.insert(longBlock.end(), {1, 2, 3, 4, 5, 6, 7, 8});
  longBlock.insert(longBlock.end(), rest.begin(), rest.end());
  CEditSigma fromLong;
  LoadBytes(longBlock, [&](CArchive& ar) { fromLong.Serialize(ar); });
  EXPECT_EQ(fromLong.m_nLeftShift, 7);

  CEditSigma fromTruncated;
  EXPECT_THROW(LoadBytes(HexBytes("00 10 00 00 01 02"), [&](CArchive& ar) { fromTruncated.Serialize(ar); }),
               CArchiveException);
}

// The glyph at twice 10.5 points: em 742, leading -1, so height 742, half height 371, and
// U+FF66 is a narrow character, 371 wide. Script limits: width 106, ascent 169, descent 42.
TEST_F(MathLayoutTest, IntegralWithEmptyLimitsShowsTwoMarksOnScreenOnly) {
  // The upper limit rises 105 above the sign and the lower one's descent hangs 42 below it: 742 +
  // 105 + 42 = 889. Sideways the limits go by eighths of the sign's width: the upper starts 371 /
  // 8 = 46 past its right edge, the lower at 5 * 371 / 8 = 231.
  CEditIntegralSubsup integral;
  integral.SetLogFontHeight(-371);
  integral.CreateSlots();
  Layout(integral, 100000, 1000, 2000);
  EXPECT_EQ(integral.m_glyph.m_lf->lfHeight, -742);
  EXPECT_EQ(integral.m_nWidth, 371 + 106);
  EXPECT_EQ(integral.m_nHeight, 742 + 42 + 105);
  EXPECT_EQ(integral.m_nCenter, 371 + 105);
  const CEditNode* upper = integral.GetEditChildAt(0);
  const CEditNode* lower = integral.GetEditChildAt(1);
  const int signTop = 2000 + 105;
  EXPECT_EQ(CRect(integral.m_glyph.m_rcInk), CRect(1000, signTop, 1371, signTop + 742));
  EXPECT_EQ(upper->m_rcInk.left, 1000 + 371 + 46);
  EXPECT_EQ(upper->m_rcInk.top, 2000);
  EXPECT_EQ(lower->m_rcInk.left, 1000 + 231);
  EXPECT_EQ(lower->m_ptOrigin.y, signTop + 742);

  integral.Draw(&dc, &mapper, nullptr);
  EXPECT_EQ(Count("Rectangle"), 2);
  ASSERT_EQ(Count("Text"), 1);
  for (const DC_CALL& call : dc.Recorder().Calls()) {
    if (call.name != "Text") continue;
    EXPECT_EQ(call.text, u"\uFF66");
    EXPECT_STREQ(call.font.lfFaceName, "Halvern Gaiji");
    EXPECT_EQ(call.points[0].x, 1000);
  }
  // Recorded calls add up, so the list is emptied before the printing pass; there the marks go and
  // the sign stays.
  dc.Recorder().Clear();
  dc.Recorder().m_bPrinting = true;
  integral.Draw(&dc, &mapper, nullptr);
  EXPECT_EQ(Count("Rectangle"), 0);
  EXPECT_EQ(Count("Text"), 1);
}

// Four letters are 4 * 106 = 424 wide and count from seven eighths of the sign, 371 - 46 = 325, so
// the element is 749 wide.
TEST_F(MathLayoutTest, LowerLimitsWidenTheElementPastSevenEighthsOfTheSign) {
  CEditIntegralSub integral;
  integral.SetLogFontHeight(-371);
  integral.CreateSlots();
  for (int i = 0; i < 4; ++i) integral.GetEditChildAt(0)->InsertBefore(new CEditMathChar(u'n'));
  integral.ApplyFontSize(nullptr);
  Layout(integral, 100000, 1000, 2000);
  EXPECT_EQ(integral.m_nWidth, 371 + 4 * 106 - 46);
  EXPECT_EQ(integral.m_nHeight, 742 + 42);
  EXPECT_EQ(integral.GetEditChildAt(0)->m_rcInk.left, 1000 + 231);

  // The copy is not laid out, so the glyph's face and doubled height must be there right after
  // loading.
  std::unique_ptr<CEditIntegralSub> copy = RoundTrip(integral);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->m_glyph.m_lfGlyph.lfFaceName, "Halvern Gaiji");
  EXPECT_EQ(copy->m_glyph.m_lf->lfHeight, -742);
  EXPECT_EQ(copy->GetChildCount(), 5);
}

// The element's own text is U+222B while the glyph it paints is U+FF66, so both strings have to
// survive storage.
TEST_F(MathLayoutTest, IntegralSignAloneTakesTheGlyphsSize) {
  CEditMathContainer slot;
  auto* integral = new CEditIntegral;
  slot.AppendChild(integral);
  Char(&slot, u"x");
  SlotEnd(&slot);
  Layout(slot);
  EXPECT_EQ(integral->m_nWidth, 371);
  EXPECT_EQ(integral->m_nHeight, 742);
  EXPECT_EQ(integral->m_nCenter, 371);
  integral->Draw(&dc, &mapper, nullptr);
  ASSERT_EQ(Count("Text"), 1);
  EXPECT_EQ(dc.Recorder().Calls().back().text, u"\uFF66");
  std::unique_ptr<CEditIntegral> copy = RoundTrip(*integral);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_strText, CStringW(u"\u222B"));
  EXPECT_EQ(copy->m_glyph.m_strText, CStringW(u"\uFF66"));
}

}  // namespace
