// An edit near the top of a long sheet lays out the pages in sight at once and leaves the rest
// for when the editor is idle; printing and the document's commands see the whole sheet laid
// out, as a layout from scratch lays it out.

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "app/commands/ViewCommands.h"
#include "tests/app/QuestionSheetView.h"
#include "tests/support/LayoutLines.h"

namespace {

class LayoutLeftOverTest : public QuestionSheetView {
 protected:
  // Two hundred questions of three paragraphs, the caret in the first; an Enter there moves
  // every page break after it.
  void EnterAtTheTop() {
    std::string layout;
    for (int q = 1; q <= 200; ++q) layout += "Q" + std::to_string(q) + " ";
    Build(layout, 0, false);
    for (CQVXMLNode* child : Root().m_arrChildren) AddParagraphsTo(static_cast<CEditNode*>(child), 2);
    m_view.OnUpdate(nullptr, 0, nullptr);
    ASSERT_GT(Root().m_nPageCount, 8);
    ASSERT_FALSE(m_view.HasPendingLayout());
    QTest::keyClick(&m_view, Qt::Key_Return);
    ASSERT_TRUE(m_view.HasPendingLayout());
  }

  // The view's layout as it stands, then its layout of every child from scratch.
  std::string DifferenceFromScratch() {
    const std::vector<std::string> kept = layout_lines::LayoutLines(Root());
    Root().SetNeedsMeasure(TRUE);
    m_view.RecalcLayout();
    return layout_lines::FirstDifference(kept, layout_lines::LayoutLines(Root()));
  }
};

TEST_F(LayoutLeftOverTest, PrintingLaysOutTheRestFirst) {
  EnterAtTheTop();
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
  const int pages = Root().m_nPageCount;
  ASSERT_TRUE(m_view.PrintPages(&printer, pages, pages));
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

TEST_F(LayoutLeftOverTest, TheDocumentsCommandsSeeTheRestLaidOut) {
  EnterAtTheTop();
  CViewCommands commands(&m_view);
  commands.OnCmdMsg(0, CN_COMMAND, nullptr);
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

TEST_F(LayoutLeftOverTest, TheIdleEditorLaysOutTheRest) {
  EnterAtTheTop();
  for (int i = 0; i < 10000 && m_view.HasPendingLayout(); ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(m_view.HasPendingLayout());
  EXPECT_EQ(DifferenceFromScratch(), "");
}

}  // namespace
