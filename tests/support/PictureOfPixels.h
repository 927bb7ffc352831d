#pragma once
// A picture file of the pixel size, taken in at the screen's resolution as the view does: on a
// vertical sheet its height runs along the line.

#include <QImage>
#include <QString>

#include "elements/EditGraphic.h"
#include "model/CoordMapper.h"

inline CEditGraphic* PictureOfPixels(const QString& path, QSize pixels, bool bVertical) {
  QImage image(pixels, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  if (!image.save(path)) return nullptr;
  auto* picture = new CEditGraphic;
  CCoordMapper mapper;
  mapper.SetFromDC(nullptr, 100);
  mapper.m_bVertical = bVertical;
  picture->LoadFile(path.toStdString(), &mapper);
  picture->TakeKeptSize();
  return picture;
}
