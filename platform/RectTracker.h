#pragma once
// A rectangle with a border and eight handles by which the user moves or sizes it, in client
// pixels. Tracking is a state machine fed by the window's mouse events: Track or
// TrackRubberBand on the press, MoveTo on every move and Release on the release, each with
// the event's key flags, so no loop of its own waits for the mouse. Derived trackers adjust
// the proposed rectangle and hear of every change.

#include <Qt>

#include "platform/WinTypes.h"

class CDC;

// Key and button flags of a mouse event.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

class CRectTracker {
 public:
  enum StyleFlags {
    solidLine = 1,
    dottedLine = 2,
    hatchedBorder = 4,
    resizeInside = 8,
    resizeOutside = 16,
    hatchInside = 32,
  };
  enum TrackerHit {
    hitNothing = -1,
    hitTopLeft = 0,
    hitTopRight = 1,
    hitBottomRight = 2,
    hitBottomLeft = 3,
    hitTop = 4,
    hitRight = 5,
    hitBottom = 6,
    hitLeft = 7,
    hitMiddle = 8,
  };

  CRectTracker() = default;
  CRectTracker(const RECT& rect, UINT nStyle) : m_rect(rect), m_nStyle(nStyle) {}
  virtual ~CRectTracker() = default;

  // The handle or part under the point, hitNothing outside.
  int HitTest(POINT point) const;
  // The pointer over the point: a sizing arrow over a handle, the four-way arrow over the
  // rest; FALSE off the tracker.
  BOOL GetCursorShape(POINT point, Qt::CursorShape* pShape) const;
  // The rectangle with its border and handles.
  void GetTrueRect(RECT* pRect) const;
  void Draw(CDC* pDC) const;

  // Starts tracking the handle under the point; FALSE (and no tracking) when there is none.
  virtual BOOL Track(POINT point, BOOL bAllowInvert = FALSE);
  // Starts a new rectangle at the point, dragged by its bottom-right corner.
  BOOL TrackRubberBand(POINT point, BOOL bAllowInvert = TRUE);
  void MoveTo(POINT point, UINT nFlags);
  // Ends tracking; TRUE when the rectangle changed. Without a move the rectangle stays.
  BOOL Release(POINT point, UINT nFlags);
  // Escape: the rectangle goes back to where it was.
  void Cancel();
  BOOL IsTracking() const { return m_nHandle != hitNothing; }

  virtual void DrawTrackerRect(const RECT* pRect, CDC* pDC);
  // Keeps the dragged sides at least m_sizeMin apart.
  virtual void AdjustRect(int nHandle, RECT* pRect);
  virtual void OnChangedRect(const CRect& rectOld);
  // One bit per handle, in hit order; all eight by default.
  virtual UINT GetHandleMask() const;

  CRect m_rect;
  CSize m_sizeMin{0, 0};
  int m_nHandleSize = 7;
  UINT m_nStyle = 0;

 protected:
  // Flags of the event being handled.
  BOOL IsShiftHeld() const { return (m_nFlags & MK_SHIFT) != 0; }
  // Which sides a handle moves: -1 none, else the side's slot in RECT order.
  static void GetMovingSides(int nHandle, int* pSideX, int* pSideY);

  BOOL m_bAllowInvert = FALSE;
  UINT m_nFlags = 0;

 private:
  RECT HandleRect(int nHandle) const;
  void Follow(POINT point, UINT nFlags, BOOL bFinal);

  int m_nHandle = hitNothing;
  CRect m_rectSave;
  CSize m_offset;  // from the dragged sides to the press point
  BOOL m_bMoved = FALSE;
};

// A rectangle side by its slot in RECT order (left, top, right, bottom).
LONG& RectSide(RECT& rect, int nSide);
