#pragma once
// The window that owns a palette dialog. The dialog asks it to hide the palette through a
// queued call, as a posted message would.

#include "platform/WinTypes.h"

constexpr UINT WM_PALETTE_PICK = 0x400 + 20;

class CPaletteOwner {
 public:
  virtual ~CPaletteOwner() = default;
  // wParam not 0 shows the palette, 0 hides it; lParam is 0. Receivers answer 0.
  virtual LRESULT OnPalettePick(WPARAM wParam, LPARAM lParam) = 0;
};
