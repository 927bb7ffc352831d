// Left and right floats with lines beside and below them: each line gets the room left beside
// the floats standing where it stands, a child wider than that room goes below them, a closing
// mark never stands out into a right float, and a question number goes on with the floats of
// its line when they move on to the next page. Nothing is placed over a float.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/model/SentenceTestSupport.h"
#include "tests/support/RectRelations.h"

namespace {

constexpr int kX = 1000;
constexpr int kY = 2000;
constexpr int kLeft = 1;
constexpr int kRight = 2;

struct PLACED {
  RECT rect;
  std::string name;
};

class FloatsBesideLinesFixture : public CSentenceLayoutFixture {
 protected:
  CTestFloat* AddFloat(CEditSentence& sentence, int side, int width, int height) {
    auto* frame = new CTestFloat(side, width, height);
    sentence.AppendChild(frame);
    floats.push_back(frame);
    return frame;
  }
  void ArrangeBox(CEditSentence& sentence, int box, bool vertical) {
    EDIT_LAYOUT_PARAM param{};
    param.nX = kX;
    param.nY = kY;
    param.nBox = box;
    param.nPage = box + 1;
    sentence.Arrange(&param, vertical);
  }
  // The floats and the other children of box nBox, where they were placed.
  std::vector<PLACED> PlacedInBox(const CEditSentence& sentence, int box) const {
    std::vector<PLACED> placed;
    for (int i = 0; i < sentence.GetChildCount(); ++i) {
      const CEditNode* child = Child(sentence, i);
      if (child->m_nBox != box || (child->m_nType & NT_LINEBREAK)) continue;
      if (const auto* frame = dynamic_cast<const CTestFloat*>(child)) {
        const EDIT_LAYOUT_PARAM& at = frame->m_arranged;
        placed.push_back(PLACED{RECT{at.nX, at.nY, at.nX + frame->m_nWidth, at.nY + frame->m_nHeight},
                                "float " + std::to_string(i)});
      } else {
        placed.push_back(PLACED{child->m_rcInk, "child " + std::to_string(i)});
      }
    }
    return placed;
  }
  // Every box inside its column, nothing over anything else.
  void ExpectNoOverlapInColumn(CEditSentence& sentence, int width, bool vertical) {
    for (int box = 0; box < sentence.GetBoxCount(); ++box) {
      ArrangeBox(sentence, box, vertical);
      const std::vector<PLACED> placed = PlacedInBox(sentence, box);
      for (size_t i = 0; i < placed.size(); ++i) {
        const RECT& r = placed[i].rect;
        EXPECT_TRUE(r.left >= kX && r.right <= kX + width && r.top >= kY)
            << placed[i].name << " of box " << box << " from " << r.left << " to " << r.right;
        for (size_t j = 0; j < i; ++j)
          EXPECT_FALSE(Overlap(placed[i].rect, placed[j].rect))
              << placed[j].name << " and " << placed[i].name << " in box " << box;
      }
    }
  }

