// A sheet of two columns whose sentence line holds an element of more than a column, text after
// it: the line's slices go to the next column of the same page and on to the next page, and
// each element's place reaches every slice it is drawn in.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "elements/EditCyukai.h"
#include "elements/EditKasen.h"
#include "elements/EditKimeiran.h"
#include "elements/PrintPagePlan.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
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

// Name fields from page 3 on, each a line taller than the one before, and an answer of several
// columns with text after it: the boxes after the answer's are given the room of the column
// they land in, past every column its slices fill.
class TextAfterSplitAnswerTest : public audit_sheets::DirectionTest<std::tuple<bool>> {
 protected:
  static constexpr int kFirstNameFieldPage = 3;
  static constexpr int kNameFields = 6;

  static void AddNameFields(CEditPrint& sheet) {
    sheet.m_nodePageKimeiran.DeleteAllChildren();
    for (int i = 0; i < kNameFields; ++i) {
      auto* field = new CEditKimeiran;
      field->BuildDefaultNameField();
      for (int k = 0; k < i; ++k) field->AppendChild(new CEditCR);
      sheet.m_nodePageKimeiran.AppendChild(field);
      sheet.SetNameFieldPage(kFirstNameFieldPage + i, 1);
    }
  }

  // The column a unit stands in, counted over the pages from 0.
  static int ColumnOf(const CEditPrint& sheet, int nPage, int nX) {
    SIZE area{};
    sheet.GetPrintableSize(&area);
    const int columns = sheet.m_page.m_nColumnCount;
    const int width = (area.cx - (columns - 1) * sheet.m_page.m_nColumnGap) / columns;
    return (nPage - 1) * columns + nX / (width + sheet.m_page.m_nColumnGap);
  }

  static const PLACED_UNIT* UnitOf(const CPrintPagePlan& plan, int nPages, const CEditNode* pNode, int nBox) {
    for (int page = 1; page <= nPages; ++page)
      for (const PLACED_UNIT& unit : plan.UnitsOn(page))
        if (unit.pNode == pNode && unit.nBox == nBox && unit.nPage == page) return &unit;
    return nullptr;
  }

  // Each box of the sentence that is not split ends above its column's foot.
  static std::string BoxesPastTheColumnFoot(CEditPrint& sheet, const CEditSentence& sentence) {
    SIZE area{};
    sheet.GetPrintableSize(&area);
    const CPrintPagePlan plan = sheet.PlanPages();
    std::string faults;
    for (int b = 0; b < sentence.GetBoxCount(); ++b) {
      const CEditBox* box = sentence.GetBox(b);
      const PLACED_UNIT* unit = UnitOf(plan, sheet.m_nPageCount, &sentence, b);
      if (!box || box->IsSplit() || !unit || unit->nY + box->m_props.m_nHeight <= area.cy) continue;
      faults += "box " + std::to_string(b) + " on page " + std::to_string(unit->nPage) + " from " +
                std::to_string(unit->nY) + " is " + std::to_string(box->m_props.m_nHeight) + " tall\n";
    }
    return faults;
  }
};

TEST_P(TextAfterSplitAnswerTest, StartsInTheColumnAfterTheAnswerAndStaysInsideItsColumns) {
  auto* answer = new CEditCyukai;
  realistic_sheet::AppendText(*answer, 6000);
  auto sheet = audit_sheets::SheetHolding(Closed(answer), Vertical());
  ASSERT_TRUE(sheet);
  sheet->m_page.m_nColumnCount = 2;
  AddNameFields(*sheet);
  auto* question = dynamic_cast<CEditSentence*>(sheet->GetEditChildAt(0));
  const int firstAfter = question->GetChildCount();
  realistic_sheet::AppendText(*question, 4000);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");

  const CEditBox* answerBox = question->GetBox(answer->m_nBox);
  ASSERT_TRUE(answerBox && answerBox->IsSplit());
  const BOX_SLICE& last = answerBox->m_arrSlices.back();
  const CPrintPagePlan plan = sheet->PlanPages();
  const PLACED_UNIT* after = UnitOf(plan, sheet->m_nPageCount, question, question->GetEditChildAt(firstAfter)->m_nBox);
  ASSERT_TRUE(after);
  EXPECT_LE(ColumnOf(*sheet, after->nPage, after->nX), ColumnOf(*sheet, last.nPage, last.nX) + 1);
  EXPECT_EQ(BoxesPastTheColumnFoot(*sheet, *question), "");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, TextAfterSplitAnswerTest, ::testing::Combine(::testing::Bool()),
                         [](const auto& info) { return std::get<0>(info.param) ? "Vertical" : "Horizontal"; });

}  // namespace
