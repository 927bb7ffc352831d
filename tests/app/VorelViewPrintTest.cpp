// Printing: the paper table, the page range offered, and a sheet printed into a PDF file.

#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>

#include "app/print/PrintPaper.h"
#include "app/desktop/VorelApp.h"
#include "app/print/VorelPvView.h"
#include "tests/app/QuestionSheetView.h"
#include "tests/support/TestPaths.h"
#include "ui/ModalDialog.h"
#include "tests/support/ToolOutput.h"

namespace {

TEST(PrintPaperTest, PaperAndOrientationFollowTheSheet) {
  struct CASE {
    SIZE size;
    BOOL bVertical;
    PRINT_PAPER paper;
  };
  const CASE cases[] = {
      {{21000, 29700}, FALSE, {9, 1}},  {{29700, 21000}, FALSE, {9, 2}},  {{29700, 21000}, TRUE, {9, 1}},
      {{21000, 29700}, TRUE, {9, 2}},   {{18200, 25700}, FALSE, {13, 1}}, {{25700, 18200}, TRUE, {13, 1}},
      {{36400, 25700}, FALSE, {12, 2}}, {{25700, 36400}, TRUE, {12, 2}},  {{20000, 20000}, FALSE, {0, 0}},
      {{20000, 20000}, TRUE, {0, 0}},   {{21000, 29701}, FALSE, {0, 0}},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(PaperForPage(c.size, c.bVertical), c.paper) << c.size.cx << "x" << c.size.cy << " " << c.bVertical;
}

// Paper code 0 and orientation 0 (a sheet of no known paper) leave the printer as it was.
TEST(PrintPaperTest, UnknownPaperLeavesThePrinterSettings) {
  CVorelApp* app = GetVorelApp();
  ASSERT_NE(app, nullptr);
  QPrinter* printer = app->GetPrinterDeviceDefaults();
  app->SetPrinterPaper(13, 2);
  EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::JisB5);
  EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
  app->SetPrinterPaper(0, 0);
  EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::JisB5);
  EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
  app->SetPrinterPaper(12, 1);
  EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::JisB4);
  EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
  app->SetPrinterPaper(9, 1);
}

int InkPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++count;
  return count;
}

class VorelViewPrintTest : public QuestionSheetView, public ::testing::WithParamInterface<bool> {};

TEST_P(VorelViewPrintTest, PrintDialogOffersEveryPage) {
  Build("Q1 | Q2 | Q3", 0, GetParam());
  ASSERT_EQ(Root().m_nPageCount, 3);
  m_view.OnFilePrint();
  EXPECT_EQ(m_messages.m_offeredPages, (std::pair<int, int>{1, 3}));
}

// A three-page sheet printed into a PDF file has three A4 portrait pages with ink on the
// first; the first page is kept as a picture.
TEST_P(VorelViewPrintTest, ThreePagesGoIntoAPdfFile) {
  const bool bVertical = GetParam();
  Build("Q1 | Q2 | Q3", 0, bVertical);
  // A vertical sheet lays out the A4 portrait paper turned.
  const SIZE size = bVertical ? SIZE{29700, 21000} : SIZE{21000, 29700};
  Root().SetPageSize(&size);
  m_view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_EQ(Root().m_nPageCount, 3);
  // The pages past those in sight are placed when the editor is idle.
  m_view.CompleteLayout();
  const Bytes before = TreeBytes();
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  m_view.PreparePrinter(&printer);
  EXPECT_EQ(printer.fromPage(), 1);
  EXPECT_EQ(printer.toPage(), 3);
  ASSERT_TRUE(m_view.PrintPages(&printer, 1, 3));
  const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 "))))
      << info.toStdString();
  const std::string png = BuildPath(bVertical ? "print-vertical" : "print-horizontal");
  RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                       QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                       QString::fromStdString(png)});
  const QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(InkPixels(page), 50);
  // The screen layout is measured again and the sheet itself is untouched.
  EXPECT_EQ(TreeBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, VorelViewPrintTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

}  // namespace

namespace {

class VorelPvViewTest : public QuestionSheetView {};

// A page setup from page 3 of the preview of a sheet now two pages long shows page 2, two
// pages side by side as before.
TEST_F(VorelPvViewTest, PageSetupKeepsThePageWithinTheNewCount) {
  Build("Q1 | Q2 | Q3", 0, false);
  CVorelPvView preview(&m_view);
  ASSERT_EQ(preview.GetPageCount(), 3);
  preview.SetPreviewPages(2);
  preview.SetCurrentPage(3);
  ASSERT_EQ(preview.GetCurrentPage(), 3);
  CScriptedDialogs script([&](CModalDialog& dialog) {
    Root().DeleteChildAt(Root().GetChildCount() - 2);  // the last page break
    dialog.PressOK();
  });
  preview.OnFilePageSetup();
  EXPECT_EQ(Root().m_nPageCount, 2);
  EXPECT_EQ(preview.GetPageCount(), 2);
  EXPECT_EQ(preview.GetCurrentPage(), 2);
  EXPECT_EQ(preview.GetPreviewPages(), 2);
}

// After the page setup the preview shows the page it showed, not only counts it as current.
TEST_F(VorelPvViewTest, PageSetupShowsTheSamePageAgain) {
  Build("Q1 | Q2 | Q3 | Q4", 0, false);
  CVorelPvView preview(&m_view);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  preview.SetPreviewPages(2);
  preview.SetCurrentPage(3);
  auto* view = preview.GetPreviewWidget()->findChild<QGraphicsView*>();
  ASSERT_TRUE(view);
  const int shown = view->verticalScrollBar()->value();
  ASSERT_GT(shown, 0);
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressOK(); });
  preview.OnFilePageSetup();
  EXPECT_EQ(preview.GetCurrentPage(), 3);
  EXPECT_EQ(preview.GetPreviewPages(), 2);
  EXPECT_EQ(view->verticalScrollBar()->value(), shown);
}

// A preview that cannot start says so with the command-failure message and shows nothing.
TEST(VorelViewPreviewFailureTest, APreviewWithoutASheetShowsTheCommandFailureMessage) {
  CScriptedMessages messages;
  CVorelDoc doc(&messages);
  CVorelView view(&doc);
  ASSERT_EQ(doc.GetPrint(), nullptr);
  view.OnFilePrintPreview();
  ASSERT_EQ(messages.m_shown.size(), 1u);
  EXPECT_EQ(messages.m_shown[0].text.str(), u"コマンドを実行できませんでした。");
}

TEST_F(VorelPvViewTest, CancelledPageSetupKeepsThePreview) {
  Build("Q1 | Q2 | Q3", 0, true);
  CVorelPvView preview(&m_view);
  preview.SetCurrentPage(3);
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressCancel(); });
  preview.OnFilePageSetup();
  EXPECT_EQ(preview.GetCurrentPage(), 3);
  EXPECT_FALSE(m_doc.IsModified());
}

}  // namespace
