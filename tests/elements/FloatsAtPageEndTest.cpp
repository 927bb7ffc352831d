// Floats at the start of a line near a page's end: those that do not fit go on, with the text
// after them, to the next page; on every page no float covers another or any text, and each
// stays inside the printable area.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "elements/EditFloat.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "tests/model/LayoutTestNodes.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/RectRelations.h"

namespace {

constexpr int kMargin = 1000;
constexpr int kColumnWidth = 19000;
constexpr int kRoomBelowFloatLine = 5000;

struct FLOATS_CASE {
  const char* name;
  int nCount;
  int nWidth;             // each float is this wide and 3000 high
  bool bOpenTheirPart;    // the tall line ends the part before; else it opens the floats' part
};

void PrintTo(const FLOATS_CASE& c, std::ostream* os) { *os << c.name; }

struct BOX {
  RECT rect;
  std::string name;
};

class FloatsAtPageEndTest : public ::testing::TestWithParam<std::tuple<bool, int, FLOATS_CASE>> {
 protected:
  FloatsAtPageEndTest() {
    // A vertical sheet lays its turned page out: the same column width, a shorter page.
    const SIZE page = Vertical() ? SIZE{kColumnWidth + 2 * kMargin, 21000} : SIZE{kColumnWidth + 2 * kMargin, 29700};
    sheet.SetPageSize(&page);
    const RECT margins{kMargin, kMargin, kMargin, kMargin};
    sheet.SetMargins(&margins);
    sheet.m_nLineSpacing = 0;
    mapper.m_bVertical = Vertical();
  }
  bool Vertical() const { return std::get<0>(GetParam()); }

  // One tall line ends kRoomBelowFloatLine above the page's end; the floats start the next
  // line, and four short lines follow them, which the room left below would hold.
  void Build() {
    const FLOATS_CASE& c = std::get<2>(GetParam());
    SIZE area{};
    sheet.GetPrintableSize(&area);
    auto* part = new CEditSentence;
    sheet.AppendChild(part);
    tall = new CSizedNode(1000, area.cy - kRoomBelowFloatLine, 800, 500);
    part->AppendChild(tall);
    part->AppendChild(new CEditCR);
    if (c.bOpenTheirPart) {
      part = new CEditSentence;
      sheet.AppendChild(part);
    }
    for (int i = 0; i < c.nCount; ++i) {
      auto* frame = new CEditFloat;
      frame->m_floatDim.m_nAreaHeight = std::get<1>(GetParam());
      frame->AppendChild(new CSizedNode(c.nWidth, 3000, 2400, 1500));
      part->AppendChild(frame);
      floats.push_back(frame);
    }
    for (int line = 0; line < 4; ++line) {
      for (int k = 0; k < 5; ++k) {
        auto* letter = new CSizedNode(1000, 1000, 800, 500);
        part->AppendChild(letter);
        letters.push_back(letter);
      }
      part->AppendChild(new CEditCR);
    }
  }
  void Layout() {
    EDIT_LAYOUT_PARAM measure{};
    sheet.Measure(&dc, &mapper, &measure);
    EDIT_LAYOUT_PARAM arrange{};
    sheet.Arrange(&arrange, Vertical());
  }
  // The floats' and the letters' boxes on the page, placed as the page prints.
  std::vector<BOX> BoxesOnPage(int nPage) {
    EDIT_LAYOUT_PARAM print{};
    print.nPage = nPage;
    sheet.ArrangePage(&print, Vertical());
    std::vector<BOX> boxes;
    if (tall->m_nPage == nPage) boxes.push_back(BOX{tall->m_rcInk, "the line before"});
    for (size_t i = 0; i < floats.size(); ++i)
      if (floats[i]->m_nPage == nPage) boxes.push_back(BOX{floats[i]->m_rcInk, "float " + std::to_string(i + 1)});
    for (size_t i = 0; i < letters.size(); ++i)
      if (letters[i]->m_nPage == nPage) boxes.push_back(BOX{letters[i]->m_rcInk, "letter " + std::to_string(i)});
    return boxes;
  }

  CEditPrint sheet;
  CRecordingDC dc;
  CCoordMapper mapper;
  std::vector<CEditFloat*> floats;
  CSizedNode* tall = nullptr;
  std::vector<CSizedNode*> letters;
};

TEST_P(FloatsAtPageEndTest, NoFloatCoversAnotherOrTextAndEachStaysOnItsPage) {
  Build();
  Layout();
  SIZE area{};
  sheet.GetPrintableSize(&area);
  const RECT printable{kMargin, kMargin, kMargin + area.cx, kMargin + area.cy};
  EXPECT_EQ(sheet.m_nPageCount, 2);
  // A part that opens with its floats cannot leave them without a line: they all go on.
  EXPECT_EQ(floats.front()->m_nPage, std::get<2>(GetParam()).bOpenTheirPart ? 2 : 1);
  EXPECT_EQ(floats.back()->m_nPage, 2) << "the last float does not fit on the first page";
  for (int page = 1; page <= sheet.m_nPageCount; ++page) {
    const std::vector<BOX> boxes = BoxesOnPage(page);
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_TRUE(Inside(boxes[i].rect, printable)) << boxes[i].name << " on page " << page << " ends at "
                                                    << boxes[i].rect.right << ", " << boxes[i].rect.bottom;
      for (size_t j = 0; j < i; ++j)
        EXPECT_FALSE(Overlap(boxes[i].rect, boxes[j].rect))
            << boxes[j].name << " and " << boxes[i].name << " on page " << page;
    }
  }
  std::set<int> textPages;
  for (const CSizedNode* letter : letters) textPages.insert(letter->m_nPage);
  EXPECT_EQ(textPages, std::set<int>{2}) << "the text follows the floats";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatsAtPageEndTest,
    ::testing::Combine(::testing::Bool(), ::testing::Values(1, 2),
                       // Two that cannot stand side by side; three of which two can.
                       ::testing::Values(FLOATS_CASE{"Two", 2, 12000, false}, FLOATS_CASE{"Three", 3, 7000, false},
                                         FLOATS_CASE{"TwoOpeningAPart", 2, 12000, true},
                                         FLOATS_CASE{"ThreeOpeningAPart", 3, 7000, true})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
             (std::get<1>(info.param) == 1 ? "Left" : "Right") + std::get<2>(info.param).name;
    });

}  // namespace
