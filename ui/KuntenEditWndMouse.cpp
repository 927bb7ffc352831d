/*
 * Places the caret and selects text by mouse, and runs the context menu. A left press starts a
 * tracker that receives the moves and the release, while OnTrackRect turns a dragged rectangle
 * into anchor and caret. m_bTrackChanged, cleared at the press and set by OnTrackRect, tells the
 * release whether a drag has already done the work or a plain click is left to handle. HitTest
 * finds the node under a point, and CaretSideOf turns a hit behind a character into the node that
 * follows it.
 */
#include <QMouseEvent>

#include "model/EditChar.h"
#include "model/EditNode.h"
#include "resources/MenuTable.h"
#include "ui/IconMenu.h"
#include "ui/KuntenEditWnd.h"
#include "ui/KuntenTracker.h"

namespace {

// Keeps the text before the first tab and drops the shortcut: "Copy\tCtrl+C" becomes "Copy".
QString MenuText(const char16_t* text) { return QString::fromUtf16(text).section(u'\t', 0, 0); }

// On a release Qt no longer lists the released button in buttons(), so MK_LBUTTON is then missing
// from the flags.
UINT MouseFlags(const QMouseEvent* event) {
  UINT flags = 0;
  if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (event->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
  return flags;
}

// A hit in the after half of a character that places the caret after it stands for the next
// node.
CEditNode* CaretSideOf(CEditNode* node, int bAfter) {
  // Gives null when the character is the last of its siblings, so callers must check the result.
  // Nodes that are not characters come back unchanged.
  auto* ch = dynamic_cast<CEditChar*>(node);
  if (ch && bAfter && ch->m_nHitSide) return dynamic_cast<CEditNode*>(node->GetNextSibling());
  return node;
}

}  // namespace

// Nodes the caret may rest on: inside the block, never the root nor one of its children.
CEditNode* CKuntenEditWnd::HitTest(POINT client, int* pAfter) {
  // The tree is searched in layout coordinates, so the client point is converted first. An
  // exception during the search counts as a miss.
  const POINT point = ClientToLayout(client);
  *pAfter = 0;
  CEditNode* node = nullptr;
  try {
    node = m_root.NodeFromPoint(point.x, point.y, pAfter);
  } catch (...) {
    return nullptr;
  }
  if (!node || node == &m_root || node->GetParent() == &m_root) return nullptr;
  return node;
}

// The anchor comes from left and top, the caret from right and bottom. The order of the corners
// therefore gives the direction of the selection.
void CKuntenEditWnd::OnTrackRect(const RECT& rect) {
  // Set before any early return, so a drag that hits nothing still counts as reported.
  m_bTrackChanged = true;
  int bStartAfter = 0;
  int bEndAfter = 0;
  CEditNode* s = HitTest(POINT{rect.left, rect.top}, &bStartAfter);
  CEditNode* e = HitTest(POINT{rect.right, rect.bottom}, &bEndAfter);
  if (!s && !e) return;
  // With both ends in one node the node alone cannot tell what is covered, so the half hit at each
  // end is kept as well.
  if (s == e) {
    m_caret.m_pAnchor = s;
    m_caret.m_nAnchorAfter = bStartAfter;
    m_caret.m_pCaretNode = e;
    m_caret.m_nCaretAfter = bEndAfter;
    UpdateCaret(TRUE);
    return;
  }
  s = s ? CaretSideOf(s, bStartAfter) : nullptr;
  e = e ? CaretSideOf(e, bEndAfter) : nullptr;
  // An end that hit nothing, or lies behind the last sibling, gives no range; the caret node stays
  // where it was.
  if (!s || !e || e->GetParent() == &m_root) {
    m_caret.ClearSelection();
    Invalidate();
    return;
  }
  // A selection is a run of siblings, as copying reads it by index under one parent. A drag from
  // one box into another therefore only moves the caret.
  if (s->GetParent() == e->GetParent())
    m_caret.m_pAnchor = s;
  else
    m_caret.ClearSelection();
  m_caret.m_pCaretNode = e;
  m_caret.m_nCaretAfter = 0;
  UpdateCaret(TRUE);
  Invalidate();
}

void CKuntenEditWnd::mousePressEvent(QMouseEvent* event) {
  const POINT point{event->position().toPoint().x(), event->position().toPoint().y()};
  if (event->button() == Qt::RightButton) return OnContextMenu(QPoint(point.x, point.y));
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (!hasFocus()) {
    // Done before the focus changes, because focusInEvent takes the desired position from the
    // caret rectangle refreshed here.
    UpdateCaret(TRUE);
    setFocus(Qt::MouseFocusReason);
  }
  m_pTracker = std::make_unique<CKuntenTracker>(this);
  // Cleared before tracking starts, so that a report made while it starts is not lost.
  m_bTrackChanged = false;
  m_pTracker->TrackRubberBand(point, TRUE);
}

void CKuntenEditWnd::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pTracker || !m_pTracker->IsTracking()) return;
  const QPoint p = event->position().toPoint();
  m_pTracker->MoveTo(POINT{p.x(), p.y()}, MouseFlags(event));
}

