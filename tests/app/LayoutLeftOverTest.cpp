// An edit near the top of a long sheet lays out the pages in sight at once and leaves the rest
// for when the editor is idle; printing, saving and the document's commands see the whole sheet
// laid out, as a layout from scratch lays it out.

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cctype>
#include <cstdlib>

#include "app/commands/ViewCommands.h"
#include "tests/app/QuestionSheetView.h"
#include "tests/support/LayoutLines.h"

namespace {

// The edits a page boundary moves by, made at the top of the sheet.
enum class GoalEdit {
  Enter, BackSpaceJoin, DeleteJoin, Undo, Redo, InsertMajor, DeleteMajor, PasteLines,
  UndoInsertMajor, RedoInsertMajor, UndoDeleteMajor, RedoDeleteMajor, UndoPasteLines, RedoPasteLines
};

struct LEFT_OVER_CASE {
  GoalEdit edit;
  bool bVertical;
  int nZoom;
  bool bBreaksAndBoxes;
};

class LayoutLeftOverTest : public QuestionSheetView {
 protected:
  // Two hundred questions of three paragraphs, with a page break after every 25th and a text box
  // after every 10th when asked; the caret at the start of the first one's second paragraph: an
  // edit there moves every page boundary after it.
  void BuildLongSheet(bool bVertical = false, int nZoom = 100, bool bBreaksAndBoxes = false) {
    std::string layout;
    for (int q = 1; q <= 200; ++q) {
      layout += "Q" + std::to_string(q) + " ";
      if (bBreaksAndBoxes && q % 10 == 0) layout += "T ";
      if (bBreaksAndBoxes && q % 25 == 0) layout += "| ";
    }
    Build(layout, 0, bVertical);
    for (CQVXMLNode* child : Root().m_arrChildren)
      if (child->m_nType == NTYPE_EDITSENTENCE) AddParagraphsTo(static_cast<CEditNode*>(child), 2);
    m_view.GetCoordMapper()->SetZoom(nZoom);
    m_view.OnUpdate(nullptr, 4, nullptr);
    // An empty line opens the first part: BackSpace and Delete there take a line away.
    m_view.SetCaretNode(Root().GetEditChildAt(0)->GetFirstCaretChild());
    Key(Qt::Key_Return);
    Settle();
    ASSERT_GT(Root().m_nPageCount, 8);
    ASSERT_FALSE(m_view.HasPendingLayout());
  }

  void EnterAtTheTop() {
    BuildLongSheet();
    QTest::keyClick(&m_view, Qt::Key_Return);
    ASSERT_TRUE(m_view.HasPendingLayout());
  }

  void Settle() {
    for (int i = 0; i < 10000 && m_view.HasPendingLayout(); ++i) QCoreApplication::processEvents();
  }

  // As Settle; answers whether some idle pass measured every child, where each should walk on
  // from the child the pass before left over.
  bool SettleMeasuringEveryChild() {
    bool bEveryChild = false;
    for (int i = 0; i < 10000 && m_view.HasPendingLayout(); ++i) {
      const int passes = m_view.GetLayoutPassCount();
      QCoreApplication::processEvents();
      if (m_view.GetLayoutPassCount() != passes && Root().ChildrenMeasured() >= Root().GetChildCount())
        bEveryChild = true;
    }
    return bEveryChild;
  }

