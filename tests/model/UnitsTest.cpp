/*
 * Checks the conversions between points and hundredths of a millimetre, and the reading and
 * printing of lengths. The expected values fix the rounding, which differs between the functions,
 * and the results for negative, malformed and very large input.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/Units.h"
#include "tests/support/StringWPrint.h"

TEST(Units, PointsToHimetricRoundsEachTermByItself) {
  // 10 pt is 352.8 and becomes 353, half a point is 17.6 and becomes 18, together 371. Rounding
  // 10.5 pt in one step would give 370.
  EXPECT_EQ(PointsToHimetric(10, 5), 371);
  EXPECT_EQ(PointsToHimetric(10, 0), 353);
  EXPECT_EQ(PointsToHimetric(12, 0), 423);
  EXPECT_EQ(PointsToHimetric(0, 5), 18);
  EXPECT_EQ(PointsToHimetric(0, 0), 0);
}

TEST(Units, HimetricToHalfPointsThresholds) {
  // 366 is 10.37 pt and gives 10, 367 is 10.40 and gives 10.5; 374 is 10.60 and still gives 10.5,
  // 375 is 10.63 and gives 11.
  struct Case { int v, pt, tenths; } cases[] = {
      {0, 0, 0},     {353, 10, 0}, {366, 10, 0}, {367, 10, 5}, {371, 10, 5},
      {374, 10, 5},  {375, 11, 0}, {423, 12, 0}, {18, 0, 5},   {-371, -10, 0},
      {INT_MAX, 60873552, 0},  // no overflow of v * 72
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that both outputs are written, since 0 is a valid result.
    int pt = -1, tenths = -1;
    HimetricToHalfPoints(c.v, &pt, &tenths);
    EXPECT_EQ(pt, c.pt) << c.v;
    EXPECT_EQ(tenths, c.tenths) << c.v;
  }
}

TEST(Units, HimetricToPointsTruncatesTenths) {
  // The tenths are cut off: 366 is 10.37 pt and gives 3.
  struct Case { int v, pt, tenths; } cases[] = {{353, 10, 0}, {366, 10, 3}, {371, 10, 5}, {374, 10, 6}, {375, 10, 6}};
  for (const Case& c : cases) {
    int pt = -1, tenths = -1;
    EXPECT_EQ(HimetricToPoints(c.v, &pt, &tenths), c.tenths) << c.v;
    EXPECT_EQ(pt, c.pt) << c.v;
    EXPECT_EQ(tenths, c.tenths) << c.v;
  }
}

TEST(Units, FormatsPointsAndHalfPoints) {
  // The minus sign stays when the whole part is 0, as in -0.5pt, but not when nothing remains, as
  // for -5. INT_MIN has no positive int counterpart.
  struct Case { int v; const char16_t* points; const char* halfPoints; } cases[] = {
      {0, u"0pt", "0"},          {371, u"10.5pt", "10.5"},    {-371, u"-10.5pt", "-10.5"},
      {353, u"10pt", "10"},      {375, u"11pt", "11"},        {-375, u"-11pt", "-11"},
      {-5, u"0pt", "0"},         {18, u"0.5pt", "0.5"},       {-18, u"-0.5pt", "-0.5"},
      {INT_MIN, u"-60873552pt", "-60873552"},
  };
  for (const Case& c : cases) {
    CStringW points;
    std::string halfPoints;
    FormatPoints(c.v, points);
    FormatHalfPoints(c.v, halfPoints);
    EXPECT_EQ(points, CStringW(c.points)) << c.v;
    EXPECT_EQ(halfPoints, c.halfPoints) << c.v;
  }
}

TEST(Units, ParseLengthOfXmlValues) {
  // A third decimal is rounded, so 5.255mm gives 526. 30000000mm would exceed an int and gives 0,
  // while 21474836mm just fits.
  struct Case { const char16_t* text; int expected; } cases[] = {
      {u"10mm", 1000},   {u"0.5mm", 50},     {u"5mm", 500},      {u"5.5mm", 550},   {u"5.25mm", 525},
      {u"5.05mm", 505},  {u"5.255mm", 526},  {u"5.254mm", 525},  {u"-5.5mm", -550}, {u" 7mm", 700},
      {u"mm", 0},        {u"5cm", 0},        {u"10.5pt", 371},   {u"12pt", 423},    {u"10.50pt", 371},
      {u"10.25pt", 362}, {u"-10.5pt", -371}, {u"pt", 0},         {u"10", 0},        {u"", 0},
      {u"abcmm", 0},     {u"99999999999mm", 0},                  {u"30000000mm", 0}, {u"21474836mm", 2147483600},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLength(CStringW(c.text)), c.expected) << testing::PrintToString(CStringW(c.text));
}

TEST(Units, ParseHalfPointsAgreesWithPointsToHimetric) {
  // 10.3 gives the same as 10.5, whereas 10.0 and 10.00 add no half point.
  struct Case { const char* text; int expected; } cases[] = {
      {"10", 353},   {"10.5", 371}, {"10.3", 371}, {"10.0", 353}, {"10.00", 353}, {"10.", 353},
      {".5", 18},    {"0", 0},      {"12", 423},   {"-10.5", -371}, {"-0.5", -18}, {"abc", 0},
      {"", 0},       {"99999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHalfPoints(c.text), c.expected) << c.text;
  EXPECT_EQ(ParseHalfPoints("10.5"), PointsToHimetric(10, 5));
  EXPECT_EQ(ParseHalfPoints(nullptr), 0);
}

TEST(Units, ParseDecimalReadsDigitsOnly) {
  // Reading stops at the first character that does not fit, so 1e5 gives 1; nan and inf, which
  // strtod would accept, give 0.
  struct Case { const char* text; double expected; } cases[] = {
      {"10", 10.0},   {"10.5", 10.5}, {"10.25", 10.25}, {"10.05", 10.05}, {".5", 0.5},  {"-10.5", -10.5},
      {"10.5x", 10.5}, {"1e5", 1.0},  {"nan", 0.0},     {"inf", 0.0},     {"", 0.0},    {"-", 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseDecimal(c.text), c.expected) << c.text;
  EXPECT_DOUBLE_EQ(ParseDecimal(nullptr), 0.0);
}
