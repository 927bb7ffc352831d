// A Word file made through LibreOffice Writer looks like the editor's own print of the same
// sheet: converted to PDF by LibreOffice, it has the same pages, the text in the same order,
// its pictures in their own proportions, and the table's glyphs at the sheet's size, in columns
// of the print's widths, in rows as thick as the print's and on the lines they print on. Runs
// where LibreOffice Writer, python3-uno and poppler are installed.

#include <QDir>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/VorelApp.h"
#include "app/desktop/VorelAppSettings.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "convert/WordOffice.h"
#include "elements/EditGraphic.h"
#include "elements/EditHaiten.h"
#include "elements/EditKaiPage.h"
#include "elements/EditKimeiran.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/CoordMapper.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "platform/DispatchRegistry.h"
#include "platform/OleLocalServer.h"
#include "tests/elements/SheetPages.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestPaths.h"
#include "tests/xmlformat/RichSheet.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"
#include "tests/support/ToolOutput.h"

namespace {

// The table's cells, row by row: three rows of two cells. The first character of each cell is
// its mark; the first column is as wide as its longest cell.
constexpr int kTableRows = 3;
constexpr int kTableColumns = 2;
constexpr const char16_t* kTableCells[kTableRows][kTableColumns] = {
    {u"甲", u"乙"}, {u"丙寅卯辰", u"丁"}, {u"戊", u"己"}};
constexpr char16_t kTableText[] = u"甲乙丙丁戊己";
// The second question's empty answer boxes, a row each: more than half a vertical page, so that
// rows of twice their printed thickness would run onto a page of their own.
constexpr int kAnswerBoxes = 34;
// A picture of 4:3.
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
// The resolution the pages are compared at.
constexpr int kDpi = 144;

struct LAYOUT_CASE {
  bool bVertical;
  const char* pszExtension;
};

void PrintTo(const LAYOUT_CASE& c, std::ostream* out) {
  *out << (c.bVertical ? "vertical " : "horizontal ") << c.pszExtension;
}

std::string CaseName(const ::testing::TestParamInfo<LAYOUT_CASE>& info) {
  return std::string(info.param.bVertical ? "Vertical" : "Horizontal") + "_" + (info.param.pszExtension + 1);
}

// Waits for the tool however long a busy machine makes it; CTest's limit catches a hang.
void AppendText(CEditNode* part, const char16_t* text) {
  for (; *text; ++text) part->InsertChild(part->GetChildCount() - 1, new CEditChar(*text));
}

// The table, and the size of its characters in points.
CEditTable* MakeTable(double* pPoints) {
  auto* table = new CEditTable;
  table->CreateCells(kTableRows, kTableColumns);
  for (int r = 0; r < kTableRows; ++r) {
    for (int c = 0; c < kTableColumns; ++c) {
      CEditNode* cell = table->GetCell(r, c);
      for (int i = 0; kTableCells[r][c][i]; ++i) {
        auto* glyph = new CEditChar(kTableCells[r][c][i]);
        *pPoints = std::abs(glyph->m_lf->lfHeight) * 72.0 / 2540;
        cell->InsertChild(i, glyph);
      }
    }
  }
  return table;
}

// Inserted as the editor does: a vertical sheet lays the picture out turned.
void AddPicture(CEditNode* part, const QString& folder, bool bVertical) {
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setBrush(Qt::blue);
  painter.drawEllipse(image.rect().adjusted(2, 2, -2, -2));
  painter.end();
  const QString source = folder + "/wide.png";
  ASSERT_TRUE(image.save(source));
  auto* picture = new CEditGraphic;
  part->InsertChild(part->GetChildCount() - 1, picture);
  CCoordMapper mapper;
  mapper.SetFromDC(nullptr, 100);
  mapper.m_bVertical = bVertical;
  ASSERT_TRUE(picture->LoadFile(source.toStdString(), &mapper));
}

// A sheet of two pages: a name field on the first, text, ruby, kanbun, formulas, points, a
// picture and a table in its first question, a page break and a second question. A vertical
// sheet is set on landscape paper.
std::string WriteLayoutSheet(const QString& folder, bool bVertical, double* pTablePoints) {
  // The name field's blanks are sized for the direction being written.
  g_bVerticalWriting = bVertical;
  CEditPrint sheet;
  EXPECT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, bVertical));
  if (bVertical) {
    const SIZE landscape{21000, 29700};
    sheet.SetPageSize(&landscape);
  }
  rich_sheet::FillRichSheet(sheet, folder);
  CEditNode* part = sheet.GetEditChildAt(0);
  auto* points = new CEditHaiten;
  points->m_haiten.m_nForm = HAITEN_INFO::FormPlain;
  points->m_haiten.m_nEach = 10;
  points->m_haiten.m_nTotal = 10;
  part->InsertChild(part->GetChildCount() - 1, points);
  AddPicture(part, folder, bVertical);
  part->InsertChild(part->GetChildCount() - 1, new CEditCR);
  part->InsertChild(part->GetChildCount() - 1, MakeTable(pTablePoints));
  part->InsertChild(part->GetChildCount() - 1, new CEditCR);
  AppendText(part, u"表の後");
  auto* pageBreak = new CEditKaiPage;
  pageBreak->Init();
  sheet.AppendChild(pageBreak);
  auto* second = new CEditSentence;
  second->m_nKind = CEditSentence::KindQuestion;
  second->m_nMajor = 2;
  second->AppendLineBreak();
  sheet.AppendChild(second);
  AppendText(second, u"終わりの問い");
  auto* boxes = new CEditTable;
  boxes->CreateCells(kAnswerBoxes, 1);
  second->AppendChild(boxes);
  second->AppendChild(new CEditCR);
  auto* nameField = new CEditKimeiran;
  nameField->BuildDefaultNameField();
  sheet.m_nodePageKimeiran.AppendChild(nameField);
  sheet.SetNameFieldPage(1, 1);
  LayOutSheet(sheet, bVertical);
  const std::string path = (folder + (bVertical ? "/vertical.qvp" : "/horizontal.qvp")).toStdString();
  EXPECT_TRUE(WriteSheetXml(&sheet, path.c_str()));
  g_bVerticalWriting = 1;
  return path;
}

