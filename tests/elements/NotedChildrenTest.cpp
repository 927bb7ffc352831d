#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "tests/support/RecordingBackend.h"

// A layout pass after an edit looks only at the children the sheet was told of. Each way a
// child can change what its layout reads must reach the sheet: else the pass measures nothing
// and the child keeps the layout of what it was.

namespace {

class CNotedSheet {
 public:
  explicit CNotedSheet(int nParts) {
    const SIZE a5{14800, 21000};
    m_sheet.SetPageSize(&a5);
    const RECT margins{1500, 1500, 1500, 1500};
    m_sheet.SetMargins(&margins);
    for (int q = 0; q < nParts; ++q) {
      auto* part = new CEditSentence;
      part->m_nKind = q % 2 ? CEditSentence::KindAnswer : CEditSentence::KindQuestion;
      part->m_nMajor = q / 2 + 1;
      for (int i = 0; i < 20 + q % 7; ++i) part->AppendChild(new CEditChar(u'あ'));
      part->AppendChild(new CEditCR);
      m_sheet.AppendChild(part);
    }
    Measure();
  }

  // The children the pass measured.
  int Measure() {
    EDIT_LAYOUT_PARAM measure{};
    m_sheet.Measure(&m_dc, &m_mapper, &measure);
    return m_sheet.ChildrenMeasured();
  }

  // As the editing view after an edit: the pages up to nLastPage, the rest left over.
  int MeasureNear(int nLastPage) {
    m_sheet.MeasureNear(&m_dc, &m_mapper, nLastPage);
    return m_sheet.ChildrenMeasured();
  }

  CEditSentence& Part(int i) { return *dynamic_cast<CEditSentence*>(m_sheet.GetChildAt(i)); }

  CEditPrint m_sheet;

 private:
  CRecordingDC m_dc;
  CCoordMapper m_mapper;
};

TEST(NotedChildrenTest, EachChangeToWhatAPartsLayoutReadsMeasuresItAgain) {
  const struct {
    const char* edit;
    std::function<void(CEditSentence&)> make;
    bool walksEveryChild;
  } cases[] = {
      {"hidden", [](CEditSentence& p) { p.SetHidden(2); }, true},
      {"area width", [](CEditSentence& p) { p.SetAreaWidth(5000); }, false},
      {"major", [](CEditSentence& p) { p.SetMajor(p.m_nMajor + 20); }, false},
      {"minor", [](CEditSentence& p) { p.SetMinor(3); }, false},
      {"kind", [](CEditSentence& p) { p.SetKind(CEditSentence::KindExplanation); }, false},
      {"shared indent", [](CEditSentence& p) { p.SetSharedIndent(p.m_nSharedIndent + 700); }, false},
  };
  for (const auto& c : cases) {
    CNotedSheet sheet(12);
    c.make(sheet.Part(5));
    const int measured = sheet.Measure();
    if (c.walksEveryChild)
      EXPECT_EQ(measured, 12) << c.edit;
    else
      EXPECT_GE(measured, 1) << c.edit;
    EXPECT_EQ(sheet.Measure(), 0) << c.edit << ": nothing is left to measure";
  }
}

// The edit made while the part stood outside the sheet reaches no parent; its coming back is
// all the sheet is told.
TEST(NotedChildrenTest, APartEditedAwayAndPutBackWhereItStoodIsMeasuredAgain) {
  CNotedSheet sheet(8);
  std::unique_ptr<CQVXMLNode> part(sheet.m_sheet.GetChildAt(3));
  sheet.m_sheet.RemoveChildren(3, 1);
  part->InsertChild(0, new CEditChar(u'い'));
  sheet.m_sheet.InsertChild(3, part.release());
  EXPECT_GE(sheet.Measure(), 1);
  EXPECT_EQ(sheet.Measure(), 0);
}

// Many parts told of, each changed and changed back, then one changed: past the notices the
// sheet keeps, the pass looks at every child and still finds it.
TEST(NotedChildrenTest, ManyNoticesStillFindTheOnePartChanged) {
  CNotedSheet sheet(100);
  for (int i = 0; i < 90; ++i) {
    const LONG width = sheet.Part(i).m_nAreaWidth;
    sheet.Part(i).SetAreaWidth(width + 100);
    sheet.Part(i).SetAreaWidth(width);
  }
  sheet.Part(95).SetAreaWidth(6000);
  const int measured = sheet.Measure();
  EXPECT_GE(measured, 1);
  EXPECT_LT(measured, 100) << "only the part changed and those its flow moved";
  EXPECT_EQ(sheet.Measure(), 0);
}

// A first part of one paragraph of many pages, a key typed at its start and walked up to the
// first pages only, leaves its lines past them unbroken; a part added at the end before the next
// pass must not make the sheet forget the first part's lines still to break, nor the parts
// edited with it that the walk did not reach.
TEST(NotedChildrenTest, LinesLeftUnbrokenInTheFirstPartOutlastAPartAdded) {
  const std::vector<int> editedWithIt[] = {{}, {2, 3, 4}};
  for (const std::vector<int>& edited : editedWithIt) {
    CNotedSheet sheet(6);
    CEditSentence& first = sheet.Part(0);
    for (int i = 0; i < 8000; ++i) first.InsertChild(0, new CEditChar(u'か'));
    sheet.Measure();
    first.InsertChild(0, new CEditChar(u'い'));
    for (const int i : edited) sheet.Part(i).InsertChild(0, new CEditChar(u'い'));
    sheet.MeasureNear(1);
    ASSERT_TRUE(first.HasUnbrokenLines()) << edited.size() << " parts edited with it";
    auto* added = new CEditSentence;
    added->AppendChild(new CEditCR);
    sheet.m_sheet.AppendChild(added);
    EXPECT_GE(sheet.Measure(), 2 + int(edited.size())) << edited.size() << " parts edited with it";
    EXPECT_FALSE(first.HasUnbrokenLines()) << edited.size() << " parts edited with it";
    EXPECT_EQ(sheet.Measure(), 0) << edited.size() << " parts edited with it";
  }
}

// The check that tests run with: a write to what a part's layout reads, made past its setter,
// reaches no notice, and the pass that looks only at the noted children ends the program,
// naming the child it missed.
TEST(NotedChildrenDeathTest, AWriteThatWasNotNotedEndsTheCheckingProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CNotedSheet sheet(12);
  sheet.Part(5).m_nAreaWidth = 5000;
  EXPECT_DEATH(sheet.Measure(), "layout notice missed.*changed: 5 \\(");
}

// Without the check a missed notice does not end the program.
TEST(NotedChildrenDeathTest, WithoutTheCheckAWriteThatWasNotNotedDoesNotEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("QR_CHECK_LAYOUT_NOTICES");
        CNotedSheet sheet(12);
        sheet.Part(5).m_nAreaWidth = 5000;
        sheet.Measure();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
