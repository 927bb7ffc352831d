// The default name field on screen and on paper: within the printable width in either writing
// direction, the score cell printed whole.

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>

#include "elements/EditKimeiran.h"
#include "model/NodeTypes.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/TestPaths.h"

namespace {

QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

class NameFieldPrintTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The default name field on page 1, laid out.
  CEditNode* AddNameField() {
    Root().SetNameFieldPage(1, 1);
    auto* copy = new CEditKimeiran;
    EXPECT_TRUE(Root().m_kimeiran.CopyInto(copy));
    Root().m_nodePageKimeiran.AppendChild(copy);
    m_view.OnUpdate(nullptr, 0, nullptr);
    return copy;
  }
};

TEST_P(NameFieldPrintTest, TheDefaultNameFieldStaysWithinThePrintableWidthAndPrintsWhole) {
  const bool bVertical = GetParam();
  MakeSheet(bVertical, 1);
  CEditNode* field = AddNameField();
  CEditNode* table = field->GetEditChildAt(0);
  ASSERT_TRUE(table && table->m_nType == NTYPE_EDITTABLE);
  SIZE printable{};
  Root().GetPrintableSize(&printable);
  EXPECT_LE(table->m_nWidth, printable.cx);
  EXPECT_LE(field->m_nWidth, printable.cx);
  // Every cell's frame ends inside the printable area of the first page.
  const int right = field->m_rcInk.left + printable.cx;
  for (int i = 0; i < table->GetChildCount(); ++i) {
    const CEditNode* cell = table->GetEditChildAt(i);
    EXPECT_LE(cell->m_rcInk.left + cell->m_nReserved1, right) << i;
  }

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("name-field.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  m_view.PreparePrinter(&printer);
  ASSERT_TRUE(m_view.PrintPages(&printer, 1, 1));
  const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                             QStringLiteral("-")})
                           .remove(QRegularExpression(QStringLiteral("\\s")));
  for (const QString& word : {QStringLiteral("得点"), QStringLiteral("１００"), QStringLiteral("テスト")})
    EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in " << text.toStdString();
  const std::string png = BuildPath(bVertical ? "name-field-vertical" : "name-field-horizontal");
  RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                       QStringLiteral("-singlefile"), pdf, QString::fromStdString(png)});
}

INSTANTIATE_TEST_SUITE_P(BothDirections, NameFieldPrintTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

}  // namespace
