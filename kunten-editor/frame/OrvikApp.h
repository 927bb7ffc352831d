#pragma once
// The kunten editor's application: it runs only as the server of one "Orvik.Document" object,
// started with /Embedding or /Automation. Start-up sets the process's defaults (the vertical
// Mincho Default format of both writing directions), opens the profile under the company key
// and writes the shell registration of ".qvh" in the form the main program writes it, so that
// neither program's start rewrites the other's values.

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/CharacterProperties.h"
#include "model/KasenRenbanProperties.h"
#include "platform/GdiTypes.h"
#include "ui/MenuIconTable.h"

class CClassStore;
class CProfile;
class QTranslator;
class QWidget;

class COrvikApp {
 public:
  static constexpr char kRegistryKey[] = "Halvern Brennowick";
  static constexpr char kAppName[] = "Orvik";
  static constexpr char kHelpFileName[] = "Orvik.chm";
  static constexpr int kRecentFiles = 10;

  // Opens a help file; tests replace it.
  using HELP_OPENER = std::function<void(const QString& path)>;

  COrvikApp();
  ~COrvikApp();
  COrvikApp(const COrvikApp&) = delete;
  COrvikApp& operator=(const COrvikApp&) = delete;

  // Whether the arguments after the program name carry /Embedding or /Automation.
  static BOOL IsServerStart(const std::vector<std::string>& arguments);
  // FALSE, with nothing written and no window, unless the program is started as a server.
  BOOL InitInstance(const std::vector<std::string>& arguments);
  // The Default format both writing directions take: "@ＭＳ 明朝" at 10.5 points, written top
  // to bottom. A face that is not installed gives a zeroed record with the face, charset 128.
  static LOGFONTA StartupDefaultFont();
  static void SetStartupDefaultFonts();
  // ".qvh" and "Orvik.Document" with its open command, as the main program writes them.
  void RegisterShellFileTypes(CClassStore& store) const;

  // Every help request opens the help file beside the program at its default topic.
  void WinHelp(DWORD dwData, UINT nCmd);
  void OnAppAbout(QWidget* pParent);
  QString GetHelpPath() const;

  void SetHelpOpener(HELP_OPENER opener) { m_helpOpener = std::move(opener); }
  // The program's folder; the running program's by default.
  void SetProgramFolder(const QString& folder) { m_strProgramFolder = folder; }
  QString GetProgramFolder() const;
  // For tests: the class store written at start-up (the shared one by default).
  void SetClassStorePath(const QString& path) { m_strClassStorePath = path; }
  CProfile* GetProfile() const { return m_pProfile.get(); }
  const std::vector<std::string>& GetRecentFiles() const { return m_recentFiles; }

  QString m_strProductName;
  CMenuIconTable m_menuIcons;
  CKasenRenbanProperties m_DefaultNumbering;
  CCharacterProperties m_DefaultUnderline;
  int m_bKuntenPaletteShown = 0;

 private:
  void LoadStdProfileSettings();
  void LoadQtTranslations();

  HELP_OPENER m_helpOpener;
  QString m_strProgramFolder;
  QString m_strClassStorePath;
  std::unique_ptr<CProfile> m_pProfile;
  std::unique_ptr<QTranslator> m_pQtTranslator;
  std::vector<std::string> m_recentFiles;
};

// The one application of the process while it exists, else null.
COrvikApp* GetOrvikApp();
