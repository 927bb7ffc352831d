#pragma once
// The row-heading band of a grid.

#include <QWidget>

class CSheetGrid;

class CSheetSideHeading : public QWidget {
  Q_OBJECT

 public:
  explicit CSheetSideHeading(CSheetGrid* pGrid);

  // The outermost heading column takes what the others leave of the band.
  void RefitAndRepaint();
  void UpdateAfterMove();

 private:
  CSheetGrid* m_pGrid;
};
