/*
 * Drives the one application object through whole runs and checks its window, document, profile,
 * message boxes, printed output and exit code. The fixture points the settings folders at
 * temporary directories and swaps the message boxes for scripted ones; Start then hands over a
 * command line and runs InitInstance. Helpers write sheets and profile entries beforehand, so that
 * a run finds them as files. A test that runs the program again calls ExitInstance first and,
 * where the earlier run had switches, clears the request, because the application object outlives
 * every run. The globals for fonts and writing direction are shared with other tests, so they are
 * saved and put back.
 */
#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDropEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelCntrItem.h"
#include "tests/support/TestPaths.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditObject.h"
#include "elements/EditPrint.h"
#include "model/DefaultFonts.h"
#include "model/EditChar.h"
#include "model/GdiCache.h"
#include "platform/FolderLock.h"
#include "platform/RecentFileList.h"
#include "resources/Resource.h"
#include "tests/support/FakeOleServer.h"
#include "tests/support/RecordingServer.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WarningLog.h"
#include "ui/CmdUI.h"
#include "ui/MainFrame.h"
#include "ui/SplashDlg.h"

namespace {

// The strings hold UTF-16; as UTF-8 they compare with the plain literals of the tests and print
// readably when a check fails.
std::string Utf8(const CStringW& s) { return QString::fromStdU16String(s.str()).toStdString(); }

// Each test starts the one application object afresh, with its own profile and scripted boxes.
class VorelAppTest : public ::testing::Test {
 protected:
  // The fonts and the writing direction are copied in the initializer list, before a start or a
  // sheet read can change them.
  VorelAppTest() : m_app(*GetVorelApp()), m_savedFonts(g_DefaultFonts), m_bSavedVertical(g_bVerticalWriting) {
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    // Assigning through a base reference resets just that part of the application object and
    // leaves the rest of it alive.
    static_cast<CMDLINE_REQUEST&>(m_app) = CMDLINE_REQUEST();
    static_cast<CVorelAppSettings&>(m_app) = CVorelAppSettings();
    m_app.m_nExitCode = 0;
    m_app.m_nCmdShow = SW_SHOWNORMAL;
    m_app.SetMessageService(&m_messages);
    m_app.SetProgramFolder(m_dir.path().toStdString());
  }
  // ExitInstance also runs after tests that have called it themselves, so it must bear a second
  // call. It comes first, while the temporary folders and the scripted boxes still exist; the
  // message service is then detached because m_messages dies with the fixture and the application
  // does not.
  ~VorelAppTest() override {
    m_app.ExitInstance();
    m_app.SetMessageService(nullptr);
    g_DefaultFonts = m_savedFonts;
    g_bVerticalWriting = m_bSavedVertical;
  }

  // FALSE does not by itself mean failure: a finished print run also returns FALSE, as there is no
  // window to run. The exit code tells them apart, 0 after "/p sheet" and 1 after a missing file.
  BOOL Start(const std::vector<std::string>& arguments) {
    m_app.SetArguments(arguments);
    return m_app.InitInstance();
  }
  // Must name the file the application itself reads below XDG_CONFIG_HOME, or the stored entries
  // go unnoticed.
  QString IniPath() const { return m_config.filePath("Halvern Brennowick/QR70.ini"); }
  // Call this before Start. The local QSettings writes its changes out when it is destroyed, so
  // the entry is on disk when the function returns.
  void Store(const QString& key, const QVariant& value) {
    QSettings ini(IniPath(), QSettings::IniFormat);
    ini.setValue(key, value);
  }
  // A sheet package written by the document itself.
  // Saves the open sheet at sheet and ends the run; the next run's print goes into pdf.
  void SaveForAPrintRun(const std::string& sheet, const QString& pdf) {
    m_messages.m_savePath = sheet;
    // A fatal check leaves only this helper, not the test that called it, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(Doc()->DoSave(FALSE));
    m_app.ExitInstance();
    static_cast<CMDLINE_REQUEST&>(m_app) = CMDLINE_REQUEST();
    // With an output file ending in .pdf, QPrinter writes a PDF instead of sending the job to a
    // queue, which lets the test look at the pages.
    m_app.GetPrinterDeviceDefaults()->setOutputFileName(pdf);
  }
  // Uses a document and scripted boxes of its own, so nothing it shows is counted in m_messages.
  // The checks are EXPECT ones because a fatal check cannot be used in a function that returns a
  // value.
  std::string WriteSheet(const char* name) {
    CScriptedMessages messages;
    messages.m_savePath = m_dir.filePath(name).toStdString();
    CVorelDoc doc(&messages);
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.DoSave(TRUE));
    return messages.m_savePath;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& shown : m_messages.m_shown) out.push_back(Utf8(shown.text));
    return out;
  }
  // Runs the event loop for a moment, so that it goes idle.
  static void RunEventLoop() {
    // 20 ms gives the loop time to handle what is pending and then block, which is when idle work
    // is done. Tests call this before they read the window title or the undo history.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Null after a start that failed to open its file.
  CMainFrame* Frame() const { return m_app.GetMainFrame(); }
  CVorelDoc* Doc() const { return m_app.GetDocument(); }

  // Each folder is deleted with its member, thus after the destructor's body has ended the run
  // that may still write there.
  QTemporaryDir m_config;
  QTemporaryDir m_data;
  QTemporaryDir m_dir;
  CScriptedMessages m_messages;
  CVorelApp& m_app;
  DEFAULT_FONTS m_savedFonts;
  int m_bSavedVertical;
};

