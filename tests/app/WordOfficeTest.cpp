// The Word export on LibreOffice Writer: against small stand-in children over the same line
// protocol, and, where LibreOffice Writer and python3-uno are installed, end to end through
// "QR70 -wq" and a PDF of the saved file.

#include <dirent.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "convert/WordFont.h"
#include "convert/SavedDocumentOpener.h"
#include "convert/WordOffice.h"
#include "convert/WordOfficeObject.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/GdiCache.h"
#include "platform/DispatchRegistry.h"
#include "platform/OleDispatchDriver.h"
#include "platform/OleDispatchException.h"
#include "platform/OleLocalServer.h"
#include "tests/elements/SheetPages.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestPaths.h"
#include "tests/xmlformat/RichSheet.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

// Answers every request with a new object, except the members named in hang (never answered)
// and garbled (not JSON), and those sent without waiting.
std::string StandIn(const char* hang = "NoSuchMember", const char* garbled = "NoSuchMember") {
  return std::string("echo '{\"v\":\"ready\"}'; n=0; while IFS= read -r line; do case \"$line\" in "
                     "*'\"q\":true'*) ;; *'\"") + hang +
         "\"'*) sleep 60;; *'\"" + garbled + "\"'*) echo 'not json';; *'\"Bogus\"'*) echo '{\"e\":\"unknown\"}';; "
         "*) n=$((n+1)); echo \"{\\\"o\\\":$n}\";; esac; done";
}

// Direct children of this process that are still there.
int LiveChildren() {
  int count = 0;
  DIR* proc = opendir("/proc");
  for (dirent* entry; proc && (entry = readdir(proc));) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string pid, name, state;
    long ppid = 0;
    if (stat >> pid >> name >> state >> ppid && ppid == getpid() && state != "Z") ++count;
  }
  if (proc) closedir(proc);
  return count;
}

class WordOfficeTest : public ::testing::Test {
 protected:
  WordOfficeTest() : m_doc(&m_messages) {
    GetVorelApp()->m_nExitCode = 0;
    EXPECT_TRUE(m_doc.OnNewDocument());
    m_savedOpener = CWordOfficeObject::Opener();
    CWordOfficeObject::Opener() = [this](const std::string& path) { m_opened.push_back(path); };
  }
  ~WordOfficeTest() override {
    CDispatchRegistry::Revoke("Word.Application");
    CWordOfficeObject::Opener() = m_savedOpener;
    GetVorelApp()->m_nCmdLineFlags = 0;
    GetVorelApp()->m_nExitCode = 0;
  }
  void RegisterStandIn(const std::string& script, int nReplyMs = 1000) {
    CDispatchRegistry::Register("Word.Application", [script, nReplyMs] {
      return CWordOffice::Start("/bin/sh", {"-c", QString::fromStdString(script), "sh"}, 5000, nReplyMs);
    });
  }

  QTemporaryDir m_dir;
  CScriptedMessages m_messages;
  CVorelDoc m_doc;
  std::vector<std::string> m_opened;
  std::function<void(const std::string&)> m_savedOpener;
};

TEST_F(WordOfficeTest, ChildThatNeverAnswersTimesOutAndIsKilled) {
  GetVorelApp()->m_nCmdLineFlags = CMDLINE_WORD | CMDLINE_QUIT;
  RegisterStandIn(StandIn("SaveAs"));
  const std::string out = m_dir.filePath("out.doc").toStdString();
  EXPECT_FALSE(m_doc.ExportToWord(0, out));
  EXPECT_EQ(GetVorelApp()->m_nExitCode, 10);
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  EXPECT_EQ(QString::fromStdU16String(m_messages.m_shown[0].text.str()).toStdString(),
            "ファイル「" + out + "」を保存できませんでした。");
  EXPECT_EQ(LiveChildren(), 0);
}

