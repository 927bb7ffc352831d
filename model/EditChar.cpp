/*
 * Holds a character's text and format, copies and compares formats, builds its fonts and places it
 * on its line. A change of text or format asks for a new measuring; Arrange then relies on the
 * measured size and metrics to set the origin that Draw outputs at, so measuring, arranging and
 * drawing must follow in that order. The drawing font is built on top of the measuring font, which
 * keeps stretch and sub- or superscript size the same in both.
 */
#include "model/EditChar.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "model/CoordMapper.h"
#include "model/DefaultFonts.h"
#include "model/FoFlowElements.h"
#include "model/GdiCache.h"
#include "model/PropertyBlock.h"
#include "model/SaturatedInt.h"
#include "model/XmlElementTable.h"
#include "platform/AnsiCodePage.h"
#include "platform/Archive.h"
#include "platform/FontMetrics.h"
#include "platform/Font.h"

IMPLEMENT_SERIAL(CEditChar, CEditNode, 1)

CEditChar::CEditChar() : CEditNode(NTYPE_EDITCHAR) { Init(); }

CEditChar::CEditChar(DWORD nType) : CEditNode(nType) { Init(); }

CEditChar::CEditChar(char16_t ch) : CEditNode(NTYPE_EDITCHAR) {
  Init();
  CQVXMLNode::SetText(ch);
  m_nHitSide = 2;
}

CEditChar::CEditChar(const CStringW& text) : CEditNode(NTYPE_EDITCHAR) {
  Init();
  SetText(text);
}

CEditChar::~CEditChar() = default;

void CEditChar::Serialize(CArchive& ar) {
  // Both branches name the same blocks in the same order, with the base node last; a change in one
  // needs its counterpart in the other.
  if (ar.IsStoring()) {
    ar << LONG(m_nHitSide);
    WritePropertyBlock(ar, &*m_lf, sizeof(LOGFONTA));
    WriteFontBlock(ar, *this);
    WritePropertyBlock(ar, static_cast<CColorRelatedProperties*>(this), sizeof(CColorRelatedProperties));
    WritePropertyBlock(ar, static_cast<CBorderPaddingBackgroundProperties*>(this),
                       sizeof(CBorderPaddingBackgroundProperties));
  } else {
    LONG hitSide = 0;
    ar >> hitSide;
    m_nHitSide = hitSide;
    LOGFONTA lf;
    // The block is read over a copy of the current font, so any byte it does not fill keeps its
    // value.
    m_lf.CopyTo(&lf);
    ReadPropertyBlock(ar, &lf, sizeof(lf));
    m_lf.AssignLikeRecent(lf);
    ReadFontBlock(ar, *this);
    ReadPropertyBlock(ar, static_cast<CColorRelatedProperties*>(this), sizeof(CColorRelatedProperties));
    ReadPropertyBlock(ar, static_cast<CBorderPaddingBackgroundProperties*>(this),
                      sizeof(CBorderPaddingBackgroundProperties));
  }
  CEditNode::Serialize(ar);
}

// The font depends on g_bVerticalWriting at the moment of the call; a later change of direction
// does not reach characters already made.
void CEditChar::Init() {
  m_strText.Empty();
  CFontProperties::Init();
  CColorRelatedProperties::Init();
  CBorderPaddingBackgroundProperties::Init();
  CAreaAlignmentProperties::Init();
  CKasenRenbanProperties::Init();
  m_rcHit = RECT{0, 0, 0, 0};
  m_nHitSide = 0;
  LOGFONTA lf;
  GetDefaultFont(&lf, g_bVerticalWriting);
  m_lf.AssignLikeRecent(lf);
  RequestMeasure();
}

void CEditChar::SetText(const CStringW& text) {
  // An empty text drops the font, colours and borders too, not just the text. The pointer overload
  // has no such branch and leaves the hit side alone.
  if (text.IsEmpty()) {
    Init();
    return;
  }
  m_nHitSide = 2;
  CQVXMLNode::SetText(text);
  m_bNeedsMeasure = 1;
}

void CEditChar::SetText(const char16_t* psz) {
  CQVXMLNode::SetText(psz);
  m_bNeedsMeasure = 1;
}

void CEditChar::SetChar(char16_t ch) {
  CQVXMLNode::SetText(ch);
  m_bNeedsMeasure = 1;
}

std::unique_ptr<CEditChar> CEditChar::PlainCopyOf(const CEditChar& other, BOOL bVertical) {
  auto plain = std::make_unique<CEditChar>();
  plain->Copy(other);
  // Copy brings over the source's whole font, so the font can be laid for the writing direction
  // only afterwards.
  plain->m_lf.Modify([bVertical](LOGFONTA& lf) { LayAsText(&lf, bVertical); });
  return plain;
}

