/*
 * Pictures are written to a temporary directory or packed as DIB blocks in memory, run through
 * CImageBitmap and the DIB functions, and compared with their source pixel by pixel. The file
 * tests load and save by format code and check the record that LoadFile fills, including how it is
 * left after a refusal. The DIB tests go through ReadDibLayout first, since the offset of the bits
 * that DibToImage needs comes from the layout. Parameterised suites repeat one check over formats,
 * depths and masks. Input that must be refused is mostly paired with a near twin that must read,
 * so a test cannot pass by refusing everything.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <vector>

#include "platform/DibImage.h"
#include "tests/support/TestPaths.h"
#include "platform/ImageBitmap.h"
#include "tests/support/TestImages.h"

namespace {

// Four colours in blocks of 16, so that lossy formats keep them nearly.
QImage FourColours() {
  // The picture is four blocks wide and two high. The second row of blocks starts one colour
  // later: (0, 16) gives (0 + 1) % 4 = 1, the green, so a picture read upside down differs from
  // the source.
  QImage image(64, 32, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, colours[(x / 16 + y / 16) % 4]);
  return image;
}

// Turns a packed DIB back into an image. A block whose layout is refused gives a null QImage of
// size 0 x 0, so a test sees the refusal as a wrong size or a pixel difference.
QImage FromDib(const std::vector<BYTE>& dib) {
  DIB_LAYOUT layout;
  if (!ReadDibLayout(dib.data(), dib.size(), &layout)) return QImage();
  return DibToImage(dib.data(), dib.size(), dib.data() + layout.OffsetOfBits(), dib.size() - layout.OffsetOfBits());
}

class ImageBitmapTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  // Saves at quality 100 to keep the loss of JPEG small. The check is an EXPECT because the ASSERT
  // macros return without a value and so cannot stand in a function that returns a string.
  std::string Write(const QImage& image, const char* name, const char* format) {
    const std::string path = Path(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), format, 100));
    return path;
  }
  // The file is closed by its destructor before the caller gets the path, so the bytes are on disk
  // when LoadFile opens it. WriteOnly truncates, so a test may write the same name twice.
  std::string WriteBytes(const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Path(name);
  }
  QImage Read(const std::string& path) { return QImage(QString::fromStdString(path)); }

  // GoogleTest builds a new fixture for each test, so each has its own directory, removed with its
  // files when the fixture is destroyed. Tests can therefore reuse names such as "picture.dat".
  QTemporaryDir dir;
};

struct READ_CASE {
  // Serves twice: as the format name given to QImage::save and as the last part of the test's
  // name.
  const char* format;
  LONG code;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ImageReadTest : public ImageBitmapTest, public ::testing::WithParamInterface<READ_CASE> {};

TEST_P(ImageReadTest, ReadsTheFormatByContentWithItsCode) {
  const READ_CASE& c = GetParam();
  // The extension .dat names no picture format, so the code in the record has to come from the
  // bytes of the file.
  const std::string path = Write(GradientImage(), "picture.dat", c.format);
  CImageBitmap bitmap;
  IMAGE_FILE_INFO info;
  ASSERT_TRUE(bitmap.LoadFile(path.c_str(), &info));
  EXPECT_EQ(info.nFormat, c.code);
  EXPECT_EQ(info.nWidth, 40);
  EXPECT_EQ(info.nHeight, 20);
  EXPECT_EQ(info.nFileSize, QFile(QString::fromStdString(path)).size());
  // One bound serves all the formats; it is there for JPEG, which changes pixels a little even at
  // quality 100.
  EXPECT_LE(MaxPixelDifference(bitmap.Image(), GradientImage()), 8);
  // A format with a code of its own keeps the bytes of the file beside the decoded picture; the
  // PPM test below checks the opposite case.
  EXPECT_FALSE(bitmap.FileBytes().empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageReadTest,
                         ::testing::Values(READ_CASE{"png", IMAGE_FORMAT_PNG}, READ_CASE{"jpeg", IMAGE_FORMAT_JPEG},
                                           READ_CASE{"bmp", IMAGE_FORMAT_BMP}, READ_CASE{"tiff", IMAGE_FORMAT_TIFF},
                                           READ_CASE{"ico", IMAGE_FORMAT_ICO}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST_F(ImageBitmapTest, ReadsAGifAsEightBitsWithItsCode) {
  CImageBitmap bitmap;
  IMAGE_FILE_INFO info;
  ASSERT_TRUE(bitmap.LoadFile(DataPath("four-colours.gif").c_str(), &info));
  EXPECT_EQ(info.nFormat, IMAGE_FORMAT_GIF);
  // The depth is that of the palette indexes in the file, while pixel() below gives the colour
  // already looked up in the palette.
  EXPECT_EQ(info.nBitsPerPixel, 8);
  EXPECT_EQ(bitmap.Image().pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(bitmap.Image().pixel(2, 0), qRgb(0, 160, 0));
}

// A format without a code of the library's reads as a PNG picture, without its own bytes.
TEST_F(ImageBitmapTest, AFormatWithoutACodeReadsAsPng) {
  // Qt can write and read PPM, so loading succeeds here, and what is tested is the code reported
  // for a format that has none.
  const std::string path = Write(FourColours(), "picture.ppm", "ppm");
  CImageBitmap bitmap;
  IMAGE_FILE_INFO info;
  ASSERT_TRUE(bitmap.LoadFile(path.c_str(), &info));
  EXPECT_EQ(info.nFormat, IMAGE_FORMAT_PNG);
  EXPECT_TRUE(bitmap.FileBytes().empty());
}

// Metafiles, PICT, Photo CD, FlashPix, CMP and animated cursors have no reader here.
TEST_F(ImageBitmapTest, UnreadableFilesAnswerFalseWithAClearedRecord) {
  // The length is given because the bytes contain zeros; without it QByteArray would stop at the
  // first one and the file would be four bytes long.
  const QByteArray placeable("\xD7\xCD\xC6\x9A\x00\x00\x00\x00\x00\x00\x10\x00\x10\x00", 14);
  // The literal is split before "ACON" because A and C are hexadecimal digits: unsplit, they would
  // be read as part of the escape \x00. The length is 4 + 4 + 8 = 16 bytes.
  const QByteArray riff("RIFF\x10\x00\x00\x00" "ACONanih", 16);
  // The cases fail at different points: unknown content, a PNG signature with no valid chunk after
  // it, an empty file, and a path at which nothing was written.
  const std::vector<std::string> paths = {WriteBytes("a.wmf", placeable), WriteBytes("b.ani", riff),
                                          WriteBytes("c.png", QByteArray("\x89PNG\r\n\x1a\n broken", 16)),
                                          WriteBytes("d.emf", QByteArray()), Path("missing.png")};
  for (const std::string& path : paths) {
    CImageBitmap bitmap;
    IMAGE_FILE_INFO info;
    // The record is filled with a nonzero pattern first, so the zeros checked below must have been
    // written by LoadFile on its way to failing.
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_FALSE(bitmap.LoadFile(path.c_str(), &info)) << path;
    EXPECT_TRUE(bitmap.IsNull());
    EXPECT_EQ(info.nFormat, 0);
    EXPECT_EQ(info.nBitsPerPixel, 0);
  }
}

// 35 bytes of GIF declare a screen of 5000 x 5000: too many pixels to be a picture on a sheet.
// The same file with a screen of 60 x 60 reads.
TEST_F(ImageBitmapTest, APictureOfTooManyPixelsIsNotRead) {
  QFile fixture(QString::fromStdString(DataPath("huge-screen.gif")));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QByteArray huge = fixture.readAll();
  CImageBitmap bitmap;
  IMAGE_FILE_INFO info;
  EXPECT_FALSE(bitmap.LoadFile(DataPath("huge-screen.gif").c_str(), &info));
  EXPECT_TRUE(bitmap.IsNull());

  // A GIF holds its screen width in bytes 6 and 7 and its height in bytes 8 and 9, low byte first.
  // Setting the low bytes to 60 and the high bytes to 0 gives 60 x 60 and leaves the rest of the
  // file as it was. The copy detaches on the first write, so huge keeps its bytes.
  QByteArray small = huge;
  small[6] = small[8] = 60;
  small[7] = small[9] = 0;
  // The same CImageBitmap is used after its refusal, so a failed load must not keep a later one
  // from succeeding.
  ASSERT_TRUE(bitmap.LoadFile(WriteBytes("small.gif", small).c_str(), &info));
  EXPECT_EQ(info.nWidth, 60);
}

// A top-down BMP's header declares 4096 x 4097 pixels with a negative height, followed by one
// byte of pixels: it is refused like any other picture past the bound. 16 pixels high, it reads.
TEST_F(ImageBitmapTest, ATopDownBmpOfTooManyPixelsIsNotRead) {
  // 14 bytes of file header and 40 of info header make 54; the 55th is the single byte of pixels.
  QByteArray header(55, '\0');
  // Copies four bytes in the machine's order, which must be little-endian to match BMP. memcpy is
  // needed because offsets such as 2 and 10 are not aligned for a 32-bit write.
  auto put = [&](int at, qint32 v) { std::memcpy(header.data() + at, &v, sizeof v); };
  header[0] = 'B';
  header[1] = 'M';
  put(2, 54);
  put(10, 54);
  put(14, 40);
  put(18, 4096);
  // 4096 x 4097 is 16,781,312 pixels, one row more than 4096 x 4096. A bound worked out from the
  // signed height would come out negative and let the picture through.
  put(22, -4097);
  // Planes and bit count are neighbouring 16-bit fields, so one 32-bit write sets both: 1 in the
  // low half, 24 in the high half.
  put(26, 1 | (24 << 16));
  CImageBitmap bitmap;
  IMAGE_FILE_INFO info;
  EXPECT_FALSE(bitmap.LoadFile(WriteBytes("top-down.bmp", header).c_str(), &info));
  // Just the height changes; the single byte of pixels stays. The picture still has to read, which
  // shows that the refusal above was not for the missing pixels.
  put(22, -16);
  ASSERT_TRUE(bitmap.LoadFile(WriteBytes("top-down.bmp", header).c_str(), &info));
  EXPECT_EQ(info.nWidth, 4096);
}

TEST_F(ImageBitmapTest, WritersExistForPngJpegBmpTiffButNotGif) {
  // Bare numbers stand beside the named constants, since CanWrite has to answer for codes that
  // come in as plain values. The second list has codes without a writer, 0 and 999 among them.
  for (LONG code : std::vector<LONG>{IMAGE_FORMAT_PNG, IMAGE_FORMAT_JPEG, 11, IMAGE_FORMAT_BMP, 84, IMAGE_FORMAT_TIFF, 138})
    EXPECT_TRUE(CImageBitmap::CanWrite(code)) << code;
  for (LONG code : std::vector<LONG>{IMAGE_FORMAT_GIF, 15, 116, 0, 999})
    EXPECT_FALSE(CImageBitmap::CanWrite(code)) << code;
}

TEST_F(ImageBitmapTest, QualityFactorTwoIsNinetyFive) {
  // The factor runs against Qt's quality: a larger factor means a lower quality. Hence 2 gives 95
  // and 255 gives 5, and factor 50 must come out above factor 100.
  EXPECT_EQ(ImageQualityFor(2), 95);
  EXPECT_EQ(ImageQualityFor(255), 5);
  EXPECT_GT(ImageQualityFor(50), ImageQualityFor(100));
}

struct SAVE_CASE {
  LONG code;
  // The name QImageReader reports for the saved file, and also the last part of the test's name.
  const char* qtFormat;
  // The largest pixel difference allowed: 0 for the lossless formats, 40 for JPEG.
  int tolerance;
};

class ImageSaveTest : public ImageBitmapTest, public ::testing::WithParamInterface<SAVE_CASE> {};

TEST_P(ImageSaveTest, SavedPixelsReadBack) {
  const SAVE_CASE& c = GetParam();
  CImageBitmap bitmap;
  std::vector<BYTE> dib = ImageToDib(GradientImage());
  // HGLOBAL points here to a block whose bytes are a vector, so the DIB is assigned to m_bytes
  // directly instead of being copied in through a lock.
  HGLOBAL block = GlobalAlloc(GHND, dib.size());
  block->m_bytes = dib;
  ASSERT_TRUE(bitmap.CreateFromDib(block));
  // The block is freed before the save, so CreateFromDib must have taken what it needs from it; a
  // bitmap that kept a pointer into the block would fail below.
  GlobalFree(block);
  // The name has no extension, so SaveFile must choose the format by the code, and the reader
  // below must find it from the content.
  const std::string path = Path("saved");
  ASSERT_TRUE(bitmap.SaveFile(path.c_str(), c.code, 24, 2));
  QImageReader reader(QString::fromStdString(path));
  EXPECT_EQ(reader.format(), QByteArray(c.qtFormat));
  EXPECT_LE(MaxPixelDifference(reader.read(), GradientImage()), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageSaveTest,
                         ::testing::Values(SAVE_CASE{IMAGE_FORMAT_PNG, "png", 0}, SAVE_CASE{IMAGE_FORMAT_BMP, "bmp", 0},
                                           SAVE_CASE{IMAGE_FORMAT_TIFF, "tiff", 0},
                                           SAVE_CASE{IMAGE_FORMAT_JPEG, "jpeg", 40}),
                         [](const auto& info) { return std::string(info.param.qtFormat); });

// A picture wider than a JPEG can hold is not encoded: the save fails and writes no file.
TEST_F(ImageBitmapTest, APictureTheFormatCannotHoldIsNotSaved) {
  // 65520 is past the 65500 pixels that libjpeg accepts on a side. The whole picture has just
  // 131,040 pixels, so its size in memory is no obstacle and CreateFromDib succeeds.
  QImage wide(65520, 2, QImage::Format_RGB32);
  wide.fill(qRgb(0, 0, 255));
  std::vector<BYTE> dib = ImageToDib(wide);
  HGLOBAL block = GlobalAlloc(GHND, dib.size());
  block->m_bytes = dib;
  CImageBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromDib(block));
  GlobalFree(block);
  const std::string path = Path("wide.jpg");
  EXPECT_FALSE(bitmap.SaveFile(path.c_str(), IMAGE_FORMAT_JPEG, 24, 2));
  // A writer that opens its target before it encodes would leave an empty or partial file here.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// Eight bits keep every colour of a picture that has no more than 256.
TEST_F(ImageBitmapTest, EightBitsAreLosslessForFewColours) {
  const std::string source = Write(FourColours(), "four.png", "png");
  CImageBitmap bitmap;
  // The record is optional: a null pointer is accepted.
  ASSERT_TRUE(bitmap.LoadFile(source.c_str(), nullptr));
  // The picture has exactly four colours, so 4 and 3 test both sides of the limit.
  EXPECT_TRUE(bitmap.HasAtMostColors(4));
  EXPECT_FALSE(bitmap.HasAtMostColors(3));
  for (LONG code : {IMAGE_FORMAT_PNG, IMAGE_FORMAT_BMP, IMAGE_FORMAT_TIFF}) {
    // Each format overwrites the same path, and the name has no extension to lead the reader.
    const std::string path = Path("eight");
    ASSERT_TRUE(bitmap.SaveFile(path.c_str(), code, 8, 2));
    const QImage back = Read(path);
    // The indexed format shows that eight bits were really written; the zero difference shows that
    // no colour was merged with another or dithered.
    EXPECT_EQ(back.format(), QImage::Format_Indexed8) << code;
    EXPECT_EQ(MaxPixelDifference(back, FourColours()), 0) << code;
  }
}

TEST_F(ImageBitmapTest, AnEightBitJpegIsGrey) {
  // The depth follows the content: a JPEG with one grey channel reports 8 bits, and saving at 8
  // bits must give one channel again, since JPEG has no palettes.
  QImage grey = GradientImage().convertToFormat(QImage::Format_Grayscale8);
  const std::string source = Write(grey, "grey.jpg", "jpeg");
  CImageBitmap bitmap;
  IMAGE_FILE_INFO info;
  ASSERT_TRUE(bitmap.LoadFile(source.c_str(), &info));
  EXPECT_EQ(info.nBitsPerPixel, 8);
  const std::string path = Path("again.jpg");
  ASSERT_TRUE(bitmap.SaveFile(path.c_str(), IMAGE_FORMAT_JPEG, 8, 2));
  EXPECT_EQ(Read(path).format(), QImage::Format_Grayscale8);
}

struct DIB_CASE {
  QImage::Format format;
  // The depth the DIB must have. RGB32 expects 24, not 32, because its fourth byte carries no
  // colour.
  int bits;
};

class DibFormTest : public ::testing::TestWithParam<DIB_CASE> {};

TEST_P(DibFormTest, ImageToDibAndBackKeepsThePixels) {
  const DIB_CASE& c = GetParam();
  QImage image = FourColours();
  // One bit holds two colours, so this case builds its own black and white picture. The width of
  // 13 is no multiple of 8: a row takes two bytes with three spare bits, and padding brings it to
  // four.
  if (c.format == QImage::Format_Mono) {
    image = QImage(13, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) image.setPixel(x, y, (x + y) % 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  }
  const QImage source = image.convertToFormat(c.format);
  const std::vector<BYTE> dib = ImageToDib(source);
  DIB_LAYOUT layout;
  ASSERT_TRUE(ReadDibLayout(dib.data(), dib.size(), &layout));
  EXPECT_EQ(layout.bitCount, c.bits);
  // A positive height means that the rows are stored bottom-up.
  EXPECT_GT(layout.height, 0);
  // The bits must end exactly where the block ends, with no gap and no spare bytes.
  EXPECT_EQ(layout.OffsetOfBits() + layout.bitsSize, dib.size());
  EXPECT_EQ(DibBitCountOf(source), c.bits);
  // The comparison is with the converted source, not the first picture, so what the conversion
  // itself loses, such as the colours in Grayscale8, does not count against the DIB.
  EXPECT_EQ(MaxPixelDifference(FromDib(dib), source.convertToFormat(QImage::Format_RGB32)), 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, DibFormTest,
                         ::testing::Values(DIB_CASE{QImage::Format_Mono, 1}, DIB_CASE{QImage::Format_Indexed8, 8},
                                           DIB_CASE{QImage::Format_Grayscale8, 8}, DIB_CASE{QImage::Format_RGB32, 24},
                                           DIB_CASE{QImage::Format_RGB888, 24}));

// The parameterised tests are registered as Forms/DibFormTest, so this plain TEST can use the same
// suite name without a clash of fixtures.
TEST(DibFormTest, TransparentPartsGoOnWhite) {
  QImage image(2, 1, QImage::Format_ARGB32);
  // The transparent pixel has black as its colour: if alpha were merely dropped it would come back
  // black, not white.
  image.setPixel(0, 0, qRgba(0, 0, 0, 0));
  image.setPixel(1, 0, qRgba(255, 0, 0, 255));
  const QImage back = FromDib(ImageToDib(image));
  EXPECT_EQ(back.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(back.pixel(1, 0), qRgb(255, 0, 0));
}

// A header longer than 40 bytes holds the masks itself: one of 44 bytes cannot.
TEST(ImageBitmapDibTest, ABitFieldsHeaderTooShortForItsMasksIsRefused) {
  // Three masks of four bytes need 12 bytes after the first 40, so 52 is the shortest header that
  // holds them; 44 has room for one.
  for (DWORD size : {DWORD(44), DWORD(52)}) {
    // The four bytes past the header are the single 32-bit pixel, so the block of 52 is complete
    // and 44 is not refused for missing bits.
    std::vector<BYTE> dib(size + 4, 0);
    BITMAPINFOHEADER header{};
    header.biSize = size;
    header.biWidth = 1;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_BITFIELDS;
    std::memcpy(dib.data(), &header, sizeof header);
    DIB_LAYOUT layout;
    EXPECT_EQ(ReadDibLayout(dib.data(), dib.size(), &layout), size == 52) << size;
  }
}

TEST(ImageBitmapDibTest, MalformedBlocksAreRefused) {
  std::vector<BYTE> dib = ImageToDib(FourColours());
  CImageBitmap bitmap;
  // Three damaged copies and one empty block. The offsets 14 and 16 used below are the low bytes
  // of biBitCount and biCompression in the header.
  std::vector<std::vector<BYTE>> bad = {dib, dib, dib, {}};
  bad[0].resize(dib.size() - 1);   // bits cut short
  bad[1][14] = 7;                  // seven bits per pixel
  bad[2][16] = BYTE(BI_RLE8);      // compressed
  for (const auto& bytes : bad) {
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    block->m_bytes = bytes;
    EXPECT_FALSE(bitmap.CreateFromDib(block));
    EXPECT_TRUE(bitmap.IsNull());
    GlobalFree(block);
  }
  EXPECT_FALSE(bitmap.CreateFromDib(nullptr));
  // After the refusals the bitmap holds no picture, so there is nothing to make a DIB from and the
  // answer is null.
  EXPECT_EQ(bitmap.CreateDib(), nullptr);
}

}  // namespace

namespace {

// A packed DIB of two rows of three pixels, built by hand: header, masks or colour table,
// rows as stored.
struct HAND_DIB {
  // Becomes part of the test's name, so it may hold letters, digits and underscores only.
  const char* name;
  int bits;
  DWORD compression;
  LONG height;                 // negative: top row first
  // Each field is scaled to 0..255 by its own largest value. Under the red mask 0x30 the pixel
  // 0x10 holds 1 of at most 3, and 1 * 255 / 3 = 85. A mask of 0 leaves its channel at 0.
  std::vector<DWORD> masks;    // bit-field masks after the header
  // May be shorter than the depth allows. The case "one" has a single red entry, so a bit of 0 is
  // red and a bit of 1, past the table, is black.
  std::vector<QRgb> table;
  // In "one" the first row is 0xA0, bits 1 0 1, thus black, red, black; as the height is positive,
  // it is the bottom row.
  std::vector<BYTE> rows;      // already padded to 32 bits
  // Scaled values drop their fraction: 16 in a five-bit field gives 16 * 255 / 31 = 131, and 32 in
  // a six-bit field gives 32 * 255 / 63 = 129.
  std::vector<QRgb> expected;  // top row first
};

std::vector<BYTE> PackDib(const HAND_DIB& c) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 3;
  header.biHeight = c.height;
  header.biPlanes = 1;
  header.biBitCount = WORD(c.bits);
  header.biCompression = c.compression;
  // The count has to match the table, because the bits start right behind it. At 8 bits or fewer,
  // a count of 0 would stand for a full table and move that start.
  header.biClrUsed = DWORD(c.table.size());
  std::vector<BYTE> dib(sizeof header);
  std::memcpy(dib.data(), &header, sizeof header);
  auto append = [&dib](const void* p, size_t n) {
    dib.insert(dib.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
  };
  for (DWORD mask : c.masks) append(&mask, sizeof mask);
  for (QRgb colour : c.table) {
    // An RGBQUAD is stored blue first, hence the turned order.
    const RGBQUAD entry{BYTE(qBlue(colour)), BYTE(qGreen(colour)), BYTE(qRed(colour)), 0};
    append(&entry, sizeof entry);
  }
  append(c.rows.data(), c.rows.size());
  return dib;
}

class HandDibTest : public ::testing::TestWithParam<HAND_DIB> {};

TEST_P(HandDibTest, EveryDepthReadsItsPixels) {
  const HAND_DIB& c = GetParam();
  const QImage image = FromDib(PackDib(c));
  // A refused DIB arrives as a null image; stopping here keeps the loop from reading pixels
  // outside it.
  ASSERT_EQ(image.size(), QSize(3, 2));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), c.expected[size_t(y * 3 + x)]) << x << "," << y;
}

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kBlack = qRgb(0, 0, 0),
           kGrey = qRgb(128, 128, 128);

// Bottom-up unless the height is negative: the first stored row is the bottom one.
INSTANTIATE_TEST_SUITE_P(
    Depths, HandDibTest,
    ::testing::Values(
        // Indexes past the table are black.
        HAND_DIB{"one", 1, BI_RGB, 2, {}, {kRed}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0},
                 {kRed, kBlack, kRed, kBlack, kRed, kBlack}},
        HAND_DIB{"four", 4, BI_RGB, 2, {}, {kRed, kGreen, kBlue}, {0x01, 0x20, 0, 0, 0x2F, 0x10, 0, 0},
                 {kBlue, kBlack, kGreen, kRed, kGreen, kBlue}},
        HAND_DIB{"eight", 8, BI_RGB, -2, {}, {kRed, kGreen}, {0, 1, 9, 0, 1, 0, 0, 0},
                 {kRed, kGreen, kBlack, kGreen, kRed, kRed}},
        HAND_DIB{"sixteen555", 16, BI_RGB, -2, {}, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0,
                                                         0x10, 0x42, 0x00, 0x00, 0xFF, 0x7F, 0, 0},
                 {kRed, kGreen, kBlue, qRgb(131, 131, 131), kBlack, qRgb(255, 255, 255)}},
        HAND_DIB{"sixteen565", 16, BI_BITFIELDS, -2, {0xF800, 0x07E0, 0x001F}, {},
                 {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0, 0},
                 {kRed, kGreen, kBlue, qRgb(0, 129, 0), kBlack, kBlack}},
        HAND_DIB{"twentyfour", 24, BI_RGB, 2, {}, {},
                 {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 128, 128, 128, 0, 0, 0, 0, 0, 255, 0, 0, 0},
                 {kGrey, kBlack, kRed, kRed, kGreen, kBlue}},
        HAND_DIB{"thirtytwo", 32, BI_RGB, -2, {}, {},
                 {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9, 128, 128, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 {kRed, kGreen, kBlue, kGrey, kBlack, kBlack}},
        // Masks need not be bytes: two-bit red, one-bit blue, none for green.
        HAND_DIB{"thirtytwoMasks", 32, BI_BITFIELDS, -2, {0x30, 0, 0x01}, {},
                 {0x30, 0, 0, 0, 0x10, 0, 0, 0, 0x01, 0, 0, 0, 0x21, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
                 {kRed, qRgb(85, 0, 0), kBlue, qRgb(170, 0, 255), qRgb(255, 0, 255), kBlack}},
        // A mask of all 32 bits scales without overflowing.
        HAND_DIB{"thirtytwoWideMask", 32, BI_BITFIELDS, -2, {0xFFFFFFFF, 0, 0}, {},
                 {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0},
                 {kRed, qRgb(127, 0, 0), kBlack, qRgb(127, 0, 0), kBlack, kBlack}}),
    [](const ::testing::TestParamInfo<HAND_DIB>& info) { return std::string(info.param.name); });

}  // namespace
