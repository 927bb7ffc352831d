/*
 * Checks three mouse trackers by feeding them points directly, with no window involved. The aspect
 * and field trackers share one path: a rectangle is set, HandlePoint finds where to press, and
 * Drag runs Track, MoveTo and Release in that order and leaves the result in m_rect. The tables
 * give the handle, the delta, the flags and the rectangle that must come out. The notify tracker
 * is checked through the rectangles passed to its callback as a rubber band is pulled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/AspectTracker.h"
#include "ui/FieldTracker.h"
#include "ui/NotifyTracker.h"

namespace {

using Hit = CRectTracker::TrackerHit;

// The middle of a handle of a resize-outside tracker.
POINT HandlePoint(const CRectTracker& tracker, int nHandle) {
  const CRect& r = tracker.m_rect;
  const int h = tracker.m_nHandleSize;
  // The handles lie outside the rectangle, so the near column is left of r.left and the far one
  // starts at r.right. The extra 1 makes up for right and bottom being exclusive: the pixel at
  // r.right is already outside, while the one at r.left is still inside.
  const int xs[3] = {r.left - h / 2 - 1, r.left + r.Width() / 2, r.right + h / 2};
  const int ys[3] = {r.top - h / 2 - 1, r.top + r.Height() / 2, r.bottom + h / 2};
  // Indexed by the handle number: 0 to 3 are the corners clockwise from the top left, 4 to 7 the
  // top, right, bottom and left edges, 8 the middle. Handle 5, for example, takes column 2 and row
  // 1, the middle of the right edge.
  static constexpr int kColumn[9] = {0, 2, 2, 0, 1, 2, 1, 0, 1};
  static constexpr int kRow[9] = {0, 0, 2, 2, 0, 1, 2, 1, 1};
  return POINT{xs[kColumn[nHandle]], ys[kRow[nHandle]]};
}

// Presses on the handle, moves by the delta with the flags, releases there.
BOOL Drag(CRectTracker& tracker, int nHandle, SIZE delta, UINT nFlags) {
  const POINT start = HandlePoint(tracker, nHandle);
  // Not an ASSERT, because those need a void function. A wrong hit is reported and the drag still
  // goes on.
  EXPECT_EQ(tracker.HitTest(start), nHandle);
  if (!tracker.Track(start, FALSE)) return FALSE;
  const POINT end{start.x + delta.cx, start.y + delta.cy};
  tracker.MoveTo(end, nFlags);
  // The release gets the same point and flags as the move, so it must not alter the result. What
  // it returns tells whether the rectangle differs from the one at the press.
  return tracker.Release(end, nFlags);
}

struct DRAG_CASE {
  const char* name;
  // Also the index into the column and row tables of HandlePoint, so it must stay within 0 to 8.
  int nHandle;
  SIZE delta;
  UINT nFlags;
  CRect expected;
};

// Start 200 x 100 at (100, 100).
const DRAG_CASE kAspectCases[] = {
    {"shift corner: width factor wins", Hit::hitBottomRight, {200, 20}, MK_SHIFT, {100, 100, 500, 300}},
    {"shift corner: height factor wins", Hit::hitBottomRight, {20, 100}, MK_SHIFT, {100, 100, 500, 300}},
    {"shift corner: tie takes the height factor", Hit::hitBottomRight, {100, 50}, MK_SHIFT, {100, 100, 400, 250}},
    {"shift top-left keeps the bottom-right", Hit::hitTopLeft, {-200, -20}, MK_SHIFT, {-100, 0, 300, 200}},
    {"shift top-right keeps the bottom-left", Hit::hitTopRight, {20, -100}, MK_SHIFT, {100, 0, 500, 200}},
    {"shift bottom-left keeps the top-right", Hit::hitBottomLeft, {-200, 20}, MK_SHIFT, {-100, 100, 300, 300}},
    {"shift shrinks in proportion", Hit::hitBottomRight, {-100, -10}, MK_SHIFT, {100, 100, 280, 190}},
    {"shift at the right edge keeps the start", Hit::hitRight, {50, 0}, MK_SHIFT, {100, 100, 300, 200}},
    {"shift at the bottom edge keeps the start", Hit::hitBottom, {0, 30}, MK_SHIFT, {100, 100, 300, 200}},
    {"shift in the middle keeps the start", Hit::hitMiddle, {10, 10}, MK_SHIFT, {100, 100, 300, 200}},
    {"free corner", Hit::hitBottomRight, {50, 10}, 0, {100, 100, 350, 210}},
    {"free edge", Hit::hitLeft, {-40, 0}, 0, {60, 100, 300, 200}},
    {"bottom-right not inside out", Hit::hitBottomRight, {-300, -200}, 0, {100, 100, 100, 100}},
    {"top-left not inside out", Hit::hitTopLeft, {300, 200}, 0, {300, 200, 300, 200}},
    {"top-right not inside out", Hit::hitTopRight, {-300, 200}, 0, {100, 200, 100, 200}},
    {"bottom-left not inside out", Hit::hitBottomLeft, {300, -200}, 0, {300, 100, 300, 100}},
    {"shift corner not inside out", Hit::hitBottomRight, {-300, -200}, MK_SHIFT, {100, 100, 100, 100}},
    {"a move keeps the size", Hit::hitMiddle, {10, 20}, 0, {110, 120, 310, 220}},
};

// With Shift a corner scales both sides by the larger of the two factors. A delta of (200, 20) on
// 200 x 100 gives 400/200 = 2 and 120/100 = 1.2, so the size becomes 400 x 200. When shrinking by
// (-100, -10) the factors are 0.5 and 0.9, and 0.9 gives 180 x 90. The corner opposite the handle
// stays put. A side dragged past it stops at zero length instead of turning over.
TEST(AspectTrackerTest, CornersEdgesAndShift) {
  for (const DRAG_CASE& c : kAspectCases) {
    SCOPED_TRACE(c.name);
    CAspectTracker tracker;
    tracker.m_rect = CRect(100, 100, 300, 200);
    const BOOL bChanged = Drag(tracker, c.nHandle, c.delta, c.nFlags);
    EXPECT_EQ(tracker.m_rect, c.expected);
    // Cases that end where they began, such as Shift on an edge, must report no change.
    EXPECT_EQ(bChanged, c.expected != CRect(100, 100, 300, 200));
    // The start rectangle outlives the release, so a caller can still compare old and new
    // afterwards.
    EXPECT_EQ(tracker.m_rectStart, CRect(100, 100, 300, 200));
  }
}

// Only the event's flags count: each move and the release bring their own Shift.
TEST(AspectTrackerTest, ShiftComesFromEachEvent) {
  CAspectTracker tracker;
  tracker.m_rect = CRect(100, 100, 300, 200);
  const POINT start = HandlePoint(tracker, Hit::hitRight);
  ASSERT_TRUE(tracker.Track(start, FALSE));
  tracker.MoveTo(POINT{start.x + 40, start.y}, 0);
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 340, 200));
  tracker.MoveTo(POINT{start.x + 50, start.y}, MK_SHIFT);
  // Shift on an edge goes back to the rectangle at the press, not to the 340 of the move before.
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 300, 200));
  // The release works out the rectangle anew from the start and its own flags: 300 + 50 = 350,
  // although the last move had put it back to 300.
  EXPECT_TRUE(tracker.Release(POINT{start.x + 50, start.y}, 0));
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 350, 200));
}

TEST(AspectTrackerTest, EscapeRestoresAndHitTestFindsHandlesOutside) {
  CAspectTracker tracker;
  tracker.m_rect = CRect(100, 100, 300, 200);
  EXPECT_EQ(tracker.HitTest(POINT{200, 150}), Hit::hitMiddle);
  // Four pixels outside the corner still counts as the handle.
  EXPECT_EQ(tracker.HitTest(POINT{96, 96}), Hit::hitTopLeft);
  EXPECT_EQ(tracker.HitTest(POINT{50, 50}), Hit::hitNothing);
  EXPECT_FALSE(tracker.Track(POINT{50, 50}, FALSE));
  ASSERT_TRUE(tracker.Track(POINT{303, 150}, FALSE));
  tracker.MoveTo(POINT{400, 150}, 0);
  // The press was 3 pixels right of the edge and that offset is kept: 400 - 3 = 397. The edge does
  // not jump to the mouse.
  EXPECT_EQ(tracker.m_rect.right, 397);
  tracker.Cancel();
  EXPECT_FALSE(tracker.IsTracking());
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 300, 200));
}

// Horizontal: 200 long at (100, 100), limits 100 to 400 along the line.
const DRAG_CASE kFieldCases[] = {
    {"right: too long", Hit::hitRight, {300, 0}, 0, {100, 100, 500, 130}},
    {"right: too short", Hit::hitRight, {-150, 0}, 0, {100, 100, 200, 130}},
    {"right: within", Hit::hitRight, {50, 0}, 0, {100, 100, 350, 130}},
    {"left: too long", Hit::hitLeft, {-300, 0}, 0, {-100, 100, 300, 130}},
    {"left: too short", Hit::hitLeft, {150, 0}, 0, {200, 100, 300, 130}},
    {"top-left: too short", Hit::hitTopLeft, {150, -10}, 0, {200, 90, 300, 130}},
    {"bottom-left: too long", Hit::hitBottomLeft, {-300, 10}, 0, {-100, 100, 300, 140}},
    {"top-right: too long", Hit::hitTopRight, {300, -10}, 0, {100, 90, 500, 130}},
    {"bottom-right: too short", Hit::hitBottomRight, {-150, 10}, 0, {100, 100, 200, 140}},
    {"top edge: across the line", Hit::hitTop, {0, -20}, 0, {100, 80, 300, 130}},
    {"bottom edge: across the line", Hit::hitBottom, {0, 20}, 0, {100, 100, 300, 150}},
    {"right edge past the left", Hit::hitRight, {-250, 0}, 0, {0, 100, 100, 130}},
};

// The limits move the edge being dragged and leave the opposite one alone. Pulling the right edge
// by 300 asks for a length of 500, which is cut to 400, so right becomes 500; pulling the left
// edge by -300 puts left at 300 - 400 = -100. When the right edge passes the left, 100 to 50 is
// turned over to 50 to 100 and then lengthened to the left, giving 0 to 100.
TEST(FieldTrackerTest, HorizontalLimitsAtEveryHandle) {
  for (const DRAG_CASE& c : kFieldCases) {
    SCOPED_TRACE(c.name);
    CFieldTracker tracker;
    tracker.m_sizeMin = CSize(100, 30);
    tracker.m_sizeMax = CSize(400, 300);
    tracker.m_rect = CRect(100, 100, 300, 130);
    Drag(tracker, c.nHandle, c.delta, c.nFlags);
    EXPECT_EQ(tracker.m_rect, c.expected);
  }
}

// Vertical: the height is the length, 200 long at (100, 100).
const DRAG_CASE kVerticalFieldCases[] = {
    {"bottom: too long", Hit::hitBottom, {0, 300}, 0, {100, 100, 130, 500}},
    {"bottom: too short", Hit::hitBottom, {0, -150}, 0, {100, 100, 130, 200}},
    {"top: too long", Hit::hitTop, {0, -300}, 0, {100, -100, 130, 300}},
    {"top: too short", Hit::hitTop, {0, 150}, 0, {100, 200, 130, 300}},
    {"top-left: too short", Hit::hitTopLeft, {-10, 150}, 0, {90, 200, 130, 300}},
    {"top-right: too long", Hit::hitTopRight, {10, -300}, 0, {100, -100, 140, 300}},
    {"bottom-left: too short", Hit::hitBottomLeft, {-10, -150}, 0, {90, 100, 130, 200}},
    {"bottom-right: too long", Hit::hitBottomRight, {10, 300}, 0, {100, 100, 140, 500}},
    {"left edge: across the line", Hit::hitLeft, {-20, 0}, 0, {80, 100, 130, 300}},
    {"right edge: across the line", Hit::hitRight, {500, 0}, 0, {100, 100, 630, 300}},
};

// Here cy holds the length limits. The maximum does not hold across the line: the last case
// reaches a width of 530 although m_sizeMax.cx is 300.
TEST(FieldTrackerTest, VerticalLimitsAtEveryHandle) {
  for (const DRAG_CASE& c : kVerticalFieldCases) {
    SCOPED_TRACE(c.name);
    CFieldTracker tracker;
    tracker.m_bVertical = TRUE;
    tracker.m_sizeMin = CSize(30, 100);
    tracker.m_sizeMax = CSize(300, 400);
    tracker.m_rect = CRect(100, 100, 130, 300);
    Drag(tracker, c.nHandle, c.delta, c.nFlags);
    EXPECT_EQ(tracker.m_rect, c.expected);
  }
}

// A column narrower than the minimum: the field still keeps the minimum length; a field that
// was already too short grows to it, whatever handle is dragged.
TEST(FieldTrackerTest, MinimumWinsOverTheMaximum) {
  CFieldTracker tracker;
  tracker.m_sizeMin = CSize(100, 30);
  tracker.m_sizeMax = CSize(60, 300);
  tracker.m_rect = CRect(100, 100, 300, 130);
  // The dragged length of 190 is cut to 60 and then raised to 100, so the minimum has to be
  // applied last.
  Drag(tracker, Hit::hitRight, SIZE{-10, 0}, 0);
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 200, 130));

  CFieldTracker shortField;
  shortField.m_sizeMin = CSize(100, 30);
  shortField.m_rect = CRect(100, 100, 150, 130);
  // Only the height is dragged, yet the width grows from 50 to 100, with the left edge fixed.
  Drag(shortField, Hit::hitBottom, SIZE{0, 10}, 0);
  EXPECT_EQ(shortField.m_rect, CRect(100, 100, 200, 140));
}

TEST(FieldTrackerTest, ShiftKeepsProportionsBeforeTheLimits) {
  CFieldTracker tracker;
  tracker.m_sizeMin = CSize(100, 30);
  tracker.m_sizeMax = CSize(1000, 300);
  tracker.m_rect = CRect(100, 100, 300, 150);
  // The width factor 400/200 = 2 also doubles the height from 50 to 100. Both results lie within
  // the limits.
  Drag(tracker, Hit::hitBottomRight, SIZE{200, 0}, MK_SHIFT);
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 500, 200));
  // The second drag starts from the result of the first, so that is the rectangle Shift on an edge
  // keeps.
  Drag(tracker, Hit::hitRight, SIZE{50, 0}, MK_SHIFT);
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 500, 200));
}

TEST(NotifyTrackerTest, RubberBandReportsEveryChangeAndTheRelease) {
  std::vector<CRect> rects;
  CNotifyTracker tracker([&rects](const RECT& rect) { rects.push_back(rect); });
  ASSERT_TRUE(tracker.TrackRubberBand(POINT{50, 50}, TRUE));
  tracker.MoveTo(POINT{80, 70}, 0);
  // A move to the same point adds no report, but the release below reports even though nothing has
  // changed since the last move.
  tracker.MoveTo(POINT{80, 70}, 0);
  tracker.MoveTo(POINT{20, 30}, 0);
  EXPECT_TRUE(tracker.Release(POINT{20, 30}, 0));
  // The press corner stays first, also when the band is turned over.
  EXPECT_EQ(rects, (std::vector<CRect>{{50, 50, 80, 70}, {50, 50, 20, 30}, {50, 50, 20, 30}}));

  // A click: one report of the least band, and no change.
  rects.clear();
  ASSERT_TRUE(tracker.TrackRubberBand(POINT{10, 10}, TRUE));
  EXPECT_FALSE(tracker.Release(POINT{10, 10}, 0));
  // The reported band is widened to one pixel each way, while m_rect keeps its zero size.
  EXPECT_EQ(rects, std::vector<CRect>{CRect(10, 10, 11, 11)});
  EXPECT_EQ(tracker.m_rect, CRect(10, 10, 10, 10));
}

}  // namespace
