#pragma once
// The row-heading band of a grid: it draws the heading columns beside the rows in view,
// reports clicks to the row-heading hooks and sizes rows and heading columns by drag.

#include "ui/SheetHeading.h"

class CSheetSideHeading : public CSheetHeading {
  Q_OBJECT

 public:
  explicit CSheetSideHeading(CSheetGrid* pGrid);

  // The outermost heading column takes what the others leave of the band.
  void RefitAndRepaint();
  void UpdateAfterMove();

 protected:
  void paintEvent(QPaintEvent* event) override;
  int CellFromPoint(POINT point, int* pCol, int* pRow, RECT* pRect) const override;
  void HoverTest(POINT point) override;
  void Drag(POINT point) override;
  void EndDrag() override;
  void OnHeadingClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) override;
  void OnHeadingRClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) override;
  void OnHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed) override;

 private:
  bool HoverRowBorder(POINT point);
};
