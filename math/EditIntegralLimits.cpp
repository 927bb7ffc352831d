/*
 * Handles the sign that integrals with limits hold outside their slots. A derived class calls
 * MeasureSign before sizing itself, then PlaceSignAndBox before PlaceLowerLimit, which reads the
 * sign's placed box.
 */
#include "math/EditIntegralLimits.h"

#include "model/GdiCache.h"
#include "platform/Archive.h"

CEditIntegralLimits::CEditIntegralLimits(DWORD nType) : CEditMathElement(nType) { m_glyph.PrepareFont(*m_lf); }

CEditIntegralLimits::~CEditIntegralLimits() = default;

void CEditIntegralLimits::Serialize(CArchive& ar) {
  m_glyph.SerializeGlyph(ar);
  CEditMathContainer::Serialize(ar);
}

void CEditIntegralLimits::MeasureSign(CDC* pDC, CCoordMapper* pMapper) {
  // Without a device context the glyph keeps its previous size.
  if (pDC) m_glyph.MeasureSign(pDC, pMapper, m_lf->lfHeight);
}

int CEditIntegralLimits::PlaceSignAndBox(const EDIT_LAYOUT_PARAM& param) {
  const int x = param.nX;
  const int signTop = param.nY + param.nLineHalf - m_glyph.m_nCenter;
  m_glyph.m_rcInk = RECT{x, signTop, x + m_glyph.m_nWidth, signTop + m_glyph.m_nHeight};
  m_glyph.m_rcHit = m_glyph.m_rcInk;
  m_glyph.m_nLine = 0;
  m_glyph.m_nInLine = 0;
  // The element's centre can exceed the sign's: with 460 against 400, the box starts 60 above the
  // sign, leaving room for an upper limit.
  const int top = param.nY + param.nLineHalf - m_nCenter;
  m_rcInk = RECT{x, top, x + m_nWidth, top + m_nHeight};
  return top;
}

void CEditIntegralLimits::PlaceLowerLimit(int nLine, int x, int bVertical) {
  const int ascent = SlotLine(nLine).props.m_nAscent;
  // A sign 160 wide puts the limit 100 in from x.
  PlaceLine(nLine, x + 5 * m_glyph.m_nWidth / 8, m_glyph.m_rcInk.bottom - ascent, bVertical);
}

void CEditIntegralLimits::DrawStrokes(CDC* pDC, CCoordMapper* pMapper, BOOL) {
  const BOOL red = g_bUnicodeText && FindAncestorByMask(NT_ANNOTATION, TRUE);
  m_glyph.DrawSign(pDC, pMapper, POINT{m_glyph.m_rcInk.left, m_glyph.m_rcInk.top}, m_glyph.m_crColor, red, FALSE);
}
