/*
 * Checks how a sheet lays its parts out on pages, with sizes small enough to work the result out
 * by hand. A test fills the sheet with parts and name fields of fixed sizes, measures it and then
 * arranges it. The test parts and fields record the parameters and draw calls they get, and the
 * tests compare those records. Screen positions lie in one tall stack of pages, so they are turned
 * back into places on a single page first. Printing is then checked against the same flow, page by
 * page.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "elements/EditPrint.h"
#include "elements/PrintPagePlan.h"
#include "model/EditBox.h"
#include "model/NodeTypes.h"
#include "model/CoordMapper.h"
#include "tests/elements/SheetTestParts.h"
#include "tests/support/RecordingBackend.h"

namespace {

// Page 10000 × 12000 with 1000 margins: printable 8000 × 10000. Two columns are 3750 wide,
// the second at 4250; three are 2333 wide, at 0, 2833 and 5666.
constexpr int kPageHeight = 12000;
constexpr int kMargin = 1000;
constexpr int kGap = 500;

// A position relative to the corner of the page's printable area, with pages counted from 1. The
// defaulted comparison is what lets whole vectors of places go into EXPECT_EQ.
struct PLACE {
  int page, x, y;
  bool operator==(const PLACE&) const = default;
};

void PrintTo(const PLACE& p, std::ostream* os) { *os << "(page " << p.page << ", " << p.x << ", " << p.y << ")"; }

struct PART_SPEC {
  std::vector<SIZE> boxes;
  DWORD type = kTestPartType;
  int hidden = 0;
};

// The sheet owns the parts and fields; the vector and the returned pointers only borrow them. Code
// that deletes the sheet's children must clear the vector too, or Places would read deleted
// objects.
class EditPrintLayoutTest : public ::testing::Test {
 protected:
  EditPrintLayoutTest() {
    const SIZE page{10000, kPageHeight};
    sheet.SetPageSize(&page);
    const RECT margins{kMargin, kMargin, kMargin, kMargin};
    sheet.SetMargins(&margins);
    // Without line spacing a row starts exactly where the one above ends, which the expected y
    // values rely on.
    sheet.m_nLineSpacing = 0;
  }
  CTestPart* AddPart(std::vector<SIZE> boxes, DWORD type = kTestPartType) {
    auto* part = new CTestPart(type, std::move(boxes));
    sheet.AppendChild(part);
    parts.push_back(part);
    return part;
  }
  CTestPart* AddBreak() { return AddPart({{8000, 300}}, NTYPE_EDITKAIPAGE); }
  // Flags the page and adds one copy, but does not tell the copy its page: the first copy goes to
  // the first flagged page, the second to the next. Add fields in ascending page order, as the
  // tests do, so that each returned field belongs to the page asked for.
  CTestNameField* AddNameField(int page, int height = 2000) {
    sheet.SetNameFieldPage(page, 1);
    auto* field = new CTestNameField(height);
    sheet.m_nodePageKimeiran.AppendChild(field);
    return field;
  }
  // Measure comes first, since Arrange puts down what was measured. After a change to the parts or
  // fields this has to run again before places or page counts are read.
  void Layout() {
    EDIT_LAYOUT_PARAM measure{};
    sheet.Measure(&dc, &mapper, &measure);
    EDIT_LAYOUT_PARAM arrange{};
    sheet.Arrange(&arrange, 0);
  }
  // Back from the stack of pages to the page's printable area.
  static PLACE OnPage(const EDIT_LAYOUT_PARAM& p) {
    // For page 2 the top is 2 * 500 + 12000 = 13000, so a box at nY 16000 is at 16000 - 13000 -
    // 1000 = 2000, right below a name field 2000 high.
    const int pageTop = kGap * p.nPage + (p.nPage - 1) * kPageHeight;
    return PLACE{p.nPage, p.nX - kGap - kMargin, p.nY - pageTop - kMargin};
  }
  // m_arranged maps box index to parameters, so the places come out part by part and box by box,
  // the order the expected lists use.
  std::vector<PLACE> Places() const {
    std::vector<PLACE> places;
    for (const CTestPart* part : parts)
      for (const auto& [box, param] : part->m_arranged) places.push_back(OnPage(param));
    return places;
  }

  CEditPrint sheet;
  std::vector<CTestPart*> parts;
  CRecordingDC dc;
  CCoordMapper mapper;
};

TEST_F(EditPrintLayoutTest, EmptySheetIsOnePageOfThePrintableWidth) {
  Layout();
  EXPECT_EQ(sheet.m_nWidth, 8000);
  EXPECT_EQ(sheet.m_nHeight, 0);
  EXPECT_EQ(sheet.m_nPageCount, 1);
  SIZE canvas{};
  sheet.GetCanvasSize(&canvas);
  EXPECT_EQ(canvas.cx, 10000 + 3500);
  EXPECT_EQ(canvas.cy, kPageHeight + 3500);
}

// A line that stacks two lines of an underline, 5000 each, may be cut between them: as high as
// the column, it moves on whole like any box that fits a column; one higher is cut there, and
// stands whole again once it is no longer too high.
TEST_F(EditPrintLayoutTest, OnlyALineHigherThanTheColumnIsCutBetweenItsStackedLines) {
  // Below the 1000 high part, 10000 does not fit on page 1 and goes to page 2 as one unit. At
  // 10001 it is cut into two lines of 5000: the first ends at 6000 on page 1, the second would end
  // at 11000 and goes to page 2.
  for (int height : {10000, 10001}) {
    SCOPED_TRACE(height);
    sheet.DeleteAllChildren();
    parts.clear();
    AddPart({{8000, 1000}});
    CTestPart* tall = AddPart({{8000, height}});
    Layout();
    auto* underline = new CEditContainer(NTYPE_EDITKASEN);
    auto* stacked = new CEditBox;
    stacked->m_arrLines.resize(2);
    for (EDIT_LINE_INFO& line : stacked->m_arrLines) line.props.m_nHeight = 5000;
    underline->m_arrBoxes.push_back(stacked);
    tall->AppendChild(underline);
    EDIT_LINE_INFO line;
    line.nFirst = line.nLast = 0;
    tall->GetBox(0)->m_arrLines.push_back(line);
    const CPrintPagePlan plan = sheet.PlanPages();
    const bool cut = height > 10000;
    EXPECT_EQ(tall->GetBox(0)->IsSplit(), cut);
    EXPECT_EQ(plan.UnitsOn(1).size(), cut ? 2u : 1u);
    EXPECT_EQ(plan.UnitsOn(2).size(), 1u);
  }
  // Left from the last pass, so this is the cut 10001 box. At 9000 it ends at 1000 + 9000 = 10000,
  // exactly the column height, and both boxes stay on page 1; planning again also takes back the
  // earlier split.
  CEditBox* once = parts.back()->GetBox(0);
  ASSERT_TRUE(once->IsSplit());
  once->m_props.m_nHeight = 9000;
  const CPrintPagePlan plan = sheet.PlanPages();
  EXPECT_FALSE(once->IsSplit());
  EXPECT_EQ(plan.UnitsOn(1).size(), 2u);
  EXPECT_EQ(plan.UnitsOn(2).size(), 0u);
}

struct FLOW_CASE {
  const char* name;
  int columns;
  std::vector<int> nameFieldPages;  // each with a field 2000 high
  std::vector<PART_SPEC> parts;
  std::vector<PLACE> expected;  // every box, in order
};

TEST_F(EditPrintLayoutTest, BoxesFlowIntoRowsColumnsAndPages) {
  const PART_SPEC full{{{8000, 4000}}};
  const PART_SPEC line{{{8000, 1000}}};
  const PART_SPEC pageBreak{{{8000, 300}}, NTYPE_EDITKAIPAGE};
  const PART_SPEC hiddenBreak{{{8000, 300}}, NTYPE_EDITKAIPAGE, 1};
  // A box that does not fit under a name field moves on if a whole column could hold it. With 3000
  // used on page 1 and 8000 free under the field on page 2, a 9000 high box goes to page 3 and the
  // next line follows at 9000. A 12000 high box fits no column, so after leaving a partly filled
  // one it stays in the next and runs over its end. Narrow boxes of 3000 and 4000 share a row of
  // 8000, but another 3000 starts a new one at 1500.
  const std::vector<FLOW_CASE> cases = {
      {"a full column moves on to the next page", 1, {}, {full, full, full}, {{1, 0, 0}, {1, 0, 4000}, {2, 0, 0}}},
      {"a page break starts a new page though room is left", 1, {}, {line, pageBreak, line},
       {{1, 0, 0}, {1, 0, 1000}, {2, 0, 0}}},
      {"a hidden page break does nothing", 1, {}, {line, hiddenBreak, line}, {{1, 0, 0}, {1, 0, 1000}}},
      {"two page breaks leave a page with the second mark only", 1, {}, {line, pageBreak, pageBreak, line},
       {{1, 0, 0}, {1, 0, 1000}, {2, 0, 0}, {3, 0, 0}}},
      {"narrow boxes share a row; the next row starts below the taller", 1, {},
       {{{{3000, 1000}}}, {{{4000, 1500}}}, {{{3000, 500}}}}, {{1, 0, 0}, {1, 3000, 0}, {1, 0, 1500}}},
      {"two columns, then a new page", 2, {}, {{{{3750, 6000}}}, {{{3750, 6000}}}, {{{3750, 6000}}}},
       {{1, 0, 0}, {1, 4250, 0}, {2, 0, 0}}},
      {"a box taller than a column moves once and stays", 1, {}, {{{{8000, 3000}}}, {{{8000, 12000}}}, line},
       {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
      {"a box taller than a column opening the sheet stays on its first page", 1, {}, {{{{8000, 12000}}}, line},
       {{1, 0, 0}, {2, 0, 0}}},
      {"every column of a name-field page starts below the field", 3, {1},
       {{{{2333, 8000}}}, {{{2333, 8000}}}, {{{2333, 8000}}}, {{{2333, 8000}}}},
       {{1, 0, 2000}, {1, 2833, 2000}, {1, 5666, 2000}, {2, 0, 0}}},
      {"name field on page 2 of two columns", 2, {2},
       {{{{3750, 10000}}}, {{{3750, 10000}}}, {{{3750, 8000}}}, {{{3750, 8000}}}},
       {{1, 0, 0}, {1, 4250, 0}, {2, 0, 2000}, {2, 4250, 2000}}},
      {"a tall box moved below a name field moves on when it does not fit there", 1, {2},
       {{{{8000, 3000}}}, {{{8000, 9000}}}, line}, {{1, 0, 0}, {3, 0, 0}, {3, 0, 9000}}},
      {"a page break before a tall box and a name field: the box moves on", 1, {2},
       {line, pageBreak, {{{8000, 9000}}}}, {{1, 0, 0}, {1, 0, 1000}, {3, 0, 0}}},
      {"a tall box passes the columns below a name field", 2, {2},
       {{{{3750, 6000}}}, {{{3750, 6000}}}, {{{3750, 9000}}}}, {{1, 0, 0}, {1, 4250, 0}, {3, 0, 0}}},
      {"a part's second box continues in the next column", 2, {}, {{{{3750, 10000}, {3750, 4000}}}},
       {{1, 0, 0}, {1, 4250, 0}}},
      {"a narrow box moved to the next column starts at its left edge", 2, {},
       {{{{1000, 9000}}}, {{{1000, 2000}}}, {{{1000, 500}}}}, {{1, 0, 0}, {1, 4250, 0}, {1, 5250, 0}}},
  };
  for (const FLOW_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    CEditPrint& s = sheet;
    s.DeleteAllChildren();
    s.m_nodePageKimeiran.DeleteAllChildren();
    parts.clear();
    // The page flags belong to the sheet, not to the copies, so they have to be taken back
    // separately. Pages 1 to 3 cover the fields of the cases.
    for (int page = 1; page <= 3; ++page) s.SetNameFieldPage(page, 0);
    s.m_page.m_nColumnCount = c.columns;
    for (int page : c.nameFieldPages) AddNameField(page);
    for (const PART_SPEC& spec : c.parts) AddPart(spec.boxes, spec.type)->m_bHidden = spec.hidden;
    Layout();
    EXPECT_EQ(Places(), c.expected);
    EXPECT_EQ(s.m_nPageCount, c.expected.back().page);
  }
}

TEST_F(EditPrintLayoutTest, NameFieldsSpanThePrintableWidthAtTheTopOfTheirPages) {
  sheet.m_page.m_nColumnCount = 2;
  CTestNameField* first = AddNameField(1, 1000);
  CTestNameField* third = AddNameField(3, 1000);
  // Under a field of 1000 a column has exactly 9000 left, so one box fills it, and six boxes fill
  // two columns on each of three pages.
  for (int i = 0; i < 6; ++i) AddPart({{3750, 9000}});
  Layout();
  ASSERT_EQ(sheet.m_nPageCount, 3);
  EXPECT_EQ(OnPage(first->m_arranged), (PLACE{1, 0, 0}));
  EXPECT_EQ(OnPage(third->m_arranged), (PLACE{3, 0, 0}));
  EXPECT_EQ(third->m_arranged.nWidth, 8000);
  EXPECT_EQ(third->m_arranged.nWidth2, 8000);
  EXPECT_EQ(third->m_nPage, 3);
  EXPECT_EQ(Places(), (std::vector<PLACE>{{1, 0, 1000}, {1, 4250, 1000}, {2, 0, 0}, {2, 4250, 0}, {3, 0, 1000},
                                           {3, 4250, 1000}}));
}

// Measure tells each part where its first box will start, so that sentences cut themselves
// where Arrange puts them.
TEST_F(EditPrintLayoutTest, MeasureHandsEachPartThePlaceArrangeGivesIt) {
  sheet.m_page.m_nColumnCount = 2;
  AddNameField(2, 2000);
  AddPart({{3750, 6000}});
  // The 3000 high box ends at 9000 in the first column, so the 5000 high one opens the second and
  // the next part starts below it at 5000.
  AddPart({{3750, 3000}, {3750, 5000}});
  AddPart({{3750, 4000}});
  AddBreak();
  AddPart({{3750, 1000}});
  AddPart({{3750, 1000}});
  Layout();
  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    const EDIT_LAYOUT_PARAM& measured = parts[i]->m_measured;
    const PLACE placed = OnPage(parts[i]->m_arranged.at(0));
    EXPECT_EQ(measured.nPage, placed.page);
    EXPECT_EQ(measured.nColumn, placed.x == 0 ? 1 : 2);
    EXPECT_EQ(measured.nY, placed.y);
    EXPECT_EQ(measured.nWidth, 3750);
    EXPECT_EQ(measured.nWidth2, 8000);
    // The full printable height even on page 2, where the field takes 2000; nY carries the field
    // instead.
    EXPECT_EQ(measured.nPageHeight, 10000);
  }
  EXPECT_EQ(OnPage(parts[2]->m_arranged.at(0)), (PLACE{1, 4250, 5000}));
  EXPECT_EQ(OnPage(parts[4]->m_arranged.at(0)), (PLACE{2, 0, 2000}));
}

// A part cut into several boxes is told the room of each later column, less the name field
// its page will carry; a flagged page without a copy has the full height.
TEST_F(EditPrintLayoutTest, PartsLearnTheRoomOfTheColumnsTheyGoOnTo) {
  sheet.m_page.m_nColumnCount = 2;
  AddNameField(1, 2000);
  AddNameField(2, 1500);
  sheet.SetNameFieldPage(3, 1);  // no third copy
  CTestPart* first = AddPart({{3750, 8000}});
  CTestPart* second = AddPart({{3750, 1000}});
  Layout();
  // The rooms start with the column after the part's own: 10000 - 2000 on page 1, 10000 - 1500
  // twice on page 2, then the full height on page 3.
  EXPECT_EQ(first->m_rooms, (std::vector<int>{8000, 8500, 8500, 10000}));
  // The first part fills the first column, so the second starts in the next.
  EXPECT_EQ(second->m_measured.nColumn, 2);
  EXPECT_EQ(second->m_rooms, (std::vector<int>{8500, 8500, 10000, 10000}));
}

// Printing walks the same flow: every box of page p lands in the column the screen shows,
// shifted from the page stack to the margins.
TEST_F(EditPrintLayoutTest, ArrangePageEqualsTheScreenPlacementPageByPage) {
  sheet.m_page.m_nColumnCount = 2;
  CTestNameField* first = AddNameField(1, 1500);
  CTestNameField* third = AddNameField(3, 2500);
  AddPart({{3750, 12000}});  // too tall: stays in the first column, below the field
  AddPart({{1000, 3000}});
  AddPart({{1000, 2000}});
  // Goes in at 4500, below the row of the two narrow boxes; its 9000 high box then needs page 2,
  // which has no field.
  AddPart({{3750, 4000}, {3750, 9000}});
  AddBreak();
  AddPart({{3750, 7500}});
  AddPart({{3750, 7500}});
  Layout();
  ASSERT_EQ(sheet.m_nPageCount, 3);
  // ArrangePage writes into the same records, so the screen's places are copied out first.
  std::vector<std::map<int, EDIT_LAYOUT_PARAM>> screen;
  for (const CTestPart* part : parts) screen.push_back(part->m_arranged);
  const EDIT_LAYOUT_PARAM firstOnScreen = first->m_arranged;
  const EDIT_LAYOUT_PARAM thirdOnScreen = third->m_arranged;
  EXPECT_EQ(OnPage(screen[0].at(0)), (PLACE{1, 0, 1500}));

  for (int page = 1; page <= sheet.m_nPageCount; ++page) {
    SCOPED_TRACE(page);
    // Emptied for each page, so that an entry found afterwards can only come from this ArrangePage
    // call.
    for (CTestPart* part : parts) part->m_arranged.clear();
    first->m_nArrangeCount = third->m_nArrangeCount = 0;
    EDIT_LAYOUT_PARAM print{};
    print.nPage = page;
    sheet.ArrangePage(&print, 0);
    for (size_t i = 0; i < parts.size(); ++i) {
      for (const auto& [box, onScreen] : screen[i]) {
        const auto printed = parts[i]->m_arranged.find(box);
        ASSERT_EQ(printed != parts[i]->m_arranged.end(), onScreen.nPage == page) << "part " << i << " box " << box;
        if (onScreen.nPage != page) continue;
        const PLACE expected = OnPage(onScreen);
        EXPECT_EQ(printed->second.nX, kMargin + expected.x);
        EXPECT_EQ(printed->second.nY, kMargin + expected.y);
        EXPECT_EQ(printed->second.nWidth, onScreen.nWidth);
        EXPECT_EQ(printed->second.nPage, page);
      }
    }
    EXPECT_EQ(first->m_nArrangeCount, page == 1 ? 1 : 0);
    EXPECT_EQ(third->m_nArrangeCount, page == 3 ? 1 : 0);
  }
  EXPECT_EQ(third->m_arranged.nY, kMargin);
  EXPECT_EQ(OnPage(firstOnScreen), (PLACE{1, 0, 0}));
  EXPECT_EQ(OnPage(thirdOnScreen), (PLACE{3, 0, 0}));
}

// Printing plans its pages itself: a sheet measured but not yet placed on the screen prints
// each box and the name field on their own pages.
TEST_F(EditPrintLayoutTest, PrintedPagesOfASheetNotYetPlacedDrawTheirOwnBoxes) {
  sheet.m_page.m_nColumnCount = 2;
  CTestNameField* field = AddNameField(2, 2000);
  // The two 9000 high boxes fill both columns of page 1. The 7000 high one starts at 2000 on page
  // 2 and ends at 9000, so the 5000 high part needs the second column.
  AddPart({{3750, 9000}, {3750, 9000}, {3750, 7000}});
  AddPart({{3750, 5000}});
  EDIT_LAYOUT_PARAM measure{};
  sheet.Measure(&dc, &mapper, &measure);
  const std::vector<int> drawn[][2] = {{{0, 1}, {}}, {{2}, {0}}};
  for (int page = 1; page <= 2; ++page) {
    for (CTestPart* part : parts) part->m_drawnBoxes.clear();
    field->m_nDrawCount = 0;
    EDIT_LAYOUT_PARAM print{};
    print.nPage = page;
    sheet.ArrangePage(&print, 0);
    sheet.DrawPage(&dc, &mapper, &print);
    EXPECT_EQ(parts[0]->m_drawnBoxes, drawn[page - 1][0]) << page;
    EXPECT_EQ(parts[1]->m_drawnBoxes, drawn[page - 1][1]) << page;
    EXPECT_EQ(field->m_nDrawCount, page == 2 ? 1 : 0) << page;
  }
}

TEST_F(EditPrintLayoutTest, DrawPageDrawsEachBoxOnItsOwnPageOnly) {
  sheet.m_page.m_nColumnCount = 2;
  CTestNameField* field = AddNameField(2, 2000);
  AddPart({{3750, 9000}, {3750, 9000}, {3750, 7000}});
  AddPart({{3750, 5000}});
  Layout();
  ASSERT_EQ(sheet.m_nPageCount, 2);
  EDIT_LAYOUT_PARAM print{};
  print.nPage = 1;
  sheet.DrawPage(&dc, &mapper, &print);
  EXPECT_EQ(parts[0]->m_drawnBoxes, (std::vector<int>{0, 1}));
  EXPECT_TRUE(parts[1]->m_drawnBoxes.empty());
  EXPECT_EQ(field->m_nDrawCount, 0);

  // The record grows with each draw; parts[1] drew nothing on page 1 and needs no clearing.
  parts[0]->m_drawnBoxes.clear();
  print.nPage = 2;
  sheet.DrawPage(&dc, &mapper, &print);
  EXPECT_EQ(parts[0]->m_drawnBoxes, (std::vector<int>{2}));
  EXPECT_EQ(parts[1]->m_drawnBoxes, (std::vector<int>{0}));
  EXPECT_EQ(field->m_nDrawCount, 1);

  // The screen draws everything, without a box filter.
  parts[0]->m_drawnBoxes.clear();
  sheet.Draw(&dc, &mapper, nullptr);
  EXPECT_EQ(parts[0]->m_drawnBoxes, (std::vector<int>{-1}));
  EXPECT_EQ(field->m_nDrawCount, 2);
}

TEST_F(EditPrintLayoutTest, FlaggedPageWithoutItsCopyIsLaidOutWithoutAField) {
  CTestNameField* field = AddNameField(1, 2000);
  sheet.SetNameFieldPage(2, 1);  // no second copy
  for (int i = 0; i < 4; ++i) AddPart({{8000, 6000}});
  Layout();
  EXPECT_EQ(sheet.m_nPageCount, 4);
  EXPECT_EQ(field->m_nPage, 1);
  EXPECT_EQ(Places(), (std::vector<PLACE>{{1, 0, 2000}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
}

TEST_F(EditPrintLayoutTest, PagesBeyondThePageTableCarryNoNameField) {
  EXPECT_FALSE(sheet.IsNameFieldPage(0));
  sheet.SetNameFieldPage(CEditPrint::kPageTableSize + 1, 1);
  sheet.SetNameFieldPage(-1, 1);
  EXPECT_FALSE(sheet.IsNameFieldPage(CEditPrint::kPageTableSize + 1));
  CTestNameField* last = AddNameField(CEditPrint::kPageTableSize, 2000);
  // Two 8000 high parts cannot share a page, so parts and pages are equal in number; one fits
  // exactly under the field.
  for (int i = 0; i < CEditPrint::kPageTableSize + 6; ++i) AddPart({{8000, 8000}});
  Layout();
  EXPECT_EQ(sheet.m_nPageCount, CEditPrint::kPageTableSize + 6);
  EXPECT_EQ(last->m_nPage, CEditPrint::kPageTableSize);
  EXPECT_EQ(last->m_bHidden, 0);
}

TEST_F(EditPrintLayoutTest, CopiesBeyondTheLastPageHideAndShowAgainWhenTheSheetGrows) {
  CTestNameField* first = AddNameField(1, 2000);
  CTestNameField* second = AddNameField(2, 2000);
  AddPart({{8000, 6000}});
  Layout();
  EXPECT_EQ(sheet.m_nPageCount, 1);
  EXPECT_EQ(first->m_bHidden, 0);
  // Layout hides with 2, a value apart from the 1 of a hidden break, and takes it back itself once
  // the page exists.
  EXPECT_EQ(second->m_bHidden, 2);
  // Reset so that the count below covers the second layout alone.
  second->m_nArrangeCount = 0;

  AddPart({{8000, 6000}});
  Layout();
  EXPECT_EQ(sheet.m_nPageCount, 2);
  EXPECT_EQ(second->m_bHidden, 0);
  EXPECT_EQ(second->m_nPage, 2);
  EXPECT_EQ(second->m_nArrangeCount, 1);
  EXPECT_EQ(OnPage(parts[1]->m_arranged.at(0)), (PLACE{2, 0, 2000}));
}

TEST_F(EditPrintLayoutTest, SetNeedsMeasureReachesChildrenAndCopiesButNotTheTemplate) {
  CTestNameField* field = AddNameField(1);
  CTestPart* part = AddPart({{8000, 1000}});
  // Cleared beforehand, so a nonzero value at the end could only come from SetNeedsMeasure.
  sheet.m_kimeiran.m_bNeedsMeasure = 0;
  sheet.SetNeedsMeasure(TRUE);
  EXPECT_EQ(sheet.m_bNeedsMeasure, 1);
  EXPECT_EQ(field->m_bNeedsMeasure, 1);
  EXPECT_EQ(part->m_bNeedsMeasure, 1);
  EXPECT_EQ(sheet.m_kimeiran.m_bNeedsMeasure, 0);
}

}  // namespace
