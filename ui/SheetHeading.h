#pragma once
// What the two heading bands of a grid share: the clicks on heading cells, the hover and drag
// of sizing borders, and the drawing of one heading cell.

#include <QWidget>

#include "platform/WinTypes.h"
#include "ui/SheetCell.h"
#include "ui/SheetPaintBuffer.h"
#include "ui/SheetSizing.h"

class CSheetGrid;

class CSheetHeading : public QWidget {
  Q_OBJECT

 public:
  const SHEET_SIZING& Sizing() const { return m_sizing; }

 protected:
  explicit CSheetHeading(CSheetGrid* pGrid);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

  // The heading cell under a point: 0, else 1.
  virtual int CellFromPoint(POINT point, int* pCol, int* pRow, RECT* pRect) const = 0;
  virtual void HoverTest(POINT point) = 0;
  virtual void Drag(POINT point) = 0;
  virtual void EndDrag() = 0;
  // The grid's hooks for this band.
  virtual void OnPress(int /*col*/) {}
  virtual void OnHeadingClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) = 0;
  virtual void OnHeadingRClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) = 0;
  virtual void OnHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed) = 0;

  void DrawCell(CDC* pDC, CRect* pRect, int col, int row);
  // No border under the pointer: the arrow cursor.
  void StopHover();
  static POINT PointOf(const QMouseEvent* event);
  static bool NearBorder(int pos, int border) { return border - 3 < pos && pos < border + 3; }

  CSheetGrid* m_pGrid;
  CSheetCell m_scratch;
  CSheetPaintBuffer m_buffer;
  SHEET_SIZING m_sizing;

 private:
  void Click(QMouseEvent* event, int updn);
};
