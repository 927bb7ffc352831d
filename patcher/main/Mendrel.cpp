/*
 * Starts the patcher either silently or with message boxes, and returns the result of
 * CPatchApp::InitInstance as the exit code. A silent run is recognised before any display work and
 * goes ahead without a QApplication. Otherwise the display is probed first, and QApplication is
 * created only when it is open.
 */
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <string>
#include <vector>

#include "patcher/PatchApp.h"
#include "patcher/main/DisplayProbe.h"
#include "patcher/main/EmbeddedPatchFiles.h"
#include "patcher/main/MessageBoxSink.h"

namespace {

// A silent run shows nothing, so it needs no display.
class CSilentSink : public CPatchMessageSink {
 public:
  // False is also what CMessageBoxSink returns for a question not answered with OK.
  bool Show(const QString&, const QString&, Kind) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CEmbeddedPatchFiles files;
  CPatchFileOps ops;
  if (CPatchApp::IsSilentMode(args)) {
    CSilentSink sink;
    return CPatchApp(sink, files, ops).InitInstance(args);
  }
  switch (ProbeDisplay(argc, argv)) {
    case DisplayState::NONE:
      std::fputs("Mendrel: 画面がないため確認を表示できません。確認なしで適用するには /s を付けて実行してください。\n",
                 stderr);
      return CPatchApp::INTERRUPTED;
    case DisplayState::UNREACHABLE:
      std::fputs("Mendrel: 画面を開けないため確認を表示できません。確認なしで適用するには /s を付けて実行してください。\n",
                 stderr);
      return CPatchApp::INTERRUPTED;
    case DisplayState::OPEN:
      break;
  }
  QApplication app(argc, argv);
  // The question's buttons speak the program's language.
  QTranslator translator;
  // If the translation cannot be loaded, the run goes on with Qt's built-in button texts. The
  // translator must outlive InitInstance, because installTranslator does not take ownership.
  if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&translator);
  CMessageBoxSink sink;
  return CPatchApp(sink, files, ops).InitInstance(args);
}