  void Make(GoalEdit edit) {
    switch (edit) {
      case GoalEdit::Enter: Key(Qt::Key_Return); break;
      case GoalEdit::BackSpaceJoin: Key(Qt::Key_Backspace); break;
      case GoalEdit::DeleteJoin:
        // Back over the empty line's end: up the line in vertical writing.
        Key(m_view.GetCoordMapper()->m_bVertical ? Qt::Key_Up : Qt::Key_Left);
        Key(Qt::Key_Delete);
        break;
      case GoalEdit::Undo:
        Key(Qt::Key_Return);
        Settle();
        Key(Qt::Key_Z, Qt::ControlModifier);
        break;
      case GoalEdit::Redo:
        Key(Qt::Key_Return);
        Settle();
        Key(Qt::Key_Z, Qt::ControlModifier);
        Settle();
        Key(Qt::Key_Y, Qt::ControlModifier);
        break;
      case GoalEdit::InsertMajor: m_view.OnInsertMajorQuestion(); break;
      case GoalEdit::DeleteMajor:
        m_messages.m_answers = {ANSWER_YES};
        m_view.OnDeleteMajorQuestion();
        break;
      case GoalEdit::PasteLines: PasteTwentyFiveLines(); break;
      case GoalEdit::UndoInsertMajor: UndoOf(GoalEdit::InsertMajor); break;
      case GoalEdit::RedoInsertMajor: RedoOf(GoalEdit::InsertMajor); break;
      case GoalEdit::UndoDeleteMajor: UndoOf(GoalEdit::DeleteMajor); break;
      case GoalEdit::RedoDeleteMajor: RedoOf(GoalEdit::DeleteMajor); break;
      case GoalEdit::UndoPasteLines: UndoOf(GoalEdit::PasteLines); break;
      case GoalEdit::RedoPasteLines: RedoOf(GoalEdit::PasteLines); break;
    }
  }

  void UndoOf(GoalEdit edit) {
    Make(edit);
    Settle();
    Key(Qt::Key_Z, Qt::ControlModifier);
  }

  void RedoOf(GoalEdit edit) {
    UndoOf(edit);
    Settle();
    Key(Qt::Key_Y, Qt::ControlModifier);
  }

  // Twenty-five lines of text into the caret's part: a copy holds no more than one part's
  // selection, so nothing pasted is a question of its own.
  void PasteTwentyFiveLines() {
    QString text;
    for (int p = 0; p < 25; ++p) text += QString::fromStdU16String(std::u16string(kText)) + "\n";
    QGuiApplication::clipboard()->setText(text);
    m_view.OnEditPaste();
  }

  // The children before the first one left over, or all without any.
  int ChildrenLaidOut() {
    for (int i = 0; i < Root().GetChildCount(); ++i)
      if (Root().IsInLeftOver(Root().GetChildAt(i))) return i;
    return Root().GetChildCount();
  }

  // The lines of the first nChildren children.
  std::vector<std::string> LinesOfChildren(int nChildren) {
    std::vector<std::string> kept;
    for (const std::string& line : layout_lines::LayoutLines(Root()))
      if (std::isdigit(static_cast<unsigned char>(line[0])) && std::atoi(line.c_str()) < nChildren)
        kept.push_back(line);
    return kept;
  }

  // What a pass left over is not compared: what it laid out must stand as from scratch.
  std::string LaidOutDifferenceFromScratch() {
    const int laidOut = ChildrenLaidOut();
    const std::vector<std::string> kept = LinesOfChildren(laidOut);
    Root().SetNeedsMeasure(TRUE);
    m_view.RecalcLayout();
    m_view.CompleteLayout();
    return layout_lines::FirstDifference(kept, LinesOfChildren(laidOut));
  }
};

class LayoutLeftOverEditTest : public LayoutLeftOverTest, public ::testing::WithParamInterface<LEFT_OVER_CASE> {};

std::string CaseName(const ::testing::TestParamInfo<LEFT_OVER_CASE>& info) {
  static const char* const kNames[] = {"Enter",           "BackSpaceJoin",   "DeleteJoin",      "Undo",
                                       "Redo",            "InsertMajor",     "DeleteMajor",     "PasteLines",
                                       "UndoInsertMajor", "RedoInsertMajor", "UndoDeleteMajor", "RedoDeleteMajor",
                                       "UndoPasteLines",   "RedoPasteLines"};
  return std::string(kNames[int(info.param.edit)]) + (info.param.bVertical ? "Vertical" : "Horizontal") +
         std::to_string(info.param.nZoom) + (info.param.bBreaksAndBoxes ? "BreaksAndBoxes" : "");
}

}  // namespace

