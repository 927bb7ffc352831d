#pragma once
// Where a palette's characters go: the glyph window calls its target once per character of a
// clicked cell, at once, as a sent message would. The frame reaches its active view only
// through this interface, which also carries what the default-font command needs of the view.

#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

constexpr UINT WM_PALETTE_CHAR = 0x400 + 10;

class CPaletteTarget {
 public:
  virtual ~CPaletteTarget() = default;
  // One UTF-16 code unit; pFont lends its face and lives only during the call (null: the
  // current input font). Receivers answer 0.
  virtual LRESULT OnPaletteChar(char16_t ch, const LOGFONTA* pFont) = 0;
  // The writing direction of the sheet shown.
  virtual BOOL IsVerticalWriting() const = 0;
  // The font that typed text takes (height in 0.01 mm, negative).
  virtual LOGFONTA GetInputFont() const = 0;
  virtual void SetInputFont(const LOGFONTA& lf) = 0;
  // The caret is made again for the input font.
  virtual void RefreshCaret() = 0;
  // The program's default fonts changed: what the sheet shown keeps no font of takes them, as
  // reading the sheet again would give them.
  virtual void TakeDefaultFonts() {}
};
