#include <gtest/gtest.h>

#include <string>

#include "model/Units.h"
#include "tests/support/StringWPrint.h"
#include "xmlformat/FoValueForms.h"

// The usual forms where they read back; the digits a length needs where they do not.
TEST(FoValueFormsTest, PointTextsOfSizesAndSpacings) {
  const struct {
    LONG value;
    const char16_t* size;
    const char16_t* spacing;
  } cases[] = {
      {371, u"10.5pt", u"10.5pt"},  {353, u"10pt", u"10pt"},    {176, u"5pt", u"5pt"},
      {18, u"0.5pt", u"0.5pt"},     {423, u"12pt", u"12pt"},    {71, u"2pt", u"2pt"},
      {185, u"5.25pt", u"5.25pt"},  {35, u"1pt", u"1pt"},       {367, u"10.4pt", u"10.4pt"},
      {-371, u"10.5pt", u"-10.5pt"}, {0, u"0pt", u"0pt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HalfPointsText(c.value), CStringW(c.size)) << c.value;
    EXPECT_EQ(SpacingPointsText(c.value), CStringW(c.spacing)) << c.value;
  }
}

// Whatever the length, the text written for it is read as that length again.
TEST(FoValueFormsTest, EveryLengthReadsBackAsWritten) {
  for (LONG v = -3000; v <= 40000; ++v) {
    ASSERT_EQ(ParseLength(SpacingPointsText(v)), v) << v;
    ASSERT_EQ(ParseLength(HalfPointsText(v)), v < 0 ? -v : v) << v;
  }
}
