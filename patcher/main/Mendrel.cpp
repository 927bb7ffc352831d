#include <QApplication>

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

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CEmbeddedPatchFiles files;
  CPatchFileOps ops;
  if (CPatchApp::IsSilentMode(args)) {
    CSilentSink sink;
    return CPatchApp(sink, files, ops).InitInstance(args);
  }
  QApplication app(argc, argv);
  CMessageBoxSink sink;
  return CPatchApp(sink, files, ops).InitInstance(args);
}
