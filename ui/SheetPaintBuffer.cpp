/*
 * Keeps one image from paint to paint, lends a device context over it and copies the result to the
 * widget.
 */
#include "ui/SheetPaintBuffer.h"

#include <QPainter>
#include <QWidget>

#include "platform/PainterBackend.h"

CDC* CSheetPaintBuffer::Begin(const QWidget* pWidget) {
  // A QImage without area is null and cannot be drawn on.
  const QSize size = pWidget->size().expandedTo(QSize(1, 1));
  if (m_image.size() != size) m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_image.fill(Qt::transparent);
  m_pDC = std::make_unique<CDC>(MakeImageBackend(&m_image));
  return m_pDC.get();
}

// Called from the window's paint event.
void CSheetPaintBuffer::End(QWidget* pWidget) {
  m_pDC.reset();
  QPainter painter(pWidget);
  painter.drawImage(0, 0, m_image);
}
