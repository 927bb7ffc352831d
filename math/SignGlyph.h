#pragma once
// A big-operator sign that an element holds beside its children and draws itself: the text
// from the top-left corner of its box, in its own font.

#include "math/EditMathChar.h"
#include "math/SignInk.h"

class CSignGlyph : public CEditMathChar {
 public:
  explicit CSignGlyph(char16_t ch);

  // The sign with its top-left corner at the point; bScaled applies the stretch and the
  // baseline shift of the character's own font.
  void DrawSign(CDC* pDC, CCoordMapper* pMapper, POINT topLeft, COLORREF color, BOOL bRed, BOOL bScaled);
  // The ink of the sign in its own font, for DrawSignIn; after the sign is measured.
  void MeasureInk(CDC* pDC);
  // The sign in its own font with its ink centred in the room of the width from the point,
  // narrowed to it when wider.
  void DrawSignIn(CDC* pDC, CCoordMapper* pMapper, POINT topLeft, int nWidth, COLORREF color, BOOL bRed);

 private:
  void DrawInFont(CDC* pDC, CCoordMapper* pMapper, LOGFONTA lf, POINT topLeft, COLORREF color, BOOL bRed);

  CSignInk m_ink;
};
