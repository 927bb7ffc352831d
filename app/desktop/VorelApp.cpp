/*
 * Takes the program from start-up to exit: Run() calls InitInstance(), enters the event loop only
 * if that succeeded and no termination signal came, and calls ExitInstance() in either case.
 * Start-up reads the command line and the settings, binds the optional search library to one of
 * three global pointers, and opens a sheet through the document template. The current document,
 * main window and view are all reached through that template, so their getters give null before it
 * exists and after it is released. Failures in start-up, printing and conversion are gathered in
 * m_nExitCode, which takes precedence over the loop's own result.
 */
#include "app/desktop/VorelApp.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTranslator>

#include <clocale>
#include <cstdlib>
#include <ctime>

#include "app/doc/FileFailureText.h"
#include "app/doc/VorelDoc.h"
#include "platform/DispatchRegistry.h"
#include "platform/FolderLock.h"
#include "app/doc/VorelDocTemplate.h"
#include "app/view/VorelView.h"
#include "convert/SavedDocumentOpener.h"
#include "elements/EditPrint.h"
#include "elements/SystemHelpers.h"
#include "model/GdiCache.h"
#include "platform/OleClientItem.h"
#include "platform/PrintSystem.h"
#include "platform/Profile.h"
#include "platform/RecentFileList.h"
#include "resources/MenuTable.h"
#include "resources/StringTable.h"
#include "ui/AboutDlg.h"
#include "ui/CmdUI.h"
#include "ui/MainFrame.h"
#include "ui/SplashDlg.h"

// At most one of the three pointers is set at a time, and the view's question search tests them in
// this same order. All are null while no library is loaded.
SEARCHPROC20 g_pfnSearchProc20 = nullptr;
SEARCHPROC g_pfnSearchProc2 = nullptr;
SEARCHPROC g_pfnSearchProc = nullptr;
int g_nProductVariant = 0;

namespace {

// Set in the constructor and cleared at the end of the destructor, so GetVorelApp() gives null
// outside the application's lifetime.
CVorelApp* g_pApp = nullptr;

// What runs of the programs that were killed left in the temporary folder: session and
// settings folders no process holds any more.
void RemoveStaleFolders() {
  CFolderLock::RemoveStale(QDir::tempPath(),
                           {QStringLiteral("qr-ole-"), QStringLiteral("QR70-"), QStringLiteral("Orvik-")});
}

constexpr char kRegistryKey[] = "Halvern Brennowick";
constexpr char kProfileName[] = "QR70";
constexpr char kRecentFileSection[] = "Recent File List";
constexpr int kRecentFileCount = 10;
constexpr char kSearchLibrary[] = "libFindral.so";
constexpr char16_t kFileNotFound[] = u"ファイルが見つかりません。";
constexpr char16_t kNoSearchEntry[] = u"再検索用ＤＬＬ内にエントリポイントが見つかりません。";
constexpr char16_t kNoSearchLibrary[] = u"再検索用ＤＬＬが見つかりません。";

CStringW ResourceString(RESOURCE_ID nID) { return CStringW(std::u16string(FindResourceString(nID))); }

QString ToQString(const CStringW& text) { return QString::fromStdU16String(text.str()); }

// A Japanese locale where one is installed, and Japanese time.
void SetJapaneseLocale() {
  // setlocale gives null for a locale that is not installed; with neither name present the locale
  // stays as it was.
  for (const char* name : {"ja_JP.UTF-8", "ja_JP.utf8"}) {
    if (std::setlocale(LC_ALL, name)) break;
  }
  // A POSIX TZ value counts hours west of Greenwich, so "JST-9" is nine hours ahead of it. It
  // needs no time zone database, and tzset makes the C library take it up.
  setenv("TZ", "JST-9", 1);
  tzset();
}

// "&1 path": the item of a recent file, its ampersands doubled.
QString RecentFileItemText(int index, const std::string& path) {
  // Index 0 gives "&1" and index 8 gives "&9"; index 9 gives "1&0", which makes 0 the access key
  // of the tenth item. The list holds no more than ten.
  const QString number = index < 9 ? QStringLiteral("&%1").arg(index + 1) : QStringLiteral("1&0");
  return number + u' ' + QString::fromStdString(path).replace(u'&', QStringLiteral("&&"));
}

// Without a default destination Qt takes whichever queue comes first, a printer nobody chose;
// a printer that writes a file needs the file's name.
bool HasDefaultPrinter(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
  return !QPrinterInfo::defaultPrinter().isNull();
}

}  // namespace

