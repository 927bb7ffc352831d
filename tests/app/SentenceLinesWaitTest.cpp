// A character typed or taken away near the start of a long paragraph moves every later line
// break: the pass after the edit breaks the lines on the pages in sight and the next, and the
// lines past them wait, with the lines they had standing for them, for the idle editor, a
// paint, a press, a caret key, saving or printing. Whatever breaks them, the part then stands
// as a layout from scratch puts it.

#include "elements/EditHaiten.h"
#include "model/EditCR.h"
#include "tests/app/QuestionSheetView.h"
#include "tests/support/LayoutLines.h"

namespace {

enum class CharEdit {
  Type,
  BackSpace,
  Delete,
  TypeTwice,
  TypeThenUndo,
  EnterInTheParagraph,
  TypeThenEnterAbove,
  TypeThenTypeInTheParagraphBefore,
  UndoFarDownWhileLinesWait,
  EnterInTheFirstParagraph,
  JoinInTheFirstParagraph,
  EnterThenJoinInTheFirstParagraph,
  JoinACenteredFirstParagraph
};

struct LINES_CASE {
  CharEdit edit;
  bool bVertical;
};

class SentenceLinesWaitTest : public QuestionSheetView {
 protected:
  static constexpr int kChars = 40000;

  // A short question, then a long one of a single paragraph, with the caret near its start.
  // Without punctuation, which may stand out past a line's end, no line break meets one of
  // before the key again.
  void BuildLongParagraph(bool bVertical, const std::string& layout = "Q1 Q2", int nColumns = 1) {
    Build(layout, 0, bVertical);
    Root().m_page.m_nColumnCount = nColumns;
    AddParagraph(&Long(), kChars, 0, u"春はあけぼのやうやう白くなりゆく山ぎは");
    KeepHiddenPointsBeforeFirstLineEnd(&Long(), nullptr, nullptr);
    m_view.OnUpdate(nullptr, 4, nullptr);
    m_view.CompleteLayout();
    // The window is shown before the key, so that a repaint paints.
    QCoreApplication::processEvents();
    m_view.SetCaretNode(Long().GetEditChildAt(200));
    ASSERT_GT(Long().GetBoxCount(), 5);
    m_nLines = LineCount();
  }

  CEditSentence& Long() { return *PartNamed("Q2"); }

  int LineCount() {
    int lines = 0;
    for (int b = 0; b < Long().GetBoxCount(); ++b) lines += Long().GetBox(b)->GetLineCount();
    return lines;
  }

  void Make(CharEdit edit) {
    switch (edit) {
      case CharEdit::Type: TypeKeys(QStringLiteral("あ")); break;
      case CharEdit::BackSpace: Key(Qt::Key_Backspace); break;
      case CharEdit::Delete: Key(Qt::Key_Delete); break;
      case CharEdit::TypeTwice: TypeKeys(QStringLiteral("あい")); break;
      case CharEdit::TypeThenUndo:
        TypeKeys(QStringLiteral("あ"));
        Key(Qt::Key_Z, Qt::ControlModifier);
        break;
      case CharEdit::EnterInTheParagraph:
        m_view.SetCaretNode(Long().GetEditChildAt(400));
        Key(Qt::Key_Return);
        break;
      case CharEdit::TypeThenEnterAbove:
        // The long part moves down a line while its far lines wait to be broken.
        TypeKeys(QStringLiteral("あ"));
        m_view.SetCaretNode(PartNamed("Q1")->GetFirstCaretChild());
        Key(Qt::Key_Return);
        break;
      case CharEdit::TypeThenTypeInTheParagraphBefore:
        // Broken again, the short paragraph before meets the lines kept before those waiting.
        TypeKeys(QStringLiteral("あ"));
        m_view.SetCaretNode(Long().GetEditChildAt(5));
        TypeKeys(QStringLiteral("い"));
        break;
      case CharEdit::UndoFarDownWhileLinesWait:
        // The undo changes children that lines waiting stand for.
        m_view.SetCaretNode(FarChild());
        TypeKeys(QStringLiteral("あ"));
        m_view.SetCaretNode(Long().GetEditChildAt(200));
        m_view.ScrollCaretIntoView();
        TypeKeys(QStringLiteral("い"));
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier);
        break;
      case CharEdit::EnterInTheFirstParagraph:
        // The hidden points node moves from the paragraph's far end to the new line end. At a
        // line's start, the lines after break as they did.
        EnterInTheLongFirstParagraph();
        break;
      case CharEdit::JoinInTheFirstParagraph:
        // The hidden points node moves back to the far end.
        EnterInTheLongFirstParagraph();
        m_view.CompleteLayout();
        Key(Qt::Key_Backspace);
        break;
      case CharEdit::EnterThenJoinInTheFirstParagraph:
        // The join moves the points node among the lines that wait since the Enter.
        EnterInTheLongFirstParagraph();
        Key(Qt::Key_Backspace);
        break;
      case CharEdit::JoinACenteredFirstParagraph: {
        // Its lines before the line broken again are then placed flush left, as the long
        // paragraph's line end places them.
        LengthenTheFirstParagraph(4000);
        ASSERT_NE(CEditHaiten::GivePart(&Long()), nullptr);
        auto* end = dynamic_cast<CEditCR*>(Long().GetFirstLineBreak());
        ASSERT_NE(end, nullptr);
        end->m_nTextAlign = CBlockLineRelatedProperties::AlignCenter;
        end->NoteLayoutChange();
        m_view.OnUpdate(nullptr, 4, nullptr);
        m_view.CompleteLayout();
        m_view.SetCaretNode(end);
        Key(Qt::Key_Delete);
        break;
      }
    }
  }

