#pragma once
// A composition as a desktop input method sends it while one segment is converted: every
// segment underlined with dashes, the converted one on the highlight colour in white, the
// cursor at its start.

#include <QImage>
#include <QInputMethodEvent>
#include <QRect>

struct CONVERTING_COMPOSITION {
  static constexpr int kSegmentStart = 3;
  static constexpr int kSegmentLength = 3;
  static constexpr QRgb kHighlight = 0xFF2050B0;
};

// すこし|明かり|て, the middle segment converted.
QInputMethodEvent ConvertingComposition();
// The smallest rectangle holding every pixel of the colour; empty when there is none.
QRect PixelsOf(const QImage& image, QRgb color);
// The segment is marked (some pixels of the highlight, about three cells along the line, not
// the whole composition) and the cursor rectangle is one of its cells, the first.
void ExpectCursorOnSegment(const QRect& cursor, const QRect& segment, bool bVertical);