TEST_F(WordOfficeTest, GarbledOrUnknownAnswersRaise) {
  RegisterStandIn(StandIn("NoSuchMember", "Documents"));
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("Word.Application"));
  try {
    app.InvokeMethod("Bogus");
    ADD_FAILURE() << "an unknown member is served";
  } catch (const COleDispatchException& e) {
    EXPECT_EQ(e.m_scError, DISP_E_UNKNOWNNAME);
  }
  EXPECT_THROW(app.GetProperty("Documents"), COleDispatchException);
  EXPECT_THROW(app.GetProperty("Anything"), COleDispatchException) << "a garbled child is gone";
  app.ReleaseDispatch();
  EXPECT_EQ(LiveChildren(), 0);
}

// Showing Word opens the saved file; a quiet run opens nothing.
TEST_F(WordOfficeTest, ShownExportOpensTheSavedFile) {
  RegisterStandIn(StandIn());
  for (BOOL bQuiet : {FALSE, TRUE}) {
    m_opened.clear();
    GetVorelApp()->m_nCmdLineFlags = bQuiet ? CMDLINE_WORD | CMDLINE_QUIT : 0;
    const std::string out = m_dir.filePath("shown.docx").toStdString();
    EXPECT_TRUE(m_doc.ExportToWord(0, out));
    EXPECT_EQ(m_opened, bQuiet ? std::vector<std::string>{} : std::vector<std::string>{out});
  }
  EXPECT_EQ(LiveChildren(), 0);
}

// Where nothing on the desktop shows a Word file (the office has no window, no application is
// registered for the type), the user is told where it was saved instead of a browser opening.
TEST_F(WordOfficeTest, SavedFileThatNothingShowsIsNamedToTheUser) {
  const QString office = QFileInfo(QFileInfo(CWordOffice::SofficePath()).canonicalFilePath()).path();
  if (CSavedDocumentOpener::Choose("a.doc", office, {}, {}) == CSavedDocumentOpener::WayWriter)
    GTEST_SKIP() << "an office with a window is installed here";
  QTemporaryDir desktop;
  const QByteArray saved[] = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_DATA_DIRS"), qgetenv("XDG_CONFIG_HOME"),
                              qgetenv("XDG_CONFIG_DIRS")};
  const char* names[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
  for (const char* name : names) qputenv(name, desktop.path().toUtf8());
  GetVorelApp()->SetMessageService(&m_messages);
  const std::string out = m_dir.filePath("shown.doc").toStdString();
  GetVorelApp()->ShowSavedDocument(out);
  GetVorelApp()->SetMessageService(nullptr);
  for (int i = 0; i < 4; ++i) saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  EXPECT_EQ(QString::fromStdU16String(m_messages.m_shown[0].text.str()).toStdString(),
            "ファイル「" + out + "」に保存しました。");
  EXPECT_EQ(m_messages.m_shown[0].nIcon, MB_ICON_INFORMATION);
}

// The member names of the requests a stand-in child answered, logged one a line.
std::string LoggingStandIn(const QString& log) {
  return "echo '{\"v\":\"ready\"}'; n=0; while IFS= read -r line; do printf '%s\\n' \"$line\" >> '" +
         log.toStdString() + "'; case \"$line\" in *'\"q\":true'*) continue;; esac; n=$((n+1)); echo \"{\\\"o\\\":$n}\"; done";
}

QJsonArray LastArguments(const QString& log) {
  QFile file(log);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
  return QJsonDocument::fromJson(lines.back()).object().value("a").toArray();
}

constexpr SCODE kInserted = 0;

SCODE InsertError(COleDispatchDriver& shapes, const char16_t* pszClass, const std::string& path) {
  std::vector<COleVariant> args{COleVariant(pszClass), COleVariant(QString::fromStdString(path).toStdU16String()),
                                COleVariant::Bool(FALSE), COleVariant::Bool(FALSE)};
  args.resize(8, COleVariant::Missing());
  try {
    shapes.InvokeMethod("AddOLEObject", args);
  } catch (const COleDispatchException& e) {
    return e.m_scError;
  }
  return kInserted;
}