CVorelApp* GetVorelApp() { return g_pApp; }

// argc comes by reference because QApplication keeps that reference; the caller's variable must
// outlive the application.
CVorelApp::CVorelApp(int& argc, char** argv)
    : QApplication(argc, argv),
      m_strAppTitle(QString::fromUtf16(kMessageCaption)),
      m_strMessageCaption(QString::fromUtf16(kMessageCaption)),
      m_strDefaultExt(QStringLiteral(".qvf").mid(1)) {
  g_pApp = this;
  g_nProductVariant = 301;
  setApplicationName(QString::fromLatin1(kProfileName));
  setOrganizationName(QString::fromLatin1(kRegistryKey));
  // By now QApplication has taken the options it knows out of argv, so only the program's own
  // arguments are copied. The program name at 0 is left out.
  for (int i = 1; i < argc; ++i) m_arguments.push_back(argv[i]);
  m_strProgramFolder = applicationDirPath().toStdString();
}

CVorelApp::~CVorelApp() {
  // The template goes first, while GetVorelApp() still answers, since whatever is torn down with
  // it may ask for the application. After a normal run ExitInstance() has done these releases
  // already, and repeating them does nothing.
  m_pDocTemplate.reset();
  m_pSplash.reset();
  FreeSearchLibrary();
  g_pApp = nullptr;
}

int CVorelApp::Run() {
  // A termination during start-up has ended its loops already: no main loop follows.
  const BOOL bStarted = InitInstance() && m_nTerminationSignal == 0;
  const int nLoopResult = bStarted ? exec() : 0;
  // Runs after a failed start-up too, so the library is freed and any settings that were loaded
  // are written back.
  const int nExitCode = ExitInstance();
  // A code set by the program wins over the loop's: a failed Word conversion gives 10 even if the
  // loop ended with 0. Without a loop the program's code stands alone, 0 after a successful print.
  return nExitCode != 0 || !bStarted ? nExitCode : nLoopResult;
}

