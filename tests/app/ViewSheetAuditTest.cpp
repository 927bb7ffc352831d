// The sheets the view's tests start from, laid out by the view with the installed faces, some
// of them proportional, pass the layout audit measured with the same faces before any edit.

#include <string>

#include "tests/app/ViewFixture.h"
#include "tests/support/LayoutAudit.h"

namespace {

class ViewSheetAuditTest : public ViewFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ViewSheetAuditTest, ANewSheetWithParagraphsPassesTheAudit) {
  MakeSheet(GetParam(), 3);
  CLayoutAudit audit(Root(), CLayoutAudit::Faces::Real);
  EXPECT_EQ(audit.Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, ViewSheetAuditTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

}  // namespace
