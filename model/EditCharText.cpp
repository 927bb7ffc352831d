/*
 * Measures and draws a character's text. Measure takes the font from the layout record or creates
 * one, picks a context that can answer metrics, and lets MeasureText store the results in the
 * node. Draw likewise creates a font only when the record has none, and outputs at the origin that
 * Arrange left. Both end exceptions within the character, so one failure does not stop a pass over
 * many.
 */
#include <memory>
#include <string>

#include "model/CoordMapper.h"
#include "model/EditChar.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"
#include "platform/DC.h"

BOOL IsMetafileType(DWORD type) { return type == 4 || type == 9 || type == 12 || type == 13; }

namespace {

// A metafile context answers no metrics: measure on a memory context of the same mapping.
std::unique_ptr<CDC> MakeMeasuringStandIn(const CDC& model) {
  auto dc = std::make_unique<CDC>();
  if (!dc->CreateCompatibleDC(nullptr)) return nullptr;
  // The mapping mode has to be set first, because the extents take effect only in the modes that
  // allow scaling.
  dc->SetMapMode(model.GetMapMode());
  dc->SetWindowExt(model.GetWindowExt().cx, model.GetWindowExt().cy);
  dc->SetViewportExt(model.GetViewportExt().cx, model.GetViewportExt().cy);
  return dc;
}

}  // namespace

void CEditChar::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  // The flag is cleared only after everything has succeeded, so an early return or an exception
  // leaves the character to be measured again.
  if (!m_bNeedsMeasure || !pDC) return;
  m_nWidth = 0;
  m_nHeight = 0;
  try {
    CFont* shared = pParam ? pParam->hFont : nullptr;
    std::unique_ptr<CFont> created(shared ? nullptr : CreateMeasureFont());
    CFont* font = shared ? shared : created.get();
    if (!font) return;
    std::unique_ptr<CDC> standIn;
    CDC* dc = pDC;
    if (IsMetafileType(pDC->GetObjectType())) {
      standIn = MakeMeasuringStandIn(*pDC);
      if (!standIn) return;
      dc = standIn.get();
    }
    MeasureText(dc, font, pParam);
    // The number needs room of its own. With height 400, ascent 300 and number size 150, the
    // height becomes 550; in vertical writing the ascent becomes 450, putting the room on the
    // ascent side, while in horizontal writing it stays 300.
    if (m_kasen->nNumberStyle != 0) {
      m_nHeight += m_kasen->nNumberSize;
      if (pMapper && pMapper->m_bVertical) {
        m_nAscent += m_kasen->nNumberSize;
        m_nCenter += m_kasen->nNumberSize;
      }
    }
    m_bNeedsMeasure = 0;
  } catch (...) {
  }
}

void CEditChar::MeasureText(CDC* pDC, CFont* pFont, const EDIT_LAYOUT_PARAM* pParam) {
  CFont* old = pDC->SelectObject(pFont);
  TEXTMETRICA tm;
  m_tm.CopyTo(&tm);  // bytes the font does not fill stay as they were
  pDC->GetTextMetrics(&tm);
  m_tm = tm;
  m_nAscent = m_tm->tmAscent;
  m_nCenter = m_tm->tmHeight / 2;
  // An empty character still takes 1 unit of width and the font's full height.
  SIZE size{1, m_tm->tmHeight};
  if (!m_strText.IsEmpty()) {
    if (g_bUnicodeText) {
      pDC->GetTextExtentPoint32W(m_strText.GetString(), m_strText.GetLength(), &size);
    } else {
      const std::string ansi = WideToAnsi(m_strText.str());
      // The length is in bytes, as a CP932 character may take two.
      pDC->GetTextExtentPoint32A(ansi.data(), int(ansi.size()), &size);
    }
    // Only positive spacing counts, and only for a character with text.
    if (pParam && pParam->nLetterSpacing > 0) size.cx += pParam->nLetterSpacing;
  }
  m_nWidth = size.cx;
  m_nHeight = size.cy;
  if (old) pDC->SelectObject(old);
}

CFont* CEditChar::SelectDrawFont(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam,
                                 CFont** ppOld) const {
  *ppOld = nullptr;
  // A font in the record is taken to be selected in the context already, so *ppOld stays null and
  // the caller restores nothing.
  if (pParam && pParam->hFont) return nullptr;
  CFont* font = CreateDrawFont(pMapper);
  if (font) *ppOld = pDC->SelectObject(font);
  return font;
}

BOOL CEditChar::IsInsideAnnotation() const {
  // The walk starts at the node itself, so a mark on it or on any ancestor counts.
  for (const CQVXMLNode* node = this; node; node = node->m_pParent)
    if (node->m_nType & NT_ANNOTATION) return TRUE;
  return FALSE;
}

void CEditChar::OutputText(CDC* pDC, CCoordMapper* pMapper, const CStringW& text, POINT pt) const {
  if (pMapper) pMapper->LPtoDP(&pt);
  if (g_bUnicodeText) {
    pDC->TextOutW(pt.x, pt.y, text.GetString(), text.GetLength());
  } else {
    const std::string ansi = WideToAnsi(text.str());
    pDC->ExtTextOutA(pt.x, pt.y, ETO_OPAQUE, nullptr, ansi.data(), int(ansi.size()));
  }
}

void CEditChar::OutputOwnText(CDC* pDC, CCoordMapper* pMapper, POINT pt) const {
  const BOOL red = g_bUnicodeText && IsInsideAnnotation();
  // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
  pDC->SetTextColor(red ? COLORREF(0x0000FF) : m_crColor);
  OutputText(pDC, pMapper, m_strText, pt);
}

void CEditChar::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (!pDC) return;
  try {
    CFont* old = nullptr;
    std::unique_ptr<CFont> created(SelectDrawFont(pDC, pMapper, pParam, &old));
    if (!m_strText.IsEmpty()) OutputOwnText(pDC, pMapper, m_ptOrigin);
    // Runs before created goes out of scope, as a font must not be deleted while it is selected.
    if (old) pDC->SelectObject(old);
  } catch (...) {
  }
}
