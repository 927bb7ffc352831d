// A sheet of two columns whose sentence line holds an element of more than a column, text after
// it: the line's slices go to the next column of the same page and on to the next page, and
// each element's place reaches every slice it is drawn in.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "elements/EditCyukai.h"
#include "elements/EditKasen.h"
#include "tests/support/AuditSheets.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/NestedStackedLines.h"

namespace {

using nested_stacked_lines::Closed;
using nested_stacked_lines::Nested;
using nested_stacked_lines::Nesting;

// More than two columns of text at the default size in either direction.
constexpr int kOverTwoColumns = 4000;

struct ELEMENT {
  const char* name;
  std::function<CEditNode*()> make;
};

template <class T>
CEditNode* Filled() {
  CEditNode* element = new T;
  realistic_sheet::AppendText(*element, kOverTwoColumns);
  return Closed(element);
}

const ELEMENT kElements[] = {
    {"Answer", Filled<CEditCyukai>},
    {"Underline", Filled<CEditKasen>},
    {"UnderlineInAnswer", [] { return Nested(Nesting::UnderlineInAnswer, kOverTwoColumns); }},
    {"AnswerInUnderline", [] { return Nested(Nesting::AnswerInUnderline, kOverTwoColumns); }},
};

class LineOverColumnsAuditTest : public audit_sheets::DirectionTest<std::tuple<bool, int>> {
 protected:
  const ELEMENT& Element() const { return kElements[std::get<1>(GetParam())]; }
};

TEST_P(LineOverColumnsAuditTest, EverySliceIsDrawnInsideItsElement) {
  auto sheet = audit_sheets::SheetHolding(Element().make(), Vertical());
  ASSERT_TRUE(sheet);
  sheet->m_page.m_nColumnCount = 2;
  realistic_sheet::AppendText(*sheet->GetEditChildAt(0), 3000);
  CLayoutAudit audit(*sheet);
  EXPECT_GE(audit.PageCount(), 2);
  EXPECT_EQ(audit.Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, LineOverColumnsAuditTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Range(0, int(std::size(kElements)))),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  kElements[std::get<1>(info.param)].name;
                         });

}  // namespace