// FALSE means only that no main loop follows: it is returned after a finished command-line print
// as well as after a failure, and m_nExitCode tells the two apart.
BOOL CVorelApp::InitInstance() {
  SetJapaneseLocale();
  LoadQtTranslations();
  if (!CheckWindowsVersion()) {
    ShowLibraryMessage(ResourceString(AFX_IDS_UNSUPPORTED_WINDOWS));
    return FailStartUp();
  }
  CVorelCommandLineInfo info(*this);
  // The program name takes the first place again, which the constructor left out when it copied
  // the arguments.
  std::vector<std::string> arguments{kProfileName};
  arguments.insert(arguments.end(), m_arguments.begin(), m_arguments.end());
  ParseCommandLine(info, arguments);
  const bool bPrint =
      info.m_nShellCommand == CCommandLineInfo::FilePrint || info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
  // Printing and conversions run without anyone at the screen, so they show no splash window
  // whatever the command line said.
  if (bPrint || (m_nCmdLineFlags & (CMDLINE_WORD | CMDLINE_ICHITARO))) info.m_bShowSplash = FALSE;
  if (info.m_bShowSplash) {
    m_pSplash = std::make_unique<CSplashDlg>();
    m_pSplash->Create();
  }
  m_strHelpPath = QDir(QString::fromStdString(m_strProgramFolder)).filePath(QStringLiteral("QR70.CHM")).toStdString();
  LoadSearchLibrary();
  CreateGdiCache();
  RegisterOrvikServer();
  RemoveStaleFolders();

  // The recent files and the settings are both read from the profile, so it is made first. The
  // list is created right after it, which lets ExitInstance() test only the profile before using
  // both. A start-up that fails before this point writes no settings.
  m_pProfile = std::make_unique<CProfile>(kRegistryKey, kProfileName);
  m_pRecentFileList = std::make_unique<CRecentFileList>(kRecentFileSection, kRecentFileCount);
  m_pRecentFileList->ReadList(*m_pProfile);
  LoadProfile();
  if (m_bMaximized) m_nCmdShow = SW_SHOWMAXIMIZED;

  m_pDocTemplate = std::make_unique<CVorelDocTemplate>(IDR_MAINFRAME, m_pMessages, this);
  m_pDocTemplate->SetContainerInfo(IDR_CNTR_INPLACE);
  RegisterFileTypes(TRUE);
  // Printing needs a sheet to print: a new one would print a blank page.
  if (bPrint && info.m_strFileName.empty()) {
    qWarning("there is no sheet to print");
    return FailStartUp();
  }
  if (!ProcessShellCommand(info)) {
    m_pSplash.reset();
    return FailStartUp();
  }
  // A sheet printed from the command line is all the program was asked for; a termination that
  // came while a box waited prints nothing.
  if (bPrint) {
    m_pSplash.reset();
    // The exit code is 0 only if no signal came and the print succeeded. The FALSE below keeps
    // Run() out of the main loop in either case.
    m_nExitCode = m_nTerminationSignal == 0 && PrintFromCommandLine(info) ? 0 : 1;
    return FALSE;
  }
  // The main window exists only once a sheet has been opened; until here message boxes have no
  // owner.
  m_qtMessages.SetOwner(GetMainFrame());
  // The comparison is for equality, so this applies only when the flag stands alone. The opened
  // sheet loses its path and counts as modified, which makes it a new, unsaved sheet rather than
  // the file it came from.
  if (m_nCmdLineFlags == CMDLINE_OPEN_AS_NEW) {
    GetDocument()->SetPathName(std::string(), FALSE);
    GetDocument()->SetModifiedFlag(TRUE);
    m_nCmdLineFlags = 0;
  }
  // The conversion commands follow the automation servers registered at start-up.
  m_bWordAvailable = CDispatchRegistry::IsRegistered("Word.Application");
  m_bTaroAvailable = CDispatchRegistry::IsRegistered("JXW.Application");
  // This overrides the maximized state taken from the settings: ShowMainWindow() returns at once
  // on SW_HIDE, while PostConversion() still uses the hidden window for the export.
  if (m_nCmdLineFlags & (CMDLINE_WORD | CMDLINE_ICHITARO)) m_nCmdShow = SW_HIDE;
  ShowMainWindow();
  m_pSplash.reset();
  PostConversion();
  return TRUE;
}

// A failed start-up never ends with 0; a failed command-line conversion keeps its own code.
BOOL CVorelApp::FailStartUp() {
  // Gives 10 for Word and 20 for Ichitaro, the same codes the exports set when they fail.
  // Otherwise a code that is already set is kept and only 0 turns into 1.
  if (m_nCmdLineFlags & CMDLINE_WORD)
    m_nExitCode = 10;
  else if (m_nCmdLineFlags & CMDLINE_ICHITARO)
    m_nExitCode = 20;
  else if (m_nExitCode == 0)
    m_nExitCode = 1;
  return FALSE;
}

// No file gives a new sheet, a file opens it, also for printing it.
BOOL CVorelApp::ProcessShellCommand(const CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
      // An empty path asks the template for a new sheet, as OnFileNew() does.
      return m_pDocTemplate->OpenDocumentFile(std::string()) != nullptr;
  }
}

