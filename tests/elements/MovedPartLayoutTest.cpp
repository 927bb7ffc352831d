// Lines added above a part, as a paste adds them, and taken away again, as its undo does, move
// the parts after towards a page's end and back, one line at a time. Each time, the layout the
// sheet keeps and makes again from what it kept equals the layout of the same sheet made from
// scratch: a part whose floats meet the page's end, or whose lines fall into other boxes.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "elements/EditFloat.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "tests/model/LayoutTestNodes.h"
#include "tests/support/RecordingBackend.h"

namespace {

constexpr int kMargin = 1000;
constexpr int kPageWidth = 21000;
constexpr int kLinesAboveAtFirst = 14;
constexpr int kLinesAdded = 16;

enum MovedPart { FloatsOpeningALine, FloatsAfterText, PlainLines };

struct MOVED_CASE {
  const char* name;
  MovedPart part;
  int nColumns;
};

void PrintTo(const MOVED_CASE& c, std::ostream* os) { *os << c.name; }

class CMovedPartSheet {
 public:
  CMovedPartSheet(bool bVertical, const MOVED_CASE& c, int nLinesAbove) : m_bVertical(bVertical) {
    // A vertical sheet lays its turned page out: a shorter page.
    const SIZE page{kPageWidth, bVertical ? 21000 : 29700};
    m_sheet.SetPageSize(&page);
    const RECT margins{kMargin, kMargin, kMargin, kMargin};
    m_sheet.SetMargins(&margins);
    m_sheet.m_nLineSpacing = 0;
    m_sheet.m_page.m_nColumnCount = c.nColumns;
    m_mapper.m_bVertical = bVertical;
    m_above = AddPart();
    for (int i = 0; i < nLinesAbove; ++i) AddLineAbove();
    BuildMovedPart(*AddPart(), c.part);
    AddLines(*AddPart(), 3);
  }

  void AddLineAbove() {
    const int at = m_above->GetChildCount();
    for (int k = 0; k < 5; ++k) m_above->InsertChild(at + k, Letter());
    m_above->InsertChild(at + 5, new CEditCR);
  }

  void RemoveLineAbove() {
    for (int k = 0; k < 6; ++k) m_above->DeleteChildAt(m_above->GetChildCount() - 1);
  }

  void LayOut() {
    EDIT_LAYOUT_PARAM measure{};
    m_sheet.Measure(&m_dc, &m_mapper, &measure);
    EDIT_LAYOUT_PARAM arrange{};
    m_sheet.Arrange(&arrange, m_bVertical);
  }

  int LinesBrokenInMovedPart() const {
    return dynamic_cast<const CEditSentence*>(m_sheet.GetEditChildAt(1))->GetLinesBrokenLastMeasure();
  }

  // Where every box and every node of the parts was put, one entry each.
  std::vector<std::string> Layout() const {
    std::vector<std::string> entries{"pages " + std::to_string(m_sheet.m_nPageCount)};
    for (int p = 0; p < m_sheet.GetChildCount(); ++p) {
      const auto* part = dynamic_cast<const CEditSentence*>(m_sheet.GetEditChildAt(p));
      const std::string name = "part " + std::to_string(p);
      entries.push_back(name + " boxes " + std::to_string(part->GetBoxCount()) + " height " +
                        std::to_string(part->m_nHeight));
      for (int b = 0; b < part->GetBoxCount(); ++b) {
        const CEditBox& box = *part->GetBox(b);
        entries.push_back(name + " box " + std::to_string(b) + ": page " + std::to_string(box.m_props.m_nPage) +
                          " lines " + std::to_string(box.GetLineCount()) + Rect(box.m_props.m_rcInk));
      }
      for (int i = 0; i < part->GetChildCount(); ++i) {
        const CEditNode& node = *part->GetEditChildAt(i);
        entries.push_back(name + " child " + std::to_string(i) + ": page " + std::to_string(node.m_nPage) + " box " +
                          std::to_string(node.m_nBox) + " line " + std::to_string(node.m_nLine) + Rect(node.m_rcInk));
      }
    }
    return entries;
  }

