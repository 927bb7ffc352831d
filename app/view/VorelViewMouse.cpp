#include <QMouseEvent>
#include <QStyle>

#include <cstdlib>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditObject.h"
#include "elements/EditObjectItem.h"
#include "elements/EditPrint.h"
#include "model/HiddenPointsNode.h"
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

// From the node up to the first one whose parent holds target, stopping without success at a
// question sentence; null when none.
CEditNode* LiftTowards(CEditNode* node, const CQVXMLNode* target) {
  for (CEditNode* up = node; up; up = AsEditNode(up->GetParent())) {
    if (up->m_nType == NTYPE_EDITSENTENCE) return nullptr;
    CQVXMLNode* parent = up->GetParent();
    if (parent && parent->IsDescendant(target)) return up;
  }
  return nullptr;
}

// The ancestor of node (itself included) that is a child of parent; null when there is none
// below a question sentence.
CEditNode* ChildOfParent(CEditNode* node, const CQVXMLNode* parent) {
  for (CEditNode* up = node; up; up = AsEditNode(up->GetParent())) {
    if (up->GetParent() == parent) return up;
    if (up->m_nType == NTYPE_EDITSENTENCE) return nullptr;
  }
  return nullptr;
}

// A click outside the object active in place ends its session, wherever it lands. The object's
// in-place window stands over its place: a click the view gets there is on the window's edge,
// and keeps the session.
void EndInPlaceOutside(CVorelView* pView, POINT point) {
  CVorelDoc* document = pView->GetDocument();
  COleClientItem* active = document ? document->GetInPlaceActiveItem(pView) : nullptr;
  if (!active) return;
  CRect place;
  active->OnGetItemPosition(place);
  place.NormalizeRect();
  if (!place.PtInRect(point)) pView->SetSelection(nullptr);
}

}  // namespace

void CVorelView::ResetMouseState() {
  if (m_pTracking) m_pTracking->Cancel();
  m_pTracking = nullptr;
  m_fnTrackEnd = nullptr;
  m_drag = DRAG_STATE{};
  m_pSelection = nullptr;
}

void CVorelView::mousePressEvent(QMouseEvent* event) {
  // Hit tests read the whole sheet.
  CompleteLayout();
  const POINT point = PointOf(event);
  if (event->button() == Qt::LeftButton) {
    setFocus();
    OnLButtonDown(FlagsOf(event), point);
  } else if (event->button() == Qt::RightButton) {
    // A right click during a drag ends it where it started.
    if (m_pTracking) {
      m_pTracking->Cancel();
      EndTracking(point, FlagsOf(event));
      return;
    }
    OnRButtonDown(FlagsOf(event), point);
  }
  event->accept();
}

void CVorelView::mouseMoveEvent(QMouseEvent* event) {
  if (m_pTracking) {
    m_pTracking->MoveTo(PointOf(event), FlagsOf(event));
    if (m_pTracking != m_pRubberBand.get()) viewport()->update();
  } else {
    UpdateCursorAt(PointOf(event));
  }
  event->accept();
}

void CVorelView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_pTracking) EndTracking(PointOf(event), FlagsOf(event));
  event->accept();
}

void CVorelView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDblClk(FlagsOf(event), PointOf(event));
  event->accept();
}

void CVorelView::BeginTracking(CRectTracker* pTracker, std::function<void(BOOL)> onEnd) {
  m_pTracking = pTracker;
  m_fnTrackEnd = std::move(onEnd);
}

// The tracker is let go before its result is handed on, which may start the next one.
void CVorelView::EndTracking(POINT point, UINT nFlags) {
  CRectTracker* tracker = m_pTracking;
  auto onEnd = std::move(m_fnTrackEnd);
  m_pTracking = nullptr;
  m_fnTrackEnd = nullptr;
  if (!tracker) return;
  const BOOL bChanged = tracker->IsTracking() ? tracker->Release(point, nFlags) : FALSE;
  try {
    if (onEnd) onEnd(bChanged);
  } catch (...) {
  }
}

void CVorelView::OnLButtonDown(UINT nFlags, POINT point) {
  if (m_pTracking) {
    m_pTracking->Cancel();
    m_pTracking = nullptr;
    m_fnTrackEnd = nullptr;
  }
  try {
    EndInPlaceOutside(this, point);
    switch (m_nViewMode) {
      case VIEWMODE_TEXT: OnTextModeDown(nFlags, point); break;
      case VIEWMODE_SCALE: OnScaleModeClick(); break;
      case VIEWMODE_GRAPHIC: OnGraphicModeDown(point); break;
      case VIEWMODE_FIELD: OnFieldModeDown(nFlags, point); break;
      case VIEWMODE_KIMEIRAN: OnKimeiranModeDown(nFlags, point); break;
      default: break;
    }
  } catch (...) {
  }
}

