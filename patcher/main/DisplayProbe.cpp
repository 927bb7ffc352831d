#include "patcher/main/DisplayProbe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr int kProbeMilliseconds = 10000;

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// In the child: opens the window system and writes one byte; Qt aborts the child when it fails.
[[noreturn]] void OpenInChild(int argc, char** argv, int out) {
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) {
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
  }
  QGuiApplication app(argc, argv);
  const char opened = 1;
  const bool written = ::write(out, &opened, 1) == 1;
  ::_exit(written ? 0 : 1);
}

// Whether the child said the window system opened within the time; the child is ended either way.
bool ChildOpened(pid_t child, int in) {
  pollfd wait{in, POLLIN, 0};
  char opened = 0;
  int ready;
  do ready = ::poll(&wait, 1, kProbeMilliseconds);
  while (ready < 0 && errno == EINTR);
  const bool said = ready > 0 && ::read(in, &opened, 1) == 1 && opened == 1;
  ::kill(child, SIGKILL);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return said;
}

}  // namespace

DisplayState ProbeDisplay(int argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string named = platform ? platform : "";
  // Nobody can answer a question asked on these.
  if (named.starts_with("offscreen") || named.starts_with("minimal")) return DisplayState::NONE;
  const bool windowSystem = named.empty() || named.starts_with("xcb") || named.starts_with("wayland");
  if (windowSystem && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return DisplayState::NONE;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return DisplayState::UNREACHABLE;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    OpenInChild(argc, argv, pipeFds[1]);
  }
  ::close(pipeFds[1]);
  const bool opened = child > 0 && ChildOpened(child, pipeFds[0]);
  ::close(pipeFds[0]);
  return opened ? DisplayState::OPEN : DisplayState::UNREACHABLE;
}
