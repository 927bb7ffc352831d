#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "math/EditSub.h"
#include "model/EditBox.h"
#include "model/GdiCache.h"
#include "tests/math/FormulaSamples.h"
#include "tests/support/RecordingBackend.h"

namespace {

// A slot holding a page of text: every element must fold it within the paper, draw
// within the extent it reports, and the line must be as tall as what it holds.
const std::u16string kLongText(200, u'a');

struct FOLDING_ELEMENT {
  const char* name;
  std::function<CEditNode*(CEditNode* end)> put;
};

const FOLDING_ELEMENT kFolding[] = {
    {"fraction", [](CEditNode* e) { return Put<CEditFrac>(e, {kLongText, u"2"}); }},
    {"square root", [](CEditNode* e) { return Put<CEditSqrt>(e, {kLongText}); }},
    {"root with an index", [](CEditNode* e) { return Put<CEditRoot>(e, {u"3", kLongText}); }},
    {"parentheses", [](CEditNode* e) { return Put<CEditFenced>(e, {kLongText}); }},
    {"long division", [](CEditNode* e) { return Put<CEditLongdiv>(e, {kLongText}); }},
    {"superscript", [](CEditNode* e) { return Put<CEditSuper>(e, {u"x", kLongText}); }},
    {"subscript", [](CEditNode* e) { return Put<CEditSub>(e, {u"x", kLongText}); }},
    {"matrix cell", [](CEditNode* e) -> CEditNode* { return PutMatrixWithOneLongCell(e, kLongText); }},
};

constexpr int kLineWidth = 4000;
constexpr int kLeft = 1000;
constexpr int kTop = 2000;

BOOL Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Line n of the sentence's first box, laid out from the top left.
RECT LineRect(const CEditSentence& sentence, int n) {
  int top = kTop;
  EDIT_LINE_INFO line;
  for (int j = 0; j < n && sentence.GetBox(0)->GetLine(j, line); ++j) top += line.props.m_nHeight;
  if (!sentence.GetBox(0)->GetLine(n, line)) return RECT{};
  return RECT{kLeft, top, kLeft + kLineWidth, top + line.props.m_nHeight};
}

// Measures the sentence at the line's width and places it at the paper's corner.
void LayOutLines(CEditSentence& sentence, CDC& dc, CCoordMapper& mapper, int bVertical) {
  EDIT_LAYOUT_PARAM measure{};
  measure.nWidth = measure.nWidth2 = kLineWidth;
  measure.nHeight = measure.nPageHeight = 100000;
  sentence.Measure(&dc, &mapper, &measure);
  EDIT_LAYOUT_PARAM arrange{};
  arrange.nX = kLeft;
  arrange.nY = kTop;
  sentence.Arrange(&arrange, bVertical);
}

// The points a call puts ink at: an arc only inks its right half, from its start to its end.
std::vector<POINT> InkPoints(const DC_CALL& call) {
  if (call.name != "Arc" || call.points.size() < 4) return call.points;
  return {call.points[2], call.points[3]};
}

class FoldedSlotsTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    g_bVerticalWriting = GetParam();
    mapper.SetResolution(2540, 2540, 100);
    mapper.m_bVertical = GetParam();
  }
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }

  // Text, then a formula of one character and the element, then the line end.
  CEditNode* LayOut(CEditSentence& sentence, const FOLDING_ELEMENT& kind) {
    AppendText(sentence, u"xx");
    CEditMath* formula = MakeFormula(u"y");
    CEditNode* element = kind.put(formula->GetEditChildAt(1));
    Finish(formula);
    sentence.AppendChild(formula);
    sentence.AppendChild(new CEditCR);
    LayOutLines(sentence, dc, mapper, GetParam());
    m_formula = formula;
    return element;
  }

  // Every point the element inks lies within its extent, turned as the page turns it.
  void ExpectInkWithin(CEditNode& element) {
    dc.Recorder().Clear();
    EDIT_LAYOUT_PARAM draw{};
    element.Draw(&dc, &mapper, &draw);
    RECT extent = element.m_rcInk;
    mapper.LPtoDPRect(&extent);
    const int slack = kStrokeWidth;
    ASSERT_FALSE(dc.Recorder().Calls().empty());
    for (const DC_CALL& call : dc.Recorder().Calls())
      for (const POINT& p : InkPoints(call)) {
        EXPECT_GE(p.x, extent.left - slack) << call.ToString() << " outside " << Text(extent);
        EXPECT_LE(p.x, extent.right + slack) << call.ToString() << " outside " << Text(extent);
        EXPECT_GE(p.y, extent.top - slack) << call.ToString() << " outside " << Text(extent);
        EXPECT_LE(p.y, extent.bottom + slack) << call.ToString() << " outside " << Text(extent);
      }
  }

  const int m_bSavedVertical = g_bVerticalWriting;
  CRecordingDC dc;
  CCoordMapper mapper;
  CEditMath* m_formula = nullptr;
};

