/*
 * Puts a character map in front of the user: a window already on the X11 desktop is raised,
 * otherwise the first installed program of a short list is started detached. Launch drives the
 * rest: it searches the window manager's client list, then checks the process started last, then
 * looks for a program to start. The one state kept is the pid of the last start, which stops a
 * second call from starting another copy before the first has a window. Off X11 the search finds
 * nothing, so the pid check and the start remain.
 */
#include "platform/CharMapLauncher.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <cstring>

namespace {

Q_LOGGING_CATEGORY(lcCharMap, "qr70.charmap", QtWarningMsg)

const char* const kPrograms[] = {"gucharmap", "kcharselect"};

Display* X11Display() {
  // Under another platform plugin there is no X display; the callers take null as no window to
  // find or raise.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

bool IsCharMapClass(const char* name) {
  if (!name) return false;
  for (const char* program : kPrograms)
    if (strcasecmp(name, program) == 0) return true;
  return false;
}

bool IsCharMapWindow(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return false;
  const bool found = IsCharMapClass(hint.res_name) || IsCharMapClass(hint.res_class);
  XFree(hint.res_name);
  XFree(hint.res_class);
  return found;
}

// The window manager's list of managed top-level windows.
Window FindInClientList(Display* display) {
  // True asks for an existing atom without creating one; if no client has interned the name, no
  // window manager publishes the list.
  const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", True);
  if (list == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) != Success)
    return 0;
  Window found = 0;
  if (data && type == XA_WINDOW && format == 32) {
    // Xlib returns format 32 data as an array of longs, 8 bytes each on 64-bit Linux, so Window,
    // an unsigned long, is the right element type.
    const auto* windows = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; i < count && !found; ++i)
      if (IsCharMapWindow(display, windows[i])) found = windows[i];
  }
  if (data) XFree(data);
  return found;
}

}  // namespace

QString CCharMapLauncher::FindProgram(const QString& name) const { return QStandardPaths::findExecutable(name); }

CCharMapLauncher::WINDOW_ID CCharMapLauncher::FindCharMapWindow() const {
  Display* display = X11Display();
  return display ? FindInClientList(display) : 0;
}

// Asked of the window manager, which decides; mapping and raising covers a desktop without one.
void CCharMapLauncher::RaiseWindow(WINDOW_ID window) {
  Display* display = X11Display();
  if (!display || !window) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // a request on the user's behalf
  event.xclient.data.l[1] = CurrentTime;
  // Sent to the root window with the substructure masks, because that is where a window manager
  // receives such requests.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XMapRaised(display, window);
  XFlush(display);
}

BOOL CCharMapLauncher::StartDetached(const QString& path, qint64* pPid) {
  return QProcess::startDetached(path, QStringList(), QString(), pPid);
}

BOOL CCharMapLauncher::IsStartedRunning() const {
  // Signal 0 delivers nothing and just tests that the process can be signalled. Pid 0 is kept out
  // first, since kill would take it as the caller's own process group.
  return m_nStartedPid > 0 && kill(pid_t(m_nStartedPid), 0) == 0;
}

BOOL CCharMapLauncher::Launch() {
  if (const WINDOW_ID window = FindCharMapWindow()) {
    RaiseWindow(window);
    return TRUE;
  }
  // Started a moment ago: its window is still on its way.
  if (IsStartedRunning()) return FALSE;
  for (const char* name : kPrograms) {
    const QString path = FindProgram(QString::fromLatin1(name));
    if (path.isEmpty()) continue;
    qint64 pid = 0;
    if (StartDetached(path, &pid)) {
      m_nStartedPid = pid;
      return TRUE;
    }
    // A failed start ends the search: the next program in the list is tried when this one is not
    // installed, not when it fails.
    qCWarning(lcCharMap) << "the character map could not be started:" << path;
    return FALSE;
  }
  return FALSE;
}