// Every page on the default printer, or on the named one; nothing without such a printer. A
// print that cut content says so, and still succeeds.
BOOL CVorelApp::PrintFromCommandLine(const CCommandLineInfo& info) {
  CVorelView* view = GetView();
  if (!view) return FALSE;
  // Declared out here so that the named printer lives until the print is over; the shared default
  // printer keeps its own settings.
  std::unique_ptr<QPrinter> named;
  QPrinter* printer = GetPrinterDeviceDefaults();
  if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
    const QPrinterInfo found = QPrinterInfo::printerInfo(QString::fromStdString(info.m_strPrinterName));
    // An unknown name ends the print here instead of falling back to the default printer.
    if (found.isNull()) {
      qWarning().noquote() << "no printer named" << QString::fromStdString(info.m_strPrinterName);
      return FALSE;
    }
    named = std::make_unique<QPrinter>(found, QPrinter::HighResolution);
    printer = named.get();
  } else if (!HasDefaultPrinter(*printer)) {
    qWarning("there is no printer to print on");
    return FALSE;
  }
  view->PreparePrinter(printer);
  const CEditPrint* root = GetDocument() ? GetDocument()->GetPrint() : nullptr;
  // Pages count from 1 to the sheet's page count. The printer's state is checked as well, because
  // an error may show only there.
  if (!root || !view->PrintPages(printer, 1, root->m_nPageCount) || printer->printerState() == QPrinter::Error)
    return FALSE;
  // A queue that rejects jobs answers the job only once it is sent.
  std::string why;
  // Only a native printer has a queue to ask; output to a PDF file ends with the checks above.
  if (printer->outputFormat() == QPrinter::NativeFormat && PrintSystemRefusedLastJob(&why)) {
    qWarning().noquote() << "the printer" << printer->printerName() << "refused the job:" << QString::fromStdString(why);
    return FALSE;
  }
  if (root->HasClippedBoxOn(1, root->m_nPageCount)) qWarning().noquote() << QString::fromUtf16(CVorelView::kContentCut);
  return TRUE;
}

void CVorelApp::ShowMainWindow() {
  CMainFrame* frame = GetMainFrame();
  if (!frame) return;
  if (m_nCmdShow == SW_HIDE) return;
  if (m_nCmdShow == SW_SHOWMAXIMIZED)
    frame->showMaximized();
  else
    frame->show();
  frame->OnIdleUpdateCmdUI();
}

void CVorelApp::PostConversion() {
  CMainFrame* frame = GetMainFrame();
  if (!frame) return;
  // The call is queued, so the export starts only once the main loop runs, after InitInstance()
  // has returned. A direct call would run the whole conversion inside start-up.
  if (m_nCmdLineFlags & CMDLINE_ICHITARO)
    QMetaObject::invokeMethod(frame, &CMainFrame::OnExportIchitaro, Qt::QueuedConnection);
  else if (m_nCmdLineFlags & CMDLINE_WORD)
    QMetaObject::invokeMethod(frame, &CMainFrame::OnExportWord, Qt::QueuedConnection);
}

int CVorelApp::ExitInstance() {
  // The main window belongs with the template released next, so the message service must let go of
  // it first or it could hold a pointer to a window that is gone.
  m_qtMessages.SetOwner(nullptr);
  m_pDocTemplate.reset();
  m_pSplash.reset();
  FreeSearchLibrary();
  if (m_pProfile) {
    SaveProfile();
    m_pRecentFileList->WriteList(*m_pProfile);
    // Flushed after both the settings and the recent files have been handed over, so that one
    // write covers them.
    m_pProfile->Flush();
  }
  m_pProfile.reset();
  m_pPrinter.reset();
  return m_nExitCode;
}

void CVorelApp::WinHelp(DWORD, UINT) {}

// Qt's own dialogs and buttons (files, printing, page set-up) speak the program's language.
void CVorelApp::LoadQtTranslations() {
  // A translator that is already installed stays; calling this again does not add a second one.
  if (m_pQtTranslator) return;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Missing translations are only logged: Qt's dialogs then keep their built-in English texts
    // and start-up goes on.
    qWarning("Qt's Japanese translations (qtbase_ja.qm) are not installed");
    return;
  }
  // installTranslator does not take ownership, so the member must keep the object alive. Moving
  // the unique_ptr leaves the object at the address Qt was given.
  installTranslator(translator.get());
  m_pQtTranslator = std::move(translator);
}

void CVorelApp::LoadProfile() {
  if (!m_pProfile) return;
  const QScreen* screen = primaryScreen();
  const QSize size = screen ? screen->geometry().size() : QSize();
  CVorelAppSettings::LoadProfile(*m_pProfile, CRect(0, 0, size.width(), size.height()));
  // During the run the message service holds the chosen queue; m_strPrinter only carries it from
  // and to the profile.
  m_qtMessages.SetChosenPrinter(QString::fromStdString(m_strPrinter));
}

