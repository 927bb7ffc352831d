/*
 * Keeps the mapper's origin, the two scroll bars and the visible part of the passage in step.
 * Wheel and scroll commands become steps that move the origin, after which UpdateScrollSizes
 * clamps it and writes the bars. A bar moved directly works the other way: scrollContentsBy reads
 * the origin back from the bars. The flag m_bSettingBars keeps these two directions from feeding
 * each other. Bar values and origins are logical units, 100 to the millimetre, so pixel sizes are
 * converted before use.
 */
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"

namespace {

constexpr int kLineStep = 1000;  // 10 mm
constexpr int kWheelNotch = 120;

// The low bound wins when the bounds cross: Clamp(5, 0, -3) gives 0.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The content's extent when the bar is shown, else 0.
int RangeMaximum(const QScrollBar* bar) { return bar->maximum() > 0 ? bar->maximum() + bar->pageStep() : 0; }

void SetBar(QScrollBar* bar, int nContent, int nVisible, int nPosition) {
  const bool bShown = nVisible < nContent;
  // The range is set before the value, because Qt limits a value to the current range. Content of
  // 30000 with 12000 visible gives a maximum of 18000 and a page of 12000, which RangeMaximum adds
  // back to 30000.
  bar->setRange(0, bShown ? nContent - nVisible : 0);
  bar->setPageStep(bShown ? nVisible : 0);
  bar->setSingleStep(kLineStep);
  bar->setValue(bShown ? nPosition : 0);
}

}  // namespace

SIZE COrvikView::VisibleExtent() const {
  SIZE extent{viewport()->width(), viewport()->height()};
  m_mapper.DPtoLPSize(&extent);
  return extent;
}

SIZE COrvikView::ScrollMargin() const {
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  SIZE margin{bar, bar};
  m_mapper.DPtoLPSize(&margin);
  return margin;
}

// The vertical bar runs along the lines; the horizontal one counts from the left, against
// origin.y, which grows towards the left. While in place both are hidden.
void COrvikView::UpdateScrollSizes(const SIZE* pSize) {
  try {
    SIZE size = pSize ? *pSize : SIZE{viewport()->width(), viewport()->height()};
    // An empty view leaves the origin and the bars as they were.
    if (size.cx <= 0 || size.cy <= 0) return;
    // The zoom is taken over first, since the conversion below depends on the scale.
    TakeZoom();
    m_mapper.DPtoLPSize(&size);
    const int alongVisible = size.cx;
    const int acrossVisible = size.cy;
    const CEditKanSentence* root = GetRoot();
    // Without a passage the content counts as just filling the view, so both ranges become 0.
    const int alongContent = root ? int(root->m_nWidth) : alongVisible;
    const int acrossContent = root ? int(root->m_nHeight) : acrossVisible;
    m_mapper.m_nOriginX = Clamp(m_mapper.m_nOriginX, 0, std::max(0, alongContent - alongVisible));
    const int room = std::max(0, acrossContent - acrossVisible);
    // With 30000 across and 12000 visible, room is 18000. An origin of 5000 puts the bar at 13000,
    // and origin 0 puts it at the far right. An origin of 20000 gives position 0 and is brought
    // back to 18000.
    const int position = Clamp(room - m_mapper.m_nOriginY, 0, room);
    m_mapper.m_nOriginY = room - position;
    const bool bInPlace = m_pDoc && m_pDoc->IsInPlaceActive();
    // Changing a bar's value calls scrollContentsBy at once. Without the flag it would read the
    // origin from one new and one old bar.
    m_bSettingBars = true;
    SetBar(verticalScrollBar(), bInPlace ? 0 : alongContent, alongVisible, m_mapper.m_nOriginX);
    SetBar(horizontalScrollBar(), bInPlace ? 0 : acrossContent, acrossVisible, position);
    m_bSettingBars = false;
  } catch (...) {
    // Left set after a failure, the flag would make scrollContentsBy ignore later moves of the
    // bars.
    m_bSettingBars = false;
  }
}

void COrvikView::ApplyScrollBars() {
  m_mapper.m_nOriginX = verticalScrollBar()->value();
  // Reverses the mirroring in UpdateScrollSizes: maximum 18000 and value 13000 give origin 5000.
  m_mapper.m_nOriginY = horizontalScrollBar()->maximum() - horizontalScrollBar()->value();
}

void COrvikView::scrollContentsBy(int, int) {
  if (m_bSettingBars) return;
  ApplyScrollBars();
  Invalidate();
}

void COrvikView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollSizes();
  Invalidate();
}

