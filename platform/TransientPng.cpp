#include "platform/TransientPng.h"

#include <png.h>

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// libpng reports failures by a long jump back here: nothing with a destructor lives in between.
bool WriteRows(png_structp png, png_infop info, const QImage& rgba, std::string* pOut) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, pOut, AppendBytes, FlushNothing);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < rgba.height(); ++y) png_write_row(png, rgba.constScanLine(y));
  png_write_end(png, info);
  return true;
}

}  // namespace

bool EncodeTransientPng(const QImage& image, std::string* pBytes) {
  if (image.isNull() || !pBytes) return false;
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::string bytes;
  const bool written = info && WriteRows(png, info, rgba, &bytes);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!written) return false;
  *pBytes = std::move(bytes);
  return true;
}