struct PDF_PAGES {
  int nCount = 0;
  bool bLandscape = false;
};

PDF_PAGES PagesOf(const QString& pdf) {
  const QString info = RunTool("pdfinfo", {pdf}, -1);
  PDF_PAGES pages;
  pages.nCount = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
  const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
  pages.bLandscape = size.captured(1).toDouble() > size.captured(2).toDouble();
  return pages;
}

// A character of a PDF's text layer: its page, its place across the lines and along its line
// in points, its font size and its font.
struct PDF_GLYPH {
  int nPage;
  double across, along;
  int nSize;
  QChar c;
  QString font;
};

// The characters of the text layer; a vertical sheet's lines run down the page, right to left.
std::vector<PDF_GLYPH> GlyphsOf(const QString& pdf, bool bVertical) {
  const QString xml = RunTool("pdftohtml", {"-xml", "-i", "-zoom", "1", "-stdout", pdf}, -1);
  std::map<QString, int> fonts;
  std::map<QString, QString> families;
  const QRegularExpression fontspec("<fontspec id=\"(\\d+)\" size=\"(\\d+)\" family=\"([^\"]*)\"");
  for (auto it = fontspec.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    fonts[m.captured(1)] = m.captured(2).toInt();
    families[m.captured(1)] = m.captured(3);
  }
  std::vector<PDF_GLYPH> glyphs;
  int nPage = 0;
  const QRegularExpression piece(
      "<page number=\"(\\d+)\"|<text top=\"(-?\\d+)\" left=\"(-?\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\" "
      "font=\"(\\d+)\">(.*)</text>");
  for (auto it = piece.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!m.captured(1).isEmpty()) {
      nPage = m.captured(1).toInt();
      continue;
    }
    const QString text = QString(m.captured(7)).remove(QRegularExpression("<[^>]*>"));
    const double top = m.captured(2).toDouble(), left = m.captured(3).toDouble();
    const double width = m.captured(4).toDouble(), height = m.captured(5).toDouble();
    for (qsizetype i = 0; i < text.size(); ++i) {
      // Each character of a piece takes its share of the piece's length.
      const double share = (i + 0.5) / double(text.size());
      PDF_GLYPH glyph{nPage, top + height / 2, left + width * share, fonts[m.captured(6)], text[i],
                      families[m.captured(6)]};
      if (bVertical) glyph = {nPage, -(left + width / 2), top + height * share, glyph.nSize, text[i], glyph.font};
      glyphs.push_back(glyph);
    }
  }
  // Lines: characters less than half a character apart across the lines share one.
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const PDF_GLYPH& a, const PDF_GLYPH& b) {
    return a.nPage != b.nPage ? a.nPage < b.nPage : a.across < b.across;
  });
  for (size_t i = 1; i < glyphs.size(); ++i)
    if (glyphs[i].nPage == glyphs[i - 1].nPage && glyphs[i].across - glyphs[i - 1].across < glyphs[i].nSize / 2.0)
      glyphs[i].across = glyphs[i - 1].across;
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const PDF_GLYPH& a, const PDF_GLYPH& b) {
    if (a.nPage != b.nPage) return a.nPage < b.nPage;
    return a.across != b.across ? a.across < b.across : a.along < b.along;
  });
  return glyphs;
}