TEST_P(FoldedSlotsTest, AnOverWideSlotFoldsWithinThePaperAndItsLineHoldsIt) {
  for (const FOLDING_ELEMENT& kind : kFolding) {
    SCOPED_TRACE(kind.name);
    CEditSentence sentence;
    CEditNode& element = *LayOut(sentence, kind);
    const RECT paper{kLeft, kTop, kLeft + kLineWidth, kTop + 100000};
    EXPECT_TRUE(Inside(element.m_rcInk, paper)) << Text(element.m_rcInk);
    EXPECT_TRUE(Inside(element.m_rcInk, m_formula->m_rcInk)) << Text(element.m_rcInk) << " in " << Text(m_formula->m_rcInk);
    const RECT lineRect = LineRect(sentence, m_formula->m_nLine);
    EXPECT_TRUE(Inside(m_formula->m_rcInk, lineRect)) << Text(m_formula->m_rcInk) << " in " << Text(lineRect);
    ExpectInkWithin(element);
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, FoldedSlotsTest, ::testing::Values(0, 1));

}  // namespace

namespace {

// A formula folded at a tall character: its first row stays on the baseline of the text
// after it, whatever the rows below hold.
TEST(FoldedFormulaTest, TheFirstRowSitsOnTheBaselineOfTheTextBeside) {
  CRecordingDC dc;
  CCoordMapper mapper;
  mapper.SetResolution(2540, 2540, 100);
  CEditSentence sentence;
  CEditMath* formula = MakeFormula(std::u16string(20, u'a'));
  Finish(formula);
  auto* tall = new CEditMathChar(u'B');
  tall->SetLogFontHeight(-1000);
  formula->GetEditChildAt(20)->InsertBefore(tall);
  sentence.AppendChild(formula);
  AppendText(sentence, u"z");
  sentence.AppendChild(new CEditCR);
  LayOutLines(sentence, dc, mapper, 0);
  const CEditNode* first = formula->GetEditChildAt(0);
  const CEditNode* beside = sentence.GetEditChildAt(1);
  ASSERT_GT(tall->m_rcHit.top, first->m_rcHit.top) << "the tall character starts a row of its own";
  ASSERT_EQ(beside->m_nLine, formula->m_nLine);
  EXPECT_EQ(first->m_ptOrigin.y, beside->m_ptOrigin.y);
}

}  // namespace

namespace {

// A character that counts how often it is measured.
class CCountedChar : public CEditMathChar {
 public:
  CCountedChar(char16_t ch, int* pCount) : CEditMathChar(ch), m_pCount(pCount) {}
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override {
    ++*m_pCount;
    CEditMathChar::Measure(pDC, pMapper, pParam);
  }

 private:
  int* m_pCount;
};

// Square roots nested nLevels deep in a formula, the innermost around an over-wide row that
// LayOut fills; every root is over-wide and folds again narrower.
struct NESTED_ROOTS {
  explicit NESTED_ROOTS(int nLevels) {
    mapper.SetResolution(2540, 2540, 100);
    end = formula->GetEditChildAt(0);
    for (int i = 0; i < nLevels; ++i) end = SlotEnd(Put<CEditSqrt>(end, {u""}), 0);
  }
  void LayOut() {
    Fill(end, kLongText);
    Finish(formula);
    sentence.AppendChild(formula);
    sentence.AppendChild(new CEditCR);
    LayOutLines(sentence, dc, mapper, 0);
  }
  // The innermost root's character n of the row.
  const CEditNode* RowCharacter(int n) const {
    const auto* root = static_cast<const CEditNode*>(end->GetParent());
    return root->GetEditChildAt(root->IndexOfChild(end) - int(kLongText.size()) + n);
  }

  CRecordingDC dc;
  CCoordMapper mapper;
  CEditSentence sentence;
  CEditMath* formula = MakeFormula(u"");
  CEditNode* end = nullptr;
};

// How often a character put before the row is measured in one layout.
int MeasuresInNestedRoots(int nLevels) {
  NESTED_ROOTS roots(nLevels);
  int count = 0;
  auto* counted = new CCountedChar(u'a', &count);
  counted->SetLogFontHeight(roots.end->m_lf->lfHeight);
  roots.end->InsertBefore(counted);
  roots.LayOut();
  return count;
}

// An element folded again narrower measures what it holds again, once each pass: the elements
// inside measure theirs once in that pass, so that the passes add up with the depth instead of
// multiplying with it.
TEST(FoldedFormulaTest, NestedElementsFoldingAgainMeasureTheirContentAsOftenAsTheyAreDeep) {
  const int shallow = MeasuresInNestedRoots(1);
  ASSERT_GT(shallow, 1) << "the root folds again narrower";
  EXPECT_LE(MeasuresInNestedRoots(8), 8 * shallow);
}

// Each root takes only its sign's width from the room of what it holds: a few roots deep in a
// line of 40 mm, the row still folds into rows of several characters, not one a row.
TEST(FoldedFormulaTest, NestedRootsFoldTheirRowNoNarrowerThanTheirRoomNeeds) {
  for (int levels = 1; levels <= 4; ++levels) {
    SCOPED_TRACE(levels);
    NESTED_ROOTS roots(levels);
    roots.LayOut();
    EXPECT_EQ(roots.RowCharacter(0)->m_ptOrigin.y, roots.RowCharacter(1)->m_ptOrigin.y);
  }
}

}  // namespace
