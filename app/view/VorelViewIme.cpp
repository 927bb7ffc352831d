#include <QInputMethodEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "app/view/VorelView.h"
#include "model/DefaultFonts.h"
#include "model/ImeFunctions.h"
#include "platform/QtInputMethod.h"

// The composition shows in the caret's font at the zoom, turned for vertical writing; the
// gaiji face has no kana, so the Default face of the direction stands in for it.
LOGFONTA CVorelView::CompositionFont() const {
  LOGFONTA lf = m_caret.m_lfNew;
  m_mapper.LPtoDPFontSize(&lf);
  if (m_mapper.m_bVertical) {
    lf.lfEscapement = 2700;
    lf.lfOrientation = 2700;
  }
  if (std::strstr(lf.lfFaceName, "Halvern")) {
    LOGFONTA standIn{};
    GetDefaultFont(&standIn, m_mapper.m_bVertical);
    const LOGFONTA copy = lf;
    lf = standIn;
    lf.lfHeight = copy.lfHeight;
    lf.lfWidth = copy.lfWidth;
    lf.lfEscapement = copy.lfEscapement;
    lf.lfOrientation = copy.lfOrientation;
    lf.lfWeight = copy.lfWeight;
    lf.lfItalic = copy.lfItalic;
    lf.lfUnderline = copy.lfUnderline;
    lf.lfStrikeOut = copy.lfStrikeOut;
  }
  return lf;
}

BOOL CVorelView::IsImeOpen() const { return ImeGetOpenStatus(m_hWnd); }

void CVorelView::SetImeOpen(BOOL bOpen) { ImeSetOpenStatus(m_hWnd, bOpen); }

// The composition starts at the caret's leading corner: in vertical writing the top right
// corner of the character cell.
void CVorelView::PlaceImeWindow() {
  if (!hasFocus()) return;
  POINT point = m_ptCaretIme;
  DocToClient(&point);
  const LOGFONTA lf = CompositionFont();
  if (m_bImePlaced && point.x == m_ptImePlaced.x && point.y == m_ptImePlaced.y &&
      std::memcmp(&lf, &m_lfImePlaced, sizeof lf) == 0)
    return;
  ImeSetCompositionPos(m_hWnd, &point);
  ImeSetCompositionFont(m_hWnd, &lf);
  m_bImePlaced = true;
  m_ptImePlaced = point;
  m_lfImePlaced = lf;
}

// A composition changes nothing in the sheet; a commit is one undo step and one layout pass.
void CVorelView::inputMethodEvent(QInputMethodEvent* event) {
  m_composition.Read(*event);
  if (!event->commitString().isEmpty() && m_caret.m_pCaretNode) {
    TypeText(CStringW(event->commitString().toStdU16String()));
    ScrollCaretIntoView();
  }
  viewport()->update();
  event->accept();
}

QVariant CVorelView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
      // In the view's coordinates, which hold the viewport; the cell at the composition's
      // cursor places the input method's candidates beside the segment being converted.
      COMPOSITION_LAYOUT layout;
      if (MeasurePreedit(&layout)) return m_composition.CursorRect(layout).translated(viewport()->pos());
      return CaretCellRect().translated(viewport()->pos());
    }
    default: break;
  }
  const QVariant answer = CQtInputMethod::Instance().Query(m_hWnd, query);
  return answer.isValid() ? answer : QAbstractScrollArea::inputMethodQuery(query);
}

// The caret's character cell in client pixels. A line end may have no extent along the line,
// and an input method takes an empty rectangle for none and leaves its window where it was: the
// cell is at least as long and as thick as the caret's bar.
QRect CVorelView::CaretCellRect() const {
  RECT rect = m_rcCaret;
  CCoordMapper mapper;
  mapper.Copy(m_mapper);
  mapper.LPtoDPRect(&rect);
  CRect cell(rect);
  if (m_mapper.m_bVertical) cell.OffsetRect(viewport()->width(), 0);
  cell.NormalizeRect();
  return QRect(cell.left, cell.top, std::max(int(cell.Width()), kCaretBarThickness),
               std::max(int(cell.Height()), kCaretBarThickness));
}

// The composition from the caret along the line, in client pixels.
bool CVorelView::MeasurePreedit(COMPOSITION_LAYOUT* pLayout) const {
  if (!m_caret.m_pCaretNode) return false;
  POINT point{m_rcCaret.left, m_rcCaret.top};
  CCoordMapper mapper;
  mapper.Copy(m_mapper);
  mapper.LPtoDP(&point);
  if (m_mapper.m_bVertical) point.x += viewport()->width();
  return m_composition.Measure(CompositionFont(), QPoint(point.x, point.y), m_mapper.m_bVertical, pLayout);
}

QPoint CVorelView::PreeditCaretOffset() const {
  COMPOSITION_LAYOUT layout;
  return MeasurePreedit(&layout) ? m_composition.CursorOffset(layout) : QPoint();
}

// Drawn over the sheet in the formats the input method gave its segments; the caret bar
// stands at its cursor.
void CVorelView::DrawPreedit(QPainter& painter) {
  COMPOSITION_LAYOUT layout;
  if (MeasurePreedit(&layout)) m_composition.Draw(painter, layout);
}
