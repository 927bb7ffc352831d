/*
 * Hit-tests, draws and drags a rectangle by its handles. A press stores the handle, the starting
 * rectangle and the grab offset; each later move and the release go through Follow, which moves
 * the dragged sides, lets AdjustRect correct them and then reports through OnChangedRect. The
 * stored handle is the tracking state: while it is hitNothing, moves, releases and cancels do
 * nothing.
 */
#include "platform/RectTracker.h"

#include <cstdlib>
#include <iterator>

#include "platform/Brush.h"
#include "platform/DC.h"

namespace {

// The order is relied on: two slots on is the opposite side, and slots from kRight up are the far
// sides, where a larger coordinate means a larger rectangle.
constexpr int kLeft = 0;
constexpr int kTop = 1;
constexpr int kRight = 2;
constexpr int kBottom = 3;

// The side a move of the other side must not pass, by slot.
int Opposite(int nSide) { return (nSide + 2) % 4; }

}  // namespace

LONG& RectSide(RECT& rect, int nSide) {
  switch (nSide) {
    case kLeft: return rect.left;
    case kTop: return rect.top;
    case kRight: return rect.right;
    default: return rect.bottom;
  }
}

void CRectTracker::GetMovingSides(int nHandle, int* pSideX, int* pSideY) {
  // Rows follow the hit order. The middle names left and top, so a move drags that corner and
  // Follow rebuilds the other two sides.
  static constexpr int kSides[9][2] = {
      {kLeft, kTop}, {kRight, kTop}, {kRight, kBottom}, {kLeft, kBottom}, {-1, kTop},
      {kRight, -1},  {-1, kBottom},  {kLeft, -1},       {kLeft, kTop},
  };
  const bool bKnown = nHandle >= 0 && nHandle <= hitMiddle;
  *pSideX = bKnown ? kSides[nHandle][0] : -1;
  *pSideY = bKnown ? kSides[nHandle][1] : -1;
}

UINT CRectTracker::GetHandleMask() const { return 0xFF; }

// Handles of a resize-outside tracker lie outside the rectangle, the others on its edge.
RECT CRectTracker::HandleRect(int nHandle) const {
  CRect rect(m_rect);
  rect.NormalizeRect();
  const int size = m_nHandleSize;
  // With a size of 7, an outside handle spans left - 7 to left, while one on the edge starts 4
  // pixels out and spans left - 4 to left + 3.
  const int outside = (m_nStyle & resizeOutside) ? size : size / 2 + 1;
  const int xs[3] = {rect.left - outside, rect.left + (rect.Width() - size) / 2, rect.right + outside - size};
  const int ys[3] = {rect.top - outside, rect.top + (rect.Height() - size) / 2, rect.bottom + outside - size};
  // Indexed by handle 0 to 7 only; hitMiddle has no box. Handle 5, the right one, takes column 2
  // and row 1.
  static constexpr int kColumn[8] = {0, 2, 2, 0, 1, 2, 1, 0};
  static constexpr int kRow[8] = {0, 0, 2, 2, 0, 1, 2, 1};
  const int x = xs[kColumn[nHandle]];
  const int y = ys[kRow[nHandle]];
  return RECT{x, y, x + size, y + size};
}

void CRectTracker::GetTrueRect(RECT* pRect) const {
  CRect rect(m_rect);
  rect.NormalizeRect();
  if (m_nStyle & (resizeOutside | hatchedBorder)) rect.InflateRect(m_nHandleSize, m_nHandleSize);
  *pRect = rect;
}

int CRectTracker::HitTest(POINT point) const {
  const UINT mask = GetHandleMask();
  // Handles go before the body, which they may overlap. On a small rectangle where handles overlap
  // each other, the lower number wins, so corners beat edges.
  for (int handle = 0; handle < hitMiddle; ++handle)
    if ((mask & (1u << handle)) && CRect(HandleRect(handle)).PtInRect(point)) return handle;
  CRect inner;
  GetTrueRect(&inner);
  return inner.PtInRect(point) ? hitMiddle : hitNothing;
}

void CRectTracker::Draw(CDC* pDC) const {
  if (!pDC) return;
  CRect rect(m_rect);
  rect.NormalizeRect();
  if (m_nStyle & hatchedBorder) {
    CBrush hatch;
    hatch.CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
    const int size = m_nHandleSize;
    // The top and bottom bands take in the corners and the side bands stop short of them, so the
    // four do not overlap.
    const RECT bands[4] = {{rect.left - size, rect.top - size, rect.right + size, rect.top},
                           {rect.left - size, rect.bottom, rect.right + size, rect.bottom + size},
                           {rect.left - size, rect.top, rect.left, rect.bottom},
                           {rect.right, rect.top, rect.right + size, rect.bottom}};
    for (const RECT& band : bands) pDC->FillRect(&band, &hatch);
  }
  if (m_nStyle & (solidLine | dottedLine)) {
    CBrush line(RGB(0, 0, 0));
    pDC->FrameRect(&rect, &line);
  }
  if (!(m_nStyle & (resizeInside | resizeOutside))) return;
  const UINT mask = GetHandleMask();
  for (int handle = 0; handle < hitMiddle; ++handle) {
    if (!(mask & (1u << handle))) continue;
    const RECT box = HandleRect(handle);
    // Inverting keeps a handle visible on light and dark alike, but a second draw over the same
    // pixels undoes the first.
    pDC->PatBlt(box.left, box.top, box.right - box.left, box.bottom - box.top, DSTINVERT);
  }
}

