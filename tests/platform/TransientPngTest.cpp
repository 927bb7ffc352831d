/*
 * Checks that a picture written by EncodeTransientPng decodes through Qt to identical pixels,
 * alpha included, and that a null image is refused with the output string untouched.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>

#include "platform/TransientPng.h"

namespace {

// Half-transparent ink of several colours over a transparent ground, as a server's picture is.
QImage InkedPicture() {
  QImage image(97, 53, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // Smoothed edges add partly covered pixels, so alpha takes more values than the pen's 128.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(200, 0, 0, 128), 3));
  painter.drawEllipse(5, 5, 60, 40);
  painter.fillRect(70, 10, 20, 30, Qt::black);
  return image;
}

TEST(TransientPngTest, ThePixelsComeBackAsTheyWere) {
  const QImage picture = InkedPicture();
  std::string bytes;
  ASSERT_TRUE(EncodeTransientPng(picture, &bytes));
  QImage back;
  ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "PNG"));
  // QImage equality also compares the format, so the decoded image is first converted to the
  // picture's own.
  EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32_Premultiplied), picture);
}

TEST(TransientPngTest, ANullImageWritesNothing) {
  std::string bytes = "kept";
  EXPECT_FALSE(EncodeTransientPng(QImage(), &bytes));
  EXPECT_EQ(bytes, "kept");
}

}  // namespace
