#pragma once
// The column-heading band of a grid.

#include <QWidget>

class CSheetGrid;

class CSheetTopHeading : public QWidget {
  Q_OBJECT

 public:
  explicit CSheetTopHeading(CSheetGrid* pGrid);

  // The outermost heading row takes what the others leave of the band.
  void RefitAndRepaint();
  void UpdateAfterMove();

 private:
  CSheetGrid* m_pGrid;
  int m_nLastLeftCol = -1;
};
