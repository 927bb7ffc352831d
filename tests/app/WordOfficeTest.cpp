// The Word export on LibreOffice Writer, against small stand-in children over the same line
// protocol (the export through LibreOffice itself is tested in tests/office).

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "convert/WordFont.h"
#include "convert/SavedDocumentOpener.h"
#include "convert/WordOffice.h"
#include "convert/WordOfficeObject.h"
#include "elements/EditKan.h"
#include "elements/EditPrint.h"
#include "model/EditChar.h"
#include "platform/DispatchRegistry.h"
#include "platform/OleDispatchDriver.h"
#include "platform/OleDispatchException.h"
#include "platform/OleLocalServer.h"
#include "tests/support/LiveChildren.h"
#include "tests/support/OfficeScriptStandIn.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/SheetLayOut.h"
#include "tests/support/TestPaths.h"

namespace {

// Answers every request with a new object, except the members named in hang (never answered)
// and garbled (not JSON), and those sent without waiting.
std::string StandIn(const char* hang = "NoSuchMember", const char* garbled = "NoSuchMember") {
  return std::string("echo '{\"v\":\"ready\"}'; n=0; while IFS= read -r line; do case \"$line\" in "
                     "*'\"q\":true'*) ;; *'\"") + hang +
         "\"'*) sleep 60;; *'\"" + garbled + "\"'*) echo 'not json';; *'\"Bogus\"'*) echo '{\"e\":\"unknown\"}';; "
         "*) n=$((n+1)); echo \"{\\\"o\\\":$n}\";; esac; done";
}

// The member names of the requests a stand-in child answered, logged one a line.
std::string LoggingStandIn(const QString& log) {
  return "echo '{\"v\":\"ready\"}'; n=0; while IFS= read -r line; do printf '%s\\n' \"$line\" >> '" +
         log.toStdString() + "'; case \"$line\" in *'\"q\":true'*) continue;; esac; n=$((n+1)); echo \"{\\\"o\\\":$n}\"; done";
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
  // The formula written as a fragment in the test's folder, and the stand-in that logs each
  // request to `requests` there registered; answers the fragment's path, empty when unwritten.
  std::string LoggedFormula(const QByteArray& mathml) {
    const QString fragment = m_dir.filePath("formula.xml");
    QFile file(fragment);
    if (!file.open(QIODevice::WriteOnly) || file.write(mathml) != mathml.size()) return {};
    RegisterStandIn(LoggingStandIn(m_dir.filePath("requests")));
    return fragment.toStdString();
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

// An office program still starting says so now and then: its start is waited for.
TEST_F(WordOfficeTest, AChildStillStartingIsWaitedFor) {
  RegisterStandIn("echo '{\"v\":\"starting\"}'; echo '{\"v\":\"starting\"}'; " + StandIn());
  COleDispatchDriver app;
  EXPECT_TRUE(app.CreateDispatch("Word.Application"));
  EXPECT_NO_THROW(app.GetProperty("Documents"));
  app.ReleaseDispatch();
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

// A formula is handed over as it prints: an empty slot leaves no green mark in its picture.
TEST_F(WordOfficeTest, FormulaPicturesShowNoEmptySlotMarks) {
  const std::string fragment = LoggedFormula("<math><mfrac><mn>12</mn><mrow/></mfrac></math>");
  ASSERT_FALSE(fragment.empty());
  const QString log = m_dir.filePath("requests");
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("Word.Application"));
  COleDispatchDriver shapes = app.GetDispatch("Documents");
  ASSERT_EQ(InsertError(shapes, u"Mirel.Document", fragment), kInserted);
  const QJsonArray sent = LastArguments(log);
  ASSERT_EQ(sent.size(), 4);
  const QImage picture = QImage(sent[1].toString()).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(picture.isNull());
  int inked = 0;
  int green = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y) & 0xFFFFFF;
      inked += pixel != 0xFFFFFF;
      green += pixel == 0x00FF00;
    }
  EXPECT_GT(inked, 0) << "the numerator is drawn";
  EXPECT_EQ(green, 0);
  shapes.ReleaseDispatch();
  app.ReleaseDispatch();
}

// A formula wider than the line folds at the line's width, the page's margins and the
// paragraph's indent taken off: its picture is no wider than the line and holds several rows.
TEST_F(WordOfficeTest, AFormulaPictureFitsTheLine) {
  const std::string fragment =
      LoggedFormula("<math><mrow>" + QByteArray("<mi>a</mi><mo>+</mo>").repeated(400) + "<mn>1</mn></mrow></math>");
  ASSERT_FALSE(fragment.empty());
  const QString log = m_dir.filePath("requests");
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("Word.Application"));
  COleDispatchDriver document = app.GetDispatch("Documents");
  document.SetProperty("PageSetup.PageWidth", COleVariant(595.0f));
  document.SetProperty("PageSetup.LeftMargin", COleVariant(60.0f));
  document.SetProperty("PageSetup.RightMargin", COleVariant(60.0f));
  document.SetProperty("ParagraphFormat.LeftIndent", COleVariant(25.0f));
  ASSERT_EQ(InsertError(document, u"Mirel.Document", fragment), kInserted);
  const QJsonArray sent = LastArguments(log);
  ASSERT_EQ(sent.size(), 4);
  const int lineWidth = (595 - 60 - 60 - 25) * 96 / 72;
  EXPECT_LE(sent[2].toInt(), lineWidth);
  EXPECT_GT(sent[2].toInt(), lineWidth * 3 / 4) << "the rows fill the line";
  const QImage picture(sent[1].toString());
  EXPECT_EQ(picture.width(), sent[2].toInt()) << "folded, not shrunk";
  EXPECT_GT(sent[3].toInt(), 5 * sent[2].toInt() / 100) << "several rows";
  document.ReleaseDispatch();
  app.ReleaseDispatch();
}

