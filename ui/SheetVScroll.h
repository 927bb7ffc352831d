#pragma once
// The vertical scroll bar of a grid. Above 1000 scrollable rows its range stays at 1000 steps.
// Dragging the thumb shows nothing until it is released.

#include <QScrollBar>

class CSheetGrid;

class CSheetVScroll : public QScrollBar {
  Q_OBJECT

 public:
  explicit CSheetVScroll(CSheetGrid* pGrid);

  void UpdateBar();
  double GetPositionPerRow() const { return m_positionPerRow; }
  double GetRowsPerPosition() const { return m_rowsPerPosition; }

 private:
  void OnAction(int action);
  void SetRangeFor(int maxTopRow, int lockedRows);

  CSheetGrid* m_pGrid;
  double m_positionPerRow = 1;
  double m_rowsPerPosition = 1;
  int m_nLastMaxTopRow = -2;
  int m_nLastLockedRows = -2;
};
