#include "convert/PngPicture.h"

#include <QImage>
#include <QString>

bool SavePng8(const QImage& image, const std::string& path) {
  if (image.isNull()) return false;
  const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither | Qt::ThresholdDither);
  return !indexed.isNull() && indexed.save(QString::fromStdString(path), "PNG");
}
