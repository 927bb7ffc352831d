#include "platform/ImageBitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform/DibImage.h"
#include "platform/PngCheck.h"
#include "platform/RegularFile.h"
#include "platform/WholeFile.h"

namespace {

// A few bytes can declare a huge picture (a GIF's screen, a PNG's header): more pixels than
// a page scanned at 400 dots per inch is never decoded whole.
constexpr qint64 kMaxPixels = qint64(1) << 24;

// Qt gives a top-down BMP's declared size a negative height.
bool WithinPixelBound(const QSize& size) {
  return qint64(size.width()) * std::abs(qint64(size.height())) <= kMaxPixels;
}

// What the header declares, before decoding; an unknown size has no width.
bool DeclaresTooManyPixels(const QSize& declared) { return declared.width() > 0 && !WithinPixelBound(declared); }

// Only a JPEG is decoded at a reduced size directly; the other readers decode the whole picture
// first, and Qt refuses a picture whose pixels would take more than its allocation limit.
bool FitsWholeDecode(const QSize& declared, QImage::Format format) {
  const int limitMegabytes = QImageReader::allocationLimit();
  if (limitMegabytes <= 0) return true;
  const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
  const qint64 bytesPerLine = (qint64(declared.width()) * depth + 31) / 32 * 4;
  return (bytesPerLine * declared.height()) >> 20 < limitMegabytes;
}

// A picture past the bound is read at a quarter of it: a phone photograph of 48 M pixels then
// holds 16 MB, enough to print it across a page.
constexpr qint64 kReducedPixels = kMaxPixels / 4;

struct FORMAT_NAME {
  LONG code;
  const char* name;  // Qt's
};

// Every code of a kind writes through the same writer.
const FORMAT_NAME kWriters[] = {
    {2, "gif"},    {3, "tiff"},   {17, "tiff"},  {85, "tiff"},  {86, "tiff"},   {87, "tiff"},  {88, "tiff"},
    {93, "tiff"},  {94, "tiff"},  {95, "tiff"},  {96, "tiff"},  {97, "tiff"},   {138, "tiff"}, {6, "bmp"},
    {14, "bmp"},   {74, "bmp"},   {84, "bmp"},   {10, "jpeg"},  {11, "jpeg"},   {21, "jpeg"},  {22, "jpeg"},
    {23, "jpeg"},  {24, "jpeg"},  {98, "jpeg"},  {101, "jpeg"}, {75, "png"},    {91, "ico"},   {92, "cur"},
};

const FORMAT_NAME kReaders[] = {
    {IMAGE_FORMAT_GIF, "gif"},   {IMAGE_FORMAT_TIFF, "tiff"}, {IMAGE_FORMAT_TIFF, "tif"},
    {IMAGE_FORMAT_BMP, "bmp"},   {IMAGE_FORMAT_JPEG, "jpeg"}, {IMAGE_FORMAT_JPEG, "jpg"},
    {IMAGE_FORMAT_PNG, "png"},   {IMAGE_FORMAT_ICO, "ico"},   {IMAGE_FORMAT_CUR, "cur"},
};

const char* WriterName(LONG format) {
  for (const FORMAT_NAME& f : kWriters)
    if (f.code == format) return f.name;
  return nullptr;
}

// 0 for a format without a code of its own.
LONG CodeOfReader(const QByteArray& name, const QByteArray& bytes) {
  for (const FORMAT_NAME& f : kReaders) {
    if (name != f.name) continue;
    // The icon reader also takes cursors (resource type 2).
    if (f.code == IMAGE_FORMAT_ICO && bytes.size() > 2 && bytes[2] == 2) return IMAGE_FORMAT_CUR;
    return f.code;
  }
  return 0;
}

bool ReadBounded(const char* path, std::string* bytes) {
  return path && ReadRegularFile(path, kImageMaxFileBytes, bytes) == 0;
}

// The bytes in place, for reading them while they live.
QByteArray Viewed(const std::string& bytes) { return QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())); }

LONG DotsPerInch(int dotsPerMeter) { return LONG((qint64(dotsPerMeter) * 254 + 5000) / 10000); }

// The colours of the image, or an empty table when there are more than max.
QList<QRgb> ExactColors(const QImage& image, int max) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::set<QRgb> colors;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    QRgb previous = 0;
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb color = line[x] | 0xFF000000u;
      if (x > 0 && color == previous) continue;
      previous = color;
      colors.insert(color);
      if (int(colors.size()) > max) return {};
    }
  }
  return QList<QRgb>(colors.begin(), colors.end());
}

// Lossless when the colours fit; quantised otherwise, as the depth asked for.
QImage Indexed(const QImage& image, int bitsPerPixel) {
  const int max = bitsPerPixel == 1 ? 2 : bitsPerPixel == 4 ? 16 : 256;
  const QList<QRgb> table = ExactColors(image, max);
  const QImage::Format format = bitsPerPixel == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
  if (table.isEmpty()) return image.convertToFormat(format);
  return image.convertToFormat(format, table, Qt::ThresholdDither);
}

QImage AtDepth(const QImage& image, const char* writer, int bitsPerPixel) {
  if (bitsPerPixel <= 0 || bitsPerPixel > 8) return image.convertToFormat(QImage::Format_RGB32);
  if (std::strcmp(writer, "jpeg") == 0) return image.convertToFormat(QImage::Format_Grayscale8);
  return Indexed(image, bitsPerPixel);
}

}  // namespace

int ImageQualityFor(int factor) {
  if (factor <= 2) return 95;
  return std::max(5, 95 - (std::min(factor, 255) - 2) * 90 / 253);
}

BOOL CImageBitmap::CanWrite(LONG format) {
  const char* name = WriterName(format);
  return name && QImageWriter::supportedImageFormats().contains(name);
}

