#pragma once
// The cell area of a grid: it draws the cells and takes the keys and the mouse on them.

#include <QWidget>

class CSheetGrid;

class CSheetGridArea : public QWidget {
  Q_OBJECT

 public:
  explicit CSheetGridArea(CSheetGrid* pGrid);

  void Repaint();
  void RedrawCell(int col, int row);
  void UpdateAfterMove();

 private:
  CSheetGrid* m_pGrid;
};
