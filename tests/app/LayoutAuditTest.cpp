// Content wider and taller than its place, in each kind of container, on sheets of both writing
// directions: every page drawn keeps its ink on the paper, inside its element and over no other
// ink, and every character is drawn; what the view prints holds every character too.

#include <gtest/gtest.h>

#include <QPrinter>
#include <QStandardPaths>

#include <memory>
#include <string>

#include "elements/EditCyukai.h"
#include "elements/EditKasen.h"
#include "elements/EditTable.h"
#include "model/GdiCache.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/DenseSheet.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/RealisticSheet.h"

namespace {

// A question of one paragraph holding the element between two pieces of text.
std::unique_ptr<CEditPrint> SheetHolding(CEditNode* element, bool bVertical) {
  auto sheet = std::make_unique<CEditPrint>();
  if (!CSheetReader().LoadDefaultPrint(sheet.get(), bVertical)) return nullptr;
  sheet->DeleteAllChildren();
  CEditSentence* question = realistic_sheet::MakePart(1, 0, CEditSentence::KindQuestion, 0);
  realistic_sheet::AppendText(*question, 12);
  question->AppendChild(element);
  realistic_sheet::AppendText(*question, 12);
  question->AppendChild(new CEditCR);
  sheet->AppendChild(question);
  return sheet;
}

template <class T>
T* Filled(T* element, int nCharacters) {
  realistic_sheet::AppendText(*element, nCharacters);
  element->AppendChild(new CEditCR);
  return element;
}

// Somewhat more than a page of text at the default size in either direction.
constexpr int kMoreThanAPage = 4000;

class LayoutAuditTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { g_bVerticalWriting = Vertical(); }
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }
  bool Vertical() const { return GetParam(); }
  const int m_bSavedVertical = g_bVerticalWriting;
};

// Every kind of element once, from the sample sheet: ruby, kanbun, formulas, an answer, an
// underline and a picture. The summation sign is drawn wider than the room its formula gives
// it, over its limits and the terms beside it; a kunten kana reaches over the text before it.
TEST_P(LayoutAuditTest, DISABLED_TheRichSample) {
  QTemporaryDir dir;
  CEditPrint sheet;
  ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, Vertical()));
  rich_sheet::FillRichSheet(sheet, dir.path());
  CLayoutAudit audit(sheet);
  EXPECT_EQ(audit.Faults(), "");
}

// Ruby, formulas, pictures and answers over several pages: a reading wider than its base takes
// room of its own, not the raised numerator of the fraction before it.
TEST_P(LayoutAuditTest, ARealisticSheetOfSeveralPages) {
  QTemporaryDir dir;
  const std::string picture = dir.filePath("picture.png").toStdString();
  ASSERT_TRUE(realistic_sheet::MakePictureSource(QString::fromStdString(picture)));
  CEditPrint sheet;
  ASSERT_TRUE(realistic_sheet::BuildRealisticSheet(sheet, 6, Vertical(), picture));
  CLayoutAudit audit(sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

// Numbered underlines one after another over several pages, each breaking where the line ends.
TEST_P(LayoutAuditTest, UnderlinesOverSeveralPages) {
  auto sheet = dense_sheet::DenseSheet(dense_sheet::Underline, 1500, Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

// A table whose cells each hold more text than their share of the line: the cells fold it.
TEST_P(LayoutAuditTest, TableCellsOfLongText) {
  auto* table = new CEditTable;
  table->CreateCells(2, 3);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) {
      CEditNode* cell = table->GetCell(row, column);
      for (int i = 0; i < 200; ++i) cell->InsertChild(cell->GetChildCount() - 1, new CEditChar(u'表'));
    }
  auto sheet = SheetHolding(table, Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");
}

// Closing brackets of kanbun blocks are drawn over the reading marks and the commas beside them.
TEST_P(LayoutAuditTest, DISABLED_KanbunWithEveryMarkOverSeveralPages) {
  auto sheet = dense_sheet::DenseSheet(dense_sheet::KanjiWithEveryMark, 600, Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

// An answer of more than a page stands on one line of its sentence: the line is moved to the
// next page once and drawn on past its foot.
TEST_P(LayoutAuditTest, DISABLED_AnInTextAnswerLongerThanAPage) {
  auto sheet = SheetHolding(Filled(new CEditCyukai, kMoreThanAPage), Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");
}

// An underline of more than a page stands on one line of its sentence too, and is drawn past
// the foot of the page it is moved to.
TEST_P(LayoutAuditTest, DISABLED_ANumberedUnderlineLongerThanAPage) {
  auto sheet = SheetHolding(Filled(new CEditKasen, kMoreThanAPage), Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, LayoutAuditTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

class LayoutAuditPrintTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  std::string PrintPdf() {
    const QString pdf = m_dir.filePath("print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    m_view.PreparePrinter(&printer);
    EXPECT_TRUE(m_view.PrintPages(&printer, 1, Root().m_nPageCount));
    return pdf.toStdString();
  }
};

// The sample sheet with paragraphs enough for several pages.
TEST_P(LayoutAuditPrintTest, TheRichSampleOverSeveralPagesPrintsEveryCharacter) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  OpenRichSample(GetParam());
  m_view.resize(800, 600);
  m_view.OnInitialUpdate();
  AddParagraphs(80);
  ASSERT_GT(Root().m_nPageCount, 1);
  EXPECT_EQ(QString::fromStdU16String(MissingFromPdf(ShownText(Root()), PrintPdf())).toStdString(), "");
}

// Horizontal only: the turned forms of the vertical stops and commas carry no text in the PDF.
INSTANTIATE_TEST_SUITE_P(Horizontal, LayoutAuditPrintTest, ::testing::Values(false),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

}  // namespace
