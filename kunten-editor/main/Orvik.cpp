// The kunten editor runs only as an object server, started with /Embedding or /Automation and
// the object's file; any other start ends at once with exit code 1, without a window and with
// nothing written. Objects are served by hidden runs: no window is shown.

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "kunten-editor/frame/OrvikApp.h"
#include "kunten-editor/server/HiddenRun.h"

namespace {

constexpr int kFailedStart = 1;

// The object's file: the last argument that is no switch.
std::string FileArgument(const std::vector<std::string>& arguments) {
  std::string file;
  for (const std::string& arg : arguments)
    if (!arg.empty() && arg[0] != '-' && !COrvikApp::IsServerStart({arg})) file = arg;
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!COrvikApp::IsServerStart(arguments)) return kFailedStart;
  const std::string file = FileArgument(arguments);
  if (file.empty()) return 0;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  COrvikApp app;
  if (!app.InitInstance(arguments)) return kFailedStart;
  return CHiddenRun::Run(file, stdout);
}
