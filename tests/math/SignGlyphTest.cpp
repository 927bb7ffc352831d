#include "math/SignGlyph.h"

#include <gtest/gtest.h>

#include "model/CoordMapper.h"
#include "tests/support/RecordingBackend.h"

namespace {

// Without a context a sign draws nothing, in either way of drawing; with one it draws its text.
TEST(SignGlyphTest, DrawsOnlyOnAContext) {
  CSignGlyph sign(u'Σ');
  sign.SetLogFontHeight(-742);
  CCoordMapper mapper;
  mapper.SetResolution(2540, 2540, 100);
  sign.DrawSign(nullptr, &mapper, POINT{0, 0}, 0, FALSE, FALSE);
  sign.DrawSignIn(nullptr, &mapper, POINT{0, 0}, 1000, 0, FALSE);
  CRecordingDC dc;
  sign.MeasureInk(&dc);
  sign.DrawSignIn(&dc, &mapper, POINT{0, 0}, 1000, 0, FALSE);
  ASSERT_EQ(dc.Recorder().Calls().size(), 1u);
  EXPECT_EQ(dc.Recorder().Calls().front().name, "Text");
  EXPECT_EQ(dc.Recorder().Calls().front().text, u"Σ");
}

}  // namespace