// A click without a drag places the caret at the hit character, on the side that was hit.
void CKuntenEditWnd::mouseReleaseEvent(QMouseEvent* event) {
  // Releases without a running tracker, such as that of the right button, are ignored.
  if (!m_pTracker || !m_pTracker->IsTracking()) return;
  const QPoint p = event->position().toPoint();
  const POINT point{p.x(), p.y()};
  const BOOL changed = m_pTracker->Release(point, MouseFlags(event));
  m_pTracker.reset();
  // The drag has already set anchor and caret; going on would clear its selection.
  if (changed && m_bTrackChanged) return;
  int bAfter = 0;
  if (CEditNode* node = HitTest(point, &bAfter)) {
    CEditNode* caret = CaretSideOf(node, bAfter);
    if (caret && caret->GetParent() != &m_root) m_caret.m_pCaretNode = caret;
    m_caret.m_nCaretAfter = 0;
  }
  m_caret.ClearSelection();
  UpdateCaret(TRUE);
  Invalidate();
}

// A right click inside the selection keeps it; elsewhere it places the caret. The menu's
// commands act on the selection then current.
void CKuntenEditWnd::OnContextMenu(const QPoint& point) {
  int bAfter = 0;
  CEditNode* node = HitTest(POINT{point.x(), point.y()}, &bAfter);
  // A click that hits no node opens no menu.
  if (!node) return;
  node = CaretSideOf(node, bAfter);
  CEditNode* caret = m_caret.m_pCaretNode;
  int first = 0;
  int last = -1;
  // Being in the selection takes the same parent and an index within the range: with 2 to 4
  // selected, a click on 3 keeps the selection and one on 5 replaces it.
  const bool bInSelection = node && caret && m_caret.m_pAnchor && node->GetParent() == caret->GetParent() &&
                            caret->GetSelectionRange(&m_caret, &first, &last) && node->GetIndex() >= first &&
                            node->GetIndex() <= last;
  if (!bInSelection && node && node->GetParent() != &m_root) {
    m_caret.ClearSelection();
    m_caret.m_pCaretNode = node;
    m_caret.m_nCaretAfter = 0;
    UpdateCaret(TRUE);
    Invalidate();
  }
  CIconMenu menu(nullptr, this);
  int depth = 0;
  // The table wraps its commands in an outer popup, which is skipped. Only commands at depth 1 are
  // added, those of nested popups are left out, and the end of the outer popup stops the loop.
  for (const MENU_ITEM& item : FindMenu(IDR_MENU_KUNTEN_PANE)) {
    if (item.kind == MENU_ITEM::Popup && ++depth == 1) continue;
    if (item.kind == MENU_ITEM::EndPopup && --depth == 0) break;
    if (depth == 1 && item.kind == MENU_ITEM::Command) menu.AppendCommand(item.nID, MenuText(item.text));
  }
  connect(&menu, &COwnerDrawMenu::commandChosen, this, [this](UINT nID) { RunCommand(nID); });
  if (m_popupRunner)
    m_popupRunner(menu, mapToGlobal(point));
  else
    menu.exec(mapToGlobal(point));
}

void CKuntenEditWnd::RunCommand(UINT nID) {
  switch (nID) {
    case ID_EDIT_COPY: return OnEditCopy();
    case ID_EDIT_CUT: return OnEditCut();
    case ID_EDIT_PASTE: return OnEditPaste();
    default: return;
  }
}
