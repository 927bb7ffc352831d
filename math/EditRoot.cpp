/*
 * Lays out an index in slot 0 and a radicand in slot 1 around a radical sign. MeasureShape fixes
 * the size, ascent and centre line, and PlaceSlots later turns them into positions, so measuring
 * must come first. Both use IndexOverhang, which keeps the measured width and the sign's position
 * in step.
 */
#include "math/EditRoot.h"

#include <algorithm>

IMPLEMENT_SERIAL(CEditRoot, CEditMathContainer, 1)

CEditRoot::CEditRoot() : CEditRadical(NTYPE_EDITROOT) {}

CEditRoot::~CEditRoot() = default;

// An index 14 wide beside a radicand 30 high gives 14 - 30 / 3 = 4; a narrower index gives 0,
// never a negative shift.
int CEditRoot::IndexOverhang() const {
  return std::max(0, int(SlotLine(0).props.m_nWidth - SlotLine(1).props.m_nHeight / 3));
}

// An index taller than two thirds of the radicand's line lowers the radicand by the excess.
void CEditRoot::MeasureShape(CDC*, CCoordMapper*) {
  SlotLine(1);
  RaiseRadicandLine(1);
  const CEditProperties index = SlotLine(0).props, radicand = SlotLine(1).props;
  const int g = radicand.m_nHeight;
  m_nWidth = radicand.m_nWidth + SignWidth(g) + IndexOverhang();
  m_nHeight = g + kRadicalBarGap;
  m_nAscent = radicand.m_nAscent + kRadicalBarGap;
  m_nCenter = radicand.m_nCenter + kRadicalBarGap;
  // With g = 30 and an index 25 high, the excess is 10 + 25 - 30 = 5.
  const int excess = g / 3 + index.m_nHeight - g;
  if (excess <= 0) return;
  m_nHeight = g + kRadicalBarGap + excess;
  m_nAscent = radicand.m_nAscent + excess;
  m_nCenter = radicand.m_nCenter + excess;
}

void CEditRoot::PlaceSlots(const EDIT_LAYOUT_PARAM& param, int bVertical) {
  if (GetChildCount() == 0) throw kMissingPiece;
  const CEditProperties radicand = SlotLine(1).props;
  const int x = param.nX, top = param.nY + param.nLineHalf - m_nCenter;
  const int sign = x + IndexOverhang();
  const int radicandTop = param.nY + param.nLineHalf - radicand.m_nCenter;
  m_rcInk = RECT{x, top, x + m_nWidth, top + m_nHeight};
  PlaceLine(0, x, top, bVertical);
  PlaceLine(1, sign + SignWidth(radicand.m_nHeight), radicandTop, bVertical);
  PlaceSign(sign, radicandTop + kRadicalBarGap, radicand.m_nHeight, radicand.m_nWidth);
}