// A kanbun group is drawn by a hidden run of the kunten editor and handed over as a PNG at the
// size of the editor's extent; another class, no server, or a failing run raises.
TEST_F(WordOfficeTest, KanbunGroupsAreDrawnByAHiddenRunOfTheKuntenEditor) {
  const std::string orvik = BuildPath("Orvik");
  if (!QFile::exists(QString::fromStdString(orvik))) GTEST_SKIP() << "Orvik is not built here";
  const QString log = m_dir.filePath("requests");
  RegisterStandIn(LoggingStandIn(log));
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("Word.Application"));
  COleDispatchDriver shapes = app.GetDispatch("Documents");
  const std::string fragment = DataPath("fragments/kanbun.xml");
  EXPECT_EQ(InsertError(shapes, u"Orvik.Document", fragment), CO_E_CLASSSTRING) << "no server registered";
  EXPECT_EQ(InsertError(shapes, u"Other.Document", fragment), CO_E_CLASSSTRING);

  COleLocalServer server(orvik);
  RegisterOleServer("Orvik.Document", &server);
  EXPECT_EQ(InsertError(shapes, u"Orvik.Document", fragment), kInserted);
  const QJsonArray sent = LastArguments(log);
  ASSERT_EQ(sent.size(), 4);
  EXPECT_EQ(sent[0].toString(), "Orvik.Document");
  const QImage picture(sent[1].toString());
  ASSERT_FALSE(picture.isNull());
  // Drawn at four times the size it stands at.
  EXPECT_NEAR(picture.width(), 4 * sent[2].toInt(), 4);
  EXPECT_NEAR(picture.height(), 4 * sent[3].toInt(), 4);
  RegisterOleServer("Orvik.Document", nullptr);

  COleLocalServer broken("/bin/false", 2000);
  RegisterOleServer("Orvik.Document", &broken);
  EXPECT_NE(InsertError(shapes, u"Orvik.Document", fragment), kInserted);
  RegisterOleServer("Orvik.Document", nullptr);
  shapes.ReleaseDispatch();
  app.ReleaseDispatch();
  EXPECT_EQ(LiveChildren(), 0);
}

// The office script's own request loop over stand-in objects (uno replaced by empty modules):
// every member is served and logged to the file of argv[1], and the member named by argv[2]
// fails.
constexpr char kFaultyObjects[] = R"(
import importlib.util, json, sys, types
for name in ("uno", "com", "com.sun", "com.sun.star", "com.sun.star.beans", "com.sun.star.connection"):
    sys.modules[name] = types.ModuleType(name)
sys.modules["com.sun.star.beans"].PropertyValue = object
sys.modules["com.sun.star.connection"].NoConnectException = Exception
spec = importlib.util.spec_from_file_location("office", sys.argv[3])
office = importlib.util.module_from_spec(spec)
spec.loader.exec_module(office)
log = open(sys.argv[1], "a")

class Stand(office.Member):
    def __getattr__(self, attr):
        kind, _, name = attr.partition("_")
        if kind not in ("get", "put", "call"):
            raise AttributeError(attr)
        def member(*args):
            if name == sys.argv[2]:
                raise RuntimeError("injected")
            log.write(name + "\n")
            log.flush()
            return None if kind == "put" else Stand()
        return member

server = office.Server.__new__(office.Server)
server.objects, server.ids, server.failure = {0: Stand()}, {}, None
office.reply({"v": "ready"})
for line in sys.stdin:
    answer = server.handle(json.loads(line))
    if answer is not None:
        office.reply(answer)
)";

QStringList Logged(const QString& log) {
  QFile file(log);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                        : QStringList();
}

class WordOfficeFaultTest : public WordOfficeTest {
 protected:
  // The stand-in's application, whose member failing fails.
  COleDispatchDriver StartFaulty(const QString& failing) {
    const QString log = m_log;
    CDispatchRegistry::Register("Word.Application", [log, failing] {
      return CWordOffice::Start("/usr/bin/python3", {"-c", kFaultyObjects, log, failing}, 10000, 10000);
    });
    COleDispatchDriver app;
    EXPECT_TRUE(app.CreateDispatch("Word.Application"));
    return app;
  }
  void SetUp() override {
    if (!QFileInfo("/usr/bin/python3").isExecutable()) GTEST_SKIP() << "no python3";
  }
  QString m_log = m_dir.filePath("served");
};

