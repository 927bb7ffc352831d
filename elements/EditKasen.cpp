/*
 * Lays out and draws content underlined by a thin rule, with a small number label on the far side
 * of the rule. Measure prepares and sizes the label, lets the container measure the children, and
 * adds the label's height to the extent of the stacked lines. Arrange turns those sizes into
 * rectangles, which Draw and DrawRule read back, so the three depend on running in that order. The
 * label is a member and not a child, so each pass handles it apart from the content.
 */
#include "elements/EditKasen.h"

#include <string>

#include "elements/LineBoxSplit.h"
#include "elements/LineEdgeHits.h"
#include "elements/StackedLines.h"
#include "model/NumberFormat.h"
#include "model/Units.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "platform/AnsiCodePage.h"
#include "platform/DC.h"
#include "platform/Pen.h"

IMPLEMENT_SERIAL(CEditKasen, CEditContainer, 1)

namespace {

constexpr int kLabelPoints = 5;

}  // namespace

CEditKasen::CEditKasen() : CEditContainer(NTYPE_EDITKASEN) {}

CEditKasen::~CEditKasen() = default;

// ① in horizontal writing, ㊀ in vertical writing, at 5 points in proportional Mincho.
void CEditKasen::PrepareLabel(BOOL bVertical) {
  CStringW text;
  if (bVertical)
    FormatCircledIdeograph(m_nNumber, text);
  else
    FormatCircledNumber(m_nNumber, text);
  m_Label.SetText(text);
  // The @ form of a face name selects the Windows glyphs turned for vertical text.
  const std::string face = WideToAnsi(bVertical ? u"@ＭＳ Ｐ明朝" : u"ＭＳ Ｐ明朝");
  m_Label.SetFontFace(face.c_str(), nullptr);
  m_Label.m_lf.Modify([](LOGFONTA& lf) {
    // In units of 0.01 mm: 5 * 2540 / 72 rounds to 176, and the minus sign asks for character
    // height instead of cell height.
    lf.lfHeight = -MulDiv(kLabelPoints, 2540, 72);
    lf.lfItalic = 0;
  });
  m_Label.m_bNeedsMeasure = 1;
}

void CEditKasen::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  try {
    // Cleared first, so that a throw while the label is prepared leaves an empty size and not the
    // last pass's.
    m_nWidth = 0;
    m_nHeight = 0;
    const BOOL bVertical = pMapper && pMapper->m_bVertical;
    EDIT_LAYOUT_PARAM param = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
    param.nLineSpacing = 0;
    PrepareLabel(bVertical);
    EDIT_LAYOUT_PARAM labelParam = param;
    labelParam.hFont = nullptr;
    m_Label.Measure(pDC, pMapper, &labelParam);
    CEditContainer::Measure(pDC, pMapper, &param);
    LINES_EXTENT extent;
    if (!StackedExtent(*this, &extent)) return;
    const int label = m_Label.m_nHeight;
    m_nWidth = extent.nWidth;
    m_nHeight = extent.nHeight + label;
    // The label precedes the content only in vertical writing, so only there does it move the
    // ascent and centre down. With content 400 high, centred at 200, and a label of 180, the
    // height is 580 both ways, but the centre is 380 in vertical writing and 200 in horizontal.
    m_nAscent = extent.nAscent + (bVertical ? label : 0);
    m_nCenter = extent.nCenter + (bVertical ? label : 0);
  } catch (...) {
  }
}

void CEditKasen::ArrangeLabel(int x, int top, int bVertical) {
  EDIT_LAYOUT_PARAM p{};
  p.nX = x;
  p.nY = bVertical ? top : top + m_nHeight - m_Label.m_nHeight;
  // While a split is being placed, the label takes the shift found at its own y. DrawRule starts
  // from the shifted rectangle and so follows it.
  if (const CLineBoxSplit* split = CLineBoxSplit::Placing()) {
    const CLineBoxSplit::SHIFT& shift = split->At(p.nY);
    p.nX += shift.nDx;
    p.nY += shift.nDy;
  }
  p.nLineAscent = m_Label.m_nAscent;
  p.nLineHalf = m_Label.m_nCenter;
  m_Label.Arrange(&p, bVertical);
  m_Label.m_rcHit = RECT{p.nX, p.nY, p.nX + m_Label.m_nWidth, p.nY + m_Label.m_nHeight};
  m_Label.m_nLine = 0;
  m_Label.m_nInLine = 0;
}