// Right after the edit what the pass laid out equals a layout from scratch; once the editor has
// been idle, all of it does, and the idle editor then lays out nothing more. The edit's pass
// measures only some of the children, even where it inserts, removes or renumbers parts, and no
// idle pass after it measures every child.
TEST_P(LayoutLeftOverEditTest, WhatIsLaidOutAndThenTheRestEqualALayoutFromScratch) {
  const LEFT_OVER_CASE c = GetParam();
  BuildLongSheet(c.bVertical, c.nZoom, c.bBreaksAndBoxes);
  Make(c.edit);
  EXPECT_LT(Root().ChildrenMeasured(), Root().GetChildCount());
  // A major question is put in after the last: only that edit leaves nothing to lay out later.
  const bool bAtTheEnd = c.edit == GoalEdit::InsertMajor || c.edit == GoalEdit::UndoInsertMajor ||
                         c.edit == GoalEdit::RedoInsertMajor;
  EXPECT_NE(m_view.HasPendingLayout(), bAtTheEnd);
  const int laidOut = ChildrenLaidOut();
  const std::vector<std::string> laidOutLines = LinesOfChildren(laidOut);
  EXPECT_FALSE(SettleMeasuringEveryChild());
  ASSERT_FALSE(m_view.HasPendingLayout());
  const int passes = m_view.GetLayoutPassCount();
  for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(m_view.GetLayoutPassCount(), passes);
  EXPECT_EQ(DifferenceFromScratch(), "");
  EXPECT_EQ(layout_lines::FirstDifference(laidOutLines, LinesOfChildren(laidOut)), "");
}

INSTANTIATE_TEST_SUITE_P(
    GoalEdits, LayoutLeftOverEditTest,
    ::testing::ValuesIn([] {
      std::vector<LEFT_OVER_CASE> cases;
      for (int edit = 0; edit <= int(GoalEdit::RedoPasteLines); ++edit)
        for (bool vertical : {false, true}) {
          for (int zoom : {100, 50}) cases.push_back({GoalEdit(edit), vertical, zoom, false});
          cases.push_back({GoalEdit(edit), vertical, 100, true});
        }
      return cases;
    }()),
    CaseName);

// The window system takes what was painted when the event loop is about to wait: the slices left
// for the idle editor start only once it has waited.
TEST_F(LayoutLeftOverTest, TheIdleSlicesStartOnceTheEventLoopHasWaited) {
  EnterAtTheTop();
  const int passes = m_view.GetLayoutPassCount();
  QCoreApplication::processEvents();
  EXPECT_EQ(m_view.GetLayoutPassCount(), passes);
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_view.GetLayoutPassCount() > passes; }, 2000));
}

