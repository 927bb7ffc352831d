#pragma once
// The corner button of a grid, where the two heading bands meet. Its right and bottom edges
// size the heading bands.

#include <QWidget>

#include "ui/SheetCell.h"
#include "ui/SheetPaintBuffer.h"

class CSheetGrid;

class CSheetCornerButton : public QWidget {
  Q_OBJECT

 public:
  explicit CSheetCornerButton(CSheetGrid* pGrid);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum class Edge { None, Width, Height };

  void HoverTest(POINT point);
  void Drag(POINT point);

  CSheetGrid* m_pGrid;
  CSheetCell m_scratch;
  CSheetPaintBuffer m_buffer;
  Edge m_hover = Edge::None;
  bool m_bCapturing = false;
};
