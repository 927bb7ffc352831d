/*
 * Encodes a picture as PNG in a memory buffer and returns the bytes.
 */
#include "tests/support/PngBytes.h"

#include <QBuffer>
#include <QByteArray>

Bytes PngBytesOf(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return Bytes(data.begin(), data.end());
}
