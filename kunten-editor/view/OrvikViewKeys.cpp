#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/EditNode.h"
#include "platform/QtInputMethod.h"

namespace {

bool IsCaretStopNode(const CEditNode* node) { return node && node->IsCaretStop(); }

}  // namespace

// Backspace and Enter arrive as the characters 8 and 13, Delete as the clear command, Esc in
// place as the cancel command; Tab and line feed are ignored. Shortcut text (Ctrl or Alt held) is never typed.
void COrvikView::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const BOOL bShift = (modifiers & Qt::ShiftModifier) ? TRUE : FALSE;
  switch (event->key()) {
    case Qt::Key_Backspace: return OnChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter: return OnChar(13);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return;
    case Qt::Key_Delete: OnEditClear(); return;
    case Qt::Key_Escape:
      if (m_pDoc && m_pDoc->IsInPlaceActive()) return OnCancelEditSrvr();
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: return OnKeyDown(event->key(), bShift);
    default: break;
  }
  const bool bShortcut = modifiers & (Qt::ControlModifier | Qt::AltModifier);
  if (!bShortcut && !event->text().isEmpty() && m_caret.m_pCaretNode) {
    TypeText(CStringW(event->text().toStdU16String()));
    ScrollCaretIntoView();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool COrvikView::focusNextPrevChild(bool) { return false; }

// Page Up shows the columns to the right, Page Down those to the left.
void COrvikView::OnKeyDown(int nKey, BOOL bShift) {
  switch (nKey) {
    case Qt::Key_PageUp: OnHScroll(SB_PAGERIGHT); return;
    case Qt::Key_PageDown: OnHScroll(SB_PAGELEFT); return;
    default: break;
  }
  MoveCaretByKey(nKey, bShift);
  ScrollCaretIntoView();
}

// Up and Down move along the column character by character, stepping over what holds no
// caret; Left and Right move to the next and previous column, keeping the place along it.
void COrvikView::MoveCaretByKey(int nKey, BOOL bShift) {
  CEditNode* node = m_caret.m_pCaretNode;
  if (!node) return;
  CEditNode* (CEditNode::*pfnMove)(CEditCaret*, BOOL) = nullptr;
  bool bSkip = false;
  switch (nKey) {
    case Qt::Key_Home: pfnMove = &CEditNode::MoveCaretLineStart; break;
    case Qt::Key_End: pfnMove = &CEditNode::MoveCaretLineEnd; break;
    case Qt::Key_Up: pfnMove = &CEditNode::MoveCaretLeft; bSkip = true; break;
    case Qt::Key_Down: pfnMove = &CEditNode::MoveCaretRight; bSkip = true; break;
    case Qt::Key_Right: pfnMove = &CEditNode::MoveCaretUp; break;
    case Qt::Key_Left: pfnMove = &CEditNode::MoveCaretDown; break;
    default: return;
  }
  m_caret.m_bKeepX = (nKey == Qt::Key_Left || nKey == Qt::Key_Right) ? 1 : 0;
  const CEditCaret before = m_caret;
  try {
    for (int guard = 0; bSkip && !IsCaretStopNode(m_caret.m_pCaretNode) && guard < 1000; ++guard) {
      CEditNode* from = m_caret.m_pCaretNode;
      if (!(from->*pfnMove)(&m_caret, FALSE) || m_caret.m_pCaretNode == from) break;
    }
    (m_caret.m_pCaretNode->*pfnMove)(&m_caret, bShift);
  } catch (...) {
    m_caret = before;
  }
  if (!m_caret.m_pCaretNode) m_caret = before;
  UpdateCaret(TRUE);
  Invalidate();
}

// A composition changes nothing in the passage; a commit is taken whole, as one undo group.
void COrvikView::inputMethodEvent(QInputMethodEvent* event) {
  m_composition.Read(*event);
  const QString commit = event->commitString();
  if (!commit.isEmpty() && m_caret.m_pCaretNode) {
    TypeText(CStringW(commit.toStdU16String()), TRUE);
    ScrollCaretIntoView();
  }
  viewport()->update();
  event->accept();
}

// The cell at the composition's cursor, or the caret's without a composition, places the
// input method's candidates; in the view's coordinates, which hold the viewport.
QVariant COrvikView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
      COMPOSITION_LAYOUT layout;
      if (MeasurePreedit(&layout)) return m_composition.CursorRect(layout).translated(viewport()->pos());
      CRect rect(m_rcCaret);
      ModelToClientRect(&rect);
      rect.NormalizeRect();
      return QRect(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()))
          .translated(viewport()->pos());
    }
    default: break;
  }
  const QVariant answer = CQtInputMethod::Instance().Query(m_hWnd, query);
  return answer.isValid() ? answer : QAbstractScrollArea::inputMethodQuery(query);
}

// From the caret down the column, as thick as the composition font.
bool COrvikView::MeasurePreedit(COMPOSITION_LAYOUT* pLayout) const {
  if (!m_caret.m_pCaretNode) return false;
  POINT point = m_ptCaretOrigin;
  ModelToClient(&point);
  return m_composition.Measure(CompositionFont(), QPoint(point.x, point.y), true, pLayout);
}

// Drawn over the passage in the formats the input method gave its segments.
void COrvikView::DrawPreedit(QPainter& painter) {
  COMPOSITION_LAYOUT layout;
  if (MeasurePreedit(&layout)) m_composition.Draw(painter, layout);
}
