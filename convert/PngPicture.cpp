#include "convert/PngPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/WholeFile.h"

bool SavePng8(const QImage& image, const std::string& path) {
  if (image.isNull()) return false;
  const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither | Qt::ThresholdDither);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (indexed.isNull() || !buffer.open(QIODevice::WriteOnly) || !indexed.save(&buffer, "PNG")) return false;
  return WriteWholeFile(path, std::string_view(bytes.constData(), size_t(bytes.size()))) == 0;
}