// The marks in reading order, each at its first place.
std::string MarksInOrder(const std::vector<PDF_GLYPH>& glyphs, const QString& marks) {
  QString order;
  for (const PDF_GLYPH& glyph : glyphs)
    if (marks.contains(glyph.c) && !order.contains(glyph.c)) order += glyph.c;
  return order.toStdString();
}

struct PDF_IMAGE {
  int nWidth, nHeight;
  double xPpi, yPpi;
};

std::vector<PDF_IMAGE> ImagesOf(const QString& pdf) {
  std::vector<PDF_IMAGE> images;
  const QStringList lines = RunTool("pdfimages", {"-list", pdf}, -1).split('\n');
  for (const QString& line : lines) {
    const QStringList f = line.simplified().split(' ');
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    if (f.size() < 14 || f[2] != "image") continue;
    images.push_back({f[3].toInt(), f[4].toInt(), f[12].toDouble(), f[13].toDouble()});
  }
  return images;
}

QImage FirstPage(const QString& pdf) {
  const QString base = pdf.left(pdf.lastIndexOf('.')) + "-page";
  RunTool("pdftoppm", {"-png", "-r", QString::number(kDpi), "-f", "1", "-l", "1", "-singlefile", pdf, base}, -1);
  return QImage(base + ".png");
}

const PDF_GLYPH* FindGlyph(const std::vector<PDF_GLYPH>& glyphs, char16_t c) {
  const auto glyph = std::find_if(glyphs.begin(), glyphs.end(), [c](const PDF_GLYPH& g) { return g.c == QChar(c); });
  return glyph == glyphs.end() ? nullptr : &*glyph;
}

// The page picture's pixel at a place of a page, in points (across and along as GlyphsOf gives
// them).
QPoint PixelAt(double across, double along, bool bVertical) {
  const double scale = kDpi / 72.0;
  if (bVertical) return QPoint(int(std::lround(-across * scale)), int(std::lround(along * scale)));
  return QPoint(int(std::lround(along * scale)), int(std::lround(across * scale)));
}

bool IsInk(const QImage& page, double across, double along, bool bVertical) {
  const QPoint p = PixelAt(across, along, bVertical);
  return page.valid(p) && qGray(page.pixel(p)) < 200;
}

// The table on page 1 seen through the marks of its first and last row, as a person measures
// it; on a vertical page its rows run down the page, right to left.
class CTableOnPage {
 public:
  CTableOnPage(const QImage& page, const std::vector<PDF_GLYPH>& glyphs, bool bVertical)
      : m_page(page), m_bVertical(bVertical), m_first(FindGlyph(glyphs, kTableCells[0][0][0])),
        m_last(FindGlyph(glyphs, kTableCells[kTableRows - 1][0][0])) {
    if (!m_first || !m_last || m_first->nPage != 1 || m_last->nPage != 1) return;
    // The lines between columns run through every row.
    bool bInBorder = false;
    for (double along = 0; page.valid(PixelAt(m_first->across, along, bVertical)); along += kStep) {
      const bool bBorder = CrossesRows(along);
      if (bBorder && !bInBorder) m_borders.push_back(along);
      bInBorder = bBorder;
    }
    FindRowHeights(glyphs);
  }

  std::vector<double> ColumnWidths() const {
    std::vector<double> widths;
    for (size_t i = 1; i < m_borders.size(); ++i) widths.push_back(m_borders[i] - m_borders[i - 1]);
    return widths;
  }
  // Across the lines, in points.
  const std::vector<double>& RowHeights() const { return m_rowHeights; }

  // How far into the first column the ink of a row's first cell begins, in points.
  double InkStart(const PDF_GLYPH& mark) const {
    if (m_borders.size() < 2) return -1;
    for (double along = m_borders[0] + 3 * kStep; along < m_borders[1] - kStep; along += kStep)
      for (double d = -0.35; d <= 0.35; d += 0.05)
        if (IsInk(m_page, mark.across + d * mark.nSize, along, m_bVertical)) return along - m_borders[0];
    return -1;
  }

