#include <QInputMethodEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <string>

#include "model/DefaultFonts.h"
#include "platform/DC.h"
#include "platform/Font.h"
#include "platform/PainterBackend.h"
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

QRect CKuntenEditWnd::PreeditBox(LOGFONTA* pFont) const {
  *pFont = CompositionFont();
  const std::u16string text = m_strPreedit.toStdU16String();
  QImage scratch(1, 1, QImage::Format_RGB32);
  CDC dc(MakeImageBackend(&scratch));
  CFont font;
  if (!font.CreateFontIndirect(pFont)) return QRect();
  dc.SelectObject(&font);
  TEXTMETRICA tm{};
  dc.GetTextMetrics(&tm);
  SIZE extent{0, 0};
  dc.GetTextExtentPoint32W(text.data(), int(text.size()), &extent);
  const POINT point = LayoutToClient(m_ptIme);
  const int thickness = std::max(1, int(tm.tmHeight));
  const int length = std::max(1, int(extent.cx));
  return m_mapper.m_bVertical ? QRect(point.x - thickness, point.y, thickness, length)
                              : QRect(point.x, point.y, length, thickness);
}

// Drawn over the block on white, underlined.
void CKuntenEditWnd::DrawPreedit(QPainter& painter) const {
  if (m_strPreedit.isEmpty() || !m_caret.m_pCaretNode) return;
  LOGFONTA lf{};
  const QRect box = PreeditBox(&lf);
  if (box.isEmpty()) return;
  QImage image(box.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    CDC dc(MakeImageBackend(&image));
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_TOP | TA_LEFT);
    const std::u16string text = m_strPreedit.toStdU16String();
    const bool bVertical = m_mapper.m_bVertical;
    dc.TextOutW(bVertical ? box.width() : 0, 0, text.data(), int(text.size()));
    dc.MoveTo(0, bVertical ? 0 : box.height() - 1);
    dc.LineTo(bVertical ? 0 : box.width(), bVertical ? box.height() : box.height() - 1);
  }
  painter.drawImage(box.topLeft(), image);
}

// A composition changes nothing in the block; a commit is taken whole, in one undo step.
void CKuntenEditWnd::inputMethodEvent(QInputMethodEvent* event) {
  m_strPreedit = event->preeditString();
  const QString commit = event->commitString();
  if (!commit.isEmpty()) InsertComposition(CStringW(commit.toStdU16String()));
  update();
  event->accept();
}

QVariant CKuntenEditWnd::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
      LOGFONTA lf{};
      if (!m_strPreedit.isEmpty()) return PreeditBox(&lf);
      const POINT point = LayoutToClient(m_ptIme);
      SIZE extent{m_rcCaret.right - m_rcCaret.left, m_rcCaret.bottom - m_rcCaret.top};
      m_mapper.LPtoDPSize(&extent);
      return QRect(point.x - (m_mapper.m_bVertical ? extent.cx : 0), point.y, std::max(1, int(extent.cx)),
                   std::max(1, int(extent.cy)));
    }
    default: return QWidget::inputMethodQuery(query);
  }
}
