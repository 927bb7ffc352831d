#pragma once
// The column-heading band of a grid: it draws the heading rows over the columns in view,
// reports clicks to the column-heading hooks and sizes columns and heading rows by drag.

#include <QWidget>

#include "platform/WinTypes.h"
#include "ui/SheetCell.h"
#include "ui/SheetPaintBuffer.h"
#include "ui/SheetSizing.h"

class CSheetGrid;

class CSheetTopHeading : public QWidget {
  Q_OBJECT

 public:
  explicit CSheetTopHeading(CSheetGrid* pGrid);

  // The outermost heading row takes what the others leave of the band.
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
  // The heading cell under a point: 0, else 1.
  int CellFromPoint(POINT point, int* pCol, int* pRow, RECT* pRect) const;
  void HoverTest(POINT point);
  void Drag(POINT point);
  void EndDrag();

  CSheetGrid* m_pGrid;
  CSheetCell m_scratch;
  CSheetPaintBuffer m_buffer;
  SHEET_SIZING m_sizing;
};
