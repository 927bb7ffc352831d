/*
 * Builds a gradient picture and measures pictures pixel by pixel, so that a test can put a number
 * on how far two results differ. Ink here is a pixel whose colour, alpha left out, is not pure
 * white; InkBox, TurnedImage and InkAwayFrom share that rule. TurnedBox and TurnedImage make the
 * same quarter turn, one on a rectangle and one on pixels, and have to stay in step.
 */
#include "tests/support/TestImages.h"

#include <algorithm>
#include <cstdlib>

QImage GradientImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 6 % 256, y * 12 % 256, (x + y) * 4 % 256));
  return image;
}

int MaxPixelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return worst;
}

int DarkPixels(const QImage& image, const QRect& area, int below) {
  // Clipping keeps pixel() within the picture; an area wholly outside leaves an empty rectangle,
  // whose bottom is above its top, so the count is 0.
  const QRect inside = area & image.rect();
  int count = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += qGray(image.pixel(x, y)) < below;
  return count;
}

QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

// The bottom edge becomes the left one, as x' falls while y grows: with across 9, x 2..4 and y
// 1..3 land on x 6..8 and y 2..4.
QRect TurnedBox(const QRect& box, int across) {
  return QRect(QPoint(across - box.bottom(), box.left()), QPoint(across - box.top(), box.right()));
}

namespace {

bool Inked(const QImage& image, int x, int y) {
  return image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}

bool InkNear(const QImage& image, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (Inked(image, x + dx, y + dy)) return true;
  return false;
}

}  // namespace

QImage TurnedImage(const QImage& image, int across) {
  QImage turned(across + 1, image.width(), QImage::Format_RGB32);
  turned.fill(Qt::white);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Inked(image, x, y) && turned.valid(across - y, x)) turned.setPixel(across - y, x, image.pixel(x, y));
  return turned;
}

// Looks one way only: ink of b that a lacks is not counted unless the two are swapped.
int InkAwayFrom(const QImage& a, const QImage& b, int reach) {
  int away = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (Inked(a, x, y) && !InkNear(b, x, y, reach)) ++away;
  return away;
}
