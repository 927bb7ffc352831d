// Lines pasted at the start of a sheet move the parts after them down the pages. Placed at
// once, when the editor is idle, or on a printed page, every character, line and box of the
// later parts stands where the same sheet laid out from scratch puts it: what is drawn, hit
// and printed there is never left at the place the part held before the paste.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "tests/model/LayoutTestNodes.h"
#include "tests/support/RecordingBackend.h"

namespace {

constexpr int kLinesAbove = 3;
constexpr int kLaterParts = 30;
// Lines of the fake face are 512 high: the printable area holds a whole number of them either
// way, so that a page of lines pasted moves the later parts on by a page, where they stood.
constexpr int kLineHeight = 512;
constexpr int kLinesAcross = 22;
constexpr int kLinesPerPage = 32;
constexpr int kMargin = 1500;

enum Moment { PlacedAtOnce, PlacedWhenIdle, Printed };

struct MOVE_CASE {
  const char* name;
  Moment moment;
  bool bVertical;
  int nLinesPasted;
};

void PrintTo(const MOVE_CASE& c, std::ostream* os) { *os << c.name; }

class CPastedSheet {
 public:
  CPastedSheet(bool bVertical, int nPastedLines) : m_bVertical(bVertical) {
    const SIZE page{2 * kMargin + kLinesAcross * kLineHeight, 2 * kMargin + kLinesPerPage * kLineHeight};
    m_sheet.SetPageSize(&page);
    const RECT margins{kMargin, kMargin, kMargin, kMargin};
    m_sheet.SetMargins(&margins);
    m_mapper.m_bVertical = bVertical;
    m_first = AddPart(1, kLinesAbove);
    Paste(nPastedLines);
    // Plain text, and a child that is no character among it.
    for (int p = 0; p < kLaterParts; ++p) AddPart(p + 2, 2 + p % 3)->InsertChild(3, new CSizedNode(900, 700, 500, 350));
  }

  void Paste(int nLines) {
    for (int line = 0; line < nLines; ++line) AddLine(*m_first, 0);
  }

  void LayOut() {
    EDIT_LAYOUT_PARAM measure{};
    m_sheet.Measure(&m_dc, &m_mapper, &measure);
    Place();
  }

  // As the editing view after an edit: the first page at once, the rest left for later.
  void LayOutFirstPage() {
    m_sheet.MeasureNear(&m_dc, &m_mapper, 1);
    Place();
  }

  void Measure() {
    EDIT_LAYOUT_PARAM measure{};
    m_sheet.Measure(&m_dc, &m_mapper, &measure);
  }

  void Print(int nPage) {
    EDIT_LAYOUT_PARAM print{};
    print.nPage = nPage;
    m_sheet.ArrangePage(&print, m_bVertical);
  }

  void Place() {
    EDIT_LAYOUT_PARAM arrange{};
    m_sheet.Arrange(&arrange, m_bVertical);
  }

  int Pages() const { return m_sheet.m_nPageCount; }

  // Where the later parts stand: on page nPage alone, or everywhere with 0.
  std::string Positions(int nPage) const {
    std::ostringstream out;
    for (int p = 1; p < m_sheet.GetChildCount(); ++p) {
      const auto& part = dynamic_cast<const CEditSentence&>(*m_sheet.GetChildAt(p));
      if (nPage == 0) out << "part " << p << " label" << Rect(part.m_label.m_rcInk) << Rect(part.m_rcInk) << "\n";
      for (int b = 0; b < part.GetBoxCount(); ++b) {
        const CEditBox& box = *part.GetBox(b);
        if (nPage != 0 && box.m_props.m_nPage != nPage) continue;
        out << "part " << p << " box " << b << " page " << box.m_props.m_nPage << Rect(box.m_props.m_rcInk) << "\n";
        for (int k = 0; k < box.GetLineCount(); ++k)
          out << "part " << p << " box " << b << " line " << k << Rect(box.m_arrLines[size_t(k)].props.m_rcInk) << "\n";
        for (int i = 0; i < part.GetChildCount(); ++i) {
          const CEditNode& c = *part.GetEditChildAt(i);
          if (c.m_nBox != b) continue;
          out << "part " << p << " child " << i << " page " << c.m_nPage << " ink" << Rect(c.m_rcInk) << " hit"
              << Rect(c.m_rcHit) << " origin " << c.m_ptOrigin.x << "," << c.m_ptOrigin.y << "\n";
        }
      }
    }
    return out.str();
  }

 private:
  static constexpr int kLineLength = 12;

  CEditSentence* AddPart(int nMajor, int nLines) {
    auto* part = new CEditSentence;
    part->m_nKind = CEditSentence::KindQuestion;
    part->m_nMajor = nMajor;
    m_sheet.AppendChild(part);
    for (int line = 0; line < nLines; ++line) AddLine(*part, part->GetChildCount());
    return part;
  }

  static void AddLine(CEditSentence& part, int nAt) {
    for (int k = 0; k < kLineLength; ++k) part.InsertChild(nAt + k, new CEditChar(u"春は曙。やうやう白くなりゆく"[k]));
    part.InsertChild(nAt + kLineLength, new CEditCR);
  }

  static std::string Rect(const RECT& r) {
    std::ostringstream out;
    out << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    return out.str();
  }

  const bool m_bVertical;
  CEditPrint m_sheet;
  CRecordingDC m_dc;
  CCoordMapper m_mapper;
  CEditSentence* m_first = nullptr;
};

class MovedPartPositionsTest : public ::testing::TestWithParam<MOVE_CASE> {};

TEST_P(MovedPartPositionsTest, LaterPartsStandWhereAFreshLayoutPutsThem) {
  const MOVE_CASE& c = GetParam();
  CPastedSheet edited(c.bVertical, 0);
  edited.LayOut();
  edited.Paste(c.nLinesPasted);
  CPastedSheet fresh(c.bVertical, c.nLinesPasted);
  switch (c.moment) {
    case PlacedAtOnce:
      edited.LayOut();
      break;
    case PlacedWhenIdle:
      edited.LayOutFirstPage();
      edited.LayOut();
      break;
    case Printed:
      edited.LayOut();
      fresh.Measure();
      ASSERT_GE(edited.Pages(), 3);
      for (int page = 1; page <= edited.Pages(); ++page) {
        edited.Print(page);
        fresh.Print(page);
        EXPECT_EQ(edited.Positions(page), fresh.Positions(page)) << "page " << page;
      }
      return;
  }
  fresh.LayOut();
  ASSERT_GE(fresh.Pages(), 3);
  EXPECT_EQ(edited.Positions(0), fresh.Positions(0));
}

INSTANTIATE_TEST_SUITE_P(Moments, MovedPartPositionsTest,
                         ::testing::Values(MOVE_CASE{"PlacedAtOnce", PlacedAtOnce, false, 5},
                                           MOVE_CASE{"PlacedWhenIdle", PlacedWhenIdle, false, 5},
                                           MOVE_CASE{"APagePlacedWhenIdle", PlacedWhenIdle, false, kLinesPerPage},
                                           MOVE_CASE{"Printed", Printed, false, 5},
                                           MOVE_CASE{"VerticalPlacedWhenIdle", PlacedWhenIdle, true, 5},
                                           MOVE_CASE{"VerticalAPagePlacedAtOnce", PlacedAtOnce, true, kLinesAcross},
                                           MOVE_CASE{"VerticalPrinted", Printed, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
