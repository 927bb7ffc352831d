// The Word export end to end: "QR70 -wq" saves a sheet of every kind of content through
// LibreOffice Writer, and LibreOffice's PDF of the saved file shows that content. Saving and
// showing are separate tests, each starting LibreOffice once, so that each stays short: ctest
// runs a direction's export before its PDF test, which reads the file the export left in the
// build folder. Runs where LibreOffice Writer, python3-uno and poppler are installed.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "convert/WordOffice.h"
#include "elements/EditKan.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/GdiCache.h"
#include "tests/elements/SheetPages.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"
#include "tests/xmlformat/RichSheet.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"
#include "tests/support/ToolOutput.h"

namespace {

// A third kanbun block after the rich sheet's two makes a group of three.
void AddThirdKanbunBlock(CEditNode* part) {
  int last = -1;
  for (int i = 0; i < part->GetChildCount(); ++i)
    if (part->GetChildAt(i)->m_nType == NTYPE_EDITKAN) last = i;
  ASSERT_GE(last, 0);
  auto* kan = new CEditKan;
  CEditChar kanji(u'之');
  kan->CreatePartsFromChar(&kanji, FALSE);
  kan->SetKaeritenText(CStringW(u"一"), nullptr);
  kan->GetRightKanaBox()->InsertChild(0, new CEditChar(u'ヲ'));
  kan->LockParts(TRUE);
  part->InsertChild(last + 1, kan);
}

// A sheet of every kind of content, a group of three kanbun blocks and a 2 x 2 table, in the
// given direction, as sheet XML.
std::string WriteRichSheet(const QString& folder, int vertical) {
  CEditPrint sheet;
  EXPECT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, vertical));
  rich_sheet::FillRichSheet(sheet, folder);
  AddThirdKanbunBlock(sheet.GetEditChildAt(0));
  auto* table = new CEditTable;
  table->CreateCells(2, 2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) table->GetCell(r, c)->InsertChild(0, new CEditChar(char16_t(u'甲' + r * 2 + c)));
  CEditNode* part = sheet.GetEditChildAt(0);
  part->InsertChild(part->GetChildCount() - 1, table);
  part->InsertChild(part->GetChildCount() - 1, new CEditCR);
  LayOutSheet(sheet, vertical);
  const std::string path = (folder + (vertical ? "/vertical.qvp" : "/horizontal.qvp")).toStdString();
  EXPECT_TRUE(WriteSheetXml(&sheet, path.c_str()));
  g_bVerticalWriting = 1;
  return path;
}

// Waits for the tool however long a busy machine makes it; CTest's limit catches a hang.
// The rectangle, in the page picture's pixels, of the first picture on page 1 that is taller
// than wide: the column of the kanbun group (the formulas' pictures lie on their side).
QRect GroupRect(const QString& pdf, const QString& base, const QImage& page) {
  RunTool("pdftohtml", {"-xml", "-q", "-f", "1", "-l", "1", pdf, base}, -1);
  QFile file(base + ".xml");
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString xml = QString::fromUtf8(file.readAll());
  const QRegularExpressionMatch pageWidth = QRegularExpression("<page [^>]*width=\"(\\d+)\"").match(xml);
  if (!pageWidth.hasMatch() || page.isNull()) return {};
  const double scale = double(page.width()) / pageWidth.captured(1).toDouble();
  const QRegularExpression image("<image top=\"(\\d+)\" left=\"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\"");
  for (auto it = image.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QRectF rect(m.captured(2).toDouble(), m.captured(1).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble());
    if (rect.height() > rect.width()) return QRectF(rect.topLeft() * scale, rect.size() * scale).toRect();
  }
  return {};
}

int RedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      count += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
    }
  return count;
}

struct OFFICE_RUN {
  const char* name;
  int vertical;
  const char* ext;
};

const OFFICE_RUN kRuns[] = {{"HorizontalDoc", 0, ".doc"},
                            {"HorizontalDocx", 0, ".docx"},
                            {"VerticalDoc", 1, ".doc"},
                            {"VerticalDocx", 1, ".docx"}};

std::string RunName(const ::testing::TestParamInfo<OFFICE_RUN>& info) { return info.param.name; }

// Where a run's export leaves the saved file for its PDF test.
QString SavedFile(const OFFICE_RUN& run) {
  return QString::fromStdString(BuildPath("rich-sheet-")) + run.name + run.ext;
}

class RichSheetExport : public ::testing::TestWithParam<OFFICE_RUN> {
 protected:
  QTemporaryDir m_dir;
};

TEST_P(RichSheetExport, QR70SavesItAndLeavesNoOffice) {
  if (!CWordOffice::IsInstalled()) GTEST_SKIP() << "LibreOffice Writer or python3-uno is not installed";
  const QString qr70 = QString::fromStdString(BuildPath("QR70"));
  // The instrumented build makes the test programs only.
  if (!QFile::exists(qr70)) GTEST_SKIP() << "QR70 is not built here";
  const OFFICE_RUN& run = GetParam();
  // The office programs of this run keep their profiles here, so other tests' office programs
  // running beside this one are not counted below.
  QTemporaryDir officeTemp;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", officeTemp.path());
  const QString sheet = QString::fromStdString(WriteRichSheet(m_dir.path(), run.vertical));
  const QString out = SavedFile(run);
  // A file of an earlier run must not pass for this one's.
  QFile::remove(out);
  QProcess conversion;
  conversion.setProcessEnvironment(environment);
  conversion.start(qr70, {"-wq", sheet, out});
  ASSERT_TRUE(conversion.waitForFinished(-1));
  EXPECT_EQ(conversion.exitCode(), 0);
  EXPECT_TRUE(QFile::exists(out));
  EXPECT_EQ(RunTool("pgrep", {"-f", officeTemp.path()}, -1).trimmed(), QString()) << "no office process is left";
  EXPECT_TRUE(QDir(officeTemp.path()).entryList({"qr70-office-*"}, QDir::AllEntries | QDir::Hidden).isEmpty())
      << "no office profile is left";
}