TEST_F(VorelAppTest, StartsWithANewSheetInAVisibleWindow) {
  ASSERT_TRUE(Start({}));
  ASSERT_TRUE(Doc() && Frame());
  EXPECT_EQ(Utf8(Doc()->GetTitle()), "無題");
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_TRUE(Frame()->isVisible());
  // windowTitle returns the text as it was set, with the [*] placeholder; Qt turns it into a mark
  // on screen only while the window is modified.
  EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("無題[*] - ロヴェナ"));
  EXPECT_EQ(Frame()->centralWidget(), m_app.GetView());
  EXPECT_EQ(m_app.GetSplash(), nullptr);
  EXPECT_TRUE(m_messages.m_shown.empty());
  EXPECT_EQ(m_app.ExitInstance(), 0);
}

// A start removes what runs of the programs killed before they could end left in the temporary
// folder; a folder in use, and folders of other programs, stay.
TEST_F(VorelAppTest, AStartRemovesTheFoldersOfKilledRuns) {
  QTemporaryDir temp;
  const QByteArray oldTmp = qgetenv("TMPDIR");
  // Qt takes its temporary folder from TMPDIR. The test's own folder is made before the switch, so
  // it lies in the usual place.
  qputenv("TMPDIR", temp.path().toLocal8Bit());
  const QStringList left{"qr-ole-aB1", "QR70-cD2", "Orvik-eF3"};
  const QStringList kept{"qr-ole-live", "Mendrel-gH4", "other-iJ5"};
  for (const QString& name : left + kept) {
    ASSERT_TRUE(QDir(temp.path()).mkdir(name));
    // The unnamed lock is released at the end of the statement. Each folder has thus been held
    // once and is held no longer, as after a killed run.
    CFolderLock().Hold(temp.filePath(name));
  }
  CFolderLock live;
  ASSERT_TRUE(live.Hold(temp.filePath("qr-ole-live")));
  // The result is kept and checked later, since a fatal check here would return with TMPDIR still
  // changed for the tests that follow.
  const BOOL bStarted = Start({});
  // A null value means the variable was not set, which differs from set but empty, so it is
  // removed again rather than set to nothing.
  if (oldTmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", oldTmp);
  ASSERT_TRUE(bStarted);
  for (const QString& name : left) EXPECT_FALSE(QFileInfo::exists(temp.filePath(name))) << name.toStdString();
  for (const QString& name : kept) EXPECT_TRUE(QFileInfo::exists(temp.filePath(name))) << name.toStdString();
  EXPECT_EQ(m_app.ExitInstance(), 0);
}

TEST_F(VorelAppTest, OpenAsNewShowsAnUntitledModifiedSheetOutsideTheRecentFiles) {
  const std::string sheet = WriteSheet("given.qvf");
  ASSERT_TRUE(Start({"-k1", sheet}));
  EXPECT_EQ(Utf8(Doc()->GetTitle()), "無題");
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_TRUE(Doc()->GetPathName().empty());
  EXPECT_EQ(m_app.GetRecentFileList()->GetSize(), 0);
  // The start uses the switch up, so it does not linger in the running program.
  EXPECT_EQ(m_app.m_nCmdLineFlags, 0);
}

// Qt's dialogs and standard buttons speak Japanese once the program has started.
TEST_F(VorelAppTest, QtsOwnDialogsSpeakJapanese) {
  ASSERT_TRUE(Start({}));
  // Without an installed translator the lookup would give back its English source text.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("アドレス:"));
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

TEST_F(VorelAppTest, OpenedFileJoinsTheRecentFiles) {
  const std::string sheet = WriteSheet("opened.qvf");
  ASSERT_TRUE(Start({sheet}));
  EXPECT_EQ(Doc()->GetPathName(), sheet);
  ASSERT_EQ(m_app.GetRecentFileList()->GetSize(), 1);
  // Place 0 holds the file opened last.
  EXPECT_EQ((*m_app.GetRecentFileList())[0], sheet);
}

// A command-line conversion never shows a window; neither word processor exists here, so the
// conversion fails with its code and the frame closes itself.
TEST_F(VorelAppTest, CommandLineConversionRunsHiddenAndEndsWithItsCode) {
  const std::string sheet = WriteSheet("in.qvf");
  // The exit code names the conversion that failed, 10 for -w and 20 for -t; the q variants end
  // with the same codes.
  struct Case { const char* flag; int code; } cases[] = {{"-w", 10}, {"-wq", 10}, {"-t", 20}, {"-tq", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // The same application object serves all four runs, so request, exit code and show state are
    // set back, or a run could pass on what the one before left.
    static_cast<CMDLINE_REQUEST&>(m_app) = CMDLINE_REQUEST();
    m_app.m_nExitCode = 0;
    m_app.m_nCmdShow = SW_SHOWNORMAL;
    ASSERT_TRUE(Start({c.flag, sheet, m_dir.filePath("out.doc").toStdString()}));
    EXPECT_EQ(m_app.GetSplash(), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_FALSE(widget->isVisible());
    // Ends the loop after five seconds if the frame does not close itself, so a stuck conversion
    // fails the checks below instead of hanging the tests.
    QTimer::singleShot(5000, &m_app, &QCoreApplication::quit);
    m_app.exec();
    EXPECT_FALSE(Frame()->isVisible());
    EXPECT_EQ(m_app.ExitInstance(), c.code);
  }
}

TEST_F(VorelAppTest, FileThatCannotBeOpenedFailsTheStartUp) {
  const std::string missing = m_dir.filePath("missing.qvf").toStdString();
  // An ordinary open fails with 1, but a conversion keeps its own code, 10 or 20, even when it
  // gets no further than opening the sheet.
  struct Case { std::vector<std::string> arguments; int code; } cases[] = {
      {{missing}, 1}, {{"-k1", missing}, 1}, {{"-w", missing, "out.doc"}, 10}, {{"-t", missing, "out.jtd"}, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    static_cast<CMDLINE_REQUEST&>(m_app) = CMDLINE_REQUEST();
    m_app.m_nExitCode = 0;
    // Cleared for each case, so the comparison below also proves that the failure is told exactly
    // once.
    m_messages.m_shown.clear();
    EXPECT_FALSE(Start(c.arguments));
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"ファイルを開けませんでした。\n" + missing + "（ファイルが見つかりません）"});
    EXPECT_EQ(m_app.ExitInstance(), c.code);
  }
}

namespace {

// The pages a PDF file holds.
int PdfPageCount(const QString& path) {
  // Gives -1 when the file cannot be read, which no expected count equals. Latin-1 maps every byte
  // to one character, so binary data cannot upset the search. The word boundary leaves out the
  // page tree: a file with one "/Type /Pages" and two "/Type /Page" entries counts 2.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

}  // namespace

// "/p sheet" prints every page on the default printer and ends at once with 0, no window
// shown; otherwise it prints nothing and ends with 1.
TEST_F(VorelAppTest, PrintSwitchesPrintEveryPageAndEnd) {
  const std::string sheet = WriteSheet("two-pages.qvf");
  ASSERT_TRUE(Start({sheet}));
  CVorelView* view = m_app.GetView();
  CEditPrint* root = Doc()->GetPrint();
  ASSERT_TRUE(view && root && root->GetChildCount() > 1);
  // The break goes in at the caret, so the caret is first put into the second child of the sheet,
  // leaving content on both pages.
  view->SetCaretNode(root->GetEditChildAt(1)->GetFirstCaretChild());
  view->OnInsertPageBreak();
  ASSERT_EQ(root->m_nPageCount, 2);
  const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
  ASSERT_NO_FATAL_FAILURE(SaveForAPrintRun(sheet, pdf));
  {
    // The log lives in a block of its own, so it covers this print run and nothing after it.
    CWarningLog log;
    // The whole job is done inside InitInstance; FALSE then keeps the program from entering its
    // event loop.
    EXPECT_FALSE(Start({"/p", sheet}));
    EXPECT_TRUE(CWarningLog::Lines().filter(QString::fromUtf16(CVorelView::kContentCut)).isEmpty());
  }
  EXPECT_EQ(m_app.ExitInstance(), 0);
  EXPECT_EQ(PdfPageCount(pdf), 2);
  for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_FALSE(widget->isVisible());

  // The job is named after the sheet (the PDF's title, in UTF-16 as Qt writes it), and the
  // printer is the one the dialog prints on too, at its own resolution.
  QFile printed(pdf);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  const QString title = QStringLiteral("two-pages.qvf");
  QByteArray utf16;
  // The high byte comes first: "t" is 0x0074 and becomes the bytes 00 74. The name is searched for
  // in this form because the plain text would not match.
  for (QChar c : title) utf16 += QByteArray(1, char(c.unicode() >> 8)) + QByteArray(1, char(c.unicode() & 0xFF));
  EXPECT_TRUE(printed.readAll().contains(utf16));
  printed.close();
  EXPECT_EQ(m_app.GetPrinterDeviceDefaults()->resolution(), QPrinter(QPrinter::HighResolution).resolution());

  // A printer that does not exist, no sheet named, or a termination that came while the sheet
  // opened: nothing is printed and the run fails.
  const std::vector<std::vector<std::string>> failing = {{"/pt", sheet, "no such printer"}, {"/p"}, {"/p", sheet}};
  for (size_t i = 0; i < failing.size(); ++i) {
    SCOPED_TRACE(i);
    // The PDF of the run before must be gone, or the check that nothing was printed would find the
    // old one.
    QFile::remove(pdf);
    static_cast<CMDLINE_REQUEST&>(m_app) = CMDLINE_REQUEST();
    m_app.m_nExitCode = 0;
    m_app.GetPrinterDeviceDefaults()->setOutputFileName(pdf);
    // Stands for a signal that arrived during the start. It is set back to 0 right after the
    // start, so neither the exit nor a later run sees it.
    if (i == 2) m_app.m_nTerminationSignal = SIGTERM;
    EXPECT_FALSE(Start(failing[i]));
    m_app.m_nTerminationSignal = 0;
    EXPECT_EQ(m_app.ExitInstance(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

// A sheet with a line taller than a column prints with "/p" as any other, its line cut at the
// printable area, and the run says so on its error output and ends with 0.
TEST_F(VorelAppTest, PrintSwitchSaysItCutALineTallerThanAColumn) {
  const std::string sheet = WriteSheet("tall.qvf");
  ASSERT_TRUE(Start({sheet}));
  CEditPrint* root = Doc()->GetPrint();
  CEditNode* part = root ? root->GetEditChildAt(0) : nullptr;
  ASSERT_TRUE(part && part->GetChildCount() > 0);
  auto* character = new CEditChar(u'巨');
  // Lengths are in hundredths of a millimetre: 900 pt * 2540 / 72 = 31750, more than the 29700 of
  // an A4 page's long side. The minus sign follows the GDI convention, where a negative height is
  // that of the character and not of its cell.
  character->SetLogFontHeight(-31750);  // 900 pt
  part->InsertChild(0, character);
  // The character was put into the tree directly, so the view has not heard of it and is told by
  // hand before the sheet is saved.
  m_app.GetView()->OnUpdate(nullptr, 0, nullptr);
  const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
  ASSERT_NO_FATAL_FAILURE(SaveForAPrintRun(sheet, pdf));
  CWarningLog log;
  EXPECT_FALSE(Start({"/p", sheet}));
  EXPECT_EQ(m_app.ExitInstance(), 0);
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(CWarningLog::Holding(QString::fromUtf16(CVorelView::kContentCut)), QString::fromUtf16(CVorelView::kContentCut));
}

// The printer settings open on the sheet's paper and orientation: a new sheet is written
// vertically, so its layout page standing upright is paper lying across.
TEST_F(VorelAppTest, PrinterSettingsShowTheSheetsPaperAndOrientation) {
  ASSERT_TRUE(Start({}));
  ASSERT_TRUE(g_bVerticalWriting);
  // Both rows are A4 in hundredths of a millimetre. Layout is turned a quarter against the paper
  // in vertical writing, so a layout 21000 wide and 29700 high lies on paper 29700 wide, which is
  // Landscape; the second row is the reverse.
  const std::pair<SIZE, QPageLayout::Orientation> cases[] = {{SIZE{21000, 29700}, QPageLayout::Landscape},
                                                             {SIZE{29700, 21000}, QPageLayout::Portrait}};
  for (const auto& [size, orientation] : cases) {
    Doc()->GetPrint()->SetPageSize(&size);
    m_app.OnFilePrintSetup();
    EXPECT_EQ(m_messages.m_setupShown.first, QPageSize::A4) << size.cx;
    EXPECT_EQ(m_messages.m_setupShown.second, orientation) << size.cx;
  }
}

TEST_F(VorelAppTest, VanishedRecentFileIsReportedAndForgotten) {
  const std::string kept = WriteSheet("kept.qvf");
  // The profile counts the files from 1 and the list from 0, so File1 is place 0 and belongs to
  // the first menu command.
  Store("Recent File List/File1", m_dir.filePath("vanished.qvf"));
  Store("Recent File List/File2", QString::fromStdString(kept));
  ASSERT_TRUE(Start({}));
  // A start keeps entries whose files are gone; they are found missing only when chosen.
  ASSERT_EQ(m_app.GetRecentFileList()->GetSize(), 2);

  EXPECT_TRUE(Frame()->OnCommand(ID_FILE_MRU_FILE1));
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  EXPECT_EQ(Utf8(m_messages.m_shown[0].text), "ファイルが見つかりません。\n" + m_dir.filePath("vanished.qvf").toStdString());
  EXPECT_EQ(Utf8(m_messages.m_shown[0].caption), "QR70");
  ASSERT_EQ(m_app.GetRecentFileList()->GetSize(), 1);
  EXPECT_EQ(Utf8(Doc()->GetTitle()), "無題");

  // The same command now opens the other file, as dropping the vanished entry moved it up to the
  // first place.
  EXPECT_TRUE(Frame()->OnCommand(ID_FILE_MRU_FILE1));
  EXPECT_EQ(Doc()->GetPathName(), kept);
  // Only places in use show.
  Frame()->OnIdleUpdateCmdUI();
  EXPECT_EQ(Frame()->GetAction(ID_FILE_MRU_FILE1)->text(), "&1 " + QString::fromStdString(kept));
  EXPECT_FALSE(Frame()->GetAction(ID_FILE_MRU_FILE1 + 1)->isVisible());
  EXPECT_FALSE(Frame()->OnCommand(ID_FILE_MRU_FILE1 + 1));
}

TEST_F(VorelAppTest, SearchLibraryBindsItsFirstEntry) {
  // A library without a known entry stays loaded and is reported, while a missing library is
  // passed over in silence.
  struct Case {
    const char* folder;
    int bound;  // 20, 2 or 1: which entry answered; 0 none
    bool loaded;
    const char* message;
  } cases[] = {
      {"proc20", 20, true, nullptr},
      {"proc2", 2, true, nullptr},
      {"proc", 1, true, nullptr},
      {"none", 0, true, "再検索用ＤＬＬ内にエントリポイントが見つかりません。"},
      {"absent", 0, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    m_messages.m_shown.clear();
    m_app.SetProgramFolder(TestProgramDir() + "/findral/" + c.folder);
    m_app.LoadSearchLibrary();
    EXPECT_EQ(m_app.m_hSearchLib != nullptr, c.loaded);
    // At most one pointer may be set, whichever entries the library offers; the chain below could
    // otherwise hide a second one.
    EXPECT_LE(int(g_pfnSearchProc20 != nullptr) + int(g_pfnSearchProc2 != nullptr) + int(g_pfnSearchProc != nullptr), 1);
    // The test libraries answer with the number of the entry called, so the result shows which
    // function was really bound and not just which pointer is set.
    const int answer = g_pfnSearchProc20 ? g_pfnSearchProc20(nullptr, nullptr)
                       : g_pfnSearchProc2 ? g_pfnSearchProc2(nullptr, nullptr)
                       : g_pfnSearchProc  ? g_pfnSearchProc(nullptr, nullptr)
                                          : 0;
    EXPECT_EQ(answer, c.bound);
    EXPECT_EQ(Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    m_app.FreeSearchLibrary();
    EXPECT_EQ(m_app.m_hSearchLib, nullptr);
    // The pointer must go with the library, since a call through it would jump into unloaded code.
    EXPECT_EQ(g_pfnSearchProc20, nullptr);
  }
}

TEST_F(VorelAppTest, StartUpPlacesTheWindowAndExitKeepsItsPlacement) {
  // The profile holds the raw bytes of a RECT, which has edges, while QRect takes a size: 840 - 40
  // = 800 wide and 630 - 30 = 600 high.
  const RECT stored = {40, 30, 840, 630};
  Store("Options/InitialRect", QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored));
  Store("Settings/Zoom", 150);
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(m_app.m_nZoom, 150);
  EXPECT_EQ(Frame()->geometry(), QRect(40, 30, 800, 600));

  Frame()->setGeometry(60, 50, 700, 500);
  // The application follows the window as it moves: 60 + 700 = 760 and 50 + 500 = 550 are the new
  // right and bottom edges.
  EXPECT_EQ(m_app.m_rcInitial, CRect(60, 50, 760, 550));
  m_app.ExitInstance();
  QSettings ini(IniPath(), QSettings::IniFormat);
  const QByteArray saved = ini.value("Options/InitialRect").toByteArray();
  // The size is checked with a fatal check because the next line reads the bytes as a RECT.
  ASSERT_EQ(saved.size(), qsizetype(sizeof(RECT)));
  EXPECT_EQ(CRect(*reinterpret_cast<const RECT*>(saved.constData())), CRect(60, 50, 760, 550));
  EXPECT_EQ(ini.value("Settings/Zoom").toInt(), 150);
}

// The queue picked in the print dialogs is where they start at the next start.
TEST_F(VorelAppTest, ExitKeepsThePrintQueueLastChosen) {
  Store("Settings/Printer", "old");
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(m_app.GetQtMessageService().GetChosenPrinter(), QStringLiteral("old"));
  m_app.GetQtMessageService().SetChosenPrinter(QStringLiteral("mine"));
  m_app.ExitInstance();
  EXPECT_EQ(QSettings(IniPath(), QSettings::IniFormat).value("Settings/Printer").toString(), QStringLiteral("mine"));
  // Settings and chosen queue are both emptied in memory, so "mine" can only come back from the
  // profile.
  static_cast<CVorelAppSettings&>(m_app) = CVorelAppSettings();
  m_app.GetQtMessageService().SetChosenPrinter({});
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(m_app.GetQtMessageService().GetChosenPrinter(), QStringLiteral("mine"));
}

TEST_F(VorelAppTest, MaximizedFlagShowsTheWindowMaximized) {
  Store("Options/Maximized", 1);
  ASSERT_TRUE(Start({}));
  EXPECT_TRUE(Frame()->isMaximized());
  EXPECT_TRUE(m_app.m_bMaximized);
}

TEST_F(VorelAppTest, ClosingAsksToSaveAModifiedSheet) {
  ASSERT_TRUE(Start({}));
  Doc()->SetModifiedFlag(TRUE);
  // The answers are used up in order: the first close is cancelled and the window stays, the
  // second goes through without saving.
  m_messages.m_answers = {ANSWER_CANCEL, ANSWER_NO};
  EXPECT_FALSE(Frame()->close());
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_TRUE(Frame()->close());
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_EQ(m_messages.m_shown.size(), 2u);
}

TEST_F(VorelAppTest, DroppedFileOpens) {
  const std::string sheet = WriteSheet("dropped.qvf");
  ASSERT_TRUE(Start({}));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(sheet))});
  // The events are made by hand and sent straight to the frame, which has to accept the entering
  // drag before the drop is tried.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Frame(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Frame(), &drop);
  EXPECT_EQ(Doc()->GetPathName(), sheet);
}

// The user declines to save, the file chosen then cannot be read: whichever way it came, the
// sheet stays with its name, changes and undo history.
TEST_F(VorelAppTest, AFailedOpenOverAModifiedSheetKeepsIt) {
  const std::string sheet = WriteSheet("kept.qvf");
  const std::string broken = m_dir.filePath("broken.qvp").toStdString();
  QFile file(QString::fromStdString(broken));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The inner element is not closed before its parent ends, so the XML reader fails after the file
  // itself has been opened.
  file.write("<print><dmon></print>");
  file.close();
  Store("Recent File List/File1", QString::fromStdString(broken));
  ASSERT_TRUE(Start({sheet}));
  ASSERT_TRUE(m_app.GetView()->TypeText(CStringW(u"問")));
  RunEventLoop();
  const CEditPrint* root = Doc()->GetPrint();
  const int nGroups = Doc()->GetHistory().GetGroupCount();
  ASSERT_GT(nGroups, 0);
  // The broken file was stored as File1, but opening the sheet at the start took the first place.
  // The recent-file route therefore uses the second command.
  ASSERT_EQ((*m_app.GetRecentFileList())[1], broken);

  // The three routes are a drop on the window, the recent-file menu and the open dialog. Each
  // finds the sheet as the one before left it, so damage done by one shows in the next.
  const std::function<void()> routes[] = {
      [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(broken))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &drop);
      },
      [&] { EXPECT_TRUE(Frame()->OnCommand(ID_FILE_MRU_FILE1 + 1)); },
      [&] {
        m_messages.m_openPath = broken;
        EXPECT_TRUE(Frame()->OnCommand(ID_FILE_OPEN));
      },
  };
  for (const auto& route : routes) {
    m_messages.m_shown.clear();
    // The only scripted answer declines the save, so the open goes on to the broken file.
    m_messages.m_answers = {ANSWER_NO};
    route();
    const std::vector<std::string> texts = Texts();
    // The open dialog is recorded among the boxes too, so the question and the failure are looked
    // for from the end of the list.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "kept.qvf への変更を保存しますか?");
    EXPECT_TRUE(texts.back().starts_with("ファイルの読込に失敗しました。\n" + broken + "（XMLの")) << texts.back();
    // The same root pointer means the old tree was never replaced, not merely rebuilt with equal
    // content.
    EXPECT_EQ(Doc()->GetPrint(), root);
    EXPECT_EQ(Doc()->GetPathName(), sheet);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetHistory().GetGroupCount(), nGroups);
    RunEventLoop();
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("kept.qvf[*] - ロヴェナ"));
    EXPECT_TRUE(Frame()->isWindowModified());
  }
  // The undo index counts the steps taken back, so a rise by one shows that the typed text can
  // still be undone after three failed opens.
  const int nIndex = Doc()->GetHistory().GetUndoIndex();
  EXPECT_TRUE(Frame()->OnCommand(ID_EDIT_UNDO));
  EXPECT_EQ(Doc()->GetHistory().GetUndoIndex(), nIndex + 1);
}

TEST_F(VorelAppTest, OpenCommandAsksForAFile) {
  const std::string sheet = WriteSheet("chosen.qvf");
  ASSERT_TRUE(Start({}));
  m_messages.m_openPath = sheet;
  EXPECT_TRUE(Frame()->OnCommand(ID_FILE_OPEN));
  ASSERT_FALSE(m_messages.m_shown.empty());
  EXPECT_EQ(Utf8(m_messages.m_shown.back().caption), "開く");
  EXPECT_EQ(Doc()->GetPathName(), sheet);
}

// Undo and redo stay enabled; with nothing to take back or repeat they do nothing.
TEST_F(VorelAppTest, UndoAndRedoAreAlwaysThere) {
  ASSERT_TRUE(Start({}));
  CVorelView* view = m_app.GetView();
  QAction* undo = Frame()->GetAction(ID_EDIT_UNDO);
  QAction* redo = Frame()->GetAction(ID_EDIT_REDO);
  ASSERT_TRUE(undo && redo);
  Frame()->OnIdleUpdateCmdUI();
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_EQ(redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
  EXPECT_EQ(undo->statusTip(), QStringLiteral("直前に行った動作を元に戻す"));

  CUndoHistory& history = Doc()->GetHistory();
  // With nothing typed yet, undo must leave this index alone. Later, one undo takes it from 0 to 1
  // and the redo back to 0.
  const int empty = history.GetUndoIndex();
  EXPECT_TRUE(Frame()->OnCommand(ID_EDIT_UNDO));
  EXPECT_EQ(history.GetUndoIndex(), empty);
  ASSERT_TRUE(view->TypeText(CStringW(u"問")));
  RunEventLoop();
  int undone = 0;
  // Counting the triggers shows that Ctrl+Z reached the menu action exactly once and was not
  // handled by the view on its own.
  QObject::connect(undo, &QAction::triggered, [&] { ++undone; });
  // A shortcut works only in the active window, so the frame is activated and the view focused
  // before the key is sent.
  Frame()->activateWindow();
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(history.GetUndoIndex(), 1);
  EXPECT_TRUE(Frame()->OnCommand(ID_EDIT_REDO));
  EXPECT_EQ(history.GetUndoIndex(), 0);
}

TEST_F(VorelAppTest, MenusUpdateWhenTheyOpen) {
  ASSERT_TRUE(Start({}));
  QAction* help = Frame()->GetAction(ID_HELP_INDEX);
  // Blanked so that the text checked at the end can only come from the update made as the menu
  // opens.
  help->setText(QString());
  QMenu* menu = nullptr;
  // An action may belong to other widgets as well, such as the window itself, so the menu is
  // picked out by type.
  for (QObject* owner : help->associatedObjects()) {
    if (auto* candidate = qobject_cast<QMenu*>(owner)) menu = candidate;
  }
  ASSERT_NE(menu, nullptr);
  // Raising the signal directly runs the update without opening a popup, which would wait for
  // input.
  emit menu->aboutToShow();
  EXPECT_EQ(help->text(), QStringLiteral("ロヴェナのヘルプ"));
}

// Counts the events of some types that reach one object.
class CEventCounter : public QObject {
 public:
  // The list is copied into a vector because the array behind an initializer_list does not outlive
  // the constructor call.
  CEventCounter(QObject* watched, std::initializer_list<QEvent::Type> types) : m_types(types) {
    watched->installEventFilter(this);
  }
  // Returning false lets each event go on to the watched object, so counting does not change its
  // behaviour.
  bool eventFilter(QObject*, QEvent* event) override {
    for (QEvent::Type type : m_types) m_nCount += event->type() == type;
    return false;
  }
  std::vector<QEvent::Type> m_types;
  int m_nCount = 0;
};

// The window system answers every change of the title by waking the event loop, so an idle
// pass that finds nothing changed must change nothing, or the loop never rests. Timers (the
// caret's blink) wake the loop without an event that changes anything, and run no pass: a
// change made meanwhile shows once the loop goes idle after the next such event.
TEST_F(VorelAppTest, IdlePassesChangeNothingUntilTheSheetDoes) {
  ASSERT_TRUE(Start({}));
  RunEventLoop();
  CEventCounter changes(Frame(), {QEvent::WindowTitleChange, QEvent::ModifiedChange, QEvent::ActionChanged});
  QTimer wakes;
  // Wakes the loop about every millisecond for the next half second, so a pass that changed
  // something each time would be counted many times over.
  wakes.start(1);
  QEventLoop loop;
  QTimer::singleShot(500, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(changes.m_nCount, 0);

  Doc()->SetModifiedFlag(TRUE);
  QTimer::singleShot(200, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_FALSE(Frame()->isWindowModified());
  // The empty queued call posts an event to the application. That event, unlike a timer, lets the
  // next idle pass run and show the change.
  QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);
  QTimer::singleShot(200, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(Frame()->isWindowModified());
  // Just the modified state changes: the title text keeps its [*] placeholder, so no title event
  // is added.
  EXPECT_EQ(changes.m_nCount, 1);
}

TEST_F(VorelAppTest, PrinterPaperNeedsPrinterSettings) {
  // Before a printer object exists the call has no effect and does not create one;
  // GetPrinterDeviceDefaults below makes it, and the same call then works.
  m_app.SetPrinterPaper(8, DMORIENT_LANDSCAPE);
  EXPECT_EQ(m_app.GetPrinterSettings(), nullptr);
  QPrinter* printer = m_app.GetPrinterDeviceDefaults();
  ASSERT_NE(printer, nullptr);
  m_app.SetPrinterPaper(8, DMORIENT_LANDSCAPE);
  EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A3);
  EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
  m_app.SetPrinterPaper(9, DMORIENT_PORTRAIT);
  EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(VorelAppTest, ConversionCommandsFollowTheRegisteredServers) {
  ASSERT_TRUE(Start({}));
  CCmdUI word(ID_FILE_SAVE_WORD), taro(ID_FILE_SAVE_TARO);
  word.DoUpdate(Doc());
  taro.DoUpdate(Doc());
  EXPECT_FALSE(word.m_bEnabled);
  EXPECT_FALSE(taro.m_bEnabled);
  m_app.ExitInstance();

  CRecordingServer server("Word.Application");
  ASSERT_TRUE(Start({}));
  // Doc() is read anew because the restart made another document; the one from the first run is
  // gone.
  word.DoUpdate(Doc());
  taro.DoUpdate(Doc());
  EXPECT_TRUE(word.m_bEnabled);
  EXPECT_FALSE(taro.m_bEnabled);
}

// The box of a word processor that does not start waits for its answer, then the code tells.
TEST_F(VorelAppTest, CommandLineConversionOnARegisteredServerRunsHiddenAndSucceeds) {
  const std::string sheet = WriteSheet("in.qvf");
  const std::string out = m_dir.filePath("out.doc").toStdString();
  CRecordingServer word("Word.Application");
  ASSERT_TRUE(Start({"-wq", sheet, out}));
  QTimer::singleShot(5000, &m_app, &QCoreApplication::quit);
  m_app.exec();
  EXPECT_FALSE(Frame()->isVisible());
  // The word processor must be kept hidden explicitly, never shown, and told to quit, or it would
  // stay behind after the run.
  EXPECT_TRUE(word.Logged("Visible put(bool:FALSE)"));
  EXPECT_FALSE(word.Logged("Visible put(bool:TRUE)"));
  EXPECT_TRUE(word.Logged("Quit call(missing, missing, missing)"));
  EXPECT_EQ(word.Lines("Documents.Add.SaveAs call(bstr:\"" + out + "\"").size(), 1u);
  EXPECT_TRUE(m_messages.m_shown.empty());
  EXPECT_EQ(m_app.ExitInstance(), 0);

  static_cast<CMDLINE_REQUEST&>(m_app) = CMDLINE_REQUEST();
  word.FailStart();
  ASSERT_TRUE(Start({"-tq", sheet, m_dir.filePath("out.jtd").toStdString()}));
  QTimer::singleShot(5000, &m_app, &QCoreApplication::quit);
  m_app.exec();
  EXPECT_EQ(Texts(), std::vector<std::string>{"一太郎が起動できません。"});
  EXPECT_EQ(m_app.ExitInstance(), 20);

  // A new document that cannot be made leaves no file, and the code says so.
  static_cast<CMDLINE_REQUEST&>(m_app) = CMDLINE_REQUEST();
  m_app.m_nExitCode = 0;
  // Registers the same name once more, so the calls of the third run go to this server.
  CRecordingServer failing("Word.Application");
  failing.FailCall("Documents.Add", 1);
  ASSERT_TRUE(Start({"-wq", sheet, out}));
  QTimer::singleShot(5000, &m_app, &QCoreApplication::quit);
  m_app.exec();
  // The word processor has already started when the new document fails, so it still has to be told
  // to quit.
  EXPECT_TRUE(failing.Logged("Quit call(missing, missing, missing)"));
  EXPECT_EQ(m_app.ExitInstance(), 10);
}

}  // namespace

// Closing the window first ends the session of the object active in place in the view.
TEST_F(VorelAppTest, ClosingEndsTheSessionOfAnObjectActiveInPlace) {
  CFakeOleServer server;
  ASSERT_TRUE(Start({}));
  // The node is a local, so it and its item go before the fixture's destructor ends the document
  // that the item belongs to.
  CEditObject node;
  auto* item = new CVorelCntrItem(Doc());
  item->CreateFromData("Orvik.Document", {'k'}, SIZE{1000, 1000}, {});
  node.SetItem(item);
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, m_app.GetView()));
  ASSERT_TRUE(item->IsInPlaceActive());
  // A question about saving would be answered with cancel, leaving the window open. The session
  // must have ended even then, because that step comes before the question.
  m_messages.m_answers = {ANSWER_CANCEL};
  Frame()->close();
  EXPECT_FALSE(item->IsInPlaceActive());
  EXPECT_EQ(server.m_closed, std::vector<COleClientItem*>{item});
}
