/*
 * Reports which lock keys are on by asking the X server for the keyboard's lit indicators and
 * translating them to LOCK_ bits. On a platform other than xcb, or when the query fails, the
 * answer is 0, the same as with no lock on.
 */
#include "platform/LockKeyState.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

struct LOCK_INDICATOR {
  const char* name;
  UINT bit;
};

constexpr LOCK_INDICATOR kIndicators[] = {
    {"Caps Lock", LOCK_CAPS}, {"Num Lock", LOCK_NUM}, {"Scroll Lock", LOCK_SCROLL}};

Display* X11Display() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

// The indicators' bits in the keyboard's indicator state, looked up once per display.
struct INDICATOR_MASKS {
  Display* display = nullptr;
  unsigned int masks[std::size(kIndicators)] = {};
};

const INDICATOR_MASKS& MasksOf(Display* display) {
  static INDICATOR_MASKS cached;
  // A null display would match the empty cache, so the caller rules it out first.
  if (cached.display == display) return cached;
  cached = INDICATOR_MASKS{display, {}};
  for (size_t i = 0; i < std::size(kIndicators); ++i) {
    // True looks the name up without creating it; an unknown name leaves the mask 0, and that lock
    // reads as off.
    const Atom atom = XInternAtom(display, kIndicators[i].name, True);
    int index = -1;
    // The bound keeps the shift within 32 bits; index 1 gives mask 2.
    if (atom != None && XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) && index >= 0 &&
        index < 32)
      cached.masks[i] = 1u << index;
  }
  return cached;
}

}  // namespace

UINT GetLockKeyState() {
  Display* display = X11Display();
  if (!display) return 0;
  const INDICATOR_MASKS& masks = MasksOf(display);
  unsigned int lit = 0;
  if (XkbGetIndicatorState(display, XkbUseCoreKbd, &lit) != Success) return 0;
  UINT state = 0;
  for (size_t i = 0; i < std::size(kIndicators); ++i) {
    if (lit & masks.masks[i]) state |= kIndicators[i].bit;
  }
  return state;
}
