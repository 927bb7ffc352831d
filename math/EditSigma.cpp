/*
 * Measures, places and paints a single Σ at twice the font height stored in its node. Measure and
 * Draw each double the height in m_lf for a moment and put it back, so the stored font stays at
 * the normal size between calls. Measure also records the glyph's ink in m_ink, which Draw needs
 * to fit the sign into the narrowed box.
 */
#include "math/EditSigma.h"

#include <algorithm>
#include <memory>

#include "math/EditMathContainer.h"
#include "math/IntegralGlyph.h"
#include "model/CoordMapper.h"
#include "model/FontList.h"
#include "platform/AnsiCodePage.h"
#include "model/PropertyBlock.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Font.h"

IMPLEMENT_SERIAL(CEditSigma, CEditMathChar, 1)

void ArrangeBigOperatorSign(CEditNode& sign, const EDIT_LAYOUT_PARAM& param) {
  const int top = param.nY + param.nLineHalf - sign.m_nCenter;
  sign.m_rcInk = RECT{param.nX, top, param.nX + sign.m_nWidth, top + sign.m_nHeight};
}

CEditSigma::CEditSigma() : CEditMathChar(NTYPE_EDITSIGMA) {
  SetText(CStringW(u"\u03A3"));
  m_lfGlyph = *m_lf;
  SetLogFontFace(&m_lfGlyph, WideToAnsi(u"ＭＳ Ｐ明朝").c_str());
}

CEditSigma::~CEditSigma() = default;

// The order is the archive format: the glyph font, the shift, then the base class's record.
// Changing it would make existing archives unreadable.
void CEditSigma::Serialize(CArchive& ar) {
  SerializeGlyphFont(ar, m_lfGlyph);
  SerializeInt(ar, m_nLeftShift);
  CEditMathChar::Serialize(ar);
}

void CEditSigma::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (!m_bNeedsMeasure || !pDC) return;
  const LONG height = m_lf->lfHeight;
  m_lf.Modify([&](LOGFONTA& lf) {
    TakeGlyphFace(lf, m_lfGlyph);
    lf.lfHeight = ScaleFontHeight(height, 2, 1);
  });
  CEditMathChar::Measure(pDC, pMapper, pParam);
  LOGFONTA lf;
  GetMeasureLogFont(&lf);
  // An empty text is measured as Σ, though Draw paints nothing for it.
  m_ink.Measure(pDC, lf, m_strText.IsEmpty() ? u'\u03A3' : m_strText[0]);
  // Without this the doubled height would stay in m_lf and double again at the next measuring.
  SetLogFontHeight(height);
  m_nAscent = 0;
  m_nCenter = m_nHeight / 2;
  // An extent of 40 with an average character of 9 gives 31 / 2 * 2 = 30, then 30 / 3 = 10, so the
  // box becomes 30 wide. The integer division first rounds the difference down to an even number.
  const int shift = ((m_nWidth - m_tm->tmAveCharWidth) / 2 * 2) / 3;
  m_nLeftShift = shift;
  m_nWidth -= shift;
}

void CEditSigma::Arrange(EDIT_LAYOUT_PARAM* pParam, int) {
  if (pParam) ArrangeBigOperatorSign(*this, *pParam);
}

void CEditSigma::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM*) {
  if (!pDC || m_strText.IsEmpty()) return;
  try {
    LOGFONTA lf;
    const LONG height = m_lf->lfHeight;
    SetLogFontHeight(ScaleFontHeight(height, 2, 1));
    GetDrawLogFont(&lf, pMapper && pMapper->m_bVertical);
    SetLogFontHeight(height);
    // Fit works on the logical font, before LPtoDPFontSize changes it, because m_nWidth is in
    // logical units too.
    POINT origin{m_rcInk.left + m_ink.Fit(lf, m_nWidth), m_rcInk.top};
    if (pMapper) pMapper->LPtoDPFontSize(&lf);
    CFont font;
    if (!font.CreateFontIndirect(&lf)) return;
    CFont* oldFont = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    UINT align = TA_TOP | TA_LEFT;
    // A metafile keeps the sign inside its box, right-aligned, with no coordinate below 0.
    if (IsMetafileType(pDC->GetObjectType())) {
      align = TA_TOP | TA_RIGHT;
      origin = POINT{std::max<int>(m_rcInk.right, 0), std::max<int>(m_rcInk.top, 0)};
    }
    const UINT oldAlign = pDC->SetTextAlign(align);
    OutputOwnText(pDC, pMapper, origin);
    pDC->SetTextAlign(oldAlign);
    // The old font goes back before the local CFont is destroyed, as a font must not be deleted
    // while a DC holds it.
    if (oldFont) pDC->SelectObject(oldFont);
  } catch (...) {
  }
}
