/*
 * Limits how a tracker's rectangle may change during a drag. Track stores the starting rectangle
 * and hands over to CRectTracker, which calls AdjustRect as the mouse moves. AdjustRect stops a
 * corner at the opposite sides and then, with Shift held, applies the starting proportions or puts
 * the start rectangle back.
 */
#include "ui/AspectTracker.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsCorner(int nHandle) { return nHandle >= CRectTracker::hitTopLeft && nHandle <= CRectTracker::hitBottomLeft; }

}  // namespace

CAspectTracker::CAspectTracker() { m_nStyle = hatchedBorder | resizeOutside; }

BOOL CAspectTracker::Track(POINT point, BOOL bAllowInvert) {
  // Stored before the base call, because AdjustRect measures against it during the drag.
  m_rectStart = m_rect;
  return CRectTracker::Track(point, bAllowInvert);
}

void CAspectTracker::AdjustRect(int nHandle, RECT* pRect) {
  if (!pRect) return;
  // The clamp comes first: KeepProportions works on absolute sizes, so a corner dragged past its
  // opposite would otherwise make the rectangle grow again.
  if (IsCorner(nHandle)) KeepCornerInside(nHandle, pRect);
  if (!IsShiftHeld()) return;
  if (IsCorner(nHandle))
    KeepProportions(nHandle, pRect);
  else
    *pRect = m_rectStart;
}

void CAspectTracker::KeepCornerInside(int nHandle, RECT* pRect) const {
  int sideX = 0;
  int sideY = 0;
  GetMovingSides(nHandle, &sideX, &sideY);
  if (sideX == 0) pRect->left = std::min(pRect->left, pRect->right);
  if (sideX == 2) pRect->right = std::max(pRect->right, pRect->left);
  if (sideY == 1) pRect->top = std::min(pRect->top, pRect->bottom);
  if (sideY == 3) pRect->bottom = std::max(pRect->bottom, pRect->top);
}

// Two candidates, scaled by the width's factor and by the height's; the larger area wins, the
// height's on a tie. The corner opposite the handle stays.
void CAspectTracker::KeepProportions(int nHandle, RECT* pRect) const {
  const double w0 = std::abs(m_rectStart.Width());
  const double h0 = std::abs(m_rectStart.Height());
  // A start without width or height would divide by zero below.
  if (w0 == 0 || h0 == 0) return;
  // From 200 x 100 dragged to 300 x 125 the factors are 1.5 and 1.25; the areas 300 x 150 and 250
  // x 125 compare as 45000 to 31250, so the width wins.
  const double widthFactor = std::abs(pRect->right - pRect->left) / w0;
  const double heightFactor = std::abs(pRect->bottom - pRect->top) / h0;
  const long long wA = static_cast<long long>(w0 * widthFactor);
  const long long hA = static_cast<long long>(h0 * widthFactor);
  const long long wB = static_cast<long long>(w0 * heightFactor);
  const long long hB = static_cast<long long>(h0 * heightFactor);
  const bool bWidthWins = wA * hA > wB * hB;
  const LONG width = LONG(bWidthWins ? wA : wB);
  const LONG height = LONG(bWidthWins ? hA : hB);
  int sideX = 0;
  int sideY = 0;
  GetMovingSides(nHandle, &sideX, &sideY);
  if (sideX == 0) pRect->left = pRect->right - width;
  if (sideX == 2) pRect->right = pRect->left + width;
  if (sideY == 1) pRect->top = pRect->bottom - height;
  if (sideY == 3) pRect->bottom = pRect->top + height;
}
