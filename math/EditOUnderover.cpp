/*
 * Stacks a text slot, an operator and a second text slot, each centred in the widest of the three.
 * Measuring first sizes the operator, then stretches marks standing in the slots to its width, and
 * only then fits the operator itself, since a widened arrow depends on the final text widths.
 * Placing repeats the same stack from the line's baseline, and the operator is painted as a stroke
 * after the children.
 */
#include "math/EditOUnderover.h"

#include <algorithm>

IMPLEMENT_SERIAL(CEditOUnderover, CEditMathContainer, 1)

namespace {

constexpr int kArrowWidening = 500;  // 5 mm beyond the wider text

}  // namespace

CEditOUnderover::CEditOUnderover() : CEditMarkElement(NTYPE_EDITOUNDEROVER) {}

CEditOUnderover::~CEditOUnderover() = default;

void CEditOUnderover::Serialize(CArchive& ar) {
  // The archive order is flags, operator, then the container's data.
  SerializeFlags(ar, {&m_bWidened, &m_bOverMark, &m_bUnderMark});
  m_operator.Serialize(ar);
  CEditMathContainer::Serialize(ar);
}

void CEditOUnderover::CreateSlots() {
  m_operator.SetLogFontHeight(m_lf->lfHeight);
  CEditMarkElement::CreateSlots();
}

void CEditOUnderover::ApplyFontSize(CUndoGroup* pUndo) {
  try {
    m_operator.SetFontSize(CSize(0, m_lf->lfHeight), pUndo);
  } catch (...) {
    // A failed change of the operator's size leaves the text slots at their old one.
    return;
  }
  CEditMarkElement::ApplyFontSize(pUndo);
}

// A mark alone in a text slot takes the operator's own width, before any widening.
void CEditOUnderover::MeasureShape(CDC* pDC, CCoordMapper* pMapper) {
  MeasureMember(m_operator, pDC, pMapper);
  SlotLine(1);
  // Width and height are provisional here and are replaced once the marks and the operator are
  // fitted.
  m_nWidth = m_operator.m_nWidth;
  m_nHeight = m_operator.m_nHeight;
  // Both flags are cleared first, so a throw while stretching leaves no stale mark for IsStretched
  // to report.
  m_bOverMark = m_bUnderMark = 0;
  m_bOverMark = StretchSlotMark(0, GetFirstCaretChild(), MARK_PLACE::ThreePartSlot, m_operator.m_nWidth);
  m_bUnderMark = StretchSlotMark(1, FirstOfSecondSlot(), MARK_PLACE::ThreePartSlot, m_operator.m_nWidth);
  FitOperator();
  const CEditProperties over = SlotLine(0).props, under = SlotLine(1).props;
  m_nWidth = std::max<int>({m_operator.m_nWidth, over.m_nWidth, under.m_nWidth});
  m_nHeight = m_operator.m_nHeight + over.m_nHeight + under.m_nHeight;
  m_nAscent = m_operator.m_nAscent + over.m_nHeight;
  m_nCenter = m_operator.m_nCenter + over.m_nHeight;
}

void CEditOUnderover::FitOperator() {
  m_bWidened = 0;
  // An empty operator has no first character to classify.
  if (m_operator.m_strText.IsEmpty()) return;
  const char16_t c = m_operator.m_strText[0];
  if (IsQuarteredMark(c)) {
    // A height of 80 with ascent 60 and centre 40 becomes 20, 15 and 10.
    m_operator.m_nHeight /= 4;
    m_operator.m_nAscent /= 4;
    m_operator.m_nCenter /= 4;
  }
  // The arrow's measured width is replaced, not just extended: texts of 300 and 420 give 920.
  m_bWidened = IsWideningArrow(c);
  if (m_bWidened)
    m_operator.m_nWidth = std::max(SlotLine(0).props.m_nWidth, SlotLine(1).props.m_nWidth) + kArrowWidening;
}

// On the line's baseline: the over text ends on the operator's top, the under text starts at
// its bottom. The operator's box is the room it was given, quartered or not, so that its
// stroke stands between the texts.
void CEditOUnderover::PlaceSlots(const EDIT_LAYOUT_PARAM& param, int bVertical) {
  if (GetChildCount() == 0) throw kMissingPiece;
  const CEditProperties over = SlotLine(0).props, under = SlotLine(1).props;
  const int x = param.nX, baseline = param.nY + param.nLineAscent, top = baseline - m_nAscent;
  // Equals top plus the over text's height. With baseline 200, operator ascent 50 and an over text
  // 30 high, top is 120 and the operator starts at 150.
  const int operatorTop = baseline - m_operator.m_nAscent;
  m_rcInk = RECT{x, top, x + m_nWidth, top + m_nHeight};
  PlaceLine(0, x + (m_nWidth - over.m_nWidth) / 2, top, bVertical);
  PlaceLine(1, x + (m_nWidth - under.m_nWidth) / 2, operatorTop + m_operator.m_nHeight, bVertical);
  PlaceMember(m_operator, POINT{x + (m_nWidth - m_operator.m_nWidth) / 2, operatorTop}, bVertical);
  m_operator.m_rcInk = m_operator.m_rcHit;
}

BOOL CEditOUnderover::IsStretched(const CEditNode& child, int index) const {
  // The over mark is recognised by child index 0, the under mark by its line number.
  return (index == 0 && m_bOverMark) || (child.m_nLine == 1 && m_bUnderMark);
}

void CEditOUnderover::DrawMembers(CDC* pDC, CCoordMapper* pMapper, BOOL bBeforeChildren) {
  if (!bBeforeChildren) DrawMarkStroke(pDC, pMapper, m_operator, TRUE);
}