BOOL CImageBitmap::LoadFile(const char* path, IMAGE_FILE_INFO* info) {
  Free();
  if (info) std::memset(info, 0, sizeof *info);
  std::string bytes;
  if (!ReadBounded(path, &bytes)) return FALSE;
  const LONG code = Decode(Viewed(bytes), info, FALSE);
  if (code != 0) m_fileBytes.assign(bytes.begin(), bytes.end());
  return !m_image.isNull();
}

BOOL CImageBitmap::LoadBytes(const std::vector<BYTE>& bytes, IMAGE_FILE_INFO* info) {
  Free();
  if (info) std::memset(info, 0, sizeof *info);
  Decode(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), info, TRUE);
  return !m_image.isNull();
}

SIZE CImageBitmap::DecodedSize(int width, int height) {
  if (width <= 0 || height <= 0 || WithinPixelBound(QSize(width, height))) return SIZE{width, height};
  const double scale = std::sqrt(double(kReducedPixels) / (double(width) * double(height)));
  return SIZE{std::max(1, int(width * scale)), std::max(1, int(height * scale))};
}

BOOL CImageBitmap::ReadEncoded(const char* path, ENCODED_IMAGE* image) {
  std::string file;
  if (!image || !ReadBounded(path, &file)) return FALSE;
  QByteArray bytes = Viewed(file);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const LONG code = CodeOfReader(reader.format(), bytes);
  // Pictures are drawn as their pixels are stored, whatever orientation the file names (the
  // reader does not turn them): the declared size is the drawn size.
  const QSize size = reader.size();
  if (code == 0 || size.width() <= 0 || size.height() <= 0) return FALSE;
  // Other formats are decoded at once, unless only a reduced decode can hold them.
  if (code != IMAGE_FORMAT_PNG && code != IMAGE_FORMAT_JPEG && WithinPixelBound(size)) return FALSE;
  image->bWhole = code == IMAGE_FORMAT_JPEG || (FitsWholeDecode(size, reader.imageFormat()) &&
                                                (code != IMAGE_FORMAT_PNG || PngDataIsWhole(file)));
  image->bytes.assign(bytes.begin(), bytes.end());
  image->nFormat = code;
  image->nWidth = size.width();
  image->nHeight = size.height();
  return TRUE;
}

// The format code of the bytes, 0 when it has none of its own, and the picture in m_image
// (null when no reader takes it); info is filled for a picture that was read.
LONG CImageBitmap::Decode(const QByteArray& bytes, IMAGE_FILE_INFO* info, BOOL bReduce) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QByteArray name = reader.format();
  const QSize declared = reader.size();
  if (DeclaresTooManyPixels(declared)) {
    if (!bReduce) return 0;
    // A JPEG decodes at the smaller size, not first whole.
    const SIZE reduced = DecodedSize(declared.width(), declared.height());
    reader.setScaledSize(QSize(reduced.cx, reduced.cy));
  }
  if (!reader.read(&m_image) || m_image.isNull() || !WithinPixelBound(m_image.size())) {
    m_image = QImage();
    return 0;
  }
  LONG code = CodeOfReader(name, bytes);
  // The GIF reader paints frames in true colour; a GIF never holds more than 256 colours.
  if (code == IMAGE_FORMAT_GIF) m_image = Indexed(ImageOnWhite(m_image), 8);
  if (info) {
    info->nFormat = code != 0 ? code : IMAGE_FORMAT_PNG;
    info->nWidth = m_image.width();
    info->nHeight = m_image.height();
    info->nXResolution = DotsPerInch(m_image.dotsPerMeterX());
    info->nYResolution = DotsPerInch(m_image.dotsPerMeterY());
    info->nFileSize = LONG(bytes.size());
    info->nBitsPerPixel = DibBitCountOf(m_image);
  }
  return code;
}

BOOL CImageBitmap::SaveFile(const char* path, LONG format, int bitsPerPixel, int qualityFactor) const {
  if (!path || m_image.isNull() || !CanWrite(format)) return FALSE;
  const char* name = WriterName(format);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return FALSE;
  QImageWriter writer(&buffer, name);
  writer.setQuality(ImageQualityFor(qualityFactor));
  if (!writer.write(AtDepth(m_image, name, bitsPerPixel))) {
    errno = 0;
    return FALSE;
  }
  errno = WriteWholeFile(path, std::string_view(bytes.constData(), size_t(bytes.size())));
  return errno == 0;
}

// A scanned page's DIB is tens of megabytes: it is made once and never copied.
HGLOBAL CImageBitmap::CreateDib() const {
  std::vector<BYTE> dib = ImageToDib(m_image);
  if (dib.empty()) return nullptr;
  return GlobalAllocFrom(std::move(dib));
}

BOOL CImageBitmap::CreateFromDib(HGLOBAL dib) {
  Free();
  const size_t size = GlobalSize(dib);
  const auto* data = static_cast<const BYTE*>(GlobalLock(dib));
  if (!data) return FALSE;
  GlobalUnlock(dib);
  DIB_LAYOUT layout;
  if (!ReadDibLayout(data, size, &layout) || layout.OffsetOfBits() + layout.bitsSize > size) return FALSE;
  m_image = DibToImage(data, size, data + layout.OffsetOfBits(), size - layout.OffsetOfBits());
  return !m_image.isNull();
}

BOOL CImageBitmap::HasAtMostColors(int count) const { return ImageHasAtMostColors(m_image, count); }

BOOL ImageHasAtMostColors(const QImage& image, int count) {
  return !image.isNull() && !ExactColors(image, count).isEmpty();
}

void CImageBitmap::Free() {
  m_image = QImage();
  m_fileBytes.clear();
}
