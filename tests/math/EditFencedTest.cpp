/*
 * Checks how a pair of fences takes its size from the content between them and how each fence is
 * painted, as strokes or as text. Each test builds a fence under a common owner, lays it out, and
 * compares boxes and recorded strokes with worked coordinates. One case passes measure and arrange
 * values by hand to control the line on which the fence stands.
 */
#include <gtest/gtest.h>

#include "math/EditFenced.h"
#include "math/EditFrac.h"
#include "tests/math/MathTestSupport.h"
#include "tests/support/Bytes.h"

namespace {

class EditFencedTest : public MathLayoutTest {
 protected:
  // The font height is set before CreateSlots because the slot end takes its size from the
  // element. The fence stays a child of owner.
  CEditFenced* Make(const char16_t* open, const char16_t* close) {
    auto* fence = new CEditFenced;
    fence->SetLogFontHeight(-371);
    fence->CreateSlots();
    fence->m_open.SetText(CStringW(open));
    fence->m_close.SetText(CStringW(close));
    owner.AppendChild(fence);
    return fence;
  }
  // Keeps the calls that can paint a fence, in drawing order, and leaves out the rectangles of
  // empty slots.
  std::vector<std::string> Strokes() {
    std::vector<std::string> lines;
    for (const DC_CALL& call : dc.Recorder().Calls())
      if (call.name == "Arc" || call.name == "Polyline" || call.name == "Text") lines.push_back(call.ToString());
    return lines;
  }

  CEditMathContainer owner;
};

// The empty content line is the slot end's: 370 high, 185 wide; the fences take that height.
TEST_F(EditFencedTest, EmptyFenceHasTheSlotHeightAndItsMarkBetweenTheFences) {
  CEditFenced* fence = Make(u"(", u")");
  Layout(*fence, 100000, 1000, 2000);
  EXPECT_EQ(fence->m_open.m_lf->lfHeight, -370);
  EXPECT_EQ(fence->m_close.m_lf->lfHeight, -370);
  EXPECT_EQ(fence->m_open.m_lf->lfCharSet, 128);
  EXPECT_EQ(fence->m_nWidth, 185 + 185 + 185);
  EXPECT_EQ(fence->m_nHeight, 370);
  EXPECT_EQ(fence->m_nAscent, 0);
  EXPECT_EQ(fence->m_nCenter, 185);
  const CEditNode* end = fence->GetEditChildAt(0);
  EXPECT_EQ(end->m_rcInk.left, 1185);
  EXPECT_EQ(CRect(fence->m_close.m_rcInk), CRect(1370, 2000, 1555, 2370));

  // The left arc's frame starts at 1000 + 61 and is 2r = 370 wide; it runs 61 past the fence above
  // and below, 1939 to 2431. The right arc mirrors it, ending at 1555 - 61 = 1494, with its end
  // points swapped so that it bulges the other way.
  fence->Draw(&dc, &mapper, nullptr);
  EXPECT_EQ(Count("Rectangle"), 1);
  // Parentheses are strokes: W = 185, d = 61, h = 185, r = (185² + 185²) / 370 = 185.
  EXPECT_EQ(Strokes(), (std::vector<std::string>{"Arc 1061,1939 1431,2431 1155,2000 1155,2370",
                                                 "Arc 1124,1939 1494,2431 1400,2370 1400,2000"}));
  EXPECT_EQ(dc.Recorder().Calls().back().penWidth, 17);
}

TEST_F(EditFencedTest, BarFenceIs185WideWithItsLineInTheMiddle) {
  // The bar's own advance would be 370 * 300 / 1000 = 111, yet its box is 185 wide. The line
  // stands 185 / 2 = 92 in: at 1092 and, from 1370, at 1462.
  dc.Recorder().m_font.overrides[u'|'] = ABC{0, 300, 0};
  CEditFenced* fence = Make(u"|", u"|");
  Layout(*fence, 100000, 1000, 2000);
  EXPECT_EQ(fence->m_open.m_nWidth, 185);
  EXPECT_EQ(fence->m_nWidth, 3 * 185);
  fence->Draw(&dc, &mapper, nullptr);
  EXPECT_EQ(Strokes(), (std::vector<std::string>{"Polyline 1092,2000 1092,2370", "Polyline 1462,2000 1462,2370"}));
}

TEST_F(EditFencedTest, ShapesArePaintedOnlyOnTheirOwnSide) {
  CEditFenced* shell = Make(u"\u3014", u"\u3015");
  Layout(*shell, 100000, 0, 0);
  shell->Draw(&dc, &mapper, nullptr);
  // The wide brackets are 370 wide: a third is 123; an eighth of 370 is 46.
  EXPECT_EQ(Strokes(), (std::vector<std::string>{"Polyline 370,0 123,46 123,324 370,370",
                                                 "Polyline 555,0 802,46 802,324 555,370"}));
  dc.Recorder().Clear();
  // A closing bracket used as the opening fence has no stroked shape on that side, so it is
  // painted as text.
  CEditFenced* reversed = Make(u"]", u"[");
  Layout(*reversed, 100000, 0, 0);
  reversed->Draw(&dc, &mapper, nullptr);
  const std::vector<std::string> drawn = Strokes();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].substr(0, 5), "Text ");
  EXPECT_NE(drawn[0].find(']'), std::string::npos);
  EXPECT_EQ(dc.Recorder().Calls()[1].font.lfHeight, -370);
}

