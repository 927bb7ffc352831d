// The kunten editor runs only as an object server, started with /Embedding or /Automation and
// the object's file; any other start ends at once, without a window and with the profile
// untouched. Objects are served by hidden runs: no window is shown.

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "kunten-editor/server/HiddenRun.h"

namespace {

bool IsServerSwitch(const char* arg) {
  return strcasecmp(arg, "/Embedding") == 0 || strcasecmp(arg, "-Embedding") == 0 ||
         strcasecmp(arg, "/Automation") == 0 || strcasecmp(arg, "-Automation") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool server = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    if (IsServerSwitch(argv[i]))
      server = true;
    else
      file = argv[i];
  }
  if (!server || file.empty()) return 0;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return CHiddenRun::Run(file, stdout);
}