  std::vector<CTestFloat*> floats;
};

struct FLOAT_SIZE {
  int nSide;
  int nWidth;
  int nHeight;
};

struct BESIDE_CASE {
  const char* name;
  std::vector<FLOAT_SIZE> floats;
  int nWide;                 // the width of the child after the text, 0 for none
  const char16_t* text;
  int nAlign = CBlockLineRelatedProperties::AlignLeft;  // of the paragraph
};

void PrintTo(const BESIDE_CASE& c, std::ostream* os) { *os << c.name; }

class FloatsBesideLinesTest : public FloatsBesideLinesFixture,
                              public ::testing::TestWithParam<std::tuple<bool, BESIDE_CASE>> {};

TEST_P(FloatsBesideLinesTest, TextGoesBesideOrBelowTheFloatsNeverOverThem) {
  const bool vertical = std::get<0>(GetParam());
  const BESIDE_CASE& c = std::get<1>(GetParam());
  mapper.m_bVertical = vertical;
  CEditSentence sentence;
  for (const FLOAT_SIZE& f : c.floats) AddFloat(sentence, f.nSide, f.nWidth, f.nHeight);
  AddText(sentence, c.text);
  if (c.nWide > 0) AddSized(sentence, c.nWide);
  AddText(sentence, u"かきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも\n", c.nAlign);
  Measure(sentence, {.nWidth = 19000});
  ExpectNoOverlapInColumn(sentence, 19000, vertical);
  // Beside the first float there is room for more than one character a line.
  EXPECT_GE(Line(sentence, 0, 0).nCharCount, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatsBesideLinesTest,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(
            // Too wide to stand beside the first, the right float stands below it, beside the
            // second left one.
            BESIDE_CASE{"LeftRightBelowLeft", {{kLeft, 12000, 3000}, {kRight, 8000, 3000}, {kLeft, 5000, 5000}},
                        0, u"あいう"},
            BESIDE_CASE{"RightLeftBelowRight", {{kRight, 12000, 3000}, {kLeft, 8000, 3000}, {kRight, 5000, 5000}},
                        0, u"あいう"},
            // A child that cannot break, wider than the room beside the float.
            BESIDE_CASE{"WideChildBesideRightFloat", {{kRight, 14700, 5700}}, 6000, u"答え"},
            BESIDE_CASE{"WideChildBesideLeftFloat", {{kLeft, 14700, 5700}}, 6000, u"答え"},
            BESIDE_CASE{"WideChildFirstBesideRightFloat", {{kRight, 14700, 5700}}, 6000, u""},
            // A closing mark where the line beside a right float ends.
            BESIDE_CASE{"ClosingMarkBesideRightFloat", {{kRight, 14000, 3000}}, 0, u"あいうえお。"},
            BESIDE_CASE{"ClosingMarksBesideRightFloat", {{kRight, 14000, 3000}}, 0, u"あいうえお」。"},
            // A float without height still shifts and narrows the line at its top.
            BESIDE_CASE{"LeftFloatWithoutHeight", {{kLeft, 5000, 0}}, 0, u"あいう"},
            // Lines aligned in the room beside the float, the first starting at its top.
            BESIDE_CASE{"RightAlignedBesideLeftFloat", {{kLeft, 5000, 3000}}, 0, u"あいう",
                        CBlockLineRelatedProperties::AlignRight},
            BESIDE_CASE{"CentredBesideRightFloat", {{kRight, 5000, 3000}}, 0, u"あいう",
                        CBlockLineRelatedProperties::AlignCenter})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") + std::get<1>(info.param).name;
    });

class ClosingMarkBesideFloatTest : public FloatsBesideLinesFixture, public ::testing::Test {};

TEST_F(ClosingMarkBesideFloatTest, AClosingMarkBesideARightFloatTakesTheCharacterBeforeItToTheNextLine) {
  CEditSentence sentence;
  AddFloat(sentence, kRight, 5000, 3000);
  AddText(sentence, u"あいうえお。かき\n");
  Measure(sentence, {.nWidth = 10000});
  ExpectNoOverlapInColumn(sentence, 10000, false);
  const CEditNode* mark = Child(sentence, 6);
  ASSERT_EQ(mark->m_strText[0], u'。');
  EXPECT_EQ(mark->m_nLine, 1);
  EXPECT_EQ(mark->m_nInLine, 1) << "the mark does not open its line";
}

struct MARK_CASE {
  const char* name;
  int nSide;
  int nFloatWidth;
  int nWidth;
  const char16_t* text;  // after the float; its 。 ends a full line
  int nLine;             // where the 。 ends up
  int nInLine;
};

// Beside a left float a closing mark stands out past the line end as it does without floats;
// beside a right float it takes the character before it along, also from a line of two.
TEST_F(ClosingMarkBesideFloatTest, AClosingMarkStandsOutUnlessARightFloatStandsThere) {
  const MARK_CASE cases[] = {
      {"BesideALeftFloat", kLeft, 5000, 10000, u"あいうえお。かき\n", 0, 5},
      {"BesideARightFloatOnALineOfTwo", kRight, 3000, 5000, u"あい。う\n", 1, 1},
  };
  for (const MARK_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    CEditSentence sentence;
    AddFloat(sentence, c.nSide, c.nFloatWidth, 3000);
    AddText(sentence, c.text);
    Measure(sentence, {.nWidth = c.nWidth});
    const CEditNode* mark = Child(sentence, 1 + int(std::u16string(c.text).find(u'。')));
    ASSERT_EQ(mark->m_strText[0], u'。');
    EXPECT_EQ(mark->m_nLine, c.nLine);
    EXPECT_EQ(mark->m_nInLine, c.nInLine);
  }
}

class FloatsBelowFloatsTest : public FloatsBesideLinesFixture, public ::testing::Test {};

// The second right float has no room beside the first and stands below it. The first line,
// a wide child and あ, only as tall as the first float's upper part, has the room beside it.
TEST_F(FloatsBelowFloatsTest, ALineIsNarrowedOnlyByTheFloatsItsOwnHeightReaches) {
  CEditSentence sentence;
  AddFloat(sentence, kRight, 9000, 1500);
  AddFloat(sentence, kRight, 15000, 1500);
  CSizedNode* wide = AddSized(sentence, 9000);
  AddText(sentence, u"あいうえお\n");
  Measure(sentence, {.nWidth = 19000});
  ExpectNoOverlapInColumn(sentence, 19000, false);
  EXPECT_EQ(Line(sentence, 0, 0).nCount, 2);
  EXPECT_EQ(wide->m_arranged.nY, kY) << "the wide child goes below no float";
}

// い and a right float too tall for the room left open the next box. The left float of the
// box before stands no more there: only the right one narrows the lines of the new box.
TEST_F(FloatsBelowFloatsTest, ALineMovingOnWithItsFloatLeavesTheFloatsOfTheBoxBefore) {
  CEditSentence sentence;
  AddFloat(sentence, kLeft, 3000, 1500);
  AddText(sentence, u"あ\nい");
  CTestFloat* right = AddFloat(sentence, kRight, 3000, 3000);
  AddText(sentence, u"うえおかきくけこさしすせそ\n");
  const int pageHeight = 29700;
  Measure(sentence, {.nWidth = 10000, .nPageHeight = pageHeight, .nY = pageHeight - 2500});
  ASSERT_EQ(sentence.GetBoxCount(), 2);
  EXPECT_EQ(right->m_nBox, 1);
  EXPECT_EQ(Child(sentence, 3)->m_nBox, 1) << "い goes on with the float";
  EXPECT_EQ(Line(sentence, 1, 0).nCount, 7) << "beside the right float only";
  ExpectNoOverlapInColumn(sentence, 10000, false);
}

struct NUMBER_CASE {
  const char* name;
  const char16_t* before;  // lines before the number's
  int nRoom;               // left on the page at the sentence's top
};

void PrintTo(const NUMBER_CASE& c, std::ostream* os) { *os << c.name; }

class NumberWithFloatsAtPageEndTest : public FloatsBesideLinesFixture,
                                      public ::testing::TestWithParam<std::tuple<bool, NUMBER_CASE>> {};

// The number's line opens with floats 3000 high, which do not fit into the room left.
TEST_P(NumberWithFloatsAtPageEndTest, TheNumberGoesOnWithItsFloatsAndText) {
  const bool vertical = std::get<0>(GetParam());
  const NUMBER_CASE& c = std::get<1>(GetParam());
  mapper.m_bVertical = vertical;
  CEditSentence sentence;
  AddText(sentence, c.before);
  CSizedNode* number = AddQuestionNumber(sentence, 2000);
  AddFloat(sentence, kLeft, 6000, 3000);
  AddFloat(sentence, kRight, 6000, 3000);
  AddText(sentence, u"あいうえおかきくけこ\n");
  const int pageHeight = 29700;
  Measure(sentence, {.nWidth = 19000, .nPageHeight = pageHeight, .nY = pageHeight - c.nRoom});

  const CEditNode* text = Child(sentence, sentence.GetChildCount() - 2);
  EXPECT_EQ(number->m_nBox, floats.front()->m_nBox);
  EXPECT_EQ(number->m_nBox, floats.back()->m_nBox);
  EXPECT_EQ(number->m_nBox, text->m_nBox);
  // The box the number stands in does not stay on the page whose room is too short: a first
  // box taller than that room moves on whole.
  const CEditBox* box = sentence.GetBox(number->m_nBox);
  ASSERT_TRUE(box);
  EXPECT_TRUE(number->m_nBox > 0 || box->m_props.m_nHeight > c.nRoom) << "the number stays at the page's foot";
  EXPECT_EQ(box->m_arrLines.front().nFirst, sentence.IndexOfChild(number));
  ExpectNoOverlapInColumn(sentence, 19000, vertical);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberWithFloatsAtPageEndTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(NUMBER_CASE{"OpeningTheSentence", u"", 2000},
                                                              NUMBER_CASE{"AfterALine", u"あ\n", 2500})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
