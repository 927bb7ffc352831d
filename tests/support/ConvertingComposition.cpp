/*
 * Makes an input method event whose middle stretch is highlighted, and checks a cursor rectangle
 * against the pixels of that highlight. PixelsOf can supply the segment rectangle from a rendered
 * image, and ExpectCursorOnSegment measures it in cells of the cursor's size. The event and the
 * check share the same constants.
 */
#include "tests/support/ConvertingComposition.h"

#include <QTextCharFormat>

#include <gtest/gtest.h>

QInputMethodEvent ConvertingComposition() {
  QTextCharFormat segment;
  segment.setUnderlineStyle(QTextCharFormat::DashUnderline);
  QTextCharFormat converted;
  converted.setBackground(QColor::fromRgb(CONVERTING_COMPOSITION::kHighlight));
  converted.setForeground(QColor(Qt::white));
  using A = QInputMethodEvent::Attribute;
  const int start = CONVERTING_COMPOSITION::kSegmentStart;
  const int length = CONVERTING_COMPOSITION::kSegmentLength;
  // The seven characters split into 0-2, 3-5 and 6. The cursor sits at 3, and its length of 1
  // keeps it visible, since Qt hides a cursor of length 0.
  return QInputMethodEvent(QString::fromUtf16(u"すこし明かりて"),
                           {A(QInputMethodEvent::TextFormat, 0, start, segment),
                            A(QInputMethodEvent::TextFormat, start, length, converted),
                            A(QInputMethodEvent::TextFormat, start + length, 1, segment),
                            A(QInputMethodEvent::Cursor, start, 1)});
}

// Alpha is forced to FF before the comparison, so the colour passed in must be opaque to match.
QRect PixelsOf(const QImage& image, QRgb color) {
  QRect found;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) | 0xFF000000) == color) found |= QRect(x, y, 1, 1);
  return found;
}

// The caret bar may stand on the segment's first pixels, at the cursor.
constexpr int kCaretSlack = 2;

void ExpectCursorOnSegment(const QRect& cursor, const QRect& segment, bool bVertical) {
  ASSERT_FALSE(segment.isEmpty()) << cursor.x() << "," << cursor.y() << " " << cursor.width() << "x" << cursor.height();
  ASSERT_FALSE(cursor.isEmpty());
  EXPECT_TRUE(segment.adjusted(-kCaretSlack, -kCaretSlack, kCaretSlack, kCaretSlack).contains(cursor))
      << "cursor " << cursor.x() << "," << cursor.y() << " " << cursor.width() << "x" << cursor.height() << " segment "
      << segment.x() << "," << segment.y() << " " << segment.width() << "x" << segment.height();
  const int cell = bVertical ? cursor.height() : cursor.width();
  const int along = bVertical ? segment.height() : segment.width();
  // With a cursor 20 wide the segment must measure 60, give or take 10, so a highlight over all
  // seven cells (140) fails.
  EXPECT_NEAR(along, CONVERTING_COMPOSITION::kSegmentLength * cell, cell / 2);
  EXPECT_NEAR(bVertical ? cursor.top() : cursor.left(), bVertical ? segment.top() : segment.left(), kCaretSlack);
}