TEST_F(LayoutLeftOverTest, PrintingLaysOutTheRestFirst) {
  EnterAtTheTop();
  ASSERT_TRUE(PrintLastPageToPdf());
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

// Twenty-five lines more at the top make pages more: the printer is offered all of them.
TEST_F(LayoutLeftOverTest, ThePrintersPageRangeIsTheWholeSheets) {
  BuildLongSheet();
  PasteTwentyFiveLines();
  ASSERT_TRUE(m_view.HasPendingLayout());
  QPrinter printer(QPrinter::HighResolution);
  m_view.PreparePrinter(&printer);
  const int offered = printer.toPage();
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
  EXPECT_EQ(offered, Root().m_nPageCount);
}

TEST_F(LayoutLeftOverTest, TheDocumentsCommandsSeeTheRestLaidOut) {
  EnterAtTheTop();
  CViewCommands commands(&m_view);
  commands.OnCmdMsg(0, CN_COMMAND, nullptr);
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

// However the sheet is written (saving, the search library's copy), the file holds the pages
// of the whole sheet laid out.
TEST_F(LayoutLeftOverTest, AWrittenSheetIsLaidOutWhole) {
  EnterAtTheTop();
  QTemporaryDir dir;
  ASSERT_TRUE(m_doc.WritePrintFile(dir.filePath(QStringLiteral("sheet.qvp")).toStdString()));
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

// A caret that code puts far down the sheet, where the last pass left the rest, and an edit or
// a caret key there: the pass lays out as far as the caret's next line, not the whole rest.
TEST_F(LayoutLeftOverTest, AnEditOrAKeyWhereTheRestWasLeftLaysOutToTheCaret) {
  for (const bool bPaste : {true, false}) {
    SCOPED_TRACE(bPaste ? "paste" : "caret key");
    EnterAtTheTop();
    CEditNode* far = Root().GetEditChildAt(60);
    ASSERT_TRUE(Root().IsInLeftOver(far));
    m_view.SetCaretNode(far->GetFirstCaretChild());
    bPaste ? PasteTwentyFiveLines() : Key(Qt::Key_Down);
    EXPECT_FALSE(Root().IsInLeftOver(m_view.GetCaret().m_pCaretNode));
    EXPECT_TRUE(m_view.HasPendingLayout());
    EXPECT_EQ(LaidOutDifferenceFromScratch(), "");
  }
}

// Pages scrolled into sight are laid out before they are painted; those past them still wait.
TEST_F(LayoutLeftOverTest, PaintingLaysOutThePagesInSightOnly) {
  EnterAtTheTop();
  const int leftOverPage = Root().LeftOverPage();
  while (m_view.LastVisiblePage() < leftOverPage) m_view.OnVScroll(SB_PAGEDOWN);
  m_view.viewport()->repaint();
  EXPECT_GT(Root().LeftOverPage(), m_view.LastVisiblePage());
  EXPECT_TRUE(m_view.HasPendingLayout());
  EXPECT_EQ(LaidOutDifferenceFromScratch(), "");
}

TEST_F(LayoutLeftOverTest, TheIdleEditorLaysOutTheRest) {
  EnterAtTheTop();
  Settle();
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

// A major deleted at the top, the rest laid out far down (a caret key there), then the undo with
// the top in sight: its pass lays out the pages in sight, not all that was laid out after the
// deletion, and what the passes left over is laid out as from scratch.
TEST_F(LayoutLeftOverTest, AnUndoBeforeTheRestIsLaidOutLaysOutThePagesInSight) {
  for (const bool bVertical : {false, true}) {
    SCOPED_TRACE(bVertical ? "vertical" : "horizontal");
    BuildLongSheet(bVertical);
    m_messages.m_answers = {ANSWER_YES};
    m_view.OnDeleteMajorQuestion();
    CEditNode* far = Root().GetEditChildAt(Root().GetChildCount() / 2);
    ASSERT_TRUE(Root().IsInLeftOver(far));
    m_view.SetCaretNode(far->GetFirstCaretChild());
    Key(Qt::Key_Down);
    const int reached = ChildrenLaidOut();
    ASSERT_TRUE(m_view.HasPendingLayout());
    // Back to the top: the first pages in sight.
    for (int i = 0; i < 100 && m_view.LastVisiblePage() > 2; ++i)
      bVertical ? m_view.OnHScroll(SB_PAGERIGHT) : m_view.OnVScroll(SB_PAGEUP);
    ASSERT_LE(m_view.LastVisiblePage(), 2);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_LT(Root().ChildrenMeasured(), reached / 2) << "laid out to child " << reached << " before the undo";
    EXPECT_EQ(LaidOutDifferenceFromScratch(), "");
  }
}

// A second edit that adds parts past the rest still to lay out: the rest is laid out from where
// the first edit's pass left it, not kept as it stood before that edit.
TEST_F(LayoutLeftOverTest, PartsAddedAtTheEndStillLayOutTheRest) {
  for (const bool bVertical : {false, true}) {
    SCOPED_TRACE(bVertical ? "vertical" : "horizontal");
    BuildLongSheet(bVertical);
    Key(Qt::Key_Return);
    ASSERT_TRUE(m_view.HasPendingLayout());
    m_view.OnInsertMajorQuestion();
    Settle();
    EXPECT_EQ(DifferenceFromScratch(), "");
  }
}

// An undo gives back parts on pages past those in sight, which wait with the layout they hold:
// meanwhile the sheet's size counts them.
TEST_F(LayoutLeftOverTest, TheSheetsSizeCountsThePartsAnUndoLeftOver) {
  Build("Q1 Q2 Q2.1 Q3 | F1 F2 F2.1 F3 | A1 A2 A2.1 A3 | E1 E2 E2.1 E3", 1);
  const SIZE size{Root().m_nWidth, Root().m_nHeight};
  PutCaretIn("Q3");
  m_messages.m_answers = {ANSWER_YES};
  m_view.OnDeleteMajorQuestion();
  m_view.OnEditUndo();
  ASSERT_TRUE(Root().IsInLeftOver(PartNamed("E3")));
  EXPECT_EQ(Root().m_nHeight, size.cy);
  EXPECT_EQ(Root().m_nWidth, size.cx);
}