// The label goes with the element's own top, so it stays against the content when the line
// is taller than the element.
void CEditKasen::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam) return;
  try {
    const int top = pParam->nY + pParam->nLineHalf - m_nCenter;
    // Placed before the test for content, so the label gets its rectangles even when there are no
    // lines.
    ArrangeLabel(pParam->nX, top, bVertical);
    CEditBox* box = GetBox(0);
    if (GetChildCount() == 0 || !box || box->GetLineCount() == 0) return;
    m_rcInk = RECT{pParam->nX, top, pParam->nX + m_nWidth, top + m_nHeight};
    if (const CLineBoxSplit* split = CLineBoxSplit::Placing()) m_rcInk = split->Spread(m_rcInk);
    PlaceStackedLines(*this, *pParam, pParam->nX, bVertical ? top + m_Label.m_nHeight : top, bVertical);
  } catch (...) {
  }
}

void CEditKasen::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (!pDC) return;
  try {
    CEditContainer::Draw(pDC, pMapper, pParam);
    if (GetChildCount() == 0) return;
    EDIT_LAYOUT_PARAM labelParam{};
    m_Label.Draw(pDC, pMapper, &labelParam);
    DrawRule(pDC, pMapper);
  } catch (...) {
  }
}

// A solid black half-point rule across the element, at the label's edge next to the content,
// in the column the label stands in.
void CEditKasen::DrawRule(CDC* pDC, CCoordMapper* pMapper) {
  const BOOL bVertical = pMapper && pMapper->m_bVertical;
  const int y = bVertical ? m_Label.m_rcInk.bottom : m_Label.m_rcInk.top;
  const int left = m_Label.m_rcHit.left;
  POINT from{left, y}, to{left + m_nWidth, y};
  SIZE width{PointsToHimetric(0, 5), PointsToHimetric(0, 5)};
  if (pMapper) {
    pMapper->LPtoDP(&from);
    pMapper->LPtoDP(&to);
    pMapper->LPtoDPSize(&width);
  }
  CPen pen(PS_SOLID, int(width.cx), COLORREF(0));
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(from);
  pDC->LineTo(to);
  // The old pen goes back before the new one is destroyed, as GDI cannot delete a pen that is
  // still selected.
  pDC->SelectObject(old);
}

CEditNode* CEditKasen::NodeFromPoint(int x, int y, int* pAfter) {
  try {
    for (int i = 0; i < GetChildCount(); ++i) {
      CEditNode* c = GetEditChildAt(i);
      if (!c) continue;
      if (CEditNode* hit = c->NodeFromPoint(x, y, pAfter)) return hit;
    }
    CEditNode* result = nullptr;
    // There is no break: when several boxes answer, the last one wins.
    for (const CEditBox* box : m_arrBoxes)
      if (CEditNode* hit = box ? HitLineEdges(*box, x, y, pAfter) : nullptr) result = hit;
    return result;
  } catch (...) {
    return nullptr;
  }
}

// A point beside a line's children but inside the line: its first child, before it, or its
// last child, after it.
CEditNode* CEditKasen::HitLineEdges(const CEditBox& box, int x, int y, int* pAfter) const {
  for (const EDIT_LINE_INFO& line : box.m_arrLines) {
    // Lines never placed have no rectangle.
    if (line.props.m_rcInk.bottom <= line.props.m_rcInk.top) continue;
    if (CEditNode* hit = HitBesideLine(*this, line, x, y, pAfter)) return hit;
  }
  return nullptr;
}