  void LengthenTheFirstParagraph(int nChars) {
    LOGFONTA lf{};
    GetDefaultFont(&lf, m_doc.GetPrint()->m_nReserved0 != 0);
    lf.lfHeight = -std::abs(GetDefaultHeight());
    for (int i = 0; i < nChars; ++i) {
      auto* c = new CEditChar(u'春');
      c->SetLogFont(lf, nullptr);
      Long().InsertChild(0, c);
    }
  }

  int StartOfLine(int nLine) {
    EDIT_LINE_INFO line{};
    return Long().GetBox(0)->GetLine(nLine, line) ? line.nFirst : -1;
  }

  // The short first paragraph joined to the long one, laid out whole, with the part's hidden
  // points node at its end.
  void MakeTheLongParagraphFirst() {
    ASSERT_NE(CEditHaiten::GivePart(&Long()), nullptr);
    m_view.SetCaretNode(Long().GetFirstLineBreak());
    Key(Qt::Key_Delete);
    m_view.CompleteLayout();
    const int lineEnd = Long().IndexOfChild(Long().GetFirstLineBreak());
    ASSERT_GT(lineEnd, kChars);
    ASSERT_TRUE(IsHiddenPointsNode(Long().GetChildAt(lineEnd - 1)));
  }

  // Enter at the start of a line of the long paragraph made the part's first.
  void EnterInTheLongFirstParagraph() {
    MakeTheLongParagraphFirst();
    m_view.SetCaretNode(Long().GetEditChildAt(StartOfLine(8)));
    Key(Qt::Key_Return);
  }

  void TypeNearTheStart(bool bVertical = false) {
    BuildLongParagraph(bVertical);
    TypeKeys(QStringLiteral("あ"));
    ASSERT_TRUE(Long().HasUnbrokenLines());
    ASSERT_GT(Root().LeftOverPage(), m_view.LastVisiblePage());
  }

  CEditNode* FarChild() { return Long().GetEditChildAt(Long().GetChildCount() - 40); }

  int m_nLines = 0;
};

class SentenceLinesWaitEditTest : public SentenceLinesWaitTest, public ::testing::WithParamInterface<LINES_CASE> {};

std::string CaseName(const ::testing::TestParamInfo<LINES_CASE>& info) {
  static const char* const kNames[] = {"Type",
                                       "BackSpace",
                                       "Delete",
                                       "TypeTwice",
                                       "TypeThenUndo",
                                       "EnterInTheParagraph",
                                       "TypeThenEnterAbove",
                                       "TypeThenTypeInTheParagraphBefore",
                                       "UndoFarDownWhileLinesWait",
                                       "EnterInTheFirstParagraph",
                                       "JoinInTheFirstParagraph",
                                       "EnterThenJoinInTheFirstParagraph",
                                       "JoinACenteredFirstParagraph"};
  return std::string(kNames[int(info.param.edit)]) + (info.param.bVertical ? "Vertical" : "Horizontal");
}

}  // namespace

// Right after the edit the pages in sight stand as they will once the rest is broken, which is
// as a layout from scratch puts them; the idle editor breaks the rest, a slice at a time.
TEST_P(SentenceLinesWaitEditTest, ThePagesInSightAndThenTheRestEqualALayoutFromScratch) {
  const LINES_CASE c = GetParam();
  BuildLongParagraph(c.bVertical);
  Make(c.edit);
  const int inSight = m_view.LastVisiblePage();
  // An undo far down lays out the lines up to the caret.
  if (c.edit != CharEdit::UndoFarDownWhileLinesWait) {
    ASSERT_TRUE(m_view.HasPendingLayout());
    ASSERT_GT(Root().LeftOverPage(), inSight);
    // The far lines of the long part wait after a key in it.
    if (c.edit != CharEdit::TypeThenEnterAbove) {
      ASSERT_TRUE(Long().HasUnbrokenLines());
    }
  }
  const std::vector<std::string> near = PartLinesUpToPage(Long(), inSight);
  SettleIdleLayout();
  ASSERT_FALSE(m_view.HasPendingLayout());
  EXPECT_FALSE(Long().HasUnbrokenLines());
  EXPECT_EQ(layout_lines::FirstDifference(near, PartLinesUpToPage(Long(), inSight)), "");
  EXPECT_EQ(DifferenceFromScratch(), "");
}