INSTANTIATE_TEST_SUITE_P(EachDirectionAndFormat, RichSheetExport, ::testing::ValuesIn(kRuns), RunName);

class RichSheetPdf : public ::testing::TestWithParam<OFFICE_RUN> {
 protected:
  QTemporaryDir m_dir;
};

TEST_P(RichSheetPdf, ShowsTheSavedSheet) {
  if (!CWordOffice::IsInstalled()) GTEST_SKIP() << "LibreOffice Writer or python3-uno is not installed";
  for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm", "pdftohtml"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
  const OFFICE_RUN& run = GetParam();
  const QString saved = SavedFile(run);
  ASSERT_TRUE(QFile::exists(saved)) << "RichSheetExport saves " << saved.toStdString();
  const QString out = m_dir.filePath(QFileInfo(saved).fileName());
  ASSERT_TRUE(QFile::copy(saved, out));

  // The PDF tests run one after another and share one office profile: only the first one
  // waits for LibreOffice to make it.
  const QString profile = QString::fromStdString(BuildPath("rich-sheet-office-profile"));
  RunTool(CWordOffice::SofficePath(), {"-env:UserInstallation=file://" + profile, "--headless", "--convert-to",
                                       "pdf", "--outdir", m_dir.path(), out},
          -1);
  const QString pdf = out.left(out.lastIndexOf('.')) + ".pdf";
  ASSERT_TRUE(QFile::exists(pdf));
  // A vertical sheet's page is A4 landscape.
  EXPECT_TRUE(RunTool("pdfinfo", {pdf}, -1).contains(run.vertical ? "Page size:       841." : "Page size:       595."))
      << "A4 as the sheet";
  // Vertical lines come out a character a line.
  const QString text = RunTool("pdftotext", {pdf, "-"}, -1).remove(QRegularExpression("\\s"));
  for (const char* expected : {"本文", "甲", "电", "漢"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
  const QString png = m_dir.filePath("page");
  RunTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf, png}, -1);
  const QImage page(png + ".png");
  EXPECT_GT(RedPixels(page), 4) << "the red picture is on page 1";
  const QString kept = QString::fromStdString(BuildPath("word-export-")) + QFileInfo(out).fileName() + ".png";
  QFile::remove(kept);
  QFile::copy(png + ".png", kept);
  const QRect group = GroupRect(pdf, m_dir.filePath("page-layout"), page);
  EXPECT_FALSE(group.isEmpty()) << "the kanbun group's picture is on page 1";
  EXPECT_GT(DarkPixels(page, group, 192), 20) << "the kanbun group is drawn";
}

INSTANTIATE_TEST_SUITE_P(EachDirectionAndFormat, RichSheetPdf, ::testing::ValuesIn(kRuns), RunName);

// An unattended conversion whose kanbun groups cannot be drawn (its kunten editor fails at
// once) saves the rest, names the groups on its error output and ends by itself.
TEST(QuietWordExport, KanbunLeftOutIsLoggedAndTheRunEnds) {
  if (!CWordOffice::IsInstalled()) GTEST_SKIP() << "LibreOffice Writer or python3-uno is not installed";
  const QString qr70 = QString::fromStdString(BuildPath("QR70"));
  if (!QFile::exists(qr70)) GTEST_SKIP() << "QR70 is not built here";
  QTemporaryDir dir;
  // The editor registers the kunten editor beside itself, in a class store of this run only.
  const QString program = dir.filePath("bin/QR70");
  ASSERT_TRUE(QDir(dir.path()).mkpath("bin"));
  ASSERT_TRUE(QFile::copy(qr70, program));
  QFile orvik(dir.filePath("bin/Orvik"));
  ASSERT_TRUE(orvik.open(QIODevice::WriteOnly));
  orvik.write("#!/bin/sh\nexit 3\n");
  orvik.close();
  ASSERT_TRUE(orvik.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
  environment.insert("TMPDIR", dir.path());
  const QString sheet = QString::fromStdString(WriteRichSheet(dir.path(), 0));
  const QString out = dir.filePath("quiet.doc");
  QProcess conversion;
  conversion.setProcessEnvironment(environment);
  conversion.start(program, {"-wq", sheet, out});
  // The run waits for nobody: it ends by itself, or CTest's limit ends the test.
  ASSERT_TRUE(conversion.waitForFinished(-1));
  EXPECT_EQ(conversion.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(conversion.exitCode(), 0);
  EXPECT_TRUE(QFile::exists(out));
  const QString errors = QString::fromUtf8(conversion.readAllStandardError());
  EXPECT_TRUE(errors.contains(QRegularExpression(
      QString::fromUtf16(u"ワード文書に入らなかった漢文が \\d+ 個あります（シートの先頭から数えて \\d+.* 番目）"))))
      << errors.toStdString();
}

}  // namespace
