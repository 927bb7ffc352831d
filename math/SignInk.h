#pragma once
// Where a big-operator glyph puts its ink along its line, from the glyph's A and B widths,
// and the narrowed font and pen position that keep that ink inside the room of its element.
//
//   CSignInk ink;
//   ink.Measure(pDC, lf, u'Σ');              // in layout units, the font laid flat
//   const int pen = ink.Fit(drawFont, width);  // drawFont narrowed when the ink is wider

#include "platform/GdiTypes.h"

class CDC;

class CSignInk {
 public:
  void Measure(CDC* pDC, const LOGFONTA& lf, char16_t ch);
  // Narrows lf when the ink is wider than nWidth, and answers the pen's distance from the
  // room's left edge that centres the ink in the room.
  int Fit(LOGFONTA& lf, int nWidth) const;

  int m_nBefore = 0;   // from the pen to the ink's left edge
  int m_nInk = 0;      // the ink's width
  int m_nAverage = 0;  // the font's average character width, which lfWidth scales
};
