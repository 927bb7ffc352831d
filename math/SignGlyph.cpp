/*
 * Draws and measures a sign that its element places. DrawSign and DrawSignIn each prepare a copy
 * of the sign's font and share DrawInFont for the output; DrawSignIn needs the ink from an earlier
 * MeasureInk to centre the sign.
 */
#include "math/SignGlyph.h"

#include "model/CoordMapper.h"
#include "platform/DC.h"
#include "platform/Font.h"

CSignGlyph::CSignGlyph(char16_t ch) : CEditMathChar(ch) {}

void CSignGlyph::DrawSign(CDC* pDC, CCoordMapper* pMapper, POINT topLeft, COLORREF color, BOOL bRed,
                          BOOL bScaled) {
  const BOOL bVertical = pMapper && pMapper->m_bVertical;
  LOGFONTA lf = *m_lf;
  if (bScaled) {
    GetDrawLogFont(&lf, bVertical);
  } else if (bVertical) {
    // Tenths of a degree, counter-clockwise: 2700 is a quarter turn clockwise.
    lf.lfEscapement = lf.lfOrientation = 2700;
  }
  DrawInFont(pDC, pMapper, lf, topLeft, color, bRed);
}

void CSignGlyph::MeasureInk(CDC* pDC) {
  if (!m_strText.IsEmpty()) m_ink.Measure(pDC, *m_lf, m_strText[0]);
}

void CSignGlyph::DrawSignIn(CDC* pDC, CCoordMapper* pMapper, POINT topLeft, int nWidth, COLORREF color,
                            BOOL bRed) {
  LOGFONTA lf = *m_lf;
  if (pMapper && pMapper->m_bVertical) lf.lfEscapement = lf.lfOrientation = 2700;
  // Fit works in layout units, so it comes before DrawInFont scales the font to the device.
  topLeft.x += m_ink.Fit(lf, nWidth);
  DrawInFont(pDC, pMapper, lf, topLeft, color, bRed);
}

void CSignGlyph::DrawInFont(CDC* pDC, CCoordMapper* pMapper, LOGFONTA lf, POINT topLeft, COLORREF color,
                            BOOL bRed) {
  if (!pDC || m_strText.IsEmpty()) return;
  if (pMapper) pMapper->LPtoDPFontSize(&lf);
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return;
  CFont* oldFont = pDC->SelectObject(&font);
  const UINT oldAlign = pDC->SetTextAlign(TA_TOP | TA_LEFT);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(bRed ? COLORREF(0x0000FF) : color);
  OutputText(pDC, pMapper, m_strText, topLeft);
  pDC->SetTextAlign(oldAlign);
  // The font must be deselected before its destructor runs.
  if (oldFont) pDC->SelectObject(oldFont);
}