// A font's properties go without waiting; the failure of one comes back at the next call that
// waits, naming it, and the child skips the calls between.
TEST_F(WordOfficeFaultTest, AFailureSentWithoutWaitingComesBackNamedAtTheNextCall) {
  COleDispatchDriver selection = StartFaulty("Bold");
  COleDispatchDriver font = selection.GetDispatch("Font");
  font.SetProperty("Bold", COleVariant(LONG(1)));
  font.SetProperty("Italic", COleVariant(LONG(0)));
  try {
    selection.GetProperty("Range");
    ADD_FAILURE() << "the failure is not reported";
  } catch (const COleDispatchException& e) {
    EXPECT_EQ(QString::fromStdU16String(e.m_strDescription), "Bold: RuntimeError: injected");
  }
  selection.GetProperty("Range");
  EXPECT_EQ(Logged(m_log), (QStringList{"Font", "Range"})) << "Italic and the first Range skipped";
  font.ReleaseDispatch();
  selection.ReleaseDispatch();
  EXPECT_EQ(LiveChildren(), 0);
}

// SetWordFont waits for its calls before it ends: its own group takes a failure anywhere in
// it, up to the border set last, and the text typed after it still goes in.
TEST_F(WordOfficeFaultTest, AFontPropertyThatFailsEndsSetWordFontAndNothingElse) {
  const QStringList format{"Font", "Name", "Size", "ColorIndex", "Bold", "Italic", "Underline", "StrikeThrough",
                           "Scaling", "Subscript", "Superscript", "Shading", "BackgroundPatternColorIndex",
                           "Texture", "Borders", "Item", "LineStyle"};
  for (const char* failing : {"Bold", "Texture", "LineStyle"}) {
    SCOPED_TRACE(failing);
    QFile::remove(m_log);
    COleDispatchDriver selection = StartFaulty(failing);
    const CEditChar run(u'字');
    SetWordFont(selection, &run, nullptr, FALSE);
    selection.InvokeMethod("TypeText", {COleVariant(u"字")});
    EXPECT_EQ(Logged(m_log), format.mid(0, format.indexOf(failing)) + QStringList{"TypeText"});
    selection.ReleaseDispatch();
    CDispatchRegistry::Revoke("Word.Application");
  }
  EXPECT_EQ(LiveChildren(), 0);
}

// The kunten editor writes top to bottom: kanbun in a horizontal sheet's faces is drawn as in
// the vertical "@" faces, its glyphs upright.
TEST_F(WordOfficeTest, KanbunInHorizontalFacesIsDrawnUpright) {
  const std::string orvik = BuildPath("Orvik");
  if (!QFile::exists(QString::fromStdString(orvik))) GTEST_SKIP() << "Orvik is not built here";
  QFile source(QString::fromStdString(DataPath("fragments/kanbun.xml")));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray horizontal = source.readAll();
  ASSERT_TRUE(horizontal.contains("font-family=\"") && !horizontal.contains("font-family=\"@"));
  QByteArray vertical = horizontal;
  vertical.replace("font-family=\"", "font-family=\"@");
  const QString log = m_dir.filePath("requests");
  RegisterStandIn(LoggingStandIn(log));
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("Word.Application"));
  COleDispatchDriver shapes = app.GetDispatch("Documents");
  COleLocalServer server(orvik);
  RegisterOleServer("Orvik.Document", &server);
  std::vector<QImage> pictures;
  for (const QByteArray& fragment : {horizontal, vertical}) {
    const QString path = m_dir.filePath(QString("kanbun%1.xml").arg(pictures.size()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fragment);
    file.close();
    EXPECT_EQ(InsertError(shapes, u"Orvik.Document", path.toStdString()), kInserted);
    pictures.emplace_back(LastArguments(log)[1].toString());
    ASSERT_FALSE(pictures.back().isNull());
  }
  RegisterOleServer("Orvik.Document", nullptr);
  EXPECT_EQ(pictures[0], pictures[1]);
  shapes.ReleaseDispatch();
  app.ReleaseDispatch();
}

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

