/*
 * Paints the cell area and, when the view moves, shifts the pixels already on screen so that just
 * the rest needs drawing. Two records go together: m_dirty names cells to draw, and m_pending
 * names the pixels this code has asked to have painted. A paint that stays within m_pending can
 * draw the dirty cells alone; one that reaches outside it marks everything dirty. m_bFullPending
 * overrides both until the next paint.
 */
#include "ui/SheetGridArea.h"

#include <QPaintEvent>

#include <cstdlib>

#include "platform/DC.h"
#include "ui/SheetGrid.h"

namespace {

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

CSheetGridArea::CSheetGridArea(CSheetGrid* pGrid) : QWidget(pGrid), m_pGrid(pGrid) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setCursor(Qt::ArrowCursor);
  // Pixels not drawn in a paint keep what they showed, as the dirty list expects.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_autoScroll.setInterval(50);
  connect(&m_autoScroll, &QTimer::timeout, this, &CSheetGridArea::AutoScrollStep);
}

void CSheetGridArea::Repaint() {
  m_bFullPending = true;
  update();
}

void CSheetGridArea::RedrawCell(int col, int row) {
  m_dirty.AddCell(col, row);
  UpdateAfterMove();
}

void CSheetGridArea::UpdateAfterMove() {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  // A full paint already asked for makes scrolling pointless, and -1 marks a sheet just switched
  // to, whose pixels aren't on screen.
  if (m_bFullPending || s.lastLeftCol < 0 || s.lastTopRow < 0) {
    Repaint();
    return;
  }
  int dx = 0;
  // From left column 2 to 4, with widths 50 and 60, dx is 110 and the contents move left; the
  // reverse gives -110.
  for (int c = s.lastLeftCol; c < s.leftCol && c < s.numCols; ++c) dx += s.columns[c].width;
  for (int c = s.leftCol; c < s.lastLeftCol && c < s.numCols; ++c) dx -= s.columns[c].width;
  int dy = 0;
  for (int r = s.lastTopRow; r < s.topRow; ++r) dy += m_pGrid->GetRowHeight(r);
  for (int r = s.topRow; r < s.lastTopRow; ++r) dy -= m_pGrid->GetRowHeight(r);
  // A move larger than the area draws everything.
  if (std::abs(dx) > s.gridWidth || std::abs(dy) > s.gridHeight) {
    Repaint();
    return;
  }
  ScrollPixels(dx, dy);
  MarkUncovered(dx, dy);
  // Both the former and the present current cell are drawn again, even when nothing scrolled.
  if (s.lastCol >= 0 && s.lastRow >= 0) m_dirty.AddCell(s.lastCol, s.lastRow);
  if (s.curCol >= 0 && s.curRow >= 0) m_dirty.AddCell(s.curCol, s.curRow);
  RequestDirtyCells();
}

// Columns scroll beside the locked ones and rows below theirs, so that the locked strips and
// the corner they share stay in place.
void CSheetGridArea::ScrollPixels(int dx, int dy) {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (dx != 0) {
    const QRect moved = rect().adjusted(s.lockedColsWidth, 0, 0, 0);
    scroll(-dx, 0, moved);
    // The strip that the move uncovers is recorded, so that the paint it causes counts as
    // expected.
    m_pending += dx > 0 ? QRect(moved.right() + 1 - dx, moved.top(), dx, moved.height())
                        : QRect(moved.left(), moved.top(), -dx, moved.height());
  }
  if (dy != 0) {
    const QRect moved = rect().adjusted(0, s.lockedRowsHeight, 0, 0);
    scroll(0, -dy, moved);
    m_pending += dy > 0 ? QRect(moved.left(), moved.bottom() + 1 - dy, moved.width(), dy)
                        : QRect(moved.left(), moved.top(), moved.width(), -dy);
  }
}

void CSheetGridArea::MarkUncovered(int dx, int dy) {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  // The column that was last in view is included, as it may have been cut off at the edge.
  if (dx > 0) m_dirty.AddRect(s.lastVisibleCol, 0, s.numCols, s.numRows);
  if (dx < 0) m_dirty.AddRect(0, 0, s.lastLeftCol, s.numRows);
  if (dy > 0) m_dirty.AddRect(0, s.lastVisibleRow, s.numCols, s.numRows);
  if (dy < 0) m_dirty.AddRect(0, 0, s.numCols, s.lastTopRow);
}

void CSheetGridArea::ForEachVisibleCell(const std::function<void(int, int, const QRect&)>& fn) const {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  int y = 0;
  for (int r = m_pGrid->FirstVisibleRow(); r < s.numRows && y < s.gridHeight; r = m_pGrid->NextVisibleRow(r)) {
    const int h = m_pGrid->GetRowHeight(r);
    int x = 0;
    for (int c = m_pGrid->FirstVisibleCol(); c < s.numCols && x < s.gridWidth; c = m_pGrid->NextVisibleCol(c)) {
      const int w = s.columns[c].width;
      // Cells of width or height 0 are passed over, so callers get no empty rectangles.
      if (w > 0 && h > 0) fn(c, r, QRect(x, y, w, h));
      x += w;
    }
    y += h;
  }
}

// Asks for a paint of the dirty cells in view and of the focus line.
void CSheetGridArea::RequestDirtyCells() {
  QRegion region;
  ForEachVisibleCell([&](int c, int r, const QRect& cell) {
    if (m_dirty.Contains(c, r)) region += cell;
  });
  if (!m_focusLine.IsRectEmpty()) region += ToQRect(m_focusLine);
  // Recorded before the update, so that paintEvent finds the region inside m_pending and needn't
  // draw everything.
  m_pending += region;
  update(region);
}

void CSheetGridArea::SetFocusLine(const CRect& rect) {
  if (!m_focusLine.IsRectEmpty()) {
    // The cells under the old line are drawn again.
    const QRect old = ToQRect(m_focusLine);
    ForEachVisibleCell([&](int c, int r, const QRect& cell) {
      if (cell.intersects(old)) m_dirty.AddCell(c, r);
    });
    m_pending += old;
    update(old);
  }
  m_focusLine = rect;
  if (m_bFullPending) {
    update();
    return;
  }
  RequestDirtyCells();
}

void CSheetGridArea::paintEvent(QPaintEvent* event) {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  // True when no pixel outside the requested ones has to be painted.
  const bool partial = !m_bFullPending && (event->region() - m_pending).isEmpty();
  if (!partial) {
    m_dirty.Clear();
    m_dirty.AddRect(0, 0, s.numCols, s.numRows);
  }
  m_bFullPending = false;
  m_pending = QRegion();
  DrawCells(m_buffer.Begin(this));
  m_buffer.End(this);
}
