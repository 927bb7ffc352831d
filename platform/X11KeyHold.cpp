#include "platform/X11KeyHold.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <xcb/xproto.h>

#include <cstring>

namespace {

// Keys sent by a client, as those let go here, carry a bit more in their type: only keys typed
// are held.
bool IsTypedKey(const xcb_generic_event_t& event) {
  return event.response_type == XCB_KEY_PRESS || event.response_type == XCB_KEY_RELEASE;
}

// Sent to the window the key went to, as the display would send it.
void SendToDisplay(const QByteArray& bytes) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display || bytes.size() != qsizetype(sizeof(xcb_key_press_event_t))) return;
  xcb_key_press_event_t key;
  std::memcpy(&key, bytes.constData(), sizeof key);
  const bool bPress = key.response_type == XCB_KEY_PRESS;
  XEvent event{};
  event.xkey.type = bPress ? KeyPress : KeyRelease;
  event.xkey.display = display;
  event.xkey.window = key.event;
  event.xkey.root = key.root;
  event.xkey.subwindow = key.child;
  event.xkey.time = key.time;
  event.xkey.x = key.event_x;
  event.xkey.y = key.event_y;
  event.xkey.x_root = key.root_x;
  event.xkey.y_root = key.root_y;
  event.xkey.state = key.state;
  event.xkey.keycode = key.detail;
  event.xkey.same_screen = key.same_screen;
  XSendEvent(display, key.event, False, bPress ? KeyPressMask : KeyReleaseMask, &event);
  XFlush(display);
}

}  // namespace

CX11KeyHold::CX11KeyHold(std::function<bool()> shouldHold)
    : m_fnShouldHold(std::move(shouldHold)), m_send(SendToDisplay) {}

bool CX11KeyHold::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !message) return false;
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  if (!IsTypedKey(event)) return false;
  const bool bHold = m_fnShouldHold();
  if (!bHold && m_held.empty()) return false;
  m_held.emplace_back(static_cast<const char*>(message), qsizetype(sizeof(xcb_key_press_event_t)));
  // A key after the hold ended follows the keys held, not ahead of them.
  if (!bHold) Release();
  return true;
}

void CX11KeyHold::Release() {
  std::vector<QByteArray> held;
  held.swap(m_held);
  for (const QByteArray& event : held) m_send(event);
}
