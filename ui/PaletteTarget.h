#pragma once
// Where a palette's characters go: the glyph window calls its target once per character of a
// clicked cell, at once, as a sent message would.

#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

constexpr UINT WM_PALETTE_CHAR = 0x400 + 10;

class CPaletteTarget {
 public:
  virtual ~CPaletteTarget() = default;
  // One UTF-16 code unit; pFont lends its face and lives only during the call (null: the
  // current input font). Receivers answer 0.
  virtual LRESULT OnPaletteChar(char16_t ch, const LOGFONTA* pFont) = 0;
};
