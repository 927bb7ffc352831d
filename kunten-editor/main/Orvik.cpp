// The kunten editor runs only as an object server, started with /Embedding or /Automation and
// the object's file; any other start ends at once with exit code 1, without a window and with
// nothing written. With "/Verb 0" it edits the object in place, with "/Verb 1" in a window of
// its own; without a verb it draws the object in a hidden run.

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kunten-editor/frame/InteractiveRun.h"
#include "kunten-editor/frame/OrvikApp.h"
#include "kunten-editor/server/HiddenRun.h"

namespace {

constexpr int kFailedStart = 1;
constexpr int kNoVerb = -1;

struct START {
  std::string file;
  int nVerb = kNoVerb;
};

// The object's file is the last argument that is no switch.
START ParseStart(const std::vector<std::string>& arguments) {
  START start;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (strcasecmp(arg.c_str(), "/Verb") == 0 && i + 1 < arguments.size()) {
      const std::string& verb = arguments[++i];
      start.nVerb = verb == "0" ? 0 : verb == "1" ? 1 : kNoVerb;
    } else if (!arg.empty() && arg[0] != '-' && !COrvikApp::IsServerStart({arg})) {
      start.file = arg;
    }
  }
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!COrvikApp::IsServerStart(arguments)) return kFailedStart;
  const START start = ParseStart(arguments);
  if (start.file.empty()) return 0;
  // A container that has gone fails the writes to it instead of killing the program, which
  // then ends as usual and removes what it made.
  std::signal(SIGPIPE, SIG_IGN);
  if (start.nVerb == kNoVerb) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  COrvikApp app;
  if (!app.InitInstance(arguments)) return kFailedStart;
  if (start.nVerb == kNoVerb) return CHiddenRun::Run(start.file, stdout);
  QApplication::setQuitOnLastWindowClosed(false);
  orvik::CInteractiveRun run(start.file, start.nVerb == 0, stdout);
  QObject::connect(&run, &orvik::CInteractiveRun::ended, &qapp, &QCoreApplication::quit, Qt::QueuedConnection);
  if (!run.Start()) {
    if (!run.GetError().empty()) std::fprintf(stderr, "Orvik: %s\n", run.GetError().c_str());
    return CHiddenRun::kRefused;
  }
  return QApplication::exec();
}