 private:
  CEditSentence* AddPart() {
    auto* part = new CEditSentence;
    m_sheet.AppendChild(part);
    return part;
  }

  static CSizedNode* Letter() { return new CSizedNode(1000, 1000, 800, 500); }

  static void AddLines(CEditSentence& part, int nLines) {
    for (int line = 0; line < nLines; ++line) {
      for (int k = 0; k < 5; ++k) part.AppendChild(Letter());
      part.AppendChild(new CEditCR);
    }
  }

  // Two floats too wide to stand side by side, each 3000 high, on the left and on the right.
  static void AddFloats(CEditSentence& part) {
    for (int side : {1, 2}) {
      auto* frame = new CEditFloat;
      frame->m_floatDim.m_nAreaHeight = side;
      frame->AppendChild(new CSizedNode(kPageWidth / 3, 3000, 2400, 1500));
      part.AppendChild(frame);
    }
  }

  static void BuildMovedPart(CEditSentence& part, MovedPart kind) {
    if (kind == FloatsAfterText) AddLines(part, 2);
    if (kind != PlainLines) AddFloats(part);
    AddLines(part, kind == PlainLines ? 12 : 4);
  }

  static std::string Rect(const RECT& r) {
    std::ostringstream out;
    out << " at " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    return out.str();
  }

  const bool m_bVertical;
  CEditPrint m_sheet;
  CRecordingDC m_dc;
  CCoordMapper m_mapper;
  CEditSentence* m_above = nullptr;
};

// The first entry where the two layouts differ, empty when none does.
std::string FirstDifference(const std::vector<std::string>& kept, const std::vector<std::string>& scratch) {
  for (size_t i = 0; i < kept.size() && i < scratch.size(); ++i)
    if (kept[i] != scratch[i]) return kept[i] + " != " + scratch[i];
  return kept.size() == scratch.size() ? "" : "entries " + std::to_string(kept.size()) + " != " +
                                                   std::to_string(scratch.size());
}

class MovedPartLayoutTest : public ::testing::TestWithParam<std::tuple<bool, MOVED_CASE>> {
 protected:
  bool Vertical() const { return std::get<0>(GetParam()); }
  const MOVED_CASE& Case() const { return std::get<1>(GetParam()); }

  std::string DifferenceFromScratch(const CMovedPartSheet& kept, int nLinesAbove) const {
    CMovedPartSheet scratch(Vertical(), Case(), nLinesAbove);
    scratch.LayOut();
    return FirstDifference(kept.Layout(), scratch.Layout());
  }

  // Plain lines only move: none is broken again.
  void ExpectLinesKept(const CMovedPartSheet& kept) const {
    if (Case().part != PlainLines) return;
    EXPECT_EQ(kept.LinesBrokenInMovedPart(), 0);
  }
};

TEST_P(MovedPartLayoutTest, APartMovedByLinesAboveItIsLaidOutAsFromScratch) {
  CMovedPartSheet kept(Vertical(), Case(), kLinesAboveAtFirst);
  kept.LayOut();
  int lines = kLinesAboveAtFirst;
  for (int step = 0; step < kLinesAdded; ++step) {
    kept.AddLineAbove();
    kept.LayOut();
    ASSERT_EQ(DifferenceFromScratch(kept, ++lines), "") << "with " << lines << " lines above, added";
    ExpectLinesKept(kept);
  }
  for (int step = 0; step < kLinesAdded; ++step) {
    kept.RemoveLineAbove();
    kept.LayOut();
    ASSERT_EQ(DifferenceFromScratch(kept, --lines), "") << "with " << lines << " lines above, taken away";
    ExpectLinesKept(kept);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovedPartLayoutTest,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(MOVED_CASE{"FloatsOpeningALine", FloatsOpeningALine, 1},
                                         MOVED_CASE{"FloatsAfterText", FloatsAfterText, 1},
                                         MOVED_CASE{"PlainLines", PlainLines, 1},
                                         MOVED_CASE{"FloatsAfterTextInTwoColumns", FloatsAfterText, 2},
                                         MOVED_CASE{"PlainLinesInTwoColumns", PlainLines, 2})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") + std::get<1>(info.param).name;
    });

}  // namespace
