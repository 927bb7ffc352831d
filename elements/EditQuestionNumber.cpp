/*
 * Keeps a question number's text, font and frame in step with the sentence around it. Measuring
 * rewrites the text from the current question number, then sizes the character and derives the
 * frame's inset, width and height from it; arranging turns those into a rectangle, and drawing
 * paints the character and, for the framed format, that rectangle. The steps must run in this
 * order, since each reads fields the one before it left. Changing the format zeroes the frame
 * fields, so a new layout has to fill them before a frame can be drawn.
 */
#include "elements/EditQuestionNumber.h"

#include <cstring>
#include <memory>

#include "elements/QuestionNumberText.h"
#include "model/LayoutOnlyChange.h"
#include "model/Units.h"
#include "model/CoordMapper.h"
#include "model/DefaultFonts.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Font.h"
#include "platform/StockObjects.h"

namespace {

constexpr char16_t kSpace = u'\u3000';
constexpr COLORREF kScreenColour = 0xFF00FF;
constexpr COLORREF kPaperColour = 0x000000;

void SetFaceName(LOGFONTA& lf, const char16_t* face) {
  CopyAnsiBounded(lf.lfFaceName, LF_FACESIZE, WideToAnsi(face).c_str());
}

int SpaceWidth(CDC* pDC) {
  SIZE size{0, 0};
  pDC->GetTextExtentPoint32W(&kSpace, 1, &size);
  return size.cx;
}

// Only the second branch sets a height; the first keeps the one in the font passed in. The
// starting font therefore matters: SetFormat passes the node's present font, TakeFontAsRead the
// default one. Faces with a leading @ are those GDI turns for vertical writing.
void TakeFormatFont(LOGFONTA& lf, int nFormat, BOOL bVertical) {
  if (IsMinchoNumberFormat(nFormat)) {
    SetFaceName(lf, bVertical ? u"@ＭＳ 明朝" : u"ＭＳ 明朝");
  } else {
    SetFaceName(lf, bVertical ? u"@ＭＳ ゴシック" : u"ＭＳ Ｐゴシック");
    lf.lfHeight = -PointsToHimetric(10, 5);
  }
  LayAsText(&lf, bVertical);
}

}  // namespace

CEditQuestionNumber::CEditQuestionNumber(DWORD nType, int nFormat) : CEditChar(nType) { SetFormat(UINT(nFormat)); }

void CEditQuestionNumber::SetFormat(UINT nFormat) {
  m_nFormat = int(nFormat);
  m_nBoxInset = 0;
  m_rcBox = RECT{0, 0, 0, 0};
  m_nBoxWidth = 0;
  m_nBoxHeight = 0;
  m_lf.Modify([this](LOGFONTA& lf) { TakeFormatFont(lf, m_nFormat, g_bVerticalWriting); });
  UpdatePropsFromLogFont();
}

void CEditQuestionNumber::TakeFontAsRead() {
  LOGFONTA lf;
  GetDefaultFont(&lf, g_bVerticalWriting);
  TakeFormatFont(lf, m_nFormat, g_bVerticalWriting);
  // Compares every byte, even those after the face name's end; a difference only there merely sets
  // the same font again.
  if (std::memcmp(&lf, &*m_lf, sizeof lf) == 0) return;
  SetLogFont(lf, nullptr);
  UpdatePropsFromLogFont();
}

void CEditQuestionNumber::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The format goes ahead of the base class data, and loading must read it in the same order.
    ar << LONG(m_nFormat);
  } else {
    LONG format = 0;
    ar >> format;
    m_nFormat = format;
  }
  CEditChar::Serialize(ar);
  // Hidden 2 is set by the sentence holding the number as it measures it; a copy elsewhere,
  // in an answer say, shows as reading the sheet gives it.
  if (!ar.IsStoring() && m_bHidden == 2) m_bHidden = 0;
}

BOOL CEditQuestionNumber::IsFramed() const { return NormalizeNumberFormat(m_nFormat) == kFramedNumberFormat; }