namespace {

int StepFor(COrvikView::SCROLL_CODE nCode, const QScrollBar* bar, int nTrackPos) {
  const int pos = bar->value();
  // This is the whole content's extent, not the bar's own maximum, so a step may overshoot the
  // end; UpdateScrollSizes cuts it back. A hidden bar gives 0 and no line or page step.
  const int maximum = RangeMaximum(bar);
  switch (nCode) {
    case COrvikView::SB_LINEUP: return pos > 0 ? -kLineStep : 0;
    case COrvikView::SB_LINEDOWN: return pos < maximum ? kLineStep : 0;
    case COrvikView::SB_PAGEUP: return pos > 0 ? -bar->pageStep() : 0;
    case COrvikView::SB_PAGEDOWN: return pos < maximum ? bar->pageStep() : 0;
    case COrvikView::SB_THUMBPOSITION:
    case COrvikView::SB_THUMBTRACK: return nTrackPos < maximum ? nTrackPos - pos : 0;
    default: return 0;
  }
}

}  // namespace

void COrvikView::OnVScroll(SCROLL_CODE nCode, int nTrackPos) {
  if (const int step = StepFor(nCode, verticalScrollBar(), nTrackPos)) ScrollBy(true, step);
}

void COrvikView::OnHScroll(SCROLL_CODE nCode, int nTrackPos) {
  if (const int step = StepFor(nCode, horizontalScrollBar(), nTrackPos)) ScrollBy(false, step);
}

// Moving the horizontal bar right shows earlier columns: origin.y moves against it.
void COrvikView::ScrollBy(bool bVerticalBar, int nStep) {
  try {
    const int maximum = RangeMaximum(bVerticalBar ? verticalScrollBar() : horizontalScrollBar());
    int& origin = bVerticalBar ? m_mapper.m_nOriginX : m_mapper.m_nOriginY;
    origin = Clamp(bVerticalBar ? origin + nStep : origin - nStep, 0, maximum);
    UpdateScrollSizes();
    Invalidate();
  } catch (...) {
  }
}

// Fine wheels add up to notches of 120; each notch is one step of 10 mm along the lines.
void COrvikView::wheelEvent(QWheelEvent* event) {
  // The remainder is kept between events: three deltas of 50 make 150, which scrolls one step and
  // leaves 30.
  m_nWheelDelta += event->angleDelta().y();
  for (; m_nWheelDelta >= kWheelNotch; m_nWheelDelta -= kWheelNotch) OnVScroll(SB_LINEUP);
  for (; m_nWheelDelta <= -kWheelNotch; m_nWheelDelta += kWheelNotch) OnVScroll(SB_LINEDOWN);
  event->accept();
}

// The caret and one scroll bar's thickness beside it come into view; the origin never goes
// before the passage's start.
void COrvikView::ScrollCaretIntoView() {
  const int width = m_rcCaret.right - m_rcCaret.left;
  const int height = m_rcCaret.bottom - m_rcCaret.top;
  ScrollToShow(m_rcCaret.left, m_rcCaret.top, width, height, false);
}

// As the caret is kept in view, with the point in place of the caret and without its size.
void COrvikView::AutoScrollToPoint(int x, int y) { ScrollToShow(x, y, 0, 0, true); }

void COrvikView::ScrollToShow(int x, int y, int width, int height, bool bClampAlong) {
  try {
    const SIZE margin = ScrollMargin();
    const SIZE visible = VisibleExtent();
    // Moves the origin only when the value lies outside the view. With origin 5000, extent 12000,
    // size 100 and room 400, a value of 18000 moves it to 6500 and a value of 4000 moves it to
    // 3500.
    const auto follow = [](int& origin, int value, int size, int room, int extent) {
      int moved = origin;
      if (value < origin)
        moved = std::max(0, value - size - room);
      else if (value > origin + extent)
        moved = value + size + room - extent;
      if (moved == origin) return false;
      origin = moved;
      return true;
    };
    const bool bAlong = follow(m_mapper.m_nOriginX, x, width, margin.cx, visible.cx);
    const bool bAcross = follow(m_mapper.m_nOriginY, y, height, margin.cy, visible.cy);
    // A caret move purely along the lines is not clamped, so the margin beside a caret at the
    // content's end is kept. Moves across the lines, and those for a point, are clamped and shown
    // in the bars.
    if (bAcross || (bAlong && bClampAlong)) UpdateScrollSizes();
    if (bAlong || bAcross) Invalidate();
  } catch (...) {
  }
}
