#include "patcher/main/DisplayProbe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QWindow>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr int kProbeMilliseconds = 10000;
// Longer than any platform's name.
constexpr size_t kMaxPlatformName = 64;

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// In the child: opens the window system and a window on it, as the question will, and writes
// the name of the platform it opened, which a fallback list or the -platform argument may have
// chosen. Qt aborts the child when no platform opens, or when one that opened without a screen
// (a frame buffer that is not there) is asked for a window; the child says nothing then either.
[[noreturn]] void OpenInChild(int argc, char** argv, int out) {
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) {
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
  }
  QGuiApplication app(argc, argv);
  if (QGuiApplication::screens().isEmpty()) ::_exit(1);
  QWindow window;
  window.create();
  const std::string name = QGuiApplication::platformName().left(kMaxPlatformName).toStdString();
  const bool written = !name.empty() && ::write(out, name.data(), name.size()) == ssize_t(name.size());
  ::_exit(written ? 0 : 1);
}

// The platform the child said it opened within the time, empty when it said none; the child is
// ended either way. One write of a short name arrives whole.
std::string ChildPlatform(pid_t child, int in) {
  pollfd wait{in, POLLIN, 0};
  char name[kMaxPlatformName];
  ssize_t count = 0;
  int ready;
  do ready = ::poll(&wait, 1, kProbeMilliseconds);
  while (ready < 0 && errno == EINTR);
  if (ready > 0) count = ::read(in, name, sizeof name);
  ::kill(child, SIGKILL);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return count > 0 ? std::string(name, size_t(count)) : std::string();
}

// Nobody can answer a question asked on these, however the platform was named.
bool IsInvisible(const std::string& platform) {
  return ::strcasecmp(platform.c_str(), "offscreen") == 0 || ::strcasecmp(platform.c_str(), "minimal") == 0;
}

}  // namespace

DisplayState ProbeDisplay(int argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string named = platform ? platform : "";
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
  const std::string opened = child > 0 ? ChildPlatform(child, pipeFds[0]) : std::string();
  ::close(pipeFds[0]);
  if (opened.empty()) return DisplayState::UNREACHABLE;
  return IsInvisible(opened) ? DisplayState::NONE : DisplayState::OPEN;
}