// An empty text must not reset the character's font, as CEditChar::SetText would. The file
// keeps the number's format, not its text.
void CEditQuestionNumber::SetNumberText(const CStringW& text) {
  if (text == m_strText) return;
  const CLayoutOnlyChange layoutOnly;
  if (text.IsEmpty()) {
    CQVXMLNode::SetText(text);
    m_bNeedsMeasure = 1;
  } else {
    SetText(text);
  }
}

void CEditQuestionNumber::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  try {
    const BOOL minor = IsMinorNumber();
    const BOOL vertical = pMapper ? pMapper->m_bVertical : g_bVerticalWriting;
    CStringW text;
    FormatQuestionNumber(minor ? GetMinorQuestionNo() : GetMajorQuestionNo(), m_nFormat, vertical, minor, text);
    SetNumberText(text);
    CEditChar::Measure(pDC, pMapper, pParam);
    m_nBoxWidth = m_nWidth;
    m_nBoxHeight = m_nHeight;
    m_nBoxInset = 0;
    // Spaces at the end are trimmed only when the text also begins with one. If they cannot be
    // measured, the frame keeps the character's full width, letter spacing included.
    if (IsFramed() && !m_strText.IsEmpty() && m_strText[0] == kSpace && !MeasureFrameSpaces(pDC)) return;
    if (pParam && pParam->nLetterSpacing > 0) m_nBoxWidth -= pParam->nLetterSpacing;
  } catch (...) {
  }
}

// For a space, a digit and a space, each 20 wide, the box starts 60 wide; the leading space makes
// the inset 20 and the width 40, the trailing one the width 20.
BOOL CEditQuestionNumber::MeasureFrameSpaces(CDC* pDC) {
  if (!pDC || !pDC->GetSafeHdc()) return FALSE;
  std::unique_ptr<CFont> font(CreateMeasureFont());
  if (!font) return FALSE;
  CFont* old = pDC->SelectObject(font.get());
  const int length = m_strText.GetLength();
  int first = 0;
  while (first < length && m_strText[first] == kSpace) {
    const int width = SpaceWidth(pDC);
    m_nBoxInset += width;
    m_nBoxWidth -= width;
    ++first;
  }
  // A text of spaces only has none left to take from the end.
  for (int last = length - 1; last >= first && m_strText[last] == kSpace; --last) m_nBoxWidth -= SpaceWidth(pDC);
  // The font must leave the DC before the unique_ptr deletes it on return.
  if (old) pDC->SelectObject(old);
  return TRUE;
}

void CEditQuestionNumber::Arrange(EDIT_LAYOUT_PARAM* pParam, int) {
  CEditChar::Arrange(pParam, 0);
  if (!IsFramed()) return;
  // Relies on the ink rectangle the base class has just set. With ink from 100, an inset of 20 and
  // a box width of 20, the frame runs from 120 to 140.
  const int left = m_rcInk.left + m_nBoxInset;
  m_rcBox = RECT{left, m_rcInk.top, left + m_nBoxWidth, m_rcInk.top + m_nBoxHeight};
}

void CEditQuestionNumber::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (m_bHidden == 2 || !pDC) return;
  try {
    m_crColor = pDC->IsPrinting() ? kPaperColour : kScreenColour;
    CEditChar::Draw(pDC, pMapper, pParam);
    if (!IsFramed()) return;
    // A copy, because the mapper converts in place and m_rcBox must stay in logical units for the
    // next drawing.
    RECT frame = m_rcBox;
    if (pMapper) pMapper->LPtoDPRect(&frame);
    // Rectangle fills with the current brush; a hollow one leaves the digits drawn just before
    // visible.
    pDC->SelectStockObject(HOLLOW_BRUSH);
    CPen* old = pDC->SelectObject(GetSolidPen(m_crColor));
    pDC->Rectangle(&frame);
    pDC->SelectObject(old);
  } catch (...) {
  }
}
