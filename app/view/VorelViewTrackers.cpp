/*
 * Places, draws and drags the tracker frame around the node that the current view mode works on.
 * PlaceTracker turns the node's ink rectangle into client pixels, and DrawTrackers paints the
 * result over the finished sheet picture. A press in graphic or field mode picks the node, tests
 * the tracker and hands BeginTracking a callback that writes the dragged size back to the node.
 * The changed nodes are then marked for measuring before OnUpdate runs.
 */
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "model/EditNode.h"
#include "model/NodeTypes.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"

namespace {

// The node and every container above it are measured again at the next layout pass.
void MarkForMeasure(CEditNode* node) {
  for (CEditNode* up = node; up; up = dynamic_cast<CEditNode*>(up->GetParent())) up->RequestMeasure();
}

}  // namespace

// The tracker of the mode, drawn over the picture of the sheet: a dragged tracker shows where
// it is now, the others stand around their node.
CRectTracker* CVorelView::ModeTracker() {
  CRectTracker* tracker = nullptr;
  CEditNode* node = nullptr;
  switch (m_nViewMode) {
    case VIEWMODE_TEXT:
      // In text mode only a caret standing on an object node has a tracker; otherwise the node
      // stays null and nothing is drawn.
      node = m_caret.m_pCaretNode && m_caret.m_pCaretNode->m_nType == NTYPE_EDITOBJECT ? m_caret.m_pCaretNode : nullptr;
      tracker = &m_trackerObject;
      break;
    case VIEWMODE_GRAPHIC: node = m_pGraphic; tracker = &m_trackerGraphic; break;
    case VIEWMODE_FIELD: node = m_pCurField; tracker = &m_trackerField; break;
    case VIEWMODE_KIMEIRAN: node = m_pKimeiran; tracker = &m_trackerKimeiran; break;
    default: break;
  }
  if (!node || !tracker) return nullptr;
  // During a drag the node still has its old size, so placing the tracker again would snap the
  // frame back.
  if (m_pTracking != tracker) PlaceTracker(node, tracker);
  return tracker;
}

void CVorelView::DrawTrackers(QPainter& painter) {
  if (m_buffer.isNull()) return;
  try {
    CRectTracker* tracker = ModeTracker();
    if (!tracker) return;
    CRect outer;
    tracker->GetTrueRect(&outer);
    outer.InflateRect(1, 1);
    // A QRect made from two points includes both corners: edges 10 and 50 give a width of 41, so
    // the right and bottom lines are kept.
    const QRect area = QRect(QPoint(outer.left, outer.top), QPoint(outer.right, outer.bottom)).intersected(viewport()->rect());
    if (area.isEmpty()) return;
    const qreal ratio = m_buffer.devicePixelRatio();
    // The buffer counts device pixels: at ratio 2 an area at (10, 20) of 30 x 40 is copied from
    // (20, 40) as 60 x 80. Drawing on the copy keeps the tracker out of the buffer.
    QImage patch = m_buffer.copy(QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect());
    patch.setDevicePixelRatio(ratio);
    {
      // The inner scope ends the DC before the patch is painted.
      CDC dc(MakeImageBackend(&patch));
      dc.SetWindowOrg(area.left(), area.top());
      tracker->Draw(&dc);
    }
    painter.drawImage(area.topLeft(), patch);
  } catch (...) {
  }
}

void CVorelView::OnGraphicModeDown(POINT point) {
  CEditPrint* root = GetSheetRoot();
  if (!root) return;
  POINT doc = point;
  ClientToDoc(&doc);
  BOOL bAfter = FALSE;
  CEditNode* child = root->ChildFromPoint(doc.x, doc.y, &bAfter);
  // A press on anything but a picture keeps the current one, and the hit test below decides
  // whether the mode ends.
  if (child && child->m_nType == NTYPE_EDITGRAPHIC) m_pGraphic = child;
  PlaceTracker(m_pGraphic, &m_trackerGraphic);
  if (!m_pGraphic || m_trackerGraphic.HitTest(point) < 0) {
    m_pGraphic = nullptr;
    m_nViewMode = VIEWMODE_TEXT;
    OnUpdate(nullptr, 0, nullptr);
    return;
  }
  if (!m_trackerGraphic.Track(point, FALSE)) return;
  BeginTracking(&m_trackerGraphic, [this](BOOL bChanged) {
    // The picture can be let go of before the drag ends, so the pointer is checked again.
    if (!bChanged || !m_pGraphic) return;
    ResizeToTracker(m_pGraphic, m_trackerGraphic);
    m_pDoc->SetModifiedFlag();
    OnUpdate(nullptr, 0, nullptr);
  });
}

