#pragma once
// The keyboard's lock indicators as the X server's keyboard extension shows them.

#include "platform/WinTypes.h"

constexpr UINT LOCK_CAPS = 0x1;
constexpr UINT LOCK_NUM = 0x2;
constexpr UINT LOCK_SCROLL = 0x4;

// The locks that are on. Always 0 where Qt does not run on X11 (Wayland, offscreen): no other
// platform tells the lock state.
UINT GetLockKeyState();
