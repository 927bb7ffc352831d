// An in-text answer and a numbered underline holding one another, the inner one well over two
// pages long: the sentence line is carried over the pages between the inner element's own
// lines, each drawn whole on a page inside the paper, over no other ink, every character drawn.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/support/AuditSheets.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/NestedStackedLines.h"

namespace {

using nested_stacked_lines::Nesting;

// Well over two pages of text at the default size in either direction.
constexpr int kOverTwoPages = 9000;

class NestedStackedLinesAuditTest : public audit_sheets::DirectionTest<std::tuple<bool, Nesting>> {
 protected:
  Nesting Kind() const { return std::get<1>(GetParam()); }
};

TEST_P(NestedStackedLinesAuditTest, EveryInnerLineStandsOnAPageWithRoom) {
  auto sheet = audit_sheets::SheetHolding(nested_stacked_lines::Nested(Kind(), kOverTwoPages), Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_GE(audit.PageCount(), 3);
  EXPECT_EQ(audit.Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, NestedStackedLinesAuditTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Nesting::UnderlineInAnswer, Nesting::AnswerInUnderline)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  nested_stacked_lines::NestingName(std::get<1>(info.param));
                         });

}  // namespace