  const PDF_GLYPH* First() const { return m_first; }
  const PDF_GLYPH* Last() const { return m_last; }

 private:
  static constexpr double kStep = 72.0 / kDpi;

  bool CrossesRows(double along) const {
    int nInk = 0, nAll = 0;
    for (double across = m_first->across; across <= m_last->across; across += kStep, ++nAll)
      nInk += IsInk(m_page, across, along, m_bVertical);
    return nAll > 0 && nInk >= nAll * 9 / 10;
  }

  // How far from the mark, in the direction given (-1 or 1), the table's first border line
  // reaches across the rows: lines inside a turned table may be drawn only in part, its outer
  // lines are whole.
  double Edge(const PDF_GLYPH& mark, int nDirection) const {
    const double along = m_borders.front();
    double reached = 0;
    for (double d = 0; d < 4.0 * mark.nSize && d - reached <= 3 * kStep; d += kStep) {
      const double across = mark.across + nDirection * d;
      if (IsInk(m_page, across, along, m_bVertical) || IsInk(m_page, across, along + kStep, m_bVertical)) reached = d;
    }
    return mark.across + nDirection * reached;
  }

  // Each row but the last from its mark to the next row's; the last one takes the rest of the
  // table.
  void FindRowHeights(const std::vector<PDF_GLYPH>& glyphs) {
    if (m_borders.empty()) return;
    double previous = m_first->across;
    for (int r = 1; r < kTableRows; ++r) {
      const PDF_GLYPH* mark = FindGlyph(glyphs, kTableCells[r][0][0]);
      if (!mark) return;
      m_rowHeights.push_back(mark->across - previous);
      previous = mark->across;
    }
    m_rowHeights.push_back(Edge(*m_last, 1) - Edge(*m_first, -1) - (previous - m_first->across));
  }

  const QImage& m_page;
  bool m_bVertical;
  const PDF_GLYPH* m_first;
  const PDF_GLYPH* m_last;
  std::vector<double> m_borders;     // along the lines, in points
  std::vector<double> m_rowHeights;
};

// The digits on the line of the name field's score after its "／".
int ScoreDigits(const std::vector<PDF_GLYPH>& glyphs) {
  const PDF_GLYPH* slash = FindGlyph(glyphs, u'／');
  if (!slash) return 0;
  return int(std::count_if(glyphs.begin(), glyphs.end(), [slash](const PDF_GLYPH& g) {
    const bool bDigit = (g.c >= u'0' && g.c <= u'9') || (g.c >= u'０' && g.c <= u'９');
    return bDigit && g.nPage == slash->nPage && g.across == slash->across && g.along > slash->along;
  }));
}

// Whether every character of the text is on the line of its first.
bool OnOneLine(const std::vector<PDF_GLYPH>& glyphs, const char16_t* text) {
  const PDF_GLYPH* first = FindGlyph(glyphs, text[0]);
  for (const char16_t* t = text; first && *t; ++t) {
    const PDF_GLYPH* glyph = FindGlyph(glyphs, *t);
    if (!glyph || glyph->nPage != first->nPage || glyph->across != first->across) return false;
  }
  return first != nullptr;
}

void KeepFirstPage(const QString& pdf, const std::string& name) {
  const QString png = QString::fromStdString(BuildPath(name));
  QFile::remove(png + ".png");
  RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, png}, -1);
}

// A horizontal table's columns are as wide as the print's, and its first row is a row as any
// other: its first cell begins where the last row's does, in the same font (a bold face is a
// font of its own).
void ExpectTableAsPrinted(const QImage& printedPage, const std::vector<PDF_GLYPH>& printedGlyphs,
                          const QImage& wordPage, const std::vector<PDF_GLYPH>& wordGlyphs, double tablePoints) {
  const CTableOnPage printedTable(printedPage, printedGlyphs, false);
  const CTableOnPage wordTable(wordPage, wordGlyphs, false);
  const std::vector<double> printedWidths = printedTable.ColumnWidths();
  const std::vector<double> wordWidths = wordTable.ColumnWidths();
  ASSERT_EQ(printedWidths.size(), size_t(kTableColumns)) << "the print's table has its borders";
  ASSERT_EQ(wordWidths.size(), printedWidths.size()) << "the table's borders in the Word file";
  for (size_t i = 0; i < printedWidths.size(); ++i)
    EXPECT_NEAR(wordWidths[i], printedWidths[i], 0.1 * printedWidths[i]) << "column " << i + 1;
  const double printedStart = printedTable.InkStart(*printedTable.First());
  const double wordStart = wordTable.InkStart(*wordTable.First());
  EXPECT_NEAR(printedStart, printedTable.InkStart(*printedTable.Last()), 0.2 * tablePoints);
  EXPECT_NEAR(wordStart, wordTable.InkStart(*wordTable.Last()), 0.2 * tablePoints) << "the first row's alignment";
  EXPECT_EQ(printedTable.First()->font, printedTable.Last()->font);
  EXPECT_EQ(wordTable.First()->font, wordTable.Last()->font) << "the first row's weight";
}

