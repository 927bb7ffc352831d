/*
 * Runs tables of typed texts through the parsers for point values and line widths and through the
 * decimal stepper, checking the answer and the number handed back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/WinTypes.h"
#include "ui/PointValueText.h"

TEST(PointValueTextTest, ReadsWholePointsAndTheFirstTenth) {
  // The heights fit about 35.28 units to the point, with whole points and the tenth rounded
  // separately: 3.14 counts as 3.1 and gives 106 + 4 = 110, where rounding once would give 109.
  const std::pair<const char*, int> valid[] = {{"10.9", 385}, {"0", 0}, {"3.14", 110}, {"10.25", 360},
                                               {"10.2", 360}, {".5", 18},  {"5.", 176},  {"5.x", 176}, {"", 0}};
  for (const auto& [text, height] : valid) {
    int result = -7;
    EXPECT_TRUE(ParsePointValue(text, &result)) << text;
    EXPECT_EQ(result, height) << text;
  }
  // The limit applies to the whole part, so 10.9 passes above while 11.0 fails. A refused text
  // must leave the caller's number as it was.
  for (const char* text : {"11", "-1", "11.0", "99999999999"}) {
    int result = -7;
    EXPECT_FALSE(ParsePointValue(text, &result)) << text;
    EXPECT_EQ(result, -7) << text;
  }
}

TEST(PointValueTextTest, ReadsLineWidthsInHalfPoints) {
  struct CASE {
    const char* text;
    LineWidthText result;
    int nWidth;
  };
  // 2.50 is Unsettled although its value is a half step: the second decimal is enough.
  const CASE cases[] = {{"0.5", LineWidthText::Valid, 18},       {"10.5", LineWidthText::Valid, 371},
                        {"1", LineWidthText::Valid, 35},         {"2.", LineWidthText::Valid, 71},
                        {".5", LineWidthText::Valid, 18},        {"0", LineWidthText::Refused, -1},
                        {"11", LineWidthText::Refused, -1},      {"-1", LineWidthText::Refused, -1},
                        {"2.3", LineWidthText::Unsettled, -1},   {"2.50", LineWidthText::Unsettled, -1}};
  for (const CASE& c : cases) {
    int width = -1;
    EXPECT_EQ(ParseLineWidth(c.text, &width), c.result) << c.text;
    EXPECT_EQ(width, c.nWidth) << c.text;
  }
}

TEST(PointValueTextTest, StepsDecimalsToTheNextWholeNumber) {
  struct CASE {
    const char* text;
    int nDelta;
    bool bStepped;
    int nNew;
  };
  // 5.5 moves to 6 or 5, not to 6.5 or 4.5. Stepping 10.5 up would land on 11, past the limit of
  // 10.
  const CASE cases[] = {{"5.5", 1, true, 6},   {"5.5", -1, true, 5}, {"10.5", 1, false, 0},
                        {"0.5", -1, true, 0},  {"5", 1, false, 0},   {".", 1, false, 0}};
  for (const CASE& c : cases) {
    int stepped = 0;
    EXPECT_EQ(StepDecimal(c.text, c.nDelta, 0, 10, &stepped), c.bStepped) << c.text << c.nDelta;
    if (c.bStepped) {
      EXPECT_EQ(stepped, c.nNew) << c.text << c.nDelta;
    }
  }
}