void CEditChar::Copy(const CEditChar& other) {
  m_strText = other.m_strText;
  m_nHitSide = other.m_nHitSide;
  CopyProperties(other);
}

void CEditChar::CopyProperties(const CEditNode& other) {
  m_lf = other.m_lf;
  CFontProperties::Copy(other);
  CColorRelatedProperties::Copy(other);
  CBorderPaddingBackgroundProperties::Copy(other);
  CAreaAlignmentProperties::Copy(other);
  CCharacterProperties::Copy(other);
  // The character group's reserved ints go with it.
  m_reserved.Modify([&](RESERVED_RECORD_FIELDS& r) {
    std::memcpy(r.nCharReserved, other.m_reserved->nCharReserved, sizeof(r.nCharReserved));
  });
  CKasenRenbanProperties::Copy(other);
  RequestMeasure();
}

void CEditChar::CopyPropsFromFo(const CFoNode* pFo) {
  // A block gives the font, colour, border and character groups; a run gives the alignment and
  // kasen groups as well. The type word is tested besides the class, so a node of another type
  // changes nothing.
  if (auto* block = dynamic_cast<const CFoBlock*>(pFo); block && block->m_nType == XE_FO_BLOCK) {
    CFontProperties::Copy(block->m_fontProps);
    CColorRelatedProperties::Copy(block->m_colorProps);
    CBorderPaddingBackgroundProperties::Copy(block->m_borderProps);
    CCharacterProperties::Copy(block->m_charProps);
  } else if (auto* run = dynamic_cast<const CFoInline*>(pFo); run && run->m_nType == XE_FO_INLINE) {
    CFontProperties::Copy(run->m_fontProps);
    CColorRelatedProperties::Copy(run->m_colorProps);
    CBorderPaddingBackgroundProperties::Copy(run->m_borderProps);
    CCharacterProperties::Copy(run->m_charProps);
    CAreaAlignmentProperties::Copy(run->m_alignmentProps);
    CKasenRenbanProperties::Copy(run->m_kasenProps);
  } else {
    return;
  }
  // Measuring and drawing work from m_lf, not from the font properties just copied, so the two
  // have to be brought in line.
  UpdateLogFontFromProps();
  m_bNeedsMeasure = 1;
}

void CEditChar::CopyPropsToFo(CFoNode* pFo) {
  auto* run = dynamic_cast<CFoInline*>(pFo);
  if (!run) return;
  // The run receives property groups, so these must first take up what m_lf holds.
  UpdatePropsFromLogFont();
  run->m_fontProps.Copy(*this);
  run->m_colorProps.Copy(*this);
  run->m_borderProps.Copy(*this);
  run->m_alignmentProps.Copy(*this);
  run->m_charProps.Copy(*this);
  run->m_kasenProps.Copy(*this);
}

namespace {

// Escapement, character set and pitch are not compared, so a turned font matches its unturned
// twin. A leading '@' does count, being part of the face name.
BOOL SameFontShape(const CEditNode& a, const CEditNode& b) {
  return a.m_lf->lfHeight == b.m_lf->lfHeight && a.m_lf->lfWidth == b.m_lf->lfWidth &&
         a.m_lf->lfWeight == b.m_lf->lfWeight && a.m_lf->lfItalic == b.m_lf->lfItalic &&
         std::strncmp(a.m_lf->lfFaceName, b.m_lf->lfFaceName, LF_FACESIZE) == 0;
}

BOOL SameLines(const CEditNode& a, const CEditNode& b) {
  return a.m_nUnderlineWidth == b.m_nUnderlineWidth && a.m_nUnderlineStyle == b.m_nUnderlineStyle &&
         a.m_nLineThroughWidth == b.m_nLineThroughWidth && a.m_nLineThroughStyle == b.m_nLineThroughStyle;
}

// A new character holds 0, the hatch command's "none" -1: both draw no hatch, and a file
// cannot tell them apart.
LONG HatchOrNone(LONG pattern) { return pattern > 0 ? pattern : 0; }

}  // namespace

BOOL CEditChar::IsSameFormat(const CEditNode& other) const {
  return SameFontShape(*this, other) && SameLines(*this, other) && m_crColor == other.m_crColor &&
         m_crBackground == other.m_crBackground &&
         HatchOrNone(m_nBackgroundPattern) == HatchOrNone(other.m_nBackgroundPattern) &&
         m_nFontStretch == other.m_nFontStretch && m_nBorderStyle == other.m_nBorderStyle &&
         m_nBorderWidth == other.m_nBorderWidth && m_nBaselineShift == other.m_nBaselineShift &&
         m_kasen->nNumberStyle == other.m_kasen->nNumberStyle;
}