void CVorelApp::SaveProfile() {
  if (!m_pProfile) return;
  // Must come before the base class saves, or the name read at start-up would be written back in
  // place of the user's latest choice.
  m_strPrinter = m_qtMessages.GetChosenPrinter().toStdString();
  CVorelAppSettings::SaveProfile(*m_pProfile);
}

// Every print, from the dialog or the command line, at the printer's own resolution.
QPrinter* CVorelApp::GetPrinterDeviceDefaults() {
  // Made on first use and kept until ExitInstance(), so what the user sets in the set-up dialog
  // still holds for later prints. The application keeps ownership of the pointer it hands out.
  if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return m_pPrinter.get();
}

void CVorelApp::SetPrinterPaper(int nPaperSize, int nOrientation) {
  // Does not create the printer: a caller who needs the paper to be set calls
  // GetPrinterDeviceDefaults() first.
  if (!m_pPrinter) return;
  // The number is a Windows paper size, such as 9 for A4. One that Qt does not know gives an
  // invalid size, and the printer keeps its paper.
  const QPageSize size(QPageSize::id(nPaperSize));
  if (size.isValid()) m_pPrinter->setPageSize(size);
  // 0 (a paper of no known size) leaves the orientation, as it leaves the paper.
  if (nOrientation != 0)
    m_pPrinter->setPageOrientation(nOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// The first entry found is bound and no other. A missing library is normal on this platform:
// it is only logged.
void CVorelApp::LoadSearchLibrary() {
  // The copy beside the program is preferred; the bare name is tried only if that one does not
  // load.
  const QString besideProgram = QDir(QString::fromStdString(m_strProgramFolder)).filePath(kSearchLibrary);
  m_hSearchLib = LoadLibraryA(besideProgram.toLocal8Bit().constData());
  if (!m_hSearchLib) m_hSearchLib = LoadLibraryA(kSearchLibrary);
  if (!m_hSearchLib) {
    qInfo().noquote() << QString::fromUtf16(kNoSearchLibrary) << kSearchLibrary;
    return;
  }
  // proc stays in scope through the else branches, so each miss reuses it for the next name.
  // SearchProc2 and SearchProc have the same type but need separate pointers, because the view
  // replaces the sheet with the result of one and merges that of the other.
  if (FARPROC proc = GetProcAddress(m_hSearchLib, "SearchProc20")) {
    g_pfnSearchProc20 = reinterpret_cast<SEARCHPROC20>(proc);
  } else if ((proc = GetProcAddress(m_hSearchLib, "SearchProc2"))) {
    g_pfnSearchProc2 = reinterpret_cast<SEARCHPROC>(proc);
  } else if ((proc = GetProcAddress(m_hSearchLib, "SearchProc"))) {
    g_pfnSearchProc = reinterpret_cast<SEARCHPROC>(proc);
  } else {
    // Unlike a missing library, one without a known entry is reported to the user. It stays
    // loaded, with all three pointers null, until FreeSearchLibrary().
    ShowLibraryMessage(kNoSearchEntry);
  }
}

void CVorelApp::FreeSearchLibrary() {
  // The pointers are cleared before the library is unloaded, so none is left pointing into code
  // that is gone. Both ExitInstance() and the destructor call this; the second call finds a null
  // handle.
  g_pfnSearchProc20 = nullptr;
  g_pfnSearchProc2 = nullptr;
  g_pfnSearchProc = nullptr;
  if (m_hSearchLib) FreeLibrary(m_hSearchLib);
  m_hSearchLib = nullptr;
}

CVorelDoc* CVorelApp::OpenDocumentFile(const std::string& path) {
  if (!m_pDocTemplate) return nullptr;
  // A relative path is resolved against the current folder. AddToRecentFileList() does the same,
  // so one file is not listed under both a relative and an absolute name.
  const std::string fullPath = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
  CVorelDoc* matched = nullptr;
  m_pDocTemplate->MatchDocType(fullPath, &matched);
  return m_pDocTemplate->OpenDocumentFile(fullPath);
}

void CVorelApp::AddToRecentFileList(const std::string& path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
}

CVorelDoc* CVorelApp::GetDocument() const { return m_pDocTemplate ? m_pDocTemplate->GetDocument() : nullptr; }

CMainFrame* CVorelApp::GetMainFrame() const { return m_pDocTemplate ? m_pDocTemplate->GetFrame() : nullptr; }

CVorelView* CVorelApp::GetView() const { return m_pDocTemplate ? m_pDocTemplate->GetView() : nullptr; }

BOOL CVorelApp::OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  // One pair of handlers serves the whole range of recent files and works out the list index from
  // the command id.
  static constexpr CMD_MAP_ENTRY<CVorelApp> kMap[] = {
      MapCommand(ID_APP_ABOUT, &CVorelApp::OnAppAbout),
      MapCommand(ID_APP_EXIT, &CVorelApp::OnAppExit),
      MapCommand(ID_FILE_NEW, &CVorelApp::OnFileNew),
      MapCommand(ID_FILE_OPEN, &CVorelApp::OnFileOpen),
      MapCommand(ID_FILE_PRINT_SETUP, &CVorelApp::OnFilePrintSetup),
      MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CVorelApp::OnOpenRecentFile),
      MapUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CVorelApp::OnUpdateRecentFileMenu),
      MapCommand(ID_HELP_INDEX, &CVorelApp::OnHelpIndex),
      MapUpdate(ID_HELP_INDEX, &CVorelApp::OnUpdateHelpIndex),
  };
  return DispatchCmdMsg<CVorelApp>(this, kMap, nID, nCode, pCmdUI);
}