// Each row is as thick as the print's: one line of text, not a line and an empty paragraph.
void ExpectRowsAsPrinted(const QImage& printedPage, const std::vector<PDF_GLYPH>& printedGlyphs,
                         const QImage& wordPage, const std::vector<PDF_GLYPH>& wordGlyphs, bool bVertical) {
  const std::vector<double> printed = CTableOnPage(printedPage, printedGlyphs, bVertical).RowHeights();
  const std::vector<double> made = CTableOnPage(wordPage, wordGlyphs, bVertical).RowHeights();
  ASSERT_EQ(printed.size(), size_t(kTableRows)) << "the print's table is found";
  ASSERT_EQ(made.size(), printed.size()) << "the table is found in the Word file";
  for (size_t i = 0; i < printed.size(); ++i)
    EXPECT_NEAR(made[i], printed[i], 0.25 * printed[i]) << "row " << i + 1;
}

class WordOfficeLayoutTest : public ::testing::TestWithParam<LAYOUT_CASE> {
 protected:
  WordOfficeLayoutTest() : m_doc(&m_messages) {}
  ~WordOfficeLayoutTest() override {
    StopConverter();
    CDispatchRegistry::Revoke("Word.Application");
    RegisterOleServer("Orvik.Document", nullptr);
    GetVorelApp()->m_nCmdLineFlags = 0;
    GetVorelApp()->m_nExitCode = 0;
  }