// Before the page's width is set there is no line to fit: the formula, here taller than wide, is
// handed over at its own size.
TEST_F(WordOfficeTest, AFormulaBeforeThePageIsMeasuredKeepsItsOwnSize) {
  const std::string fragment = LoggedFormula("<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>");
  ASSERT_FALSE(fragment.empty());
  const QString log = m_dir.filePath("requests");
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("Word.Application"));
  COleDispatchDriver document = app.GetDispatch("Documents");
  document.SetProperty("PageSetup.LeftMargin", COleVariant(60.0f));
  ASSERT_EQ(InsertError(document, u"Mirel.Document", fragment), kInserted);
  const QJsonArray sent = LastArguments(log);
  ASSERT_EQ(sent.size(), 4);
  const QImage picture(sent[1].toString());
  ASSERT_GT(picture.height(), picture.width());
  EXPECT_EQ(sent[2].toInt(), picture.width());
  EXPECT_EQ(sent[3].toInt(), picture.height());
  document.ReleaseDispatch();
  app.ReleaseDispatch();
}

// The office script's own request loop over stand-in objects (uno replaced by empty modules):
// every member is served and logged to the file of argv[1], and the member named by argv[2]
// fails.
constexpr char kFaultyObjects[] = R"(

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
      const QStringList arguments{"-c", OfficeScriptStandIn(3, kFaultyObjects), log, failing};
      return CWordOffice::Start("/usr/bin/python3", arguments, 10000, 10000);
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

QStringList& ExportLog() {
  static QStringList lines;
  return lines;
}

void KeepExportLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category && QString(context.category) == "qr70.export") ExportLog() << message;
}

// Kanbun groups whose hidden runs fail are left out of the saved document, and the user is
// told once which they are: in a box, or in the log of a quiet run, which nothing may hold up.
// The export still succeeds.
TEST_F(WordOfficeTest, KanbunGroupsLeftOutAreNamedToTheUserOnce) {
  CEditPrint& sheet = *m_doc.GetPrint();
  CEditNode* part = sheet.GetEditChildAt(0);
  for (const char16_t c : std::u16string(u"之也")) {
    part->InsertChild(part->GetChildCount() - 1, new CEditChar(u'曰'));
    auto* block = new CEditKan;
    CEditChar kanji(c);
    block->CreatePartsFromChar(&kanji, FALSE);
    part->InsertChild(part->GetChildCount() - 1, block);
  }
  LayOutSheet(sheet);
  RegisterStandIn(StandIn());
  COleLocalServer failing("/bin/false", 2000);
  RegisterOleServer("Orvik.Document", &failing);
  const CStringW text(u"ワード文書に入らなかった漢文が 2 個あります（シートの先頭から数えて 1、2 番目）。");
  for (const int nFlags : {int(CMDLINE_WORD), CMDLINE_WORD | CMDLINE_QUIT}) {
    GetVorelApp()->m_nCmdLineFlags = nFlags;
    m_messages.m_shown.clear();
    ExportLog().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&KeepExportLog);
    EXPECT_TRUE(m_doc.ExportToWord(0, m_dir.filePath("kanbun.doc").toStdString()));
    qInstallMessageHandler(previous);
    EXPECT_EQ(GetVorelApp()->m_nExitCode, 0);
    if (nFlags & CMDLINE_QUIT) {
      EXPECT_TRUE(m_messages.m_shown.empty()) << "a quiet run shows no box";
      EXPECT_EQ(ExportLog(), QStringList{QString::fromStdU16String(text.str())});
    } else {
      ASSERT_EQ(m_messages.m_shown.size(), 1u);
      EXPECT_EQ(m_messages.m_shown[0].text, text);
      EXPECT_EQ(m_messages.m_shown[0].nIcon, MB_ICON_EXCLAMATION);
      EXPECT_TRUE(ExportLog().isEmpty());
    }
  }
  RegisterOleServer("Orvik.Document", nullptr);
  EXPECT_EQ(LiveChildren(), 0);
}

}  // namespace
