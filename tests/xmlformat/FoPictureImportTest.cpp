#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <QByteArray>
#include <QFile>

#include <string>

#include "elements/EditGraphic.h"
#include "tests/xmlformat/FoImportFixture.h"

namespace {

QByteArray BigEndian(quint32 value) {
  const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  return QByteArray(bytes, 4);
}

QByteArray Chunk(const char* type, const QByteArray& content) {
  const QByteArray covered = QByteArray(type, 4) + content;
  const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(covered.constData()), uInt(covered.size())));
  return BigEndian(quint32(content.size())) + covered + BigEndian(crc);
}

// Grey, 8 bits a sample, colour type 0; interlaced when asked. The image data goes in chunks of
// at most idatSize bytes, as writers cut it.
QByteArray GreyPng(quint32 width, quint32 height, const QByteArray& imageData, bool interlaced = false,
                   qsizetype idatSize = 1 << 20) {
  const QByteArray header = BigEndian(width) + BigEndian(height) + QByteArray("\x08\x00\x00\x00", 4) +
                            QByteArray(1, interlaced ? '\x01' : '\x00');
  const QByteArray zlibStream = qCompress(imageData, 9).mid(4);  // without Qt's length prefix
  QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header);
  for (qsizetype at = 0; at < zlibStream.size(); at += idatSize) png += Chunk("IDAT", zlibStream.mid(at, idatSize));
  return png + Chunk("IEND", QByteArray());
}

// A private ancillary chunk ahead of the header, which must come first; the decoder takes it.
QByteArray PrivateChunkFirst(const QByteArray& png) {
  return png.left(8) + Chunk("prVt", QByteArray("Title\0x", 7)) + png.mid(8);
}

// The filtered rows of a grey picture, each row's filter byte 0.
QByteArray Rows(int width, int height) {
  QByteArray rows;
  for (int y = 0; y < height; ++y) rows += QByteArray(1, '\0') + QByteArray(width, char(y * 16));
  return rows;
}

// The rows of the seven passes of an interlaced 5 x 7 picture: 1, 1, 2, 1, 3, 2 and 5 pixels
// wide, 1, 1, 1, 2, 2, 4 and 3 rows.
QByteArray InterlacedRows() {
  QByteArray rows;
  const int passes[7][2] = {{1, 1}, {1, 1}, {2, 1}, {1, 2}, {3, 2}, {2, 4}, {5, 3}};
  for (const auto& pass : passes) rows += Rows(pass[0], pass[1]);
  return rows;
}

QByteArray BadImageChecksum() {
  QByteArray png = GreyPng(16, 16, Rows(16, 16));
  const qsizetype idatEnd = png.indexOf("IEND") - 4;
  png[idatEnd - 1] = char(png[idatEnd - 1] ^ 0x5A);
  return png;
}

// A screen and an image of 65535 x 65535, with the data of one pixel.
QByteArray HugeGif() {
  return QByteArray("GIF89a\xFF\xFF\xFF\xFF\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                    ",\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x02\x44\x01\x00;",
                    35);
}

struct PICTURE_CASE {
  const char* name;
  QByteArray (*bytes)();
  bool damaged;
};

const PICTURE_CASE kPictures[] = {
    {"whole.png", [] { return GreyPng(16, 16, Rows(16, 16)); }, false},
    {"interlaced.png", [] { return GreyPng(5, 7, InterlacedRows(), true); }, false},
    {"split.png", [] { return GreyPng(16, 16, Rows(16, 16), false, 7); }, false},
    {"huge.png", [] { return GreyPng(100000, 100000, Rows(16, 16)); }, true},
    {"bad-checksum.png", BadImageChecksum, true},
    {"cut.png", [] { return GreyPng(16, 16, Rows(16, 16)).first(60); }, true},
    {"bomb.png", [] { return GreyPng(16, 16, Rows(16, 16) + QByteArray(4 << 20, '\0')); }, true},
    {"short-data.png", [] { return GreyPng(16, 16, Rows(16, 15)); }, true},
    {"bomb-behind-a-chunk.png",
     [] { return PrivateChunkFirst(GreyPng(16, 16, Rows(16, 16) + QByteArray(4 << 20, '\0'))); }, true},
    {"huge.gif", HugeGif, true},
};

class FoPictureImportTest : public FoImportTest, public ::testing::WithParamInterface<PICTURE_CASE> {};

std::u16string PictureDocument(const char* name) {
  return FoFlowDocument(u"<fo:block-container><fo:block><fo:external-graphic src=\"" +
                        QString::fromUtf8(name).toStdU16String() +
                        u"\" width=\"40mm\" height=\"30mm\"/></fo:block></fo:block-container>");
}

// A picture named by a path, above the sheet's folder or by an address is not read, and the
// user reads that it is not beside the sheet.
TEST_F(FoImportTest, APictureNotBesideTheSheetIsNamedSo) {
  for (const char* name : {"../x.png", "/etc/hostname", "http://example.com/x.png", "sub/x.png"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Import(PictureDocument(name)));
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_EQ(m_warnings[0].str(), QString::fromUtf8(name).toStdU16String() + u" はシートと同じフォルダーにないため読み込めませんでした。");
  }
}

// A picture whose bytes do not give it is named as damaged when the sheet is read, as a file of
// another kind is; its bytes are held to be written back. A whole one decodes without a word.
TEST_P(FoPictureImportTest, ADamagedPictureIsNamedWhenRead) {
  const PICTURE_CASE& c = GetParam();
  QFile file(SideFile(c.name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(c.bytes());
  file.close();
  ASSERT_TRUE(Import(PictureDocument(c.name))) << FoUtf8(m_error);
  auto* picture = dynamic_cast<CEditGraphic*>(m_root.GetChildAt(0)->GetChildAt(0));
  ASSERT_TRUE(picture);
  if (!c.damaged) {
    EXPECT_TRUE(m_warnings.empty());
    EXPECT_NE(picture->GetDib(), nullptr);
    return;
  }
  ASSERT_EQ(m_warnings.size(), 1u);
  EXPECT_EQ(FoUtf8(m_warnings[0]), SideFile(c.name).toStdString() + " は壊れているか形式が違うため読み込めませんでした。");
  EXPECT_TRUE(picture->HasPicture());
  EXPECT_EQ(picture->GetDib(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FoPictureImportTest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == '.' || ch == '-') ch = '_';
                           return name;
                         });

// A side file that is a link to itself is named as such, not as an unknown failure.
TEST_F(FoImportTest, ASideFileThatLinksToItselfIsNamedAsALoop) {
  ASSERT_EQ(symlink("loop.png", SideFile("loop.png").toLocal8Bit().constData()), 0);
  ASSERT_TRUE(Import(PictureDocument("loop.png"))) << FoUtf8(m_error);
  ASSERT_EQ(m_warnings.size(), 1u);
  EXPECT_EQ(FoUtf8(m_warnings[0]),
            SideFile("loop.png").toStdString() + " はシンボリックリンクが循環しているため読み込めませんでした。");
}

}  // namespace
