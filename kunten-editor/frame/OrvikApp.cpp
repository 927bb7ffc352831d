/*
 * Prepares the process at start-up and then holds the settings its frames share. The constructor
 * fills the numbering and underline defaults and publishes the object through the global pointer,
 * where the frames find it. InitInstance follows a fixed sequence: time zone, version check,
 * switch test, GDI cache, default fonts, profile, recent list, shell registration, Qt
 * translations. The help and about methods serve the frames afterwards and use only the names and
 * folder held here.
 */
#include "kunten-editor/frame/OrvikApp.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>
#include <QtDebug>

#include <cstdlib>
#include <ctime>
#include <strings.h>

#include "elements/SystemHelpers.h"
#include "model/Units.h"
#include "model/DefaultFonts.h"
#include "model/FontList.h"
#include "model/FontProperties.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"
#include "platform/ClassStore.h"
#include "platform/OrvikClassId.h"
#include "platform/Profile.h"
#include "ui/AboutDlg.h"

namespace {

COrvikApp* g_pOrvikApp = nullptr;

constexpr char16_t kDefaultFace[] = u"@ＭＳ 明朝";
constexpr char kUserType[] = "ハルヴェルン\u3000セルミナ";
constexpr BYTE kShiftJisCharset = 128;

bool IsServerSwitch(const std::string& arg) {
  // The size test comes first, so an empty argument is not indexed and a lone "-" is refused. Just
  // one mark is dropped: "/embedding" matches, since case is ignored, while "--Embedding" leaves
  // "-Embedding" and does not.
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return false;
  const char* name = arg.c_str() + 1;
  return strcasecmp(name, "Embedding") == 0 || strcasecmp(name, "Automation") == 0;
}

std::string Quoted(const QString& path) { return "\"" + path.toStdString() + "\""; }

}  // namespace

COrvikApp* GetOrvikApp() { return g_pOrvikApp; }

COrvikApp::COrvikApp() : m_strProductName(QStringLiteral("セルミナ")) {
  m_DefaultNumbering.m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) {
    k.nNumberStyle = CKasenRenbanProperties::NumberCircled;
    CopyFaceName(k.szNumberFace, WideToAnsi(kDefaultFace).c_str());
    // 5 points in hundredths of a millimetre: 5 * 2540 / 72 = 176.4, which MulDiv rounds to 176.
    k.nNumberSize = MulDiv(5, 2540, 72);
  });
  m_DefaultUnderline.m_nUnderlineWidth = 1;
  m_DefaultUnderline.m_nUnderlineStyle = 1;
  g_pOrvikApp = this;
}

COrvikApp::~COrvikApp() {
  // A second object takes the pointer over, so the end of the first must not clear it.
  if (g_pOrvikApp == this) g_pOrvikApp = nullptr;
}

BOOL COrvikApp::IsServerStart(const std::vector<std::string>& arguments) {
  for (const std::string& arg : arguments)
    if (IsServerSwitch(arg)) return TRUE;
  return FALSE;
}

BOOL COrvikApp::InitInstance(const std::vector<std::string>& arguments) {
  // POSIX reverses the sign: JST-9 is nine hours ahead of UTC. tzset has to follow setenv to take
  // the new value. Both run even when the switch test below ends the start.
  setenv("TZ", "JST-9", 1);
  tzset();
  CheckWindowsVersion();
  if (!IsServerStart(arguments)) return FALSE;
  CreateGdiCache();
  SetStartupDefaultFonts();
  m_pProfile = std::make_unique<CProfile>(kRegistryKey, kAppName);
  // Reads through m_pProfile without a null test, so the profile has to be opened first.
  LoadStdProfileSettings();
  std::unique_ptr<CClassStore> store = m_strClassStorePath.isEmpty()
                                           ? std::make_unique<CClassStore>()
                                           : std::make_unique<CClassStore>(m_strClassStorePath);
  RegisterShellFileTypes(*store);
  LoadQtTranslations();
  return TRUE;
}

// Qt's own dialogs and buttons (the file dialog of a saved copy) speak the program's language.
void COrvikApp::LoadQtTranslations() {
  if (m_pQtTranslator || !QCoreApplication::instance()) return;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qWarning("Qt's Japanese translations (qtbase_ja.qm) are not installed");
    return;
  }
  // Qt keeps only the pointer, so the member takes ownership to let the translator live past this
  // call. After a failed load the member stays null and a later call tries again.
  QCoreApplication::installTranslator(translator.get());
  m_pQtTranslator = std::move(translator);
}

LOGFONTA COrvikApp::StartupDefaultFont() {
  const std::string face = WideToAnsi(kDefaultFace);
  LOGFONTA lf{};
  if (!FindFontByFaceName(face.c_str(), &lf)) {
    // Clears whatever the failed lookup may have left before the face and charset are filled in.
    lf = LOGFONTA{};
    CopyFaceName(lf.lfFaceName, face.c_str());
    lf.lfCharSet = kShiftJisCharset;
  }
  lf.lfHeight = -PointsToHimetric(10, 5);
  // Tenths of a degree: 2700 turns the line by 270 degrees, so that it runs down the page.
  lf.lfEscapement = lf.lfOrientation = 2700;
  lf.lfWidth = 0;
  return lf;
}

// The profile's font settings are not read: both directions write top to bottom.
void COrvikApp::SetStartupDefaultFonts() {
  const LOGFONTA lf = StartupDefaultFont();
  SetDefaultFont(&lf, FALSE);
  SetDefaultFont(&lf, TRUE);
}

// Nothing adds to the list; it is only read.
void COrvikApp::LoadStdProfileSettings() {
  m_recentFiles.clear();
  for (int i = 1; i <= kRecentFiles; ++i) {
    const std::string entry = "File" + std::to_string(i);
    std::string path = m_pProfile->GetProfileStringUtf8("Recent File List", entry.c_str());
    // Empty entries are skipped, so the list has no gaps: with only File1 and File3 set it holds
    // two paths, the second from File3.
    if (!path.empty()) m_recentFiles.push_back(std::move(path));
  }
}

void COrvikApp::RegisterShellFileTypes(CClassStore& store) const {
  const QString server = QDir(GetProgramFolder()).filePath(QStringLiteral("Orvik"));
  const std::string prog = kOrvikDocumentProgId;
  store.WriteClassesRootValue(".qvh", "", prog);
  // The quotes keep a program folder with spaces in its name together as one word of the command
  // line.
  store.WriteClassesRootValue(prog + "\\shell\\open\\command", "", Quoted(server) + " %1");
  store.WriteClassesRootValue(prog, "", kUserType);
}

QString COrvikApp::GetProgramFolder() const {
  return m_strProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_strProgramFolder;
}

QString COrvikApp::GetHelpPath() const { return QDir(GetProgramFolder()).filePath(QString::fromLatin1(kHelpFileName)); }

void COrvikApp::WinHelp(DWORD, UINT) {
  const QString path = GetHelpPath();
  if (m_helpOpener)
    m_helpOpener(path);
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void COrvikApp::OnAppAbout(QWidget* pParent) {
  CAboutDlg dialog(m_strProductName, pParent);
  dialog.setWindowTitle(QStringLiteral("セルミナのﾊﾞｰｼﾞｮﾝ情報"));
  dialog.SetVersionText(QStringLiteral("セルミナ Version 1.30"));
  dialog.exec();
}
