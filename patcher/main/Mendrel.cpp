#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "patcher/PatchApp.h"
#include "patcher/main/EmbeddedPatchFiles.h"
#include "patcher/main/MessageBoxSink.h"

namespace {

// A silent run shows nothing, so it needs no display.
class CSilentSink : public CPatchMessageSink {
 public:
  bool Show(const QString&, const QString&, Kind) override { return false; }
};

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Qt ends the process when its window system is not there; this says so first. A platform
// named outright (offscreen, a VNC) needs no display.
bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string named = platform ? platform : "";
  if (!named.empty() && named.rfind("xcb", 0) != 0 && named.rfind("wayland", 0) != 0) return true;
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CEmbeddedPatchFiles files;
  CPatchFileOps ops;
  if (CPatchApp::IsSilentMode(args)) {
    CSilentSink sink;
    return CPatchApp(sink, files, ops).InitInstance(args);
  }
  if (!HasDisplay()) {
    std::fputs("Mendrel: 画面がないため確認を表示できません。確認なしで適用するには /s を付けて実行してください。\n",
               stderr);
    return CPatchApp::INTERRUPTED;
  }
  QApplication app(argc, argv);
  // The question's buttons speak the program's language.
  QTranslator translator;
  if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&translator);
  CMessageBoxSink sink;
  return CPatchApp(sink, files, ops).InitInstance(args);
}
