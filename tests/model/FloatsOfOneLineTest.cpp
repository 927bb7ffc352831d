// Floats standing together, at one line's start or on lines beside one another: each stands
// beside or below the others, never over one, and the text of their lines goes beside them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/SentenceTestSupport.h"
#include "tests/support/RectRelations.h"

namespace {

struct FLOAT_CASE {
  const char* name;
  std::vector<int> sides;  // one float each, 1 left, 2 right
  int nWidth;              // of the sentence; each float is 2000 wide and 1500 high
  bool bLineBetween;       // a line of text between the first float and the others
  std::u16string before{};  // text of the first float's line before it
};

class FloatsOfOneLineTest : public ::testing::TestWithParam<FLOAT_CASE>, public CSentenceLayoutFixture {
 protected:
  static constexpr int kX = 1000;
  static constexpr int kY = 2000;

  static RECT Rect(const CTestFloat& frame) {
    return RECT{frame.m_arranged.nX, frame.m_arranged.nY, frame.m_arranged.nX + frame.m_nWidth,
                frame.m_arranged.nY + frame.m_nHeight};
  }
};

TEST_P(FloatsOfOneLineTest, NoFloatCoversAnotherNorTheText) {
  const FLOAT_CASE& c = GetParam();
  CEditSentence sentence;
  std::vector<CTestFloat*> floats;
  AddText(sentence, c.before);
  for (size_t i = 0; i < c.sides.size(); ++i) {
    if (i == 1 && c.bLineBetween) AddText(sentence, u"あ\n");
    floats.push_back(new CTestFloat(c.sides[i], 2000, 1500));
    sentence.AppendChild(floats.back());
  }
  AddText(sentence, u"かきくけこさしすせそたちつてと\n");
  Layout(sentence, {.nWidth = c.nWidth});

  const RECT column{kX, kY, kX + c.nWidth, kY + sentence.m_nHeight};
  std::vector<RECT> rects;
  for (const CTestFloat* frame : floats) rects.push_back(Rect(*frame));
  for (int i = 0; i < sentence.GetChildCount(); ++i) {
    const CEditNode* child = sentence.GetEditChildAt(i);
    if (child->m_nType != NTYPE_EDITFLOAT && !(child->m_nType & NT_LINEBREAK)) rects.push_back(child->m_rcInk);
  }
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_TRUE(Inside(rects[i], column)) << "box " << i;
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << "boxes " << j << " and " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, FloatsOfOneLineTest,
    ::testing::Values(FLOAT_CASE{"TwoLeft", {1, 1}, 10000, false}, FLOAT_CASE{"TwoRight", {2, 2}, 10000, false},
                      FLOAT_CASE{"ThreeRight", {2, 2, 2}, 10000, false},
                      FLOAT_CASE{"LeftRightLeft", {1, 2, 1}, 10000, false},
                      FLOAT_CASE{"RightThenLeft", {2, 1}, 10000, false},
                      // No room beside the first: the second goes below it.
                      FLOAT_CASE{"TwoRightInANarrowColumn", {2, 2}, 3000, false},
                      FLOAT_CASE{"ThreeLeftInAColumnForTwo", {1, 1, 1}, 5000, false},
                      FLOAT_CASE{"RightOnTheNextLine", {2, 2}, 10000, true},
                      FLOAT_CASE{"LeftThenRightOnTheNextLine", {1, 2}, 10000, true},
                      // After text of their line: a left float, and a right one that the text
                      // reaches, open the next line.
                      FLOAT_CASE{"LeftAfterText", {1}, 10000, false, u"あいう"},
                      FLOAT_CASE{"RightAfterTextReachingIt", {2}, 10000, false, u"あいうえおかきくけ"},
                      FLOAT_CASE{"LeftRightLeftAfterText", {1, 2, 1}, 10000, false, u"あい"},
                      FLOAT_CASE{"LeftAfterTextInANarrowColumn", {1}, 5000, false, u"あいうえ"}),
    [](const ::testing::TestParamInfo<FLOAT_CASE>& info) { return std::string(info.param.name); });

}  // namespace
