#pragma once
// Switches the desktop input method on or off for the window that has the keyboard. Qt has no
// such call; fcitx5 takes it on its session-bus controller. Without fcitx5 as Qt's input method
// (QT_IM_MODULE) nothing is sent, and fcitx5 is never started for it.

void SwitchDesktopIme(bool bOpen);
