/*
 * Gives the summations with limits one Σ, held as a member and not as a child node. MeasureSign
 * sets the sign's trimmed size, which derived classes use to size themselves and to choose the
 * point they hand to PlaceSign. DrawSign then paints at the rectangle that placing left in the
 * sign.
 */
#include "math/EditSigmaLimits.h"

#include "math/IntegralGlyph.h"
#include "model/FontList.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"
#include "platform/Archive.h"

CEditSigmaLimits::CEditSigmaLimits(DWORD nType) : CEditMarkElement(nType), m_sign(u'\u03A3') {
  m_lfSign = *m_lf;
  SetLogFontFace(&m_lfSign, WideToAnsi(u"ＭＳ Ｐ明朝").c_str());
}

CEditSigmaLimits::~CEditSigmaLimits() = default;

// Derived classes with an inner width pass pInner, and its value sits between the shift and the
// sign's record; a null pointer writes no placeholder.
void CEditSigmaLimits::SerializeSign(CArchive& ar, std::initializer_list<int*> flags, int* pInner) {
  SerializeFlags(ar, flags);
  SerializeGlyphFont(ar, m_lfSign);
  SerializeFlags(ar, {&m_nShift});
  if (pInner) SerializeFlags(ar, {pInner});
  m_sign.Serialize(ar);
  CEditMathContainer::Serialize(ar);
}

// The sign's room is its extent less one average character, and its cell less the descent
// and the leadings; the shift is kept for the archive.
void CEditSigmaLimits::MeasureSign(CDC* pDC, CCoordMapper* pMapper) {
  // The height is taken from the element's own font each time, so repeated measuring does not
  // double it again.
  m_sign.m_lf.Modify([&](LOGFONTA& lf) {
    TakeGlyphFace(lf, m_lfSign);
    lf.lfHeight = ScaleFontHeight(m_lf->lfHeight, 2, 1);
  });
  MeasureMember(m_sign, pDC, pMapper);
  const TEXTMETRICA& tm = *m_sign.m_tm;
  // With height 40, ascent 32, descent 8, internal leading 6 and external leading 0, the trim is
  // 14: the room is 26 high, its ascent 32 - 7 = 25 and its centre 13.
  const int trim = tm.tmDescent + tm.tmInternalLeading + tm.tmExternalLeading;
  m_sign.m_nHeight = tm.tmHeight - trim;
  m_sign.m_nAscent = tm.tmAscent - trim / 2;
  m_sign.m_nCenter = m_sign.m_nHeight / 2;
  m_sign.m_nWidth -= tm.tmAveCharWidth;
  m_nShift = (2 * (m_sign.m_nWidth / 2)) / 3;
  m_sign.MeasureInk(pDC);
}

void CEditSigmaLimits::PlaceSign(POINT at, int bVertical) { PlaceMember(m_sign, at, bVertical); }

void CEditSigmaLimits::DrawSign(CDC* pDC, CCoordMapper* pMapper) {
  const BOOL red = g_bUnicodeText && FindAncestorByMask(NT_ANNOTATION, TRUE);
  m_sign.DrawSignIn(pDC, pMapper, POINT{m_sign.m_rcInk.left, m_sign.m_rcInk.top}, m_sign.m_nWidth,
                    m_sign.m_crColor, red);
}