// Narrower than IsSameFormat: background, hatch, border and number style may differ.
BOOL CEditChar::IsSameFont(const CEditNode& other) const {
  return SameFontShape(*this, other) && SameLines(*this, other) && m_nFontStretch == other.m_nFontStretch &&
         m_nBaselineShift == other.m_nBaselineShift && m_crColor == other.m_crColor;
}

void CEditChar::GetMeasureLogFont(LOGFONTA* out) const {
  *out = *m_lf;
  // Text is measured unturned even in vertical writing; GetDrawLogFont sets the turn for drawing.
  out->lfEscapement = 0;
  out->lfOrientation = 0;
  // The stored lfWidth is replaced in every case. For lfHeight -1000, expanded gives 1000 and
  // condensed 250, while 0 leaves the width to the font's own proportions.
  if (m_nFontStretch == StretchExpanded)
    out->lfWidth = std::abs(ClampFontExtent(out->lfHeight));
  else if (m_nFontStretch == StretchCondensed)
    out->lfWidth = std::abs(ClampFontExtent(out->lfHeight) / 4);
  else
    out->lfWidth = 0;
  if (m_nBaselineShift == ShiftSub || m_nBaselineShift == ShiftSuper) {
    // Multiplying first matters, since 60 / 105 alone is 0 in integers. An lfHeight of -1050
    // becomes -600.
    out->lfHeight = ClampFontExtent(out->lfHeight) * 60 / 105;
    out->lfWidth = ClampFontExtent(out->lfWidth) * 60 / 105;
  }
}

// The caller owns the font. On null, Measure returns with the character still marked for
// measuring.
CFont* CEditChar::CreateMeasureFont() const {
  LOGFONTA lf;
  GetMeasureLogFont(&lf);
  auto* font = new CFont;
  if (!font->CreateFontIndirect(&lf)) {
    delete font;
    return nullptr;
  }
  return font;
}

// Kanbun characters keep their vertical "@" face in either direction; in horizontal writing a
// vertical face draws in its horizontal form, upright, instead of lying on its side.
void CEditChar::GetDrawLogFont(LOGFONTA* out, BOOL bVertical) const {
  GetMeasureLogFont(out);
  if (bVertical) {
    // The angle is in tenths of a degree counter-clockwise, so 2700 is a quarter turn clockwise
    // and the text runs downwards.
    out->lfEscapement = 2700;
    out->lfOrientation = 2700;
  } else if (out->lfFaceName[0] == '@') {
    // "@Foo" becomes "Foo". The ranges overlap, hence memmove, and the last byte is set because
    // the shift does not write it.
    std::memmove(out->lfFaceName, out->lfFaceName + 1, LF_FACESIZE - 1);
    out->lfFaceName[LF_FACESIZE - 1] = 0;
  }
}

CFont* CEditChar::CreateDrawFont(const CCoordMapper* pMapper) const {
  LOGFONTA lf;
  GetDrawLogFont(&lf, pMapper && pMapper->m_bVertical);
  // Scaling comes last, so stretch and shift are worked out in layout units. Without a mapper the
  // font stays in those units.
  if (pMapper) pMapper->LPtoDPFontSize(&lf);
  auto* font = new CFont;
  if (!font->CreateFontIndirect(&lf)) {
    delete font;
    return nullptr;
  }
  return font;
}

CEditNode* CEditChar::NodeFromPoint(int x, int y, int* pAfter) {
  CEditNode* hit = CEditNode::NodeFromPoint(x, y, pAfter);
  // A hit side of 0 offers no place after the character, so the caret goes before it whichever
  // half was hit.
  if (hit && pAfter && m_nHitSide == 0) *pAfter = 0;
  return hit;
}

void CEditChar::Arrange(EDIT_LAYOUT_PARAM* pParam, int) {
  if (!pParam) return;
  const int x = pParam->nX;
  // The line's ascent gives a baseline shared by characters of different heights. With nY 100 and
  // nLineAscent 80 it is 180, and a character with tmAscent 60 has its top at 120; as a
  // superscript it moves up by its own ascent, to baseline 120 and top 60.
  int y = pParam->nY + pParam->nLineAscent;
  if (m_nBaselineShift == ShiftSuper)
    y -= m_tm->tmAscent;
  else if (m_nBaselineShift == ShiftSub)
    y += m_tm->tmDescent;
  m_ptOrigin = POINT{x, y};
  const int top = y - m_tm->tmAscent;
  // 0LL makes the sums 64-bit, so a position far out cannot overflow before it is narrowed.
  m_rcInk = RECT{x, top, Saturated(0LL + x + m_nWidth), Saturated(0LL + top + m_nHeight)};
}