  // The editor's print of the open sheet, every page.
  QString PrintSheet() {
    CVorelAppSettings settings;
    CVorelView view(&m_doc);
    view.SetAppSettings(&settings);
    view.OnInitialUpdate();
    const QString pdf = m_dir.filePath("print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    view.PreparePrinter(&printer);
    EXPECT_TRUE(view.PrintPages(&printer, 1, m_doc.GetPrint()->m_nPageCount));
    return pdf;
  }

  // An office program for the conversion to PDF, starting while the export runs: a conversion
  // asked of the same profile is handed to it.
  void StartConverter() {
    m_converter.setChildProcessModifier([] { setpgid(0, 0); });
    m_converter.start(CWordOffice::SofficePath(), {ConverterProfile(), "--headless", "--norestore", "--nologo"});
    m_converter.waitForStarted();
  }
  void StopConverter() {
    if (m_converter.state() == QProcess::NotRunning) return;
    kill(-pid_t(m_converter.processId()), SIGTERM);
    if (!m_converter.waitForFinished(10000)) kill(-pid_t(m_converter.processId()), SIGKILL);
    m_converter.waitForFinished();
  }
  QString ConverterProfile() { return "-env:UserInstallation=file://" + m_dir.filePath("converter"); }

  // The Word file the export makes of the open sheet, as LibreOffice prints it.
  QString ExportAndConvert(const QString& out) {
    CWordOffice::RegisterIfInstalled();
    COleLocalServer kunten(BuildPath("Orvik"));
    RegisterOleServer("Orvik.Document", &kunten);
    GetVorelApp()->m_nCmdLineFlags = CMDLINE_WORD | CMDLINE_QUIT;
    EXPECT_TRUE(m_doc.ExportToWord(0, out.toStdString()));
    RegisterOleServer("Orvik.Document", nullptr);
    RunTool(CWordOffice::SofficePath(),
            {ConverterProfile(), "--headless", "--convert-to", "pdf", "--outdir", m_dir.path(), out});
    StopConverter();
    return out.left(out.lastIndexOf('.')) + ".pdf";
  }

  QTemporaryDir m_dir;
  CScriptedMessages m_messages;
  CVorelDoc m_doc;
  QProcess m_converter;
};

TEST_P(WordOfficeLayoutTest, LibreOfficePrintsTheSheetAsTheEditorDoes) {
  if (!CWordOffice::IsInstalled()) GTEST_SKIP() << "LibreOffice Writer or python3-uno is not installed";
  for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm", "pdfimages", "pdftohtml"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
  if (!QFile::exists(QString::fromStdString(BuildPath("Orvik")))) GTEST_SKIP() << "Orvik is not built here";
  const LAYOUT_CASE& c = GetParam();
  double tablePoints = 0;
  const std::string sheet = WriteLayoutSheet(m_dir.path(), c.bVertical, &tablePoints);
  ASSERT_TRUE(m_doc.OpenDocument(sheet));
  StartConverter();
  const QString print = PrintSheet();
  const QString word = ExportAndConvert(m_dir.filePath(QString("sheet") + c.pszExtension));
  ASSERT_TRUE(QFile::exists(word));
  const std::string name = std::string("word-layout-") + CaseName(::testing::TestParamInfo<LAYOUT_CASE>(c, 0));
  KeepFirstPage(print, name + "-print");
  KeepFirstPage(word, name);

  const PDF_PAGES printed = PagesOf(print);
  const PDF_PAGES made = PagesOf(word);
  EXPECT_EQ(printed.nCount, 2);
  EXPECT_EQ(made.nCount, printed.nCount);
  EXPECT_EQ(made.bLandscape, printed.bLandscape);
  EXPECT_EQ(printed.bLandscape, c.bVertical);

  // The name field's name (its score runs off a portrait page in the editor's print too), the
  // first line, the table, the line after it and the second page.
  const QString marks = QString::fromUtf16(u"名本") + QString::fromUtf16(kTableText) + QString::fromUtf16(u"表終");
  const std::vector<PDF_GLYPH> printedGlyphs = GlyphsOf(print, c.bVertical);
  const std::vector<PDF_GLYPH> wordGlyphs = GlyphsOf(word, c.bVertical);
  const std::string order = MarksInOrder(printedGlyphs, marks);
  EXPECT_EQ(QString::fromStdString(order).size(), marks.size()) << order << ": every mark is in the editor's print";
  EXPECT_EQ(MarksInOrder(wordGlyphs, marks), order);

  const std::vector<PDF_IMAGE> images = ImagesOf(word);
  bool bPictureFound = false;
  int nMeasured = 0;
  for (const PDF_IMAGE& image : images) {
    bPictureFound = bPictureFound || (image.nWidth == kPictureWidth && image.nHeight == kPictureHeight);
    // Small pictures' resolutions are too coarse to compare.
    if (image.nWidth < 40 || image.nHeight < 40) continue;
    ++nMeasured;
    EXPECT_NEAR(image.xPpi / image.yPpi, 1.0, 0.02) << image.nWidth << "x" << image.nHeight;
  }
  EXPECT_TRUE(bPictureFound) << "the picture keeps its pixels";
  EXPECT_GE(nMeasured, 3) << "the picture, the kanbun and a formula";

  const QImage printedPage = FirstPage(print);
  const QImage wordPage = FirstPage(word);
  if (!c.bVertical) ExpectTableAsPrinted(printedPage, printedGlyphs, wordPage, wordGlyphs, tablePoints);
  ExpectRowsAsPrinted(printedPage, printedGlyphs, wordPage, wordGlyphs, c.bVertical);
  // Cells keep their text on the lines they print on.
  for (const auto& row : kTableCells)
    for (const char16_t* cell : row) {
      ASSERT_TRUE(OnOneLine(printedGlyphs, cell));
      EXPECT_TRUE(OnOneLine(wordGlyphs, cell)) << QString::fromUtf16(cell).toStdString();
    }
  EXPECT_GT(ScoreDigits(printedGlyphs), 0);
  EXPECT_EQ(ScoreDigits(wordGlyphs), ScoreDigits(printedGlyphs)) << "the score stays on its line";

  for (const char16_t* t = kTableText; *t; ++t) {
    const auto glyph = std::find_if(wordGlyphs.begin(), wordGlyphs.end(),
                                    [t](const PDF_GLYPH& g) { return g.c == QChar(*t); });
    ASSERT_NE(glyph, wordGlyphs.end()) << QString(QChar(*t)).toStdString() << " is in the text";
    EXPECT_NEAR(glyph->nSize, tablePoints, 0.2 * tablePoints) << QString(QChar(*t)).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirectionsAndFormats, WordOfficeLayoutTest,
                         ::testing::Values(LAYOUT_CASE{false, ".doc"}, LAYOUT_CASE{false, ".docx"},
                                           LAYOUT_CASE{true, ".doc"}, LAYOUT_CASE{true, ".docx"}),
                         CaseName);

}  // namespace
