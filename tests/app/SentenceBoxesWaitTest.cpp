// A line added or taken away near the start of a long question part moves every line after it:
// the pass after the edit places the part's boxes on the pages in sight and the next, and the
// boxes past them wait for the idle editor, a paint, a press, a caret key, saving or printing.
// Whatever places them, the part then stands as a layout from scratch puts it.

#include <algorithm>
#include <functional>
#include <vector>

#include <QTest>

#include "tests/app/QuestionSheetView.h"
#include "tests/support/LayoutLines.h"

namespace {

enum class LineEdit { Enter, BackSpaceJoin, DeleteJoin, EnterTwice, EnterThenBackSpace, EnterThenEnterAbove };

struct WAIT_CASE {
  LineEdit edit;
  bool bVertical;
};

class SentenceBoxesWaitTest : public QuestionSheetView {
 protected:
  static constexpr int kParagraphs = 400;

  // A short question, then a long one of short paragraphs with an empty line at its start and
  // the caret after it.
  void BuildLongPart(bool bVertical) {
    Build("Q1 Q2", 0, bVertical);
    AddParagraphsTo(PartNamed("Q1"), 1);
    AddParagraphsTo(PartNamed("Q2"), kParagraphs);
    m_view.OnUpdate(nullptr, 4, nullptr);
    m_view.CompleteLayout();
    m_view.SetCaretNode(Long().GetFirstCaretChild());
    Key(Qt::Key_Return);
    Settle();
    ASSERT_GT(Root().m_nPageCount, 5);
    ASSERT_GT(Long().GetBoxCount(), 5);
  }

  CEditSentence& Long() { return *PartNamed("Q2"); }

  void Settle() { SettleIdleLayout(); }

  void Make(LineEdit edit) {
    const bool vertical = m_view.GetCoordMapper()->m_bVertical;
    switch (edit) {
      case LineEdit::Enter: Key(Qt::Key_Return); break;
      case LineEdit::BackSpaceJoin: Key(Qt::Key_Backspace); break;
      case LineEdit::DeleteJoin:
        Key(vertical ? Qt::Key_Up : Qt::Key_Left);
        Key(Qt::Key_Delete);
        break;
      case LineEdit::EnterTwice:
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        break;
      case LineEdit::EnterThenBackSpace:
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        Key(Qt::Key_Backspace);
        break;
      case LineEdit::EnterThenEnterAbove:
        // The long part moves down a line while its far boxes wait to be placed where it stood.
        Key(Qt::Key_Return);
        m_view.SetCaretNode(PartNamed("Q1")->GetFirstCaretChild());
        Key(Qt::Key_Return);
        break;
    }
  }

  std::vector<std::string> LinesUpToPage(int nLastPage) { return PartLinesUpToPage(Long(), nLastPage); }

  void EnterNearTheStart(bool bVertical = false) {
    BuildLongPart(bVertical);
    Key(Qt::Key_Return);
    ASSERT_TRUE(m_view.HasPendingLayout());
    ASSERT_GT(Root().LeftOverPage(), m_view.LastVisiblePage());
  }

  CEditNode* FarChild() { return Long().GetEditChildAt(Long().GetChildCount() - 40); }
};

class SentenceBoxesWaitEditTest : public SentenceBoxesWaitTest, public ::testing::WithParamInterface<WAIT_CASE> {};

std::string CaseName(const ::testing::TestParamInfo<WAIT_CASE>& info) {
  static const char* const kNames[] = {"Enter", "BackSpaceJoin", "DeleteJoin", "EnterTwice", "EnterThenBackSpace",
                                       "EnterThenEnterAbove"};
  return std::string(kNames[int(info.param.edit)]) + (info.param.bVertical ? "Vertical" : "Horizontal");
}

}  // namespace

// Right after the edit the pages in sight stand as they will once the rest is placed, which is
// as a layout from scratch puts it; the idle editor places the rest, a slice at a time.
TEST_P(SentenceBoxesWaitEditTest, ThePagesInSightAndThenTheRestEqualALayoutFromScratch) {
  const WAIT_CASE c = GetParam();
  BuildLongPart(c.bVertical);
  Make(c.edit);
  ASSERT_TRUE(m_view.HasPendingLayout());
  const int inSight = m_view.LastVisiblePage();
  ASSERT_GT(Root().LeftOverPage(), inSight);
  const std::vector<std::string> near = LinesUpToPage(inSight);
  Settle();
  ASSERT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(layout_lines::FirstDifference(near, LinesUpToPage(inSight)), "");
  EXPECT_EQ(DifferenceFromScratch(), "");
}

