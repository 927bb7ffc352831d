/*
 * Prepares, stores and measures the integral sign. The glyph font is kept apart from the
 * character's own font, and measuring copies its face into the latter, so PrepareFont or a load
 * has to come first.
 */
#include "math/IntegralGlyph.h"

#include <cstring>
#include <memory>

#include "math/EditMathContainer.h"
#include "model/CoordMapper.h"
#include "model/FontList.h"
#include "model/PropertyBlock.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Font.h"

namespace {

constexpr char16_t kGaijiIntegral = 0xFF66;

}  // namespace

void TakeGlyphFace(LOGFONTA& lf, const LOGFONTA& glyph) {
  lf.lfCharSet = glyph.lfCharSet;
  lf.lfOutPrecision = glyph.lfOutPrecision;
  lf.lfClipPrecision = glyph.lfClipPrecision;
  lf.lfQuality = glyph.lfQuality;
  lf.lfPitchAndFamily = glyph.lfPitchAndFamily;
  std::memcpy(lf.lfFaceName, glyph.lfFaceName, LF_FACESIZE);
  lf.lfItalic = 0;
}

void SerializeGlyphFont(CArchive& ar, LOGFONTA& lf) {
  static_assert(sizeof(LOGFONTA) == 60);
  if (ar.IsStoring()) {
    WritePropertyBlock(ar, &lf, sizeof(lf));
    return;
  }
  ReadPropertyBlock(ar, &lf, sizeof(lf));
  // A stored name may fill the whole array without a closing zero, so it is terminated before use
  // as a string.
  TerminateFaceName(lf.lfFaceName, LF_FACESIZE);
}

CIntegralGlyph::CIntegralGlyph() : CSignGlyph(kGaijiIntegral) {}

void CIntegralGlyph::PrepareFont(const LOGFONTA& lfOwner) {
  m_lfGlyph = lfOwner;
  SetLogFontFace(&m_lfGlyph, "Halvern Gaiji");
}

void CIntegralGlyph::SerializeGlyph(CArchive& ar) {
  SerializeGlyphFont(ar, m_lfGlyph);
  CEditMathChar::Serialize(ar);
}

void CIntegralGlyph::MeasureSign(CDC* pDC, CCoordMapper* pMapper, LONG lfOwnerHeight) {
  m_lf.Modify([&](LOGFONTA& lf) {
    TakeGlyphFace(lf, m_lfGlyph);
    lf.lfHeight = ScaleFontHeight(lfOwnerHeight, 2, 1);
  });
  CQVXMLNode::SetText(kGaijiIntegral);
  m_bNeedsMeasure = 1;
  CEditMathChar::Measure(pDC, pMapper, nullptr);
  // Half the leading comes off the ascent and all of it off the height: height 1000, ascent 800
  // and leading 120 give 880, 740 and a centre of 440.
  const int leading = m_tm->tmInternalLeading + m_tm->tmExternalLeading;
  m_nHeight = m_tm->tmHeight - leading;
  m_nAscent = m_tm->tmAscent - leading / 2;
  m_nCenter = (m_tm->tmHeight - leading) / 2;
}