TEST_F(EditFencedTest, ExtraHeightGrowsTheContentHalfAboveHalfBelowForOneMeasure) {
  CEditFenced* fence = Make(u"{", u"}");
  fence->m_nExtraHeight = 100;
  Layout(*fence, 100000, 1000, 2000);
  EXPECT_EQ(fence->m_nHeight, 470);
  EXPECT_EQ(fence->m_nCenter, 235);
  EXPECT_EQ(fence->m_open.m_lf->lfHeight, -470);
  EXPECT_EQ(fence->m_nExtraHeight, 0);
  EXPECT_EQ(fence->GetEditChildAt(0)->m_rcInk.top, 2000 + 50);
  // The first measure used up the extra height, so a second layout falls back to 370 and does not
  // grow again.
  Layout(*fence);
  EXPECT_EQ(fence->m_nHeight, 370);

  std::unique_ptr<CEditFenced> copy = RoundTrip(*fence);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_open.m_strText, CStringW(u"{"));
  EXPECT_EQ(copy->m_close.m_strText, CStringW(u"}"));
  EXPECT_EQ(copy->m_close.m_lf->lfHeight, -370);
  EXPECT_EQ(copy->m_nExtraHeight, 0);
}

TEST_F(EditFencedTest, FenceAroundAFractionIsAsTallAsItsLineAndCentredOnTheLine) {
  CEditFenced* fence = Make(u"(", u")");
  auto* frac = new CEditFrac;
  frac->SetLogFontHeight(-371);
  frac->CreateSlots();
  fence->GetEditChildAt(0)->InsertBefore(frac);
  // Measure must run first, since Arrange places the finished box: its centre goes to nY +
  // nLineHalf = 500 + 600 = 1100.
  EDIT_LAYOUT_PARAM measure{};
  measure.nWidth = 100000;
  fence->Measure(&dc, &mapper, &measure);
  EXPECT_EQ(fence->m_nHeight, frac->m_nHeight);
  EXPECT_EQ(fence->m_open.m_nHeight, frac->m_nHeight - 1);
  EDIT_LAYOUT_PARAM arrange{};
  arrange.nY = 500;
  arrange.nLineHalf = 600;
  fence->Arrange(&arrange, 0);
  EXPECT_EQ(fence->m_rcInk.top + fence->m_nCenter, 1100);
}

}  // namespace
