/*
 * Paints the grid's cell at column -1, row -1 and turns mouse input on it into corner hooks or
 * into sizing of the heading bands. A move with no left button down picks an edge, a left press on
 * that edge starts a drag, and further moves set the band's size until the release. The edge found
 * by the hover test is kept through the drag, so it decides which band is sized.
 */
#include "ui/SheetCornerButton.h"

#include <QMouseEvent>

#include <algorithm>

#include "ui/SheetGrid.h"
#include "ui/SystemMetrics.h"

namespace {

POINT PointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return POINT{p.x(), p.y()};
}

}  // namespace

CSheetCornerButton::CSheetCornerButton(CSheetGrid* pGrid) : QWidget(pGrid), m_pGrid(pGrid) {
  setMouseTracking(true);
}

void CSheetCornerButton::paintEvent(QPaintEvent*) {
  CDC* pDC = m_buffer.Begin(this);
  const CRect client(0, 0, width(), height());
  pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  // The grid looks up the cell type through its own scratch cell, so the contents fetched here are
  // still intact when they are drawn.
  m_pGrid->GetDisplayCell(-1, -1, &m_scratch);
  CRect rect = client;
  m_pGrid->GetCellTypeOfCell(-1, -1)->OnDraw(pDC, &rect, -1, -1, &m_scratch, FALSE, FALSE);
  m_buffer.End(this);
}

void CSheetCornerButton::mousePressEvent(QMouseEvent* event) {
  POINT point = PointOf(event);
  CRect corner = m_pGrid->GetSheet()->cornerRect;
  if (event->button() == Qt::RightButton) {
    m_pGrid->OnCornerRClick(1, &corner, &point, FALSE);
  } else if (event->button() == Qt::LeftButton) {
    if (m_hover != Edge::None)
      m_bCapturing = true;
    else
      m_pGrid->OnCornerClick(1, &corner, &point, FALSE);
  }
}

void CSheetCornerButton::mouseReleaseEvent(QMouseEvent* event) {
  POINT point = PointOf(event);
  CRect corner = m_pGrid->GetSheet()->cornerRect;
  if (event->button() == Qt::RightButton) {
    m_pGrid->OnCornerRClick(0, &corner, &point, FALSE);
  } else if (event->button() == Qt::LeftButton) {
    m_bCapturing = false;
    m_pGrid->OnCornerClick(0, &corner, &point, FALSE);
  }
}

void CSheetCornerButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  POINT point = PointOf(event);
  CRect corner = m_pGrid->GetSheet()->cornerRect;
  m_pGrid->OnCornerDblClk(&corner, &point, FALSE);
}

void CSheetCornerButton::mouseMoveEvent(QMouseEvent* event) {
  if (m_bCapturing)
    Drag(PointOf(event));
  else if (!(event->buttons() & Qt::LeftButton))
    HoverTest(PointOf(event));
}

void CSheetCornerButton::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (m_bCapturing) return;
  m_hover = Edge::None;
  setCursor(Qt::ArrowCursor);
}

// With a width of 40, x from 37 on hits the right edge. Where both edges meet, the right one wins
// unless the grid refuses to size the side heading.
void CSheetCornerButton::HoverTest(POINT point) {
  if (point.x > width() - 4 && m_pGrid->OnCanSizeSideHeading()) {
    m_hover = Edge::Width;
    setCursor(Qt::SizeHorCursor);
  } else if (point.y > height() - 4 && m_pGrid->OnCanSizeTopHeading()) {
    m_hover = Edge::Height;
    setCursor(Qt::SizeVerCursor);
  } else {
    m_hover = Edge::None;
    setCursor(Qt::ArrowCursor);
  }
}

void CSheetCornerButton::Drag(POINT point) {
  if (m_hover == Edge::Height) {
    // The pointer's distance from the button's top is the new height, held to 0 to 1024; the hook
    // may then change it, and its result is used as it stands.
    int height = std::min(std::max(int(point.y), 0), SG_MAX_SIZE);
    m_pGrid->OnTopHeadingSizing(&height);
    m_pGrid->SetTopHeadingHeight(height);
  } else {
    int width = std::min(std::max(int(point.x), 0), SG_MAX_SIZE);
    m_pGrid->OnSideHeadingSizing(&width);
    m_pGrid->SetSideHeadingWidth(width);
  }
  m_pGrid->AdjustComponentSizes();
}
