/*
 * Measures a glyph's ink and centres it in a given width; a failed measurement leaves zeros, for
 * which Fit answers 0 and keeps the font.
 */
#include "math/SignInk.h"

#include <algorithm>

#include "platform/DC.h"
#include "platform/Font.h"

void CSignInk::Measure(CDC* pDC, const LOGFONTA& lf, char16_t ch) {
  m_nBefore = m_nInk = m_nAverage = 0;
  LOGFONTA flat = lf;
  flat.lfEscapement = flat.lfOrientation = 0;
  CFont font;
  if (!pDC || !font.CreateFontIndirect(&flat)) return;
  CFont* old = pDC->SelectObject(&font);
  TEXTMETRICA tm{};
  ABC abc{};
  if (pDC->GetTextMetrics(&tm) && pDC->GetCharABCWidthsW(ch, ch, &abc)) {
    m_nBefore = abc.abcA;
    m_nInk = int(abc.abcB);
    m_nAverage = tm.tmAveCharWidth;
  }
  if (old) pDC->SelectObject(old);
}

int CSignInk::Fit(LOGFONTA& lf, int nWidth) const {
  if (m_nInk <= 0 || m_nAverage <= 0 || nWidth <= 0) return 0;
  long long before = m_nBefore, ink = m_nInk;
  if (m_nInk > nWidth) {
    // With before 20, ink 200, average 100 and width 150, lfWidth becomes 75, before 15, ink 150,
    // and the pen starts at -15.
    const LONG narrowed = LONG(std::max(1LL, 1LL * m_nAverage * nWidth / m_nInk));
    lf.lfWidth = narrowed;
    before = before * narrowed / m_nAverage;
    ink = ink * narrowed / m_nAverage;
  }
  return int((nWidth - ink) / 2 - before);
}
