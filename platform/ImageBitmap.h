#pragma once
// The imaging library: picture files read into a bitmap with a file information record,
// written back in a format with a depth and a quality, and converted to and from packed DIBs.
// Format codes are the library's own (IMAGE_FORMAT_*); readers come from Qt and its plug-ins.

#include <QImage>

#include <cstddef>
#include <vector>

// The largest picture file that is read.
inline constexpr long long kImageMaxFileBytes = 256LL << 20;

#include "platform/GlobalMemory.h"
#include "platform/WinTypes.h"

constexpr LONG IMAGE_FORMAT_GIF = 2;
constexpr LONG IMAGE_FORMAT_TIFF = 3;
constexpr LONG IMAGE_FORMAT_BMP = 6;
constexpr LONG IMAGE_FORMAT_JPEG = 10;
constexpr LONG IMAGE_FORMAT_PNG = 75;
constexpr LONG IMAGE_FORMAT_ICO = 91;
constexpr LONG IMAGE_FORMAT_CUR = 92;

// Stored raw with pictures: the format code at byte 0 and the bits per pixel at byte 28 keep
// their places.
struct IMAGE_FILE_INFO {
  LONG nFormat;
  LONG nWidth;
  LONG nHeight;
  LONG nXResolution;  // dots per inch
  LONG nYResolution;
  LONG nFileSize;
  LONG nReserved;
  LONG nBitsPerPixel;
  BYTE reserved[1100];
};

static_assert(sizeof(IMAGE_FILE_INFO) == 1132 && offsetof(IMAGE_FILE_INFO, nBitsPerPixel) == 28);

// The JPEG quality (0..100) for a quality factor (2 near-best .. 255 smallest).
int ImageQualityFor(int factor);
// TRUE when the image has no more than count colours.
BOOL ImageHasAtMostColors(const QImage& image, int count);

// A picture file read but not decoded: its bytes, format and the pixel size its header
// declares.
struct ENCODED_IMAGE {
  std::vector<BYTE> bytes;
  LONG nFormat = 0;
  int nWidth = 0;
  int nHeight = 0;
  // FALSE for bytes known not to give the picture: cut short, damaged, or of a size that no
  // decode, even a reduced one, can hold.
  bool bWhole = true;
};

class CImageBitmap {
 public:
  // Reads a PNG or JPEG file whose header declares a size, of any number of pixels, or a file
  // of another format with a code whose header declares more pixels than a whole decode takes,
  // without decoding its pixels; the size is the picture's as it is shown, turned as the file
  // asks. FALSE for any other file, which LoadFile then reads whole. A file it takes may still
  // fail to decode, but a PNG file is checked whole and every file's declared size against
  // what a decode may hold: image->bWhole says so.
  static BOOL ReadEncoded(const char* path, ENCODED_IMAGE* image);
  // The pixel size LoadBytes gives a picture of this size: its own within the bound of a whole
  // decode, else reduced alike in both sides to a quarter of that bound.
  static SIZE DecodedSize(int width, int height);
  // As LoadFile, from the bytes of a file read before, but a picture past the bound is read
  // reduced to DecodedSize; FileBytes() stays empty, as the caller holds them.
  BOOL LoadBytes(const std::vector<BYTE>& bytes, IMAGE_FILE_INFO* info);
  // Clears info, then reads the file by its content. A format outside the library's codes
  // reads as a PNG picture. FALSE, and no bitmap, for a file no reader takes or of more
  // pixels than a whole decode is allowed.
  BOOL LoadFile(const char* path, IMAGE_FILE_INFO* info);
  // Writes the bitmap in the format with the bits per pixel (0: as held; 1, 4, 8 make an
  // indexed picture, grey for JPEG). FALSE for a format this library cannot write.
  BOOL SaveFile(const char* path, LONG format, int bitsPerPixel, int qualityFactor) const;
  // A new block holding the bitmap as a packed DIB; null without a bitmap.
  HGLOBAL CreateDib() const;
  // The pixels of a packed DIB, checked against its header; FALSE, and no bitmap, for a
  // block that is not a whole uncompressed DIB.
  BOOL CreateFromDib(HGLOBAL dib);
  void Free();

  BOOL IsNull() const { return m_image.isNull(); }
  BOOL HasAtMostColors(int count) const;
  const QImage& Image() const { return m_image; }
  // The bytes the bitmap was read from when they are in the reported format; else empty.
  const std::vector<BYTE>& FileBytes() const { return m_fileBytes; }

  static BOOL CanWrite(LONG format);

 private:
  LONG Decode(const QByteArray& bytes, IMAGE_FILE_INFO* info, BOOL bReduce);

  QImage m_image;
  std::vector<BYTE> m_fileBytes;
};
