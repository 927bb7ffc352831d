#pragma once
// What a grid window draws into while it paints: a transparent image of the window's size
// with a device context over it, put on the window when the drawing is done. Pixels left
// transparent keep what the window showed.

#include <QImage>

#include <memory>

#include "platform/DC.h"

class QWidget;
class QRegion;

class CSheetPaintBuffer {
 public:
  CDC* Begin(const QWidget* pWidget);
  void End(QWidget* pWidget);

 private:
  QImage m_image;
  std::unique_ptr<CDC> m_pDC;
};
