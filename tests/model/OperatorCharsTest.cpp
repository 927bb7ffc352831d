/*
 * Checks the operator character helpers on single characters, longer strings and the edges of
 * their ranges.
 */
#include <gtest/gtest.h>

#include "model/OperatorChars.h"
#include "tests/support/StringWPrint.h"

TEST(OperatorChars, MathOperatorLooksAtTheFirstCharacter) {
  for (const char16_t* text : {u"±", u"×", u"÷", u"∝", u"∞", u"∽", u"≒", u"≠", u"≡", u"≦", u"≧", u"⊥", u"・",
                               u"＋", u"－", u"＜", u"＝", u"＞", u"＝x"})
    EXPECT_TRUE(IsMathOperatorChar(CStringW(text))) << int(text[0]);
  // ASCII operators do not count, nor does an operator after the first character.
  for (const char16_t* text : {u"", u"+", u"=", u"x", u"x＝", u"∫"})
    EXPECT_FALSE(IsMathOperatorChar(CStringW(text))) << int(text[0]);
}

TEST(OperatorChars, MakeOperatorFullWidthKeepsOneCharacter) {
  struct Case { const char16_t* text; const char16_t* expected; } cases[] = {
      {u"=x", u"＝"}, {u"+", u"＋"}, {u"-", u"－"}, {u"<", u"＜"}, {u">", u"＞"},
      {u"\uFF65", u"・"}, {u"a", u"a"}, {u"ab", u"a"}, {u"＋", u"＋"}, {u"", u""},
  };
  for (const Case& c : cases) {
    CStringW s(c.text);
    // Works in place and cuts to one character even when there is nothing to widen: "ab" becomes
    // "a".
    MakeOperatorFullWidth(s);
    EXPECT_EQ(s, CStringW(c.expected)) << int(c.text[0]);
  }
}

TEST(OperatorChars, HalfWidthRanges) {
  // Both ends of each range are tested from inside and outside: up to 0x00FF, and 0xFF61 to
  // 0xFF9F.
  struct Case { char16_t c; BOOL expected; } cases[] = {
      {0x0000, TRUE}, {u'A', TRUE}, {0x00FF, TRUE},  {0x0100, FALSE}, {0x3042, FALSE},
      {0xFF60, FALSE}, {0xFF61, TRUE}, {0xFF9F, TRUE}, {0xFFA0, FALSE},
  };
  for (const Case& c : cases) EXPECT_EQ(IsHalfWidthChar(c.c), c.expected) << int(c.c);
}
