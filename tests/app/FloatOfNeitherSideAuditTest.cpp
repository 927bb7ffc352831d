// A float of neither side on the line of a side float, the two a few characters apart, with
// the text before them ending at several distances from a page's foot: wherever their line
// stands, on its page or moved on to the next, the float of neither side keeps off the side
// float and off the text.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <tuple>

#include "elements/EditFloat.h"
#include "model/GdiCache.h"
#include "tests/support/AuditSheets.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/PictureOfPixels.h"
#include "tests/support/RealisticSheet.h"
#include "xmlformat/SheetReader.h"

namespace {

CEditFloat* FloatOf(int nSide, CEditNode* content) {
  auto* frame = new CEditFloat;
  frame->m_floatDim.m_nAreaHeight = nSide;
  frame->AppendChild(content);
  frame->AppendChild(new CEditCR);
  return frame;
}

// The writing direction, the side of the first float (1 left, 2 right), and whether the float
// of neither side comes first.
class FloatOfNeitherSideAuditTest : public audit_sheets::DirectionTest<std::tuple<bool, int, bool>> {
 protected:

  // Text of nBefore characters and a line end, the two floats nApart characters apart, then text.
  std::unique_ptr<CEditPrint> Sheet(int nBefore, int nApart) {
    CEditSentence* question = nullptr;
    auto sheet = audit_sheets::SheetOfOneQuestion(Vertical(), nBefore, &question);
    if (!sheet) return nullptr;
    CEditFloat* side = FloatOf(std::get<1>(GetParam()), Picture("side.png", QSize(120, 90)));
    CEditFloat* neither = FloatOf(0, Picture("neither.png", QSize(90, 60)));
    const bool bNeitherFirst = std::get<2>(GetParam());
    question->AppendChild(bNeitherFirst ? neither : side);
    realistic_sheet::AppendText(*question, nApart);
    question->AppendChild(bNeitherFirst ? side : neither);
    realistic_sheet::AppendText(*question, 40);
    question->AppendChild(new CEditCR);
    return sheet;
  }
  CEditGraphic* Picture(const char* name, QSize pixels) { return PictureOfPixels(m_dir.filePath(name), pixels, Vertical()); }

};

TEST_P(FloatOfNeitherSideAuditTest, KeepsOffTheSideFloatAndTheText) {
  // Where the text alone breaks its first line and its first page.
  auto probe = Sheet(4000, 0);
  ASSERT_TRUE(probe);
  CLayoutAudit text(*probe);
  int nLine = 0;
  int nPage = 0;
  audit_sheets::FirstLineAndPageEnds(*probe, &nLine, &nPage);
  ASSERT_GT(nLine, 0);
  ASSERT_GT(nPage, nLine);
  for (int apart : {0, 3, 12})
    for (int lines : {0, 1, 3, 8, 20}) {
      auto sheet = Sheet(nPage - lines * nLine, apart);
      ASSERT_TRUE(sheet);
      CLayoutAudit audit(*sheet);
      EXPECT_EQ(audit.Faults(), "") << apart << " characters apart, " << lines << " lines above the page end";
    }
}

std::string Name(const ::testing::TestParamInfo<std::tuple<bool, int, bool>>& info) {
  return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
         (std::get<1>(info.param) == 1 ? "Left" : "Right") + (std::get<2>(info.param) ? "AfterNeither" : "BeforeNeither");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, FloatOfNeitherSideAuditTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(1, 2), ::testing::Bool()), Name);

}  // namespace
