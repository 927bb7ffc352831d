#include "ui/FieldTracker.h"

namespace {

constexpr int kLow[2] = {0, 1};   // left, top
constexpr int kHigh[2] = {2, 3};  // right, bottom

}  // namespace

// The dragged side along the line takes up the difference; a handle that drags no side along
// the line (an edge across it, the middle) moves the far side, so the result is always within
// the limits.
void CFieldTracker::AdjustRect(int nHandle, RECT* pRect) {
  CAspectTracker::AdjustRect(nHandle, pRect);
  if (!pRect) return;
  const int axis = m_bVertical ? 1 : 0;
  int sides[2] = {-1, -1};
  GetMovingSides(nHandle, &sides[0], &sides[1]);
  const bool bInverted = RectSide(*pRect, kHigh[axis]) < RectSide(*pRect, kLow[axis]);
  CRect rect(*pRect);
  rect.NormalizeRect();
  const LONG length = axis ? rect.Height() : rect.Width();
  LONG target = length;
  const LONG maximum = axis ? m_sizeMax.cy : m_sizeMax.cx;
  const LONG minimum = axis ? m_sizeMin.cy : m_sizeMin.cx;
  if (target > maximum) target = maximum;
  if (target < minimum) target = minimum;
  if (target != length) {
    const int side = sides[axis];
    const bool bMoveLow = side == kLow[axis] ? !bInverted : (side == kHigh[axis] && bInverted);
    if (bMoveLow)
      RectSide(rect, kLow[axis]) = RectSide(rect, kHigh[axis]) - target;
    else
      RectSide(rect, kHigh[axis]) = RectSide(rect, kLow[axis]) + target;
  }
  *pRect = rect;
}
