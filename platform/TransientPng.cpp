/*
 * Encodes a QImage as an 8-bit RGBA PNG in memory through libpng. The image is brought to
 * premultiplied ARGB, then each row is turned into straight alpha in one reused buffer and handed
 * to libpng, whose output is appended to a string. The caller's string is replaced only after the
 * whole picture has been written.
 */
#include "platform/TransientPng.h"

#include <QRgb>

#include <png.h>

#include <vector>

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A null flush function would make libpng use its own, which takes the output pointer for a stdio
// FILE.
void FlushNothing(png_structp) {}

// One row in PNG's order, straight alpha, without a copy of the whole picture.
void RowOf(const QImage& premultiplied, int y, png_byte* pRow) {
  const auto* pixels = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
  for (int x = 0; x < premultiplied.width(); ++x, pRow += 4) {
    // PNG stores colour not multiplied by alpha: a red of 128 at alpha 128 becomes 255.
    const QRgb pixel = qUnpremultiply(pixels[x]);
    pRow[0] = png_byte(qRed(pixel));
    pRow[1] = png_byte(qGreen(pixel));
    pRow[2] = png_byte(qBlue(pixel));
    pRow[3] = png_byte(qAlpha(pixel));
  }
}

// libpng reports failures by a long jump back here: nothing with a destructor lives in between.
bool WriteRows(png_structp png, png_infop info, const QImage& premultiplied, png_byte* pRow, std::string* pOut) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, pOut, AppendBytes, FlushNothing);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, png_uint_32(premultiplied.width()), png_uint_32(premultiplied.height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < premultiplied.height(); ++y) {
    RowOf(premultiplied, y, pRow);
    png_write_row(png, pRow);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool EncodeTransientPng(const QImage& image, std::string* pBytes) {
  if (image.isNull() || !pBytes) return false;
  // A server's picture is premultiplied already: no conversion copies it.
  const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The row and the output string are owned here, outside WriteRows, so a long jump skips neither
  // destructor.
  std::vector<png_byte> row(size_t(premultiplied.width()) * 4);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::string bytes;
  const bool written = info && WriteRows(png, info, premultiplied, row.data(), &bytes);
  // Runs after success and failure alike; info is null when either structure could not be made.
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!written) return false;
  *pBytes = std::move(bytes);
  return true;
}
