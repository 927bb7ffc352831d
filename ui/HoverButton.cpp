#include "ui/HoverButton.h"

#include <QPainter>

CHoverButton::CHoverButton(QWidget* pParent) : QAbstractButton(pParent) { setFocusPolicy(Qt::TabFocus); }

BOOL CHoverButton::SetBitmaps(UINT nNormal, UINT nPressed, UINT nHover, UINT nDisabled) {
  m_ids = {nNormal, nPressed ? nPressed : nNormal, nHover ? nHover : nNormal, nDisabled ? nDisabled : nNormal};
  BOOL bAll = TRUE;
  for (size_t i = 0; i < m_ids.size(); ++i) {
    m_images[i] = QImage(QStringLiteral(":/bitmaps/%1.png").arg(m_ids[i]));
    if (m_images[i].isNull()) bAll = FALSE;
  }
  updateGeometry();
  update();
  return bAll;
}

// A disabled button takes no mouse input, so it never shows the hover image.
CHoverButton::Image CHoverButton::ShownImage() const {
  if (isDown()) return Pressed;
  if (m_bHovering && isEnabled()) return Hover;
  if (!isEnabled()) return Disabled;
  return Normal;
}

UINT CHoverButton::GetShownBitmap() const { return m_ids[ShownImage()]; }

QSize CHoverButton::sizeHint() const { return m_images[Normal].isNull() ? QSize(16, 16) : m_images[Normal].size(); }

// The image is copied 1:1 at the top-left corner in the size of the normal one.
void CHoverButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage& image = m_images[ShownImage()];
  if (!image.isNull()) painter.drawImage(QPoint(0, 0), image, QRect(QPoint(0, 0), m_images[Normal].size()));
}

void CHoverButton::enterEvent(QEnterEvent* event) {
  m_bHovering = TRUE;
  update();
  QAbstractButton::enterEvent(event);
}

void CHoverButton::leaveEvent(QEvent* event) {
  m_bHovering = FALSE;
  update();
  QAbstractButton::leaveEvent(event);
}
