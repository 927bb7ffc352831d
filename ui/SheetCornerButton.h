#pragma once
// The corner button of a grid, where the two heading bands meet.

#include <QWidget>

class CSheetGrid;

class CSheetCornerButton : public QWidget {
  Q_OBJECT

 public:
  explicit CSheetCornerButton(CSheetGrid* pGrid);

 private:
  CSheetGrid* m_pGrid;
};