void CRectTracker::DrawTrackerRect(const RECT*, CDC*) {}

BOOL CRectTracker::Track(POINT point, BOOL bAllowInvert) {
  const int nHandle = HitTest(point);
  if (nHandle == hitNothing) return FALSE;
  m_bAllowInvert = bAllowInvert;
  m_nHandle = nHandle;
  m_rectSave = m_rect;
  m_bMoved = FALSE;
  int sideX = 0;
  int sideY = 0;
  GetMovingSides(nHandle, &sideX, &sideY);
  // Keeps the side from jumping to the pointer: a press 3 pixels right of the left side stores 3,
  // which Follow subtracts again.
  m_offset.cx = sideX < 0 ? 0 : point.x - RectSide(m_rect, sideX);
  m_offset.cy = sideY < 0 ? 0 : point.y - RectSide(m_rect, sideY);
  return TRUE;
}

BOOL CRectTracker::TrackRubberBand(POINT point, BOOL bAllowInvert) {
  m_rect = CRect(point.x, point.y, point.x, point.y);
  m_bAllowInvert = bAllowInvert;
  m_nHandle = hitBottomRight;
  // The saved rectangle is the empty one at the press point, so Cancel returns to that and not to
  // the rectangle before the band.
  m_rectSave = m_rect;
  m_bMoved = FALSE;
  m_offset = CSize(0, 0);
  return TRUE;
}

void CRectTracker::MoveTo(POINT point, UINT nFlags) {
  if (IsTracking()) Follow(point, nFlags, FALSE);
}

BOOL CRectTracker::Release(POINT point, UINT nFlags) {
  if (!IsTracking()) return FALSE;
  // Follow still needs the handle, so tracking ends only after it.
  Follow(point, nFlags, TRUE);
  m_nHandle = hitNothing;
  // Only an earlier MoveTo that changed the rectangle sets m_bMoved. A plain click therefore drops
  // whatever the last step did, such as growth to the minimum size.
  if (!m_bMoved) m_rect = m_rectSave;
  if (!m_bAllowInvert) m_rect.NormalizeRect();
  return m_rect != m_rectSave;
}

void CRectTracker::Cancel() {
  if (!IsTracking()) return;
  m_nHandle = hitNothing;
  m_rect = m_rectSave;
}

// The dragged sides follow the pointer; a move keeps the size. The release reports the
// rectangle once more even when it did not change.
void CRectTracker::Follow(POINT point, UINT nFlags, BOOL bFinal) {
  // Stored before the virtual calls below, so that overrides can ask IsShiftHeld about this event.
  m_nFlags = nFlags;
  const CRect rectOld = m_rect;
  int sideX = 0;
  int sideY = 0;
  GetMovingSides(m_nHandle, &sideX, &sideY);
  const int width = m_rect.Width();
  const int height = m_rect.Height();
  if (sideX >= 0) RectSide(m_rect, sideX) = point.x - m_offset.cx;
  if (sideY >= 0) RectSide(m_rect, sideY) = point.y - m_offset.cy;
  // Only left and top have moved so far. A rectangle from 10 to 30 grabbed at 15 and dragged to 40
  // gets left 35, and the old width of 20 puts right at 55.
  if (m_nHandle == hitMiddle) {
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
  }
  AdjustRect(m_nHandle, &m_rect);
  // Compared after the adjustment, so a step that AdjustRect takes back entirely does not count as
  // a move.
  const bool bChanged = m_rect != rectOld;
  if (bChanged || bFinal) OnChangedRect(rectOld);
  if (bChanged && !bFinal) m_bMoved = TRUE;
}

void CRectTracker::AdjustRect(int nHandle, RECT* pRect) {
  if (nHandle == hitMiddle || !pRect) return;
  int sides[2] = {-1, -1};
  GetMovingSides(nHandle, &sides[0], &sides[1]);
  const LONG minimum[2] = {m_sizeMin.cx, m_sizeMin.cy};
  for (int axis = 0; axis < 2; ++axis) {
    const int side = sides[axis];
    if (side < 0) continue;
    LONG& moving = RectSide(*pRect, side);
    const LONG fixed = RectSide(*pRect, Opposite(side));
    // Positive when the moving side lies where it belongs (right of or below the other).
    const LONG direction = side >= kRight ? 1 : -1;
    // With a minimum of 5, a left side at 28 against a right side at 30 has length 2 and goes to
    // 25. A right side dragged to 8 past a left side at 10 has length -2: it goes to 5 when
    // inverting is allowed, staying flipped, and otherwise back to 15.
    const LONG length = (moving - fixed) * direction;
    const LONG absolute = m_bAllowInvert ? std::abs(length) : length;
    if (absolute >= minimum[axis]) continue;
    const LONG sign = m_bAllowInvert && length < 0 ? -1 : 1;
    moving = fixed + direction * sign * minimum[axis];
  }
}

// A hook for derived trackers: it gets the rectangle before the step, while m_rect already holds
// the new one.
void CRectTracker::OnChangedRect(const CRect&) {}

BOOL CRectTracker::GetCursorShape(POINT point, Qt::CursorShape* pShape) const {
  static constexpr Qt::CursorShape kShapes[] = {Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                                Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeHorCursor,
                                                Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeAllCursor};
  const int hit = HitTest(point);
  // hitNothing is -1 and ends here, leaving the shape untouched. A null pShape just asks whether
  // the point hits.
  if (hit < 0 || hit >= int(std::size(kShapes))) return FALSE;
  if (pShape) *pShape = kShapes[hit];
  return TRUE;
}
