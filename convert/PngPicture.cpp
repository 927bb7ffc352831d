/*
 * Reduces an image to a palette of at most 256 colours and encodes it as PNG in memory, without
 * dithering.
 */
#include "convert/PngPicture.h"

#include <QBuffer>
#include <QImage>

QByteArray EncodePng8(const QImage& image) {
  if (image.isNull()) return QByteArray();
  const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither | Qt::ThresholdDither);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (indexed.isNull() || !buffer.open(QIODevice::WriteOnly) || !indexed.save(&buffer, "PNG")) return QByteArray();
  return bytes;
}