// A selected object is resized by its tracker; a click beside it, or on it without a drag,
// is a text click.
void CVorelView::OnTextModeDown(UINT nFlags, POINT point) {
  if (m_pSelection) {
    CEditNode* caret = m_caret.m_pCaretNode;
    const bool bOnObject = caret && caret->m_nType == NTYPE_EDITOBJECT;
    SetTrackerToObject(caret, &m_trackerObject);
    if (!bOnObject || m_trackerObject.HitTest(point) < 0) {
      m_pSelection = nullptr;
      OnUpdate(nullptr, 0, nullptr);
    } else if (m_trackerObject.Track(point, FALSE)) {
      BeginTracking(&m_trackerObject, [this, nFlags, point](BOOL bChanged) {
        if (!bChanged) {
          TrackTextSelection(nFlags, point, TRUE);
          return;
        }
        CEditNode* node = m_caret.m_pCaretNode;
        if (node && node->m_nType == NTYPE_EDITOBJECT) ResizeToTracker(node, m_trackerObject);
        m_pDoc->SetModifiedFlag();
        OnUpdate(nullptr, 0, nullptr);
      });
      return;
    }
  }
  TrackTextSelection(nFlags, point);
}

void CVorelView::OnKimeiranModeDown(UINT nFlags, POINT point) {
  CEditPrint* root = GetSheetRoot();
  if (!root) return;
  POINT doc = point;
  ClientToDoc(&doc);
  int after = 0;
  if (root->PageNameFieldFromPoint(doc.x, doc.y, &after))
    TrackTextSelection(nFlags, point);
  else
    CommitKimeiranEdit();
}

void CVorelView::TrackTextSelection(UINT nFlags, POINT point, BOOL bReleased) {
  if (!GetSheetRoot()) return;
  m_pRubberBand = std::make_unique<CNotifyTracker>([this](const RECT& rect) { OnTrackRect(rect); });
  m_pRubberBand->m_nStyle |= CRectTracker::dottedLine;
  m_drag.bShift = (nFlags & MK_SHIFT) != 0;
  m_drag.bStart = TRUE;
  m_pRubberBand->TrackRubberBand(point, TRUE);
  // A Shift click is an extension, moved or not: the selection of its release stands.
  BeginTracking(m_pRubberBand.get(), [this](BOOL bChanged) {
    if (!bChanged && !m_drag.bShift) EndTextClick();
    Invalidate();
  });
  if (bReleased) EndTracking(point, nFlags);
}

// A plain click: no selection, and a hit in the right half of a character puts the caret
// after it.
void CVorelView::EndTextClick() {
  m_caret.ClearSelection();
  m_caret.m_bKeepX = 0;
  CEditNode* node = m_caret.m_pCaretNode;
  auto* character = node && (node->m_nType & NT_CHARACTER) ? dynamic_cast<CEditChar*>(node) : nullptr;
  if (m_caret.m_nCaretAfter && character && character->m_nHitSide) {
    if (CEditNode* next = PastHiddenPoints(node->GetNextSibling())) SetCaretNode(next);
  }
  UpdateCaret(TRUE);
  node = m_caret.m_pCaretNode;
  auto* object = node && node->m_nType == NTYPE_EDITOBJECT ? static_cast<CEditObject*>(node) : nullptr;
  SetSelection(object ? object->m_pItem : nullptr);
}

BOOL CVorelView::InSheet(const CEditNode* pNode) const {
  CEditPrint* root = GetSheetRoot();
  return pNode && root && (root->IsDescendant(pNode) || root->m_nodePageKimeiran.IsDescendant(pNode));
}