TEST_P(SentenceLinesWaitEditTest, CompletingTheLayoutBreaksTheRestAsFromScratch) {
  const LINES_CASE c = GetParam();
  BuildLongParagraph(c.bVertical);
  Make(c.edit);
  m_view.CompleteLayout();
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_FALSE(Long().HasUnbrokenLines());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

INSTANTIATE_TEST_SUITE_P(CharEdits, SentenceLinesWaitEditTest,
                         ::testing::ValuesIn(EachEditInBothDirections<LINES_CASE>(CharEdit::JoinACenteredFirstParagraph)),
                         CaseName);

// The key breaks the lines near the pages in sight only; a far child waits, a near one not.
TEST_F(SentenceLinesWaitTest, AKeyNearTheStartBreaksTheNearLinesOnly) {
  TypeNearTheStart();
  EXPECT_LT(Long().GetLinesBrokenLastMeasure(), m_nLines / 3);
  EXPECT_TRUE(Root().IsInLeftOver(FarChild()));
  EXPECT_FALSE(Root().IsInLeftOver(Long().GetEditChildAt(5)));
  // Another key in sight breaks about as many.
  const int first = Long().GetLinesBrokenLastMeasure();
  TypeKeys(QStringLiteral("い"));
  EXPECT_TRUE(Long().HasUnbrokenLines());
  EXPECT_LE(Long().GetLinesBrokenLastMeasure(), first + 2);
}

// A far page scrolled into sight is broken before it is painted.
TEST_F(SentenceLinesWaitTest, APaintOfAFarPageBreaksItFirst) {
  TypeNearTheStart();
  const int far = Root().LeftOverPage() + 1;
  while (m_view.LastVisiblePage() < far) m_view.OnVScroll(SB_PAGEDOWN);
  m_view.viewport()->repaint();
  const int inSight = m_view.LastVisiblePage();
  EXPECT_GT(Root().LeftOverPage(), inSight);
  const std::vector<std::string> painted = PartLinesUpToPage(Long(), inSight);
  m_view.CompleteLayout();
  EXPECT_EQ(layout_lines::FirstDifference(painted, PartLinesUpToPage(Long(), inSight)), "");
  EXPECT_EQ(DifferenceFromScratch(), "");
}

TEST_F(SentenceLinesWaitTest, AMousePressBreaksTheRest) {
  TypeNearTheStart(true);
  ClickAt(QPoint(200, 200));
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

// A caret put far down by code, then End: the caret's line is broken and placed before the key
// reads it.
TEST_F(SentenceLinesWaitTest, ACaretKeyFarDownFindsItsLineBroken) {
  TypeNearTheStart();
  EXPECT_NE(CaretKeyFrom(Long(), FarChild(), Qt::Key_End, Qt::NoModifier), nullptr);
}

TEST_F(SentenceLinesWaitTest, SavingBreaksTheRest) {
  TypeNearTheStart(true);
  ASSERT_TRUE(SaveIntoTemporaryFolder());
  EXPECT_FALSE(Long().HasUnbrokenLines());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

TEST_F(SentenceLinesWaitTest, PrintingBreaksTheRest) {
  TypeNearTheStart();
  ASSERT_TRUE(PrintLastPageToPdf());
  EXPECT_FALSE(Long().HasUnbrokenLines());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

// In two columns, with a page break and a part after the long one: the columns and pages after
// the lines that wait follow them once they are broken.
TEST_F(SentenceLinesWaitTest, InTwoColumnsWithPartsAfterTheRestIsBrokenAsFromScratch) {
  for (bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    BuildLongParagraph(vertical, "Q1 Q2 | Q3", 2);
    TypeKeys(QStringLiteral("あい"));
    ASSERT_TRUE(Long().HasUnbrokenLines());
    SettleIdleLayout();
    EXPECT_EQ(DifferenceFromScratch(), "");
    Key(Qt::Key_Backspace);
    m_view.CompleteLayout();
    EXPECT_EQ(DifferenceFromScratch(), "");
  }
}