void CVorelApp::OnAppAbout() {
  CAboutDlg dialog(m_strAppTitle, GetMainFrame());
  dialog.exec();
}

void CVorelApp::OnAppExit() {
  // Closing the window instead of quitting at once leaves room for CanCloseFrame() to offer
  // saving; OnFrameClosed() then ends the loop. Without a window there is nothing to ask.
  if (CMainFrame* frame = GetMainFrame())
    frame->close();
  else
    quit();
}

void CVorelApp::OnTerminationRequest(int nSignal) {
  qInfo() << "ending on signal" << nSignal;
  // The signal is remembered as well, because exit() has no effect on a loop that has not started:
  // Run() and the command-line print test this member. The user is not asked about unsaved changes
  // on this path.
  m_nTerminationSignal = nSignal;
  QCoreApplication::exit(0);
}

void CVorelApp::OnFileNew() {
  if (m_pDocTemplate) m_pDocTemplate->OpenDocumentFile(std::string());
}

void CVorelApp::OnFileOpen() {
  // m_strDefaultExt is "qvf" without its dot, so the pattern becomes "*.qvf".
  const CStringW pattern = CStringW(u"*.") + CStringW(m_strDefaultExt.toStdU16String());
  const std::vector<FILE_FILTER> filters{
      {CStringW(u"プリントファイル(") + pattern + CStringW(u")"), pattern},
      {ResourceString(AFX_IDS_ALLFILTER), CStringW(u"*.*")},
  };
  std::string path;
  if (m_pMessages->AskOpenPath(ResourceString(AFX_IDS_OPENFILE), filters, &path)) OpenDocumentFile(path);
}

// The settings start from the sheet's paper and orientation, as printing sets them.
void CVorelApp::OnFilePrintSetup() {
  // Fetched first because this call creates the printer if there is none; SetPrinterPaper() does
  // nothing without one.
  QPrinter* printer = GetPrinterDeviceDefaults();
  if (CVorelView* view = GetView()) view->SetPrinterPaperForSheet();
  m_pMessages->AskPrintSetup(printer);
}

void CVorelApp::OnOpenRecentFile(UINT nID) {
  const int index = int(nID - ID_FILE_MRU_FILE1);
  if (!m_pRecentFileList || index >= m_pRecentFileList->GetSize()) return;
  // A copy, since opening a file can put it at the head of the recent list and move the entries
  // while the path is still in use.
  const std::string path = (*m_pRecentFileList)[index];
  if (QFileInfo::exists(QString::fromStdString(path))) {
    OpenDocumentFile(path);
    return;
  }
  ShowLibraryMessage(FileFailureText(kFileNotFound, path));
  // Only a file that no longer exists leaves the list; one that exists but fails to open keeps its
  // place.
  m_pRecentFileList->Remove(index);
}

