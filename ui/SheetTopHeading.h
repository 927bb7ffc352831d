#pragma once
// The column-heading band of a grid: it draws the heading rows over the columns in view,
// reports clicks to the column-heading hooks and sizes columns and heading rows by drag.

#include "ui/SheetHeading.h"

class CSheetTopHeading : public CSheetHeading {
  Q_OBJECT

 public:
  explicit CSheetTopHeading(CSheetGrid* pGrid);

  // The outermost heading row takes what the others leave of the band.
  void RefitAndRepaint();
  void UpdateAfterMove();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  int CellFromPoint(POINT point, int* pCol, int* pRow, RECT* pRect) const override;
  void HoverTest(POINT point) override;
  void Drag(POINT point) override;
  void EndDrag() override;
  void OnPress(int col) override;
  void OnHeadingClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) override;
  void OnHeadingRClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) override;
  void OnHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed) override;
};
