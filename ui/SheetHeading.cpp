/*
 * Sorts the mouse events of a heading band into border drags and cell clicks, with m_sizing as the
 * deciding state. HoverTest arms it while the left button is up, a left press on an armed border
 * starts the capture, and moves then go to Drag until the left release calls EndDrag. Other
 * presses and releases go through Click, which asks the cell's type first and passes its answer on
 * to the band's hook.
 */
#include "ui/SheetHeading.h"

#include <QMouseEvent>

#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"

CSheetHeading::CSheetHeading(CSheetGrid* pGrid) : QWidget(pGrid), m_pGrid(pGrid) {
  // Without tracking Qt reports moves only while a button is down, and HoverTest would not see the
  // pointer approach a border.
  setMouseTracking(true);
}

POINT CSheetHeading::PointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return POINT{p.x(), p.y()};
}

void CSheetHeading::DrawCell(CDC* pDC, CRect* pRect, int col, int row) {
  m_pGrid->GetDisplayCell(col, row, &m_scratch);
  // Whatever the cell type changes in the context is undone, so it cannot carry over into the next
  // cell.
  const int saved = pDC->SaveDC();
  m_pGrid->GetCellTypeOfCell(col, row)->OnDraw(pDC, pRect, col, row, &m_scratch, FALSE, FALSE);
  pDC->RestoreDC(saved);
}

void CSheetHeading::StopHover() {
  m_sizing.hovering = false;
  setCursor(Qt::ArrowCursor);
}

void CSheetHeading::mousePressEvent(QMouseEvent* event) {
  m_pGrid->GetArea()->setFocus();
  if (event->button() == Qt::LeftButton && m_sizing.hovering) {
    m_sizing.capturing = true;
    return;
  }
  Click(event, 1);
}

void CSheetHeading::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_sizing.capturing)
    EndDrag();
  else
    Click(event, 0);
}

void CSheetHeading::Click(QMouseEvent* event, int updn) {
  POINT point = PointOf(event);
  int col, row;
  CRect rect;
  if (CellFromPoint(point, &col, &row, &rect) != 0) return;
  CSheetCellType* type = m_pGrid->GetCellTypeOfCell(col, row);
  if (event->button() == Qt::LeftButton) {
    // updn is 1 for a press and 0 for a release.
    if (updn == 1) OnPress(col);
    const BOOL processed = type->OnClick(col, row, updn, &rect, &point);
    OnHeadingClick(col, row, updn, &rect, &point, processed);
  } else if (event->button() == Qt::RightButton) {
    const BOOL processed = type->OnRClick(col, row, updn, &rect, &point);
    OnHeadingRClick(col, row, updn, &rect, &point, processed);
  }
}

void CSheetHeading::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends this in place of the second press, so a double click starts no capture and its
  // release reaches Click.
  if (event->button() != Qt::LeftButton) return;
  POINT point = PointOf(event);
  int col, row;
  CRect rect;
  if (CellFromPoint(point, &col, &row, &rect) != 0) return;
  const BOOL processed = m_pGrid->GetCellTypeOfCell(col, row)->OnDblClk(col, row, &rect, &point);
  OnHeadingDblClk(col, row, &rect, &point, processed);
}

void CSheetHeading::mouseMoveEvent(QMouseEvent* event) {
  if (m_sizing.capturing)
    Drag(PointOf(event));
  else if (!(event->buttons() & Qt::LeftButton))
    HoverTest(PointOf(event));
}

// Hovering ends with the pointer leaving the band; a drag keeps its capture.
void CSheetHeading::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (m_sizing.capturing) return;
  StopHover();
}