// The items in use show the files; with none, the first place shows its menu text, disabled.
void CVorelApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  const int index = int(pCmdUI->m_nID - ID_FILE_MRU_FILE1);
  const int count = m_pRecentFileList ? m_pRecentFileList->GetSize() : 0;
  if (index < count) {
    pCmdUI->Show(TRUE);
    pCmdUI->SetText(RecentFileItemText(index, (*m_pRecentFileList)[index]));
    pCmdUI->Enable(TRUE);
  } else if (index == 0) {
    pCmdUI->Show(TRUE);
    pCmdUI->SetText(QString::fromUtf16(FindMenuItemText(IDR_MAINFRAME, ID_FILE_MRU_FILE1)));
    pCmdUI->Enable(FALSE);
  } else {
    // Places past the end of the list are hidden, and disabled too, so their commands cannot be
    // given by other means.
    pCmdUI->Show(FALSE);
    pCmdUI->Enable(FALSE);
  }
}

void CVorelApp::OnHelpIndex() { WinHelp(0, 11); }

void CVorelApp::OnUpdateHelpIndex(CCmdUI* pCmdUI) { pCmdUI->SetText(m_strAppTitle + QStringLiteral("のヘルプ")); }

QString CVorelApp::GetAppTitle() const { return m_strAppTitle; }

QString CVorelApp::GetDocumentTitle() const {
  CVorelDoc* doc = GetDocument();
  return doc ? ToQString(doc->GetTitle()) : QString();
}

// Without a document there is nothing unsaved, so the answer is FALSE.
BOOL CVorelApp::IsDocumentModified() const {
  CVorelDoc* doc = GetDocument();
  return doc && doc->IsModified();
}

// Only records the values; the window itself is not moved or resized here.
void CVorelApp::SetWindowPlacement(const CRect& rcInitial, BOOL bMaximized) {
  m_rcInitial = rcInitial;
  m_bMaximized = bMaximized;
}

void CVorelApp::OpenDroppedFile(const std::string& path) { OpenDocumentFile(path); }

BOOL CVorelApp::CanCloseFrame() {
  CVorelDoc* doc = GetDocument();
  // Without a document the window may close at once; otherwise SaveModified() decides, and FALSE
  // keeps the window open.
  return !doc || doc->SaveModified();
}

void CVorelApp::OnFrameClosed() { quit(); }

void CVorelApp::DeactivateInPlaceItem() {
  CVorelDoc* doc = GetDocument();
  // Closes the object being edited inside the sheet, saving it if it has changed. Nothing happens
  // without a document or an active object.
  if (COleClientItem* item = doc ? doc->GetInPlaceActiveItem(GetView()) : nullptr) item->Close(OLECLOSE_SAVEIFDIRTY);
}

// A command-line conversion that made no file never ends with 0.
void CVorelApp::ExportToWord() {
  CVorelDoc* doc = GetDocument();
  // Uses the same 10 as FailStartUp(), so a calling script sees one code for a failed Word
  // conversion, whether or not the sheet could be opened.
  if (!doc || !doc->ExportToWord(0, m_strWordOutputPath)) m_nExitCode = 10;
}

void CVorelApp::ShowSavedDocument(const std::string& path) {
  // The message naming the saved file is the fallback for when no program could be started to show
  // it.
  if (CSavedDocumentOpener::Open(path)) return;
  const std::u16string text = u"ファイル「" + QString::fromStdString(path).toStdU16String() + u"」に保存しました。";
  m_pMessages->ShowMessage(CStringW(text), CStringW(m_strAppTitle.toStdU16String()), MB_BUTTONS_OK,
                           MB_ICON_INFORMATION);
}

void CVorelApp::ExportToIchitaro() {
  CVorelDoc* doc = GetDocument();
  // 20 matches FailStartUp() for Ichitaro; a missing document counts as a failed conversion too.
  if (!doc || !doc->ExportToIchitaro(0, m_strTaroOutputPath)) m_nExitCode = 20;
}

void CVorelApp::ShowLibraryMessage(const CStringW& text) {
  m_pMessages->ShowMessage(text, kLibraryCaption, MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
}
