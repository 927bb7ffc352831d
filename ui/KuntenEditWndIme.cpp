#include <QInputMethodEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "model/DefaultFonts.h"
#include "ui/KuntenEditWnd.h"

// The composition shows in the caret's font at the zoom, turned for vertical writing; the
// gaiji face has no kana, so the default face of the direction stands in for it.
LOGFONTA CKuntenEditWnd::CompositionFont() const {
  LOGFONTA lf = m_caret.m_lfNew;
  m_mapper.LPtoDPFontSize(&lf);
  if (m_mapper.m_bVertical) lf.lfEscapement = lf.lfOrientation = 2700;
  if (!std::strstr(lf.lfFaceName, "Halvern")) return lf;
  LOGFONTA standIn{};
  GetDefaultFont(&standIn, m_mapper.m_bVertical);
  std::memcpy(lf.lfFaceName, standIn.lfFaceName, sizeof lf.lfFaceName);
  lf.lfCharSet = standIn.lfCharSet;
  lf.lfPitchAndFamily = standIn.lfPitchAndFamily;
  return lf;
}

// The composition from the caret along the line, in client pixels.
bool CKuntenEditWnd::MeasurePreedit(COMPOSITION_LAYOUT* pLayout) const {
  if (!m_caret.m_pCaretNode) return false;
  const POINT point = LayoutToClient(m_ptIme);
  return m_composition.Measure(CompositionFont(), QPoint(point.x, point.y), m_mapper.m_bVertical, pLayout);
}

// Drawn over the block in the formats the input method gave its segments.
void CKuntenEditWnd::DrawPreedit(QPainter& painter) const {
  COMPOSITION_LAYOUT layout;
  if (MeasurePreedit(&layout)) m_composition.Draw(painter, layout);
}

// A composition changes nothing in the block; a commit is taken whole, in one undo step.
void CKuntenEditWnd::inputMethodEvent(QInputMethodEvent* event) {
  m_composition.Read(*event);
  const QString commit = event->commitString();
  if (!commit.isEmpty()) InsertComposition(CStringW(commit.toStdU16String()));
  update();
  event->accept();
}

// The cell at the composition's cursor, or the caret's without a composition, places the
// input method's candidates.
QVariant CKuntenEditWnd::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
      COMPOSITION_LAYOUT layout;
      if (MeasurePreedit(&layout)) return m_composition.CursorRect(layout);
      const POINT point = LayoutToClient(m_ptIme);
      SIZE extent{m_rcCaret.right - m_rcCaret.left, m_rcCaret.bottom - m_rcCaret.top};
      m_mapper.LPtoDPSize(&extent);
      return QRect(point.x - (m_mapper.m_bVertical ? extent.cx : 0), point.y, std::max(1, int(extent.cx)),
                   std::max(1, int(extent.cy)));
    }
    default: return QWidget::inputMethodQuery(query);
  }
}
