// What "QR70 -wq" writes into a .docx file's body (word/document.xml) through LibreOffice
// Writer: character shading only where the sheet has a background, and formula pictures lying
// along the line in either writing direction. Runs where LibreOffice Writer and python3-uno
// are installed.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/WordOffice.h"
#include "elements/EditKimeiran.h"
#include "elements/EditPrint.h"
#include "model/EditChar.h"
#include "tests/elements/SheetPages.h"
#include "tests/math/FormulaSamples.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolOutput.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

constexpr COLORREF kYellow = 0x00FFFF;

class WordDocumentMarkupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CWordOffice::IsInstalled()) GTEST_SKIP() << "LibreOffice Writer or python3-uno is not installed";
    if (!QFile::exists(QString::fromStdString(BuildPath("QR70")))) GTEST_SKIP() << "QR70 is not built here";
  }
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }

  // A sheet of the direction, filled by fill and laid out, as sheet XML.
  template <class FILL>
  std::string WriteSheet(bool bVertical, FILL fill) {
    g_bVerticalWriting = bVertical;
    CEditPrint sheet;
    EXPECT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, bVertical));
    fill(sheet);
    LayOutSheet(sheet, bVertical);
    const std::string path = m_dir.filePath(bVertical ? "vertical.qvp" : "horizontal.qvp").toStdString();
    EXPECT_TRUE(WriteSheetXml(&sheet, path.c_str()));
    return path;
  }

  // The body of the Word file that the command-line export makes of the sheet.
  QString ExportedBody(const std::string& sheet) {
    const QString out = m_dir.filePath("sheet.docx");
    QFile::remove(out);
    QProcess conversion;
    conversion.start(QString::fromStdString(BuildPath("QR70")), {"-wq", QString::fromStdString(sheet), out});
    EXPECT_TRUE(conversion.waitForFinished(-1));
    EXPECT_EQ(conversion.exitCode(), 0);
    return RunTool("python3",
                   {"-c", "import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('word/document.xml')"
                          ".decode('utf-8'))",
                    out},
                   -1);
  }

  const int m_bSavedVertical = g_bVerticalWriting;
  QTemporaryDir m_dir;
};

// The colours the body's character shading fills with, each once; "auto" is no fill.
QStringList ShadingFills(const QString& body) {
  QStringList fills;
  const QRegularExpression shading("<w:shd [^>]*w:fill=\"(\\w+)\"");
  for (auto it = shading.globalMatch(body); it.hasNext();) {
    const QString fill = it.next().captured(1);
    if (fill != "auto" && !fills.contains(fill)) fills << fill;
  }
  return fills;
}

// The name field's cells and the text have no background: nothing is shaded white, which would
// cover the cells' borders where the text meets them. A character with a background keeps it.
TEST_F(WordDocumentMarkupTest, OnlyCharactersWithABackgroundAreShaded) {
  const std::string sheet = WriteSheet(false, [](CEditPrint& print) {
    auto* nameField = new CEditKimeiran;
    nameField->BuildDefaultNameField();
    print.m_nodePageKimeiran.AppendChild(nameField);
    print.SetNameFieldPage(1, 1);
    CEditNode* part = print.GetEditChildAt(0);
    part->InsertChild(part->GetChildCount() - 1, new CEditChar(u'本'));
    auto* marked = new CEditChar(u'黄');
    marked->m_crBackground = kYellow;
    part->InsertChild(part->GetChildCount() - 1, marked);
  });
  const QString body = ExportedBody(sheet);
  ASSERT_TRUE(body.contains(QString::fromUtf16(u"番（名前）"))) << "the name field is in the body";
  EXPECT_EQ(ShadingFills(body).join(" ").toStdString(), "FFFF00");
}

// The size of each picture in the body, along its line and across it, in EMU.
struct EXTENT {
  long long along = 0;
  long long across = 0;
};

std::vector<EXTENT> PictureExtents(const QString& body, bool bVertical) {
  std::vector<EXTENT> extents;
  const QRegularExpression extent("<wp:extent cx=\"(\\d+)\" cy=\"(\\d+)\"");
  for (auto it = extent.globalMatch(body); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const long long cx = m.captured(1).toLongLong();
    const long long cy = m.captured(2).toLongLong();
    extents.push_back(bVertical ? EXTENT{cy, cx} : EXTENT{cx, cy});
  }
  return extents;
}

// A long flat formula lies along its line as the sheet prints it: across a horizontal line and
// down a vertical one, which is then no wider than the formula is high.
TEST_F(WordDocumentMarkupTest, AFormulaPictureLiesAlongItsLine) {
  for (bool bVertical : {false, true}) {
    const std::string sheet = WriteSheet(bVertical, [](CEditPrint& print) {
      CEditNode* part = print.GetEditChildAt(0);
      part->InsertChild(part->GetChildCount() - 1, Finish(MakeFormula(u"a+b+c+d+e+f")));
    });
    const std::vector<EXTENT> pictures = PictureExtents(ExportedBody(sheet), bVertical);
    ASSERT_EQ(pictures.size(), 1u) << (bVertical ? "vertical" : "horizontal");
    EXPECT_GT(pictures[0].along, 3 * pictures[0].across) << (bVertical ? "vertical" : "horizontal");
  }
}

// A formula longer than a line is folded or shrunk to the line it stands on, and to no less:
// across the page in horizontal writing, down it in vertical writing, where the line of a
// landscape page is shorter than the page is wide; on a page of two columns, across or down one
// column.
TEST_F(WordDocumentMarkupTest, AFormulaLongerThanItsLineFitsTheLine) {
  constexpr long long kEmuPerHundredthMm = 360;
  for (bool bVertical : {false, true}) {
    for (int nColumns : {1, 2}) {
      const std::string label = std::string(bVertical ? "vertical, " : "horizontal, ") + std::to_string(nColumns);
      long long line = 0;
      const std::string sheet = WriteSheet(bVertical, [&](CEditPrint& print) {
        RECT margins{};
        SIZE page{29700, 21000};
        if (bVertical) print.SetPageSize(&page);
        print.m_page.m_nColumnCount = nColumns;
        print.GetMargins(&margins);
        print.GetPageSize(&page);
        line = (bVertical ? page.cy - margins.top - margins.bottom : page.cx - margins.left - margins.right) / nColumns;
        std::u16string terms = u"a";
        for (int i = 0; i < 80; ++i) terms += u"+a";
        CEditNode* part = print.GetEditChildAt(0);
        part->InsertChild(part->GetChildCount() - 1, Finish(MakeFormula(terms)));
      });
      const std::vector<EXTENT> pictures = PictureExtents(ExportedBody(sheet), bVertical);
      ASSERT_EQ(pictures.size(), 1u) << label;
      EXPECT_LE(pictures[0].along, line * kEmuPerHundredthMm) << label;
      EXPECT_GT(pictures[0].along, line * kEmuPerHundredthMm * 3 / 4) << label;
    }
  }
}

}  // namespace
