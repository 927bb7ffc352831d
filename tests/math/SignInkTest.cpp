#include "math/SignInk.h"

#include <gtest/gtest.h>

#include "platform/DC.h"
#include "tests/support/RecordingBackend.h"

namespace {

// The pen centres the ink in the room; an ink wider than the room narrows the font to the
// room, and the pen is taken at the narrowed scale. Nothing is known of an ink or a room of
// no width: the pen stays at the room's edge and the font as it is.
TEST(SignInkTest, FitCentresTheInkAndNarrowsOnlyAnInkWiderThanTheRoom) {
  const struct {
    const char* what;
    int before, ink, average, width;
    int pen, lfWidth;
  } cases[] = {
      {"ink narrower than the room", 10, 60, 50, 100, 10, 0},
      {"ink as wide as the room", 10, 100, 50, 100, -10, 0},
      {"ink wider than the room", 10, 200, 50, 100, -5, 25},
      {"no ink", 10, 0, 50, 100, 0, 0},
      {"no average width", 10, 60, 0, 100, 0, 0},
      {"no room", 10, 60, 5, 0, 0, 0},
  };
  for (const auto& c : cases) {
    CSignInk ink;
    ink.m_nBefore = c.before;
    ink.m_nInk = c.ink;
    ink.m_nAverage = c.average;
    LOGFONTA lf{};
    EXPECT_EQ(ink.Fit(lf, c.width), c.pen) << c.what;
    EXPECT_EQ(lf.lfWidth, c.lfWidth) << c.what;
  }
}

TEST(SignInkTest, MeasureReadsTheGlyphOnAContextAndNothingWithout) {
  LOGFONTA lf{};
  lf.lfHeight = -742;
  CSignInk ink;
  ink.Measure(nullptr, lf, u'Σ');
  EXPECT_EQ(ink.m_nInk, 0);
  EXPECT_EQ(ink.m_nAverage, 0);
  CRecordingDC dc;
  ink.Measure(&dc, lf, u'Σ');
  EXPECT_GT(ink.m_nInk, 0);
  EXPECT_GT(ink.m_nAverage, 0);
}

}  // namespace