QString RunTool(const QString& program, const QStringList& arguments, int nMs = 120000) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(nMs)) {
    process.kill();
    process.waitForFinished();
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The rectangle, in the page picture's pixels, of the first picture on page 1 that is taller
// than wide: the column of the kanbun group (the formulas' pictures lie on their side).
QRect GroupRect(const QString& pdf, const QString& base, const QImage& page) {
  RunTool("pdftohtml", {"-xml", "-q", "-f", "1", "-l", "1", pdf, base});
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

int InkPixels(const QImage& image, const QRect& rect) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      count += image.valid(x, y) && qGray(image.pixel(x, y)) < 192;
  return count;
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

// One export at a time, each with the office programs it starts: each run stays short.
class RichSheetThroughLibreOffice : public WordOfficeTest, public ::testing::WithParamInterface<OFFICE_RUN> {};

TEST_P(RichSheetThroughLibreOffice, SavesWhatThePdfShows) {
  if (!CWordOffice::IsInstalled()) GTEST_SKIP() << "LibreOffice Writer or python3-uno is not installed";
  for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm", "pdftohtml"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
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
  const QString out = m_dir.filePath(QString(run.vertical ? "vertical" : "horizontal") + "-" + (run.ext + 1) + run.ext);
  QProcess conversion;
  conversion.setProcessEnvironment(environment);
  conversion.start(qr70, {"-wq", sheet, out});
  ASSERT_TRUE(conversion.waitForFinished(180000));
  EXPECT_EQ(conversion.exitCode(), 0);
  ASSERT_TRUE(QFile::exists(out));

  QTemporaryDir profile;
  RunTool(CWordOffice::SofficePath(), {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to",
                                       "pdf", "--outdir", m_dir.path(), out});
  const QString pdf = out.left(out.lastIndexOf('.')) + ".pdf";
  ASSERT_TRUE(QFile::exists(pdf));
  // A vertical sheet's page is A4 landscape.
  EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(run.vertical ? "Page size:       841." : "Page size:       595."))
      << "A4 as the sheet";
  // Vertical lines come out a character a line.
  const QString text = RunTool("pdftotext", {pdf, "-"}).remove(QRegularExpression("\\s"));
  for (const char* expected : {"本文", "甲", "电", "漢"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
  const QString png = m_dir.filePath("page");
  RunTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf, png});
  const QImage page(png + ".png");
  EXPECT_GT(RedPixels(page), 4) << "the red picture is on page 1";
  const QString kept = QString::fromStdString(BuildPath("word-export-")) + QFileInfo(out).fileName() + ".png";
  QFile::remove(kept);
  QFile::copy(png + ".png", kept);
  const QRect group = GroupRect(pdf, m_dir.filePath("page-layout"), page);
  EXPECT_FALSE(group.isEmpty()) << "the kanbun group's picture is on page 1";
  EXPECT_GT(InkPixels(page, group), 20) << "the kanbun group is drawn";
  EXPECT_EQ(RunTool("pgrep", {"-f", officeTemp.path()}).trimmed(), QString()) << "no office process is left";
  EXPECT_TRUE(QDir(officeTemp.path()).entryList({"qr70-office-*"}, QDir::AllEntries | QDir::Hidden).isEmpty())
      << "no office profile is left";
}

INSTANTIATE_TEST_SUITE_P(EachDirectionAndFormat, RichSheetThroughLibreOffice,
                         ::testing::Values(OFFICE_RUN{"HorizontalDoc", 0, ".doc"}, OFFICE_RUN{"HorizontalDocx", 0, ".docx"},
                                           OFFICE_RUN{"VerticalDoc", 1, ".doc"}, OFFICE_RUN{"VerticalDocx", 1, ".docx"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