TEST_P(SentenceBoxesWaitEditTest, CompletingTheLayoutPlacesTheRestAsFromScratch) {
  const WAIT_CASE c = GetParam();
  BuildLongPart(c.bVertical);
  Make(c.edit);
  ASSERT_TRUE(m_view.HasPendingLayout());
  m_view.CompleteLayout();
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

INSTANTIATE_TEST_SUITE_P(LineEdits, SentenceBoxesWaitEditTest,
                         ::testing::ValuesIn(EachEditInBothDirections<WAIT_CASE>(LineEdit::EnterThenEnterAbove)),
                         CaseName);

// Enter places the children of the boxes near the pages in sight only.
TEST_F(SentenceBoxesWaitTest, EnterNearTheStartPlacesTheNearBoxesOnly) {
  EnterNearTheStart();
  int nearChildren = 0;
  for (int i = 0; i < Long().GetChildCount(); ++i)
    if (Long().GetEditChildAt(i)->m_nPage < Root().LeftOverPage()) ++nearChildren;
  EXPECT_LE(Long().GetChildrenPlacedSinceMeasure(), nearChildren);
  EXPECT_LT(Long().GetChildrenPlacedSinceMeasure(), Long().GetChildCount() / 2);
  EXPECT_TRUE(Root().IsInLeftOver(FarChild()));
  EXPECT_FALSE(Root().IsInLeftOver(Long().GetEditChildAt(5)));
}

// A far page scrolled into sight is placed before it is painted; the pages past it still wait.
TEST_F(SentenceBoxesWaitTest, APaintOfAFarPagePlacesItFirst) {
  EnterNearTheStart();
  const int far = Root().LeftOverPage() + 1;
  while (m_view.LastVisiblePage() < far) m_view.OnVScroll(SB_PAGEDOWN);
  m_view.viewport()->repaint();
  const int inSight = m_view.LastVisiblePage();
  EXPECT_GT(Root().LeftOverPage(), inSight);
  const std::vector<std::string> painted = LinesUpToPage(inSight);
  m_view.CompleteLayout();
  EXPECT_EQ(layout_lines::FirstDifference(painted, LinesUpToPage(inSight)), "");
  EXPECT_EQ(DifferenceFromScratch(), "");
}

TEST_F(SentenceBoxesWaitTest, AMousePressPlacesTheRest) {
  EnterNearTheStart();
  ClickAt(QPoint(200, 200));
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

// A caret put far down by code, then End: the caret's line is placed and stamped before the key
// reads it, and the key finds that line's end.
TEST_F(SentenceBoxesWaitTest, ACaretKeyFarDownFindsItsLinePlaced) {
  EnterNearTheStart();
  CEditNode* lineEnd = CaretKeyFrom(Long(), FarChild(), Qt::Key_End, Qt::ControlModifier);
  ASSERT_NE(lineEnd, nullptr);
  EXPECT_TRUE(lineEnd->m_nType & NT_LINEBREAK);
}

TEST_F(SentenceBoxesWaitTest, SavingPlacesTheRest) {
  EnterNearTheStart(true);
  ASSERT_TRUE(SaveIntoTemporaryFolder());
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

TEST_F(SentenceBoxesWaitTest, PrintingPlacesTheRest) {
  EnterNearTheStart();
  ASSERT_TRUE(PrintLastPageToPdf());
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

// The second long part waits from an Enter at its start, then the first from one at its start,
// the first standing later in memory: the waiting parts are looked up by address, and a far
// child of either is found waiting.
TEST_F(SentenceBoxesWaitTest, AFarChildOfEitherOfTwoWaitingPartsWaits) {
  Build("Q1 Q2 Q3", 0, false);
  CEditSentence* first = PartNamed("Q2");
  CEditSentence* second = PartNamed("Q3");
  if (std::less<const void*>()(first, second)) {
    std::swap(first, second);
    std::swap(Root().m_arrChildren[1], Root().m_arrChildren[2]);
  }
  AddParagraphsTo(first, kParagraphs);
  AddParagraphsTo(second, kParagraphs);
  m_view.OnUpdate(nullptr, 4, nullptr);
  m_view.CompleteLayout();
  m_view.SetCaretNode(second->GetFirstCaretChild());
  Key(Qt::Key_Return);
  m_view.OnVScroll(SB_THUMBPOSITION, 0);
  m_view.SetCaretNode(first->GetFirstCaretChild());
  Key(Qt::Key_Return);
  ASSERT_GT(first->FirstPendingPage(), 0);
  ASSERT_GT(second->FirstPendingPage(), 0);
  for (CEditSentence* part : {first, second})
    EXPECT_TRUE(Root().IsInLeftOver(part->GetEditChildAt(part->GetChildCount() - 40)));
}

// Long parts each edited at their start, the last first: the far boxes of each part still wait
// when the part before it is edited, until more parts wait at once than are looked for one by
// one among the children. Each of them still waits, and placing the rest places them all.
TEST_F(SentenceBoxesWaitTest, ManyWaitingPartsArePlacedAsFromScratch) {
  constexpr int kParts = 90;
  constexpr long kManyWaiting = 65;
  Build("Q1", 0, false);
  AddParts(kParts, 60);
  m_view.CompleteLayout();
  std::vector<CEditSentence*> parts;
  for (int i = 1; i <= kParts; ++i) parts.push_back(static_cast<CEditSentence*>(Root().GetEditChildAt(i)));
  const auto waiting = [&parts] {
    return std::count_if(parts.begin(), parts.end(),
                         [](const CEditSentence* part) { return part->FirstPendingPage() > 0; });
  };
  for (auto part = parts.rbegin(); part != parts.rend() && waiting() < kManyWaiting; ++part) {
    m_view.SetCaretNode((*part)->GetFirstCaretChild());
    m_view.ScrollCaretIntoView();
    Key(Qt::Key_Return);
  }
  ASSERT_GE(waiting(), kManyWaiting);
  for (CEditSentence* part : parts) {
    if (part->FirstPendingPage() == 0) continue;
    EXPECT_TRUE(Root().IsInLeftOver(part->GetEditChildAt(part->GetChildCount() - 2))) << Root().IndexOfChild(part);
  }
  m_view.CompleteLayout();
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}
