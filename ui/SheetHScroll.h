#pragma once
// The horizontal scroll bar of a grid; its positions count the columns right of the locked ones.
// Dragging the thumb shows nothing until it is released.

#include <QScrollBar>

class CSheetGrid;

class CSheetHScroll : public QScrollBar {
  Q_OBJECT

 public:
  explicit CSheetHScroll(CSheetGrid* pGrid);

  void UpdateBar();

 private:
  void OnAction(int action);

  CSheetGrid* m_pGrid;
  int m_nLastMaxLeftCol = -1;
  int m_nLastLockedCols = -1;
};
