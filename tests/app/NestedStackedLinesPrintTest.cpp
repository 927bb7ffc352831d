// An in-text answer and a numbered underline holding one another, the inner one well over two
// pages long, in a view: its characters are on the pages of their slices, the page plan puts
// the line on every page its slices reach, and the view's print holds every character.

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <string>

#include "elements/PrintPagePlan.h"
#include "model/EditBox.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/NestedStackedLines.h"

namespace {

using nested_stacked_lines::Nesting;

// Well over two pages of text at the default size.
constexpr int kOverTwoPages = 9000;

class NestedStackedLinesPrintTest : public ViewFixture, public ::testing::WithParamInterface<Nesting> {};

TEST_P(NestedStackedLinesPrintTest, ThePrintHoldsEveryCharacter) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  MakeSheet(false);
  CEditNode* element = nested_stacked_lines::Nested(GetParam(), kOverTwoPages);
  AtPartEnd(FirstPart(), element);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.CompleteLayout();
  auto* part = dynamic_cast<CEditContainer*>(FirstPart());
  ASSERT_TRUE(part);
  const CEditBox* box = part->GetBox(element->m_nBox);
  ASSERT_TRUE(box);
  ASSERT_GE(box->LastPage(), int(box->m_props.m_nPage) + 2);
  // The inner element's first character stands on the line's first page, its last on the last.
  CEditNode* inner = element->GetEditChildAt(20);
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->GetEditChildAt(0)->m_nPage, box->m_props.m_nPage);
  EXPECT_EQ(inner->GetEditChildAt(inner->GetChildCount() - 2)->m_nPage, box->LastPage());
  const CPrintPagePlan plan = Root().PlanPages();
  for (int page = int(box->m_props.m_nPage); page <= box->LastPage(); ++page) {
    bool planned = false;
    for (const PLACED_UNIT& unit : plan.UnitsOn(page)) planned = planned || unit.pNode == FirstPart();
    EXPECT_TRUE(planned) << "page " << page;
  }
  EXPECT_EQ(QString::fromStdU16String(MissingFromPdf(ShownText(Root()), PrintToPdf().toStdString())).toStdString(), "");
}

// Horizontal only: the turned forms of the vertical stops and commas carry no text in the PDF.
INSTANTIATE_TEST_SUITE_P(Horizontal, NestedStackedLinesPrintTest,
                         ::testing::Values(Nesting::UnderlineInAnswer, Nesting::AnswerInUnderline),
                         [](const auto& info) { return nested_stacked_lines::NestingName(info.param); });

}  // namespace
