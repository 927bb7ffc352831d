#pragma once
// The row-heading band of a grid: it draws the heading columns beside the rows in view,
// reports clicks to the row-heading hooks and sizes rows and heading columns by drag.

#include <QWidget>

#include "platform/WinTypes.h"
#include "ui/SheetCell.h"
#include "ui/SheetPaintBuffer.h"
#include "ui/SheetSizing.h"

class CSheetGrid;

class CSheetSideHeading : public QWidget {
  Q_OBJECT

 public:
  explicit CSheetSideHeading(CSheetGrid* pGrid);

  // The outermost heading column takes what the others leave of the band.
  void RefitAndRepaint();
  void UpdateAfterMove();
  const SHEET_SIZING& Sizing() const { return m_sizing; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int CellFromPoint(POINT point, int* pCol, int* pRow, RECT* pRect) const;
  void Click(QMouseEvent* event, int updn);
  void HoverTest(POINT point);
  bool HoverRowBorder(POINT point);
  void Drag(POINT point);
  void EndDrag();

  CSheetGrid* m_pGrid;
  CSheetCell m_scratch;
  CSheetPaintBuffer m_buffer;
  SHEET_SIZING m_sizing;
};
