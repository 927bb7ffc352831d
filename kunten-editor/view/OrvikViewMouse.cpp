#include <QMouseEvent>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/EditChar.h"
#include "model/NodeTypes.h"

namespace {

CEditNode* AsEditNode(CQVXMLNode* node) { return dynamic_cast<CEditNode*>(node); }

UINT FlagsOf(const QMouseEvent* event) {
  UINT flags = 0;
  if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (event->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
  if (event->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
  if (event->buttons() & Qt::RightButton) flags |= MK_RBUTTON;
  return flags;
}

POINT PointOf(const QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  return POINT{point.x(), point.y()};
}

// From the node up to the first one whose parent holds the target, stopping at a question
// sentence; null when none.
CEditNode* LiftTowards(CEditNode* node, const CQVXMLNode* target) {
  for (CEditNode* up = node; up; up = AsEditNode(up->GetParent())) {
    if (up->m_nType == NTYPE_EDITSENTENCE) return nullptr;
    CQVXMLNode* parent = up->GetParent();
    if (parent && parent->IsDescendant(target)) return up;
  }
  return nullptr;
}

// The ancestor of the node (itself included) that is a child of the parent, or null.
CEditNode* ChildOfParent(CEditNode* node, const CQVXMLNode* parent) {
  for (CEditNode* up = node; up; up = AsEditNode(up->GetParent()))
    if (up->GetParent() == parent) return up;
  return nullptr;
}

// A node hit on its "after" side stands for its next sibling.
CEditNode* AfterHit(CEditNode* node, int nAfter) {
  if (node && nAfter)
    if (CEditNode* next = AsEditNode(node->GetNextSibling())) return next;
  return node;
}

}  // namespace

void COrvikView::mousePressEvent(QMouseEvent* event) {
  const POINT point = PointOf(event);
  if (event->button() == Qt::LeftButton) {
    setFocus();
    OnLButtonDown(FlagsOf(event), point);
  } else if (event->button() == Qt::RightButton) {
    OnRButtonDown(point);
  }
  event->accept();
}

void COrvikView::mouseMoveEvent(QMouseEvent* event) {
  if (m_pRubberBand && m_pRubberBand->IsTracking()) m_pRubberBand->MoveTo(PointOf(event), FlagsOf(event));
  event->accept();
}

void COrvikView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_pRubberBand && m_pRubberBand->IsTracking())
    EndRubberBand(m_pRubberBand->Release(PointOf(event), FlagsOf(event)));
  event->accept();
}

void COrvikView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDblClk();
  event->accept();
}

// Every change of the rubber band's rectangle selects; the release without a move is a click.
void COrvikView::OnLButtonDown(UINT nFlags, POINT point) {
  if (!GetRoot()) return;
  m_pRubberBand = std::make_unique<CNotifyTracker>([this](const RECT& rect) { SelectInRect(rect); });
  m_pRubberBand->m_nStyle |= CRectTracker::dottedLine;
  m_drag.bShift = (nFlags & MK_SHIFT) ? TRUE : FALSE;
  m_drag.bStart = TRUE;
  m_pRubberBand->TrackRubberBand(point, TRUE);
}

// A click clears the selection; a hit in a character's lower half puts the caret after it. A
// Shift click extends the selection, moved or not.
void COrvikView::EndRubberBand(BOOL bDragged) {
  if (!bDragged && !m_drag.bShift) {
    m_caret.ClearSelection();
    CEditNode* node = m_caret.m_pCaretNode;
    auto* character = node && (node->m_nType & NT_CHARACTER) ? dynamic_cast<CEditChar*>(node) : nullptr;
    if (character && character->m_nHitSide && m_caret.m_nCaretAfter)
      if (CEditNode* next = AsEditNode(node->GetNextSibling())) SetCaretNode(next);
    UpdateCaret(TRUE);
  }
  Invalidate();
}

// The selection runs from the drag's start, or with Shift from the last anchor, to the
// pointer; ends in different containers lift to the children of the one that holds both.
void COrvikView::SelectInRect(const RECT& rect) {
  CEditKanSentence* root = GetRoot();
  if (!root) return;
  POINT p0{rect.left, rect.top};
  POINT p1{rect.right, rect.bottom};
  ClientToModel(&p0);
  ClientToModel(&p1);
  if (m_drag.bStart) {
    m_drag.ptStart = p0;
    m_drag.bStart = FALSE;
  } else {
    p0 = m_drag.ptStart;
  }
  if (m_drag.bFirstSelection) {
    m_drag.bFirstSelection = FALSE;
    m_drag.ptAnchor = p0;
  } else if (m_drag.bShift) {
    p0 = m_drag.ptAnchor;
  } else {
    m_drag.ptAnchor = p0;
  }
  int s0 = 0;
  int s1 = 0;
  CEditNode* q = root->NodeFromPoint(p0.x, p0.y, &s0);
  CEditNode* r = root->NodeFromPoint(p1.x, p1.y, &s1);
  if (q && q == r) {
    m_caret.m_pAnchor = q;
    m_caret.m_nAnchorAfter = s0;
    m_caret.m_pCaretNode = r;
    m_caret.m_nCaretAfter = s1;
    m_drag.pLastValid = r;
    UpdateCaret(TRUE);
    AutoScrollToPoint(p1.x, p1.y);
    return;
  }
  q = AfterHit(q, s0);
  r = AfterHit(r, s1);
  if (q && r) {
    if (q->GetParent() != r->GetParent()) {
      CEditNode* anchor = LiftTowards(q, r);
      CEditNode* target = anchor ? ChildOfParent(r, anchor->GetParent()) : nullptr;
      q = anchor ? anchor : q;
      r = target ? target : r;
    }
    m_caret.m_pAnchor = q;
    m_caret.m_nAnchorAfter = s0;
    if (q->GetParent() == r->GetParent())
      m_drag.pLastValid = r;
    else if (m_drag.pLastValid && m_drag.pLastValid->GetParent() == q->GetParent())
      r = m_drag.pLastValid;
    else
      m_caret.ClearSelection();
    m_caret.m_pCaretNode = r;
    m_caret.m_nCaretAfter = s1;
    UpdateCaret(TRUE);
  } else {
    m_caret.ClearSelection();
  }
  Invalidate();
  AutoScrollToPoint(p1.x, p1.y);
}

// The first click placed the caret: a character is selected, a kanbun block gets the kunten
// input.
void COrvikView::OnLButtonDblClk() {
  CEditNode* node = m_caret.m_pCaretNode;
  if (!node) return;
  switch (node->m_nType) {
    case NTYPE_EDITCHAR:
      m_caret.m_pAnchor = AsEditNode(m_caret.m_nCaretAfter ? node->GetPrevSibling() : node->GetNextSibling());
      DrawSelectionNow();
      break;
    case NTYPE_EDITKANCHAR:
    case NTYPE_EDITKANCR:
    case NTYPE_EDITKAN: PostCommand(ID_KUNTEN_FRAME); break;
    default: break;
  }
}
