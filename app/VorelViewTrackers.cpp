#include <QPainter>

#include "app/VorelView.h"
#include "model/EditNode.h"
#include "model/NodeTypes.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"

// The tracker of the mode, drawn over the picture of the sheet: a dragged tracker shows where
// it is now, the others stand around their node.
CRectTracker* CVorelView::ModeTracker() {
  CRectTracker* tracker = nullptr;
  CEditNode* node = nullptr;
  switch (m_nViewMode) {
    case VIEWMODE_TEXT:
      node = m_caret.m_pCaretNode && m_caret.m_pCaretNode->m_nType == NTYPE_EDITOBJECT ? m_caret.m_pCaretNode : nullptr;
      tracker = &m_trackerObject;
      break;
    case VIEWMODE_GRAPHIC: node = m_pGraphic; tracker = &m_trackerGraphic; break;
    case VIEWMODE_FIELD: node = m_pCurField; tracker = &m_trackerField; break;
    case VIEWMODE_KIMEIRAN: node = m_pKimeiran; tracker = &m_trackerKimeiran; break;
    default: break;
  }
  if (!node || !tracker) return nullptr;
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
    const QRect area = QRect(QPoint(outer.left, outer.top), QPoint(outer.right, outer.bottom)).intersected(viewport()->rect());
    if (area.isEmpty()) return;
    const qreal ratio = m_buffer.devicePixelRatio();
    QImage patch = m_buffer.copy(QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect());
    patch.setDevicePixelRatio(ratio);
    {
      CDC dc(MakeImageBackend(&patch));
      dc.SetWindowOrg(area.left(), area.top());
      tracker->Draw(&dc);
    }
    painter.drawImage(area.topLeft(), patch);
  } catch (...) {
  }
}
