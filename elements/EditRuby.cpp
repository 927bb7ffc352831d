/*
 * Lays out a ruby: child 0 is the base text, child 1 the reading placed above it. Measuring sizes
 * both parts and combines them into one box, arranging places them from those sizes, and drawing
 * and hit testing pass on to the children. Measure has to come before Arrange, which uses the
 * sizes and ascents it stored. Without both children the ruby is neither sized, placed nor drawn.
 */
#include "elements/EditRuby.h"

#include <algorithm>
#include <memory>

#include "elements/EditRubyBase.h"
#include "elements/LineEdgeHits.h"
#include "model/EditBox.h"
#include "model/FoFlowElements.h"

IMPLEMENT_SERIAL(CEditRuby, CEditContainer, 1)

namespace {

// Passing the part's own ascent as the line's makes a part that aligns by ascent, as this class
// does, start exactly at y. The hit rectangle is set last, so it replaces any that Arrange leaves.
void ArrangePart(CEditNode& part, int x, int y, int bVertical) {
  EDIT_LAYOUT_PARAM p{};
  p.nX = x;
  p.nY = y;
  p.nLineAscent = part.m_nAscent;
  p.nLineHalf = part.m_nCenter;
  part.Arrange(&p, bVertical);
  part.m_rcHit = RECT{x, y, x + part.m_nWidth, y + part.m_nHeight};
}

}  // namespace

CEditRuby::CEditRuby() : CEditContainer(NTYPE_EDITRUBY) {}

// Gives both parts or neither, so callers need to test only the base.
CEditRuby::PARTS CEditRuby::Parts() const {
  CEditNode* base = GetEditChildAt(0);
  CEditNode* reading = GetEditChildAt(1);
  if (!base || !reading) return PARTS{nullptr, nullptr};
  return PARTS{base, reading};
}

CEditRubyBase* CEditRuby::GetBase() const {
  return GetChildCount() >= 2 ? dynamic_cast<CEditRubyBase*>(GetChildAt(0)) : nullptr;
}

// Must cover the same property groups as CopyToFoInline, or a setting would be lost on the way in
// or out.
void CEditRuby::CopyFromFoInline(const CFoInline* pInline) {
  if (!pInline) return;
  CBorderPaddingBackgroundProperties::Copy(pInline->m_borderProps);
  CKasenRenbanProperties::Copy(pInline->m_kasenProps);
}

void CEditRuby::CopyToFoInline(CFoInline* pInline) const {
  if (!pInline) return;
  pInline->m_borderProps.Copy(*this);
  pInline->m_kasenProps.Copy(*this);
}

CEditNode* CEditRuby::GetFirstCaretChild() {
  const PARTS parts = Parts();
  return parts.base ? parts.base->GetFirstCaretChild() : nullptr;
}

void CEditRuby::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  try {
    if (!StartMeasure()) return;
    const PARTS parts = Parts();
    if (!parts.base) return;
    m_arrBoxes.push_back(new CEditBox);
    const EDIT_LAYOUT_PARAM param = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
    // The reading first: a picture in the base leaves room across the line for it.
    for (CEditNode* part : {parts.reading, parts.base}) {
      // Each part gets fresh parameters, so nothing one part writes there reaches the other or the
      // caller.
      EDIT_LAYOUT_PARAM p{};
      p.nWidth = p.nWidth2 = param.nWidth;
      p.nHeight = param.nHeight;
      p.nLetterSpacing = param.nLetterSpacing;
      part->Measure(pDC, pMapper, &p);
    }
    const CEditNode& base = *parts.base;
    CEditNode& reading = *parts.reading;
    // Stretches a short reading to the base's width, so its alignment works across the whole base.
    // A base 40 wide, 20 high with ascent 16 and a reading 30 by 10 give a ruby 40 wide, 30 high
    // with ascent 26.
    reading.m_nWidth = std::max(reading.m_nWidth, base.m_nWidth);
    m_nWidth = reading.m_nWidth;
    m_nHeight = base.m_nHeight + reading.m_nHeight;
    m_nAscent = base.m_nAscent + reading.m_nHeight;
    m_nCenter = base.m_nCenter + reading.m_nHeight;
  } catch (...) {
  }
}

// A reading wider than the base widens the ruby: the base moves along under it by the
// reading's alignment, so that nothing the ruby draws lies outside it.
int CEditRuby::BaseX(const PARTS& parts, int x) const {
  // For a reading of 60 over a base of 40 the overhang is 20: the base moves by 20 when aligned
  // right, by 10 when centred, and otherwise stays at x, also when the reading has no line break
  // to ask.
  const int overhang = parts.reading->m_nWidth - parts.base->m_nWidth;
  if (overhang <= 0) return x;
  auto* reading = dynamic_cast<CEditContainer*>(parts.reading);
  auto* paragraph = dynamic_cast<CBlockLineRelatedProperties*>(reading ? reading->GetFirstLineBreak() : nullptr);
  const int align = paragraph ? paragraph->m_nTextAlign : CBlockLineRelatedProperties::AlignLeft;
  if (align == CBlockLineRelatedProperties::AlignRight) return x + overhang;
  if (align == CBlockLineRelatedProperties::AlignCenter) return x + overhang / 2;
  return x;
}

void CEditRuby::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam) return;
  try {
    const PARTS parts = Parts();
    if (!parts.base) return;
    const int x = pParam->nX;
    // Puts the base's baseline on the line's. With nY 100, line ascent 30 and ruby ascent 26, top
    // is 104; below a reading 10 high the base starts at 114, and its ascent of 16 reaches 130,
    // which is nY plus 30.
    const int top = pParam->nY + pParam->nLineAscent - m_nAscent;
    m_rcInk = RECT{x, top, x + m_nWidth, top + m_nHeight};
    ArrangePart(*parts.reading, x, top, bVertical);
    ArrangePart(*parts.base, BaseX(parts, x), top + parts.reading->m_nHeight, bVertical);
  } catch (...) {
  }
}

void CEditRuby::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM*) {
  try {
    const PARTS parts = Parts();
    if (!parts.base) return;
    for (CEditNode* part : {parts.base, parts.reading}) {
      EDIT_LAYOUT_PARAM p{};
      part->Draw(pDC, pMapper, &p);
    }
  } catch (...) {
  }
}

CEditNode* CEditRuby::NodeFromPoint(int x, int y, int* pAfter) {
  try {
    // The base is asked before the reading, so it wins a point both would accept; only a point
    // neither takes goes to the search beside the lines.
    for (int i = 0; i < GetChildCount(); ++i)
      if (CEditNode* child = GetEditChildAt(i))
        if (CEditNode* hit = child->NodeFromPoint(x, y, pAfter)) return hit;
    return HitBesideLines(*this, x, y, pAfter);
  } catch (...) {
    return nullptr;
  }
}
