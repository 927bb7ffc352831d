/*
 * Turns Qt key, mouse, wheel and focus events into moves of the grid and calls to its cell types
 * and hooks. A click goes to the type of the cell under the pointer and then to the grid's hook,
 * along with whether the type processed it. A left press also makes that cell current, and while
 * the button is held the current cell follows the pointer through mouse moves and a repeating
 * timer. A cell type that processes the press gets the mouse moves instead. Release and loss of
 * focus both end the following.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <string>

#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"
#include "ui/VirtualKeys.h"

namespace {

constexpr int kNotch = 120;
constexpr int kRowsPerNotch = 3;

// The point is relative to the area and can be negative or past its size while a button is held
// outside, which AutoScrollStep relies on.
POINT PointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return POINT{p.x(), p.y()};
}

bool IsDialogKey(int key) {
  const UINT vk = VirtualKeyOf(key);
  return vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE;
}

}  // namespace

// While a cell is being edited the grid keeps Enter and Escape (and its editor Tab) for its cell
// types. Otherwise they belong to the dialog: Tab moves the focus on, Enter presses the default
// button and Escape cancels.
bool CSheetGridArea::event(QEvent* event) {
  // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
  // trying it as a shortcut.
  if (event->type() == QEvent::ShortcutOverride && IsDialogKey(static_cast<QKeyEvent*>(event)->key()) &&
      IsEditingCell()) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

// A cell is being edited when a window of the area's own holds the focus.
bool CSheetGridArea::IsEditingCell() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && focus != this && isAncestorOf(focus);
}

void CSheetGridArea::keyPressEvent(QKeyEvent* event) {
  if (IsDialogKey(event->key()) && !IsEditingCell()) {
    // An ignored key event goes on to the parent widget.
    event->ignore();
    return;
  }
  CSheetGrid& g = *m_pGrid;
  UINT key = VirtualKeyOf(event->key());
  // The type sees the key before the grid does and gets its address, so the switch acts on the
  // value it leaves there.
  g.GetCellTypeOfCell(g.GetCurrentCol(), g.GetCurrentRow())->OnKeyDown(g.GetCurrentCol(), g.GetCurrentRow(), &key);
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (key) {
    case VK_PRIOR: g.MoveCurrentRow(SG_STEP_PAGEBACK); break;
    case VK_NEXT: g.MoveCurrentRow(SG_STEP_PAGEFORWARD); break;
    case VK_HOME: ctrl ? g.MoveCurrentRow(SG_STEP_FIRST) : g.MoveCurrentCol(SG_STEP_FIRST); break;
    case VK_END: ctrl ? g.MoveCurrentRow(SG_STEP_LAST) : g.MoveCurrentCol(SG_STEP_LAST); break;
    case VK_LEFT: g.GotoCol(g.GetCurrentCol() - 1); break;
    case VK_RIGHT: g.GotoCol(g.GetCurrentCol() + 1); break;
    case VK_UP: g.GotoRow(g.GetCurrentRow() - 1); break;
    // On the last row this asks for a row past the end: VerifyRow then lets OnHitBottom add rows,
    // and without new ones the current row stays.
    case VK_DOWN: g.GotoRow(g.GetCurrentRow() + 1); break;
    default: break;
  }
  // The characters go to the cell that is current after the move above. The cell is looked up for
  // each one, since handling a character may change it. These are UTF-16 units, so a character
  // outside the basic plane arrives as two calls.
  for (char16_t ch : event->text().toStdU16String()) {
    UINT character = ch;
    g.GetCellTypeOfCell(g.GetCurrentCol(), g.GetCurrentRow())->OnCharDown(g.GetCurrentCol(), g.GetCurrentRow(), &character);
  }
  event->accept();
}

void CSheetGridArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Set before the press is handled, so that a loss of focus during the handling can still clear
    // it.
    m_bLeftHeld = true;
    LeftPress(PointOf(event));
  } else if (event->button() == Qt::RightButton) {
    RightButton(PointOf(event), 1);
  }
}

void CSheetGridArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    LeftRelease(PointOf(event));
  else if (event->button() == Qt::RightButton)
    RightButton(PointOf(event), 0);
}

void CSheetGridArea::LeftPress(POINT point) {
  CSheetGrid& g = *m_pGrid;
  int col = -1, row = -1;
  CRect rect;
  BOOL processed = FALSE;
  if (g.GetCellFromPoint(point.x, point.y, &col, &row, &rect) == 0) {
    g.GotoCell(col, row);
    // The click reaches the cell under the pointer whether or not the move to it was allowed.
    processed = g.GetCellTypeOfCell(col, row)->OnClick(col, row, 1, &rect, &point);
    // From here until the release or the next focus-in, mouse moves go to the current cell's type
    // and the current cell does not follow the pointer.
    if (processed) m_bTypeHasMouse = TRUE;
  } else {
    // The hook is called for a click beside the cells too, with -1 for both column and row.
    col = row = -1;
  }
  g.OnCellClick(col, row, 1, &rect, &point, processed);
}

// The release goes to the cell now under the pointer, which need not be the one that was pressed.
void CSheetGridArea::LeftRelease(POINT point) {
  CSheetGrid& g = *m_pGrid;
  int col = -1, row = -1;
  CRect rect;
  BOOL processed = FALSE;
  if (g.GetCellFromPoint(point.x, point.y, &col, &row, &rect) == 0)
    processed = g.GetCellTypeOfCell(col, row)->OnClick(col, row, 0, &rect, &point);
  else
    col = row = -1;
  g.OnCellClick(col, row, 0, &rect, &point, processed);
  m_bTypeHasMouse = FALSE;
  StopAutoScroll();
}

void CSheetGridArea::RightButton(POINT point, int updn) {
  CSheetGrid& g = *m_pGrid;
  int col = -1, row = -1;
  CRect rect;
  BOOL processed = FALSE;
  if (g.GetCellFromPoint(point.x, point.y, &col, &row, &rect) == 0) {
    // Only the press moves the current cell; the release, with updn 0, is just passed on.
    if (updn == 1) g.GotoCell(col, row);
    processed = g.GetCellTypeOfCell(col, row)->OnRClick(col, row, updn, &rect, &point);
  } else {
    col = row = -1;
  }
  g.OnCellRClick(col, row, updn, &rect, &point, processed);
}

void CSheetGridArea::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Qt sends the second press of a double click as this event instead of a press, so the held flag
  // is set here for a drag that starts with it.
  m_bLeftHeld = true;
  CSheetGrid& g = *m_pGrid;
  POINT point = PointOf(event);
  int col = -1, row = -1;
  CRect rect;
  BOOL processed = FALSE;
  if (g.GetCellFromPoint(point.x, point.y, &col, &row, &rect) == 0)
    processed = g.GetCellTypeOfCell(col, row)->OnDblClk(col, row, &rect, &point);
  else
    col = row = -1;
  g.OnCellDblClk(col, row, &rect, &point, processed);
}

void CSheetGridArea::mouseMoveEvent(QMouseEvent* event) {
  const POINT point = PointOf(event);
  MouseMoveHooks(point, MouseKeyFlags(event->buttons(), event->modifiers()));
  // Both the flag and the event must say that the button is down: the flag is also cleared by a
  // loss of focus, after which a button still held no longer moves the current cell.
  if (m_bTypeHasMouse || !m_bLeftHeld || !(event->buttons() & Qt::LeftButton)) return;
  m_lastPoint = point;
  AutoScrollStep();
  // The timer keeps stepping while the pointer rests outside the area. It is not restarted when
  // active, as each mouse move would then put off its next timeout.
  if (!m_autoScroll.isActive()) m_autoScroll.start();
}

void CSheetGridArea::MouseMoveHooks(POINT point, UINT keyFlags) {
  CSheetGrid& g = *m_pGrid;
  // A type that took the press gets the moves for the current cell wherever the pointer is, even
  // outside that cell.
  if (m_bTypeHasMouse) {
    const int col = g.GetCurrentCol(), row = g.GetCurrentRow();
    const BOOL processed = g.GetCellTypeOfCell(col, row)->OnMouseMove(col, row, &point, keyFlags);
    g.OnCellMouseMove(col, row, &point, keyFlags, processed);
    return;
  }
  int col, row;
  CRect rect;
  if (g.GetCellFromPoint(point.x, point.y, &col, &row, &rect) != 0) return;
  const BOOL processed = g.GetCellTypeOfCell(col, row)->OnMouseMove(col, row, &point, keyFlags);
  g.OnCellMouseMove(col, row, &point, keyFlags, processed);
}

// The current cell follows the pointer; outside the area it steps towards it.
void CSheetGridArea::AutoScrollStep() {
  CSheetGrid& g = *m_pGrid;
  const CSheetGridInfo& s = *g.GetSheet();
  const POINT p = m_lastPoint;
  // Beside the area the pointer is over no cell, so the row then changes only if the pointer is
  // also above or below. In an area of 300 by 200, the point (320, -5) steps one column forward
  // and one row back in the same call.
  bool colStep = false;
  if (p.x < 0 || p.x > s.gridWidth) {
    g.MoveCurrentCol(p.x < 0 ? SG_STEP_BACK : SG_STEP_FORWARD);
    colStep = true;
  }
  int col, row;
  CRect rect;
  if (p.y < 0) {
    g.MoveCurrentRow(SG_STEP_BACK);
  } else if (p.y > s.gridHeight) {
    g.MoveCurrentRow(SG_STEP_FORWARD);
  } else if (!colStep && g.GetCellFromPoint(p.x, p.y, &col, &row, &rect) == 0) {
    if (s.lockedCols == 0 && s.lockedRows == 0) {
      // One move for both directions, so the hooks hear of a single change.
      g.GotoCell(col, row);
      return;
    }
    // Dragging from the scrolled columns into the locked ones goes back one column at a time,
    // which scrolls the hidden columns into view on the way. With two locked columns, current
    // column 7 and the pointer over column 1, the steps are 6, 5 and so on down to 1. The rows
    // below follow the same rule.
    if (s.curCol >= s.lockedCols && col < s.lockedCols)
      g.MoveCurrentCol(SG_STEP_BACK);
    else
      g.GotoCol(col);
    if (s.curRow >= s.lockedRows && row < s.lockedRows)
      g.MoveCurrentRow(SG_STEP_BACK);
    else
      g.GotoRow(row);
  }
}

void CSheetGridArea::StopAutoScroll() {
  // Without clearing the flag, the next mouse move with the button down would start the timer
  // again.
  m_bLeftHeld = false;
  m_autoScroll.stop();
}

// Whole notches of 120 scroll three rows each; smaller deltas add up.
void CSheetGridArea::wheelEvent(QWheelEvent* event) {
  m_nWheelDelta += event->angleDelta().y();
  // The division rounds towards zero and the remainder keeps its sign, so both directions add up
  // alike. Two deltas of 80 make 160: one notch, three rows up, and 40 is kept for the next event.
  const int notches = m_nWheelDelta / kNotch;
  m_nWheelDelta -= notches * kNotch;
  if (notches != 0) m_pGrid->SetTopRow(m_pGrid->GetTopRow() - notches * kRowsPerNotch);
  event->accept();
}

void CSheetGridArea::focusInEvent(QFocusEvent* event) {
  m_bHasFocus = TRUE;
  // A press that a cell type took no longer counts once the focus comes in, even if its release
  // never reached LeftRelease.
  m_bTypeHasMouse = FALSE;
  QWidget::focusInEvent(event);
  m_pGrid->OnGridSetFocus(1);
  // The focus frame is drawn only while the area has the focus, so the current cell is drawn again
  // on each change, after the flag is set.
  RedrawCurrentCell();
}

void CSheetGridArea::focusOutEvent(QFocusEvent* event) {
  m_bHasFocus = FALSE;
  QWidget::focusOutEvent(event);
  RedrawCurrentCell();
  m_pGrid->OnGridKillFocus(1);
  StopAutoScroll();
}

void CSheetGridArea::RedrawCurrentCell() {
  // A current column or row of -1 means that there is no current cell yet.
  if (m_pGrid->GetCurrentCol() >= 0 && m_pGrid->GetCurrentRow() >= 0)
    m_pGrid->RedrawCell(m_pGrid->GetCurrentCol(), m_pGrid->GetCurrentRow());
}
