// The default name field on screen and on paper: within the printable width in either writing
// direction, the score cell printed whole.

#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>

#include "elements/EditKimeiran.h"
#include "model/NodeTypes.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolOutput.h"

namespace {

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
  // The field lies above the first question and keeps every cell's text inside the cell's frame.
  void ExpectFieldFitsAboveTheQuestion(CEditNode* field) {
    ASSERT_TRUE(field);
    CEditNode* table = field->GetEditChildAt(0);
    ASSERT_TRUE(table && table->m_nType == NTYPE_EDITTABLE);
    SIZE printable{};
    Root().GetPrintableSize(&printable);
    EXPECT_LE(table->m_nWidth, printable.cx);
    EXPECT_LE(field->m_rcInk.bottom, FirstPart()->m_rcInk.top) << field->m_rcInk.top << ".." << field->m_rcInk.bottom;
    for (int k = 0; k < field->GetChildCount(); ++k) {
      const RECT& ink = field->GetEditChildAt(k)->m_rcInk;
      EXPECT_TRUE(ink.top >= field->m_rcInk.top && ink.bottom <= field->m_rcInk.bottom)
          << "field child " << k << ": " << ink.top << ".." << ink.bottom << " in " << field->m_rcInk.top << ".."
          << field->m_rcInk.bottom;
    }
    for (int i = 0; i < table->GetChildCount(); ++i) {
      const CEditNode* cell = table->GetEditChildAt(i);
      const RECT frame{cell->m_rcInk.left, cell->m_rcInk.top, cell->m_rcInk.left + cell->m_nReserved1,
                       cell->m_rcInk.top + cell->m_nReserved2};
      for (int k = 0; k < cell->GetChildCount(); ++k) {
        const RECT& ink = cell->GetEditChildAt(k)->m_rcInk;
        EXPECT_TRUE(ink.left >= frame.left && ink.right <= frame.right && ink.top >= frame.top &&
                    ink.bottom <= frame.bottom)
            << "cell " << i << " child " << k << ": " << ink.left << "," << ink.top << ".." << ink.right << ","
            << ink.bottom << " in " << frame.left << "," << frame.top << ".." << frame.right << "," << frame.bottom;
      }
    }
  }
  QPoint At(const CEditNode* node, double along) {
    const RECT r = node->m_rcInk;
    POINT p{LONG(r.left + (r.right - r.left) * along), (r.top + r.bottom) / 2};
    m_view.DocToClient(&p);
    return QPoint(p.x, p.y);
  }
  void Click(QPoint point) { QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, point); }
  void DoubleClick(QPoint point) {
    Click(point);
    QMouseEvent event(QEvent::MouseButtonDblClick, point, m_view.viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view.viewport(), &event);
  }
  // Each key is shown before the next one, as a user types.
  void TypeShown(const QString& text) {
    for (QChar c : text) {
      TypeKeys(QString(c));
      Grab();
    }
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

// A double click beside the field's last line enters the field with the caret at its line end, and a click
// after テスト moves it into the title cell. What is typed there goes into the field, which grows:
// the first question moves down below it, and each cell's text stays inside the cell's frame,
// while the field is edited and after the edit has gone to the page's copy.
TEST_P(NameFieldPrintTest, TypingInTheFieldKeepsItAboveTheQuestionsAndEachTextInItsCell) {
  const bool bVertical = GetParam();
  MakeSheet(bVertical, 1, QSize(1400, 1000));
  const std::u16string question = PartText();
  CEditNode* field = AddNameField();
  // Right of the field's last line end, on the line below the table.
  CEditNode* lineEnd = field->GetEditChildAt(field->GetChildCount() - 1);
  POINT beside{lineEnd->m_rcInk.right + 500, (lineEnd->m_rcInk.top + lineEnd->m_rcInk.bottom) / 2};
  m_view.DocToClient(&beside);
  DoubleClick(QPoint(beside.x, beside.y));
  ASSERT_EQ(m_view.GetInteractionMode(), VIEWMODE_KIMEIRAN);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, lineEnd);
  TypeShown(QStringLiteral("一学期中間考査国語総合一学期中間考査国語総合一学期中間考査国語総合"));
  const int afterTitle = bVertical ? 8 : 11;
  CEditNode* title = field->GetEditChildAt(0)->GetEditChildAt(0);
  ASSERT_EQ(title->GetEditChildAt(afterTitle - 1)->m_strText.str(), u"ト");
  Click(At(title->GetEditChildAt(afterTitle - 1), 0.75));
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, title->GetEditChildAt(afterTitle));
  TypeShown(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZmnopqrstuvwxyz"));
  EXPECT_EQ(PartText(), question);
  // What the view drew after each key is what a drawing of the whole sheet gives.
  const QImage typed = Grab();
  m_view.Invalidate();
  EXPECT_TRUE(typed == Grab());
  {
    SCOPED_TRACE("while editing");
    ExpectFieldFitsAboveTheQuestion(field);
  }
  ASSERT_TRUE(m_view.CommitKimeiranEdit());
  SCOPED_TRACE("after the edit");
  ExpectFieldFitsAboveTheQuestion(Root().m_nodePageKimeiran.GetEditChildAt(0));
}

INSTANTIATE_TEST_SUITE_P(BothDirections, NameFieldPrintTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

}  // namespace
