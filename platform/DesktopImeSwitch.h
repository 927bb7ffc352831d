#pragma once
// Switches the desktop input method on or off for the window that has the keyboard. Qt has no
// such call; fcitx5 takes it on its session-bus controller, for the input field it last gave
// the keyboard to. That field is this program's only some time after the window has the
// keyboard, so the switch is sent only once fcitx5 shows this program's field focused, and is
// checked afterwards. A field fcitx5 shows unfocused is first focused again through Qt's input
// context. Without fcitx5 as Qt's input method (QT_IM_MODULE) nothing is sent, and
// fcitx5 is never started for it.

#include <functional>

class QDBusConnection;
class QString;

// bDone: the switch took, or there is nothing to switch; else it may be tried again later.
using IME_SWITCH_DONE = std::function<void(bool bDone)>;

void SwitchDesktopIme(bool bOpen, const IME_SWITCH_DONE& done);

// The switch over the bus for the input fields of the program of that file name.
void SwitchFcitxIme(const QDBusConnection& bus, const QString& program, bool bOpen, const IME_SWITCH_DONE& done);