// P1 is the press point, or with Shift the press point of the last selection that was not an
// extension; P2 the pointer.
void CVorelView::OnTrackRect(const RECT& rect) {
  CEditPrint* root = GetSheetRoot();
  if (!root) return;
  try {
    POINT p1{rect.left, rect.top};
    POINT p2{rect.right, rect.bottom};
    ClientToDoc(&p1);
    ClientToDoc(&p2);
    if (m_drag.bStart) {
      m_drag.ptPress = p1;
      m_drag.bStart = FALSE;
    } else {
      p1 = m_drag.ptPress;
    }
    if (m_drag.bNoAnchorPoint) {
      m_drag.bNoAnchorPoint = FALSE;
      m_drag.ptAnchor = p1;
    } else if (m_drag.bShift) {
      p1 = m_drag.ptAnchor;
    } else {
      m_drag.ptAnchor = p1;
    }
    CEditNode* target = m_nViewMode == VIEWMODE_KIMEIRAN ? m_pKimeiran : root;
    if (!target) return;
    int a1 = 0;
    int a2 = 0;
    CEditNode* r = target->NodeFromPoint(p1.x, p1.y, &a1);
    CEditNode* q = target->NodeFromPoint(p2.x, p2.y, &a2);
    if (r && r == q) {
      m_caret.m_pAnchor = r;
      m_caret.m_nAnchorAfter = a1;
      m_caret.m_pCaretNode = r;
      m_caret.m_nCaretAfter = a2;
      m_drag.pLastEnd = r;
      UpdateCaret(TRUE);
      ScrollPointIntoView(p2.x, p2.y);
      return;
    }
    SelectRun(r, a1, q, a2);
    Invalidate();
    ScrollPointIntoView(p2.x, p2.y);
  } catch (...) {
  }
}

// Ends in different containers lift to the children of the container that holds both; a drag
// that leaves a question sentence keeps the last end that was valid.
void CVorelView::SelectRun(CEditNode* r, int a1, CEditNode* q, int a2) {
  if (r && a1)
    if (CEditNode* next = PastHiddenPoints(r->GetNextSibling())) r = next;
  if (q && a2)
    if (CEditNode* next = PastHiddenPoints(q->GetNextSibling())) q = next;
  if (!r && !q) return;
  if (!r || !q) {
    m_caret.ClearSelection();
    return;
  }
  if (r->GetParent() != q->GetParent()) {
    if (CEditNode* lifted = LiftTowards(r, q)) {
      r = lifted;
      if (CEditNode* liftedQ = ChildOfParent(q, lifted->GetParent())) q = liftedQ;
    }
  }
  m_caret.m_pAnchor = r;
  m_caret.m_nAnchorAfter = a1;
  if (r->GetParent() == q->GetParent()) {
    m_drag.pLastEnd = q;
  } else if (InSheet(m_drag.pLastEnd) && m_drag.pLastEnd->GetParent() == r->GetParent()) {
    q = m_drag.pLastEnd;
  } else {
    m_caret.ClearSelection();
  }
  m_caret.m_pCaretNode = q;
  m_caret.m_nCaretAfter = a2;
  UpdateCaret(TRUE);
}

// As the caret is kept in sight, with a point in place of the caret.
void CVorelView::ScrollPointIntoView(int x, int y) {
  try {
    const int nBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    SIZE margin{nBar, nBar};
    m_mapper.DPtoLPSize(&margin);
    const SIZE client = ClientExtent();
    auto follow = [](int& origin, int value, int room, int extent) {
      if (value < origin) {
        origin = value - room;
        return true;
      }
      if (value > origin + extent) {
        origin = value + room - extent;
        return true;
      }
      return false;
    };
    const bool bMovedX = follow(m_mapper.m_nOriginX, x, std::abs(int(margin.cx)), client.cx);
    const bool bMovedY = follow(m_mapper.m_nOriginY, y, std::abs(int(margin.cy)), client.cy);
    if (!bMovedX && !bMovedY) return;
    UpdateScrollSizes();
    Invalidate();
  } catch (...) {
  }
}

BOOL CVorelView::IsSelected(const CObject* pItem) const {
  const CEditNode* node = m_caret.m_pCaretNode;
  if (!pItem || !node || node->m_nType != NTYPE_EDITOBJECT) return FALSE;
  const auto* item = static_cast<const CEditObject*>(node)->m_pItem;
  return item && static_cast<const CObject*>(item) == pItem;
}

// Another item closes the one active in place here, after the document notes the change.
void CVorelView::SetSelection(COleClientItem* pItem) {
  if (!pItem || pItem != m_pSelection) {
    COleClientItem* active = m_pDoc ? m_pDoc->GetInPlaceActiveItem(this) : nullptr;
    if (active && active != pItem) {
      m_pDoc->SetModifiedFlag();
      if (m_caret.m_pCaretNode) m_caret.m_pCaretNode->SetSentenceModified(1);
      active->Close(OLECLOSE_SAVEIFDIRTY);
    }
    m_pSelection = pItem;
  }
  Invalidate();
}
