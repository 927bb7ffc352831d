#pragma once
// The cell area of a grid: it draws the cells and takes the keys and the mouse on them.
// After a move it scrolls the pixels it has and draws only the cells of its dirty list.

#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "platform/WinTypes.h"
#include "ui/SheetCell.h"
#include "ui/SheetDirtyList.h"
#include "ui/SheetPaintBuffer.h"

class CDC;
class CSheetGrid;

class CSheetGridArea : public QWidget {
  Q_OBJECT

 public:
  explicit CSheetGridArea(CSheetGrid* pGrid);

  // Everything is drawn with the next paint.
  void Repaint();
  void RedrawCell(int col, int row);
  // Scrolls what moved and draws the uncovered cells and the old and new current cells.
  void UpdateAfterMove();
  // The 2-pixel line a heading drag shows over the cells; an empty rectangle removes it.
  void SetFocusLine(const CRect& rect);
  const CRect& GetFocusLine() const { return m_focusLine; }
  // One step of following the pointer while the left button is held; the timer repeats it.
  void AutoScrollStep();
  bool IsAutoScrolling() const { return m_autoScroll.isActive(); }
  BOOL HasFocus() const { return m_bHasFocus; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void DrawCells(CDC* pDC);
  void DrawLockedSeparators(CDC* pDC, const CRect& rect, int col, int row);
  void ScrollPixels(int dx, int dy);
  void MarkUncovered(int dx, int dy);
  void RequestDirtyCells();
  // Calls fn with each cell in view of non-zero size and its rectangle.
  void ForEachVisibleCell(const std::function<void(int, int, const QRect&)>& fn) const;
  void StopAutoScroll();
  void LeftPress(POINT point);
  void LeftRelease(POINT point);
  void RightButton(POINT point, int updn);
  void MouseMoveHooks(POINT point, UINT keyFlags);
  void RedrawCurrentCell();
  bool IsEditingCell() const;

  CSheetGrid* m_pGrid;
  CSheetDirtyList m_dirty;
  CSheetCell m_scratch;
  CSheetPaintBuffer m_buffer;
  BOOL m_bHasFocus = FALSE;
  BOOL m_bTypeHasMouse = FALSE;
  bool m_bLeftHeld = false;
  bool m_bFullPending = true;
  // What partial updates asked to repaint since the last paint.
  QRegion m_pending;
  CRect m_focusLine;
  int m_nWheelDelta = 0;
  QTimer m_autoScroll;
  POINT m_lastPoint{};
};
