// Content wider than the line in each slot of a formula, in a ruby's base and reading and in a
// kanbun block's kana, on sheets of both writing directions: every page keeps its ink on the
// paper, inside its element and over no other ink, and every character is drawn.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "elements/EditKan.h"
#include "elements/EditOkurigana.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "math/EditSub.h"
#include "tests/math/FormulaSamples.h"
#include "tests/support/AuditSheets.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/RealisticSheet.h"

namespace {

// More than three lines of formula text at the default size in either direction.
const std::u16string kWideText(300, u'a');
constexpr char16_t kLongReading[] = u"ヨミクダシブンノナガイナガイオクリガナノレイデス";

CEditNode* FormulaWith(const std::function<void(CEditNode* end)>& put) {
  CEditMath* formula = MakeFormula(u"y");
  put(formula->GetEditChildAt(1));
  return Finish(formula);
}

std::u16string Kana(size_t count) {
  std::u16string text;
  for (size_t i = 0; i < count; ++i) text += kLongReading[i % (std::size(kLongReading) - 1)];
  return text;
}

CEditNode* Ruby(const std::u16string& base, const std::u16string& reading) {
  auto* ruby = new CEditRuby;
  auto* baseBox = new CEditRubyBase;
  ruby->AppendChild(baseBox);
  realistic_sheet::AppendLine(*baseBox, base.c_str());
  auto* readingBox = new CEditRubyText;
  ruby->AppendChild(readingBox);
  realistic_sheet::AppendLine(*readingBox, reading.c_str());
  return ruby;
}

CEditNode* KanbunWithRightKana(const std::u16string& kana) {
  CEditKan* kan = realistic_sheet::MakeKanbun();
  kan->LockParts(FALSE);
  CEditOkurigana* box = kan->GetRightKanaBox();
  for (size_t i = 0; i < kana.size(); ++i) box->InsertChild(int(i), new CEditChar(kana[i]));
  kan->LockParts(TRUE);
  return kan;
}

struct WIDE_CASE {
  const char* name;
  // The element, put between two runs of text; more may follow it.
  std::function<CEditNode*()> make;
  std::function<void(CEditNode& question, CEditNode& element)> follow;
};

void PrintTo(const WIDE_CASE& c, std::ostream* os) { *os << c.name; }

// Three kanbun blocks reading ヨム after the one with the long reading, as in a passage.
void ThreeBlocksAfter(CEditNode& question, CEditNode& element) {
  const int at = question.IndexOfChild(&element);
  for (int i = 1; i <= 3; ++i) question.InsertChild(at + i, KanbunWithRightKana(u"ヨム"));
}

const WIDE_CASE kCases[] = {
    {"Fraction", [] { return FormulaWith([](CEditNode* e) { Put<CEditFrac>(e, {kWideText, u"2"}); }); }, nullptr},
    {"SquareRoot", [] { return FormulaWith([](CEditNode* e) { Put<CEditSqrt>(e, {kWideText}); }); }, nullptr},
    {"RootIndex", [] { return FormulaWith([](CEditNode* e) { Put<CEditRoot>(e, {u"3", kWideText}); }); }, nullptr},
    {"Parentheses", [] { return FormulaWith([](CEditNode* e) { Put<CEditFenced>(e, {kWideText}); }); }, nullptr},
    {"LongDivision", [] { return FormulaWith([](CEditNode* e) { Put<CEditLongdiv>(e, {kWideText}); }); }, nullptr},
    {"Superscript", [] { return FormulaWith([](CEditNode* e) { Put<CEditSuper>(e, {u"x", kWideText}); }); }, nullptr},
    {"Subscript", [] { return FormulaWith([](CEditNode* e) { Put<CEditSub>(e, {u"x", kWideText}); }); }, nullptr},
    {"MatrixCell", [] { return FormulaWith([](CEditNode* e) { PutMatrixWithOneLongCell(e, kWideText); }); }, nullptr},
    {"RubyReading", [] { return Ruby(u"漢", Kana(100)); }, nullptr},
    {"RubyBase", [] { return Ruby(std::u16string(100, u'漢'), u"かん"); }, nullptr},
    {"KanbunKana", [] { return KanbunWithRightKana(Kana(100)); }, nullptr},
    {"KanbunLongReading", [] { return KanbunWithRightKana(kLongReading); }, ThreeBlocksAfter},
};

class WideSlotAuditTest : public audit_sheets::DirectionTest<std::tuple<bool, WIDE_CASE>> {
 protected:
  const WIDE_CASE& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(WideSlotAuditTest, EveryCharacterIsDrawnOnThePaperOverNoOtherInk) {
  CEditNode* element = Case().make();
  auto sheet = audit_sheets::SheetHolding(element, Vertical());
  ASSERT_TRUE(sheet);
  if (Case().follow) Case().follow(*sheet->GetEditChildAt(0), *element);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, WideSlotAuditTest, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