void CVorelView::OnFieldModeDown(UINT nFlags, POINT point) {
  CEditPrint* root = GetSheetRoot();
  if (!root) return;
  if (nFlags & MK_SHIFT) {
    POINT doc = point;
    ClientToDoc(&doc);
    BOOL bAfter = FALSE;
    CEditNode* child = root->ChildFromPoint(doc.x, doc.y, &bAfter);
    if (!child || child->m_nType != NTYPE_EDITSENTENCE) return;
    m_pCurField = child;
    // Shift adds a field once and never removes it; the pressed field becomes the current one
    // either way.
    if (std::find(m_listFields.begin(), m_listFields.end(), child) == m_listFields.end()) m_listFields.push_back(child);
    OnUpdate(nullptr, 0, nullptr);
    return;
  }
  PlaceTracker(m_pCurField, &m_trackerField);
  if (!m_pCurField || m_trackerField.HitTest(point) < 0) {
    m_pCurField = nullptr;
    m_listFields.clear();
    m_nViewMode = VIEWMODE_TEXT;
    OnUpdate(nullptr, 0, nullptr);
    return;
  }
  // The limits depend on the present zoom and writing direction, so they are set before each drag.
  SetFieldLimits();
  if (!m_trackerField.Track(point, FALSE)) return;
  BeginTracking(&m_trackerField, [this](BOOL bChanged) {
    if (bChanged && m_pCurField) ApplyFieldLength();
  });
}

// At least 20 mm along the line, at most one column's width; both in client pixels.
void CVorelView::SetFieldLimits() {
  CEditPrint* root = GetSheetRoot();
  CRect minimum(0, 0, 2000, 500);
  DocToClientRect(&minimum);
  m_trackerField.m_sizeMin = CSize(std::abs(minimum.Width()), std::abs(minimum.Height()));
  m_trackerField.m_bVertical = m_mapper.m_bVertical;
  SIZE printable{0, 0};
  root->GetPrintableSize(&printable);
  const int columns = std::max(1, int(root->m_page.m_nColumnCount));
  // The gaps come off first: 18000 wide with 2 columns and a gap of 1000 gives 8500 each.
  const int width = columns == 1 ? printable.cx : (printable.cx - (columns - 1) * root->m_page.m_nColumnGap) / columns;
  CRect maximum(0, 0, width, printable.cy);
  DocToClientRect(&maximum);
  m_trackerField.m_sizeMax = CSize(std::abs(maximum.Width()), std::abs(maximum.Height()));
}

// The length along the line goes to the current field and every selected one; nothing is
// recorded for undo.
void CVorelView::ApplyFieldLength() {
  CRect rect(m_trackerField.m_rect);
  ClientToDocRect(&rect);
  rect.NormalizeRect();
  const LONG length = rect.Width();
  // Set apart from the list, which need not hold the current field.
  m_pCurField->m_nAreaWidth = length;
  MarkForMeasure(m_pCurField);
  for (CEditNode* field : m_listFields) {
    if (!field) continue;
    field->m_nAreaWidth = length;
    MarkForMeasure(field);
  }
  m_pDoc->SetModifiedFlag();
  OnUpdate(nullptr, 0, nullptr);
}

// The size is measured unturned; a vertical sheet lays the node out across.
void CVorelView::ResizeToTracker(CEditNode* pNode, const CRectTracker& tracker) {
  CRect rect(tracker.m_rect);
  rect.NormalizeRect();
  SIZE size{rect.Width(), rect.Height()};
  // Only the copy is unturned, so the zoom still applies and the view's mapper keeps its
  // direction.
  CCoordMapper unturned = m_mapper;
  unturned.m_bVertical = FALSE;
  unturned.DPtoLPSize(&size);
  const bool bVertical = m_mapper.m_bVertical;
  // On a vertical sheet a frame 300 wide and 100 high gives a width from the 100 and a height from
  // the 300; a collapsed frame still gives 1.
  const LONG width = std::max<LONG>(1, bVertical ? size.cy : size.cx);
  const LONG height = std::max<LONG>(1, bVertical ? size.cx : size.cy);
  pNode->m_nWidth = width;
  pNode->m_nHeight = height;
  // The ink rectangle keeps its top left corner and takes the new size at once, without waiting
  // for layout.
  pNode->m_rcInk.right = pNode->m_rcInk.left + width;
  pNode->m_rcInk.bottom = pNode->m_rcInk.top + height;
  MarkForMeasure(pNode);
}

void CVorelView::PlaceTracker(CEditNode* pNode, CRectTracker* pTracker) {
  if (!pTracker) return;
  // Without a node the tracker gets an empty rectangle.
  CRect rect(0, 0, 0, 0);
  if (pNode) {
    rect = pNode->m_rcInk;
    DocToClientRect(&rect);
    rect.NormalizeRect();
  }
  pTracker->m_rect = rect;
}

void CVorelView::SetTrackerToObject(CEditNode* pNode, CRectTracker* pTracker) {
  if (pNode && pNode->m_nType == NTYPE_EDITOBJECT) PlaceTracker(pNode, pTracker);
}
