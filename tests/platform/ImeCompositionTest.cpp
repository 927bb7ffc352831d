/*
 * Feeds input method events to CImeComposition and checks the three stages built on them: Read
 * takes the text and its attributes, Measure lays the text out at a point, and CursorRect and Draw
 * work from that layout. Measure must therefore succeed before a layout is used. Most checks run
 * for horizontal and vertical writing alike. Positions count UTF-16 units, so a character outside
 * the basic plane takes two of them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextCharFormat>

#include <climits>
#include <cstring>

#include "platform/AnsiCodePage.h"

#include "platform/ImeComposition.h"

namespace {

using A = QInputMethodEvent::Attribute;

QTextCharFormat Underlined() {
  QTextCharFormat format;
  format.setFontUnderline(true);
  return format;
}

LOGFONTA Mincho(bool bVertical) {
  LOGFONTA lf{};
  lf.lfHeight = -24;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  // Angles are in tenths of a degree, so 2700 turns the line by 270 degrees and the text runs
  // downwards. The @ before the face name picks the font's form for vertical writing.
  if (bVertical) lf.lfEscapement = lf.lfOrientation = 2700;
  // The copy stops one short of the field, and the zeroed struct supplies the end of the string
  // even for a name that fills it.
  std::strncpy(lf.lfFaceName, WideToAnsi(bVertical ? u"@ＭＳ 明朝" : u"ＭＳ 明朝").c_str(), LF_FACESIZE - 1);
  return lf;
}

// How many pixels of a column of the picture, from top to before bottom, are not white.
int InkInColumn(const QImage& image, int x, int top, int bottom) {
  int ink = 0;
  for (int y = top; y < bottom; ++y) ink += image.pixel(x, y) != qRgb(255, 255, 255);
  return ink;
}

}  // namespace

// The attributes come from another process: whatever their starts and lengths, the runs and
// the cursor stay within the text.
TEST(ImeComposition, AttributesAreKeptWithinTheText) {
  struct CASE {
    const char* why;
    QList<A> attributes;
    // Expected position in the four characters of "abcd", from 0 to 4: 40 is brought back to 4,
    // and -5 to 0.
    int cursor;
    // Expected start and length after clipping. Start -2 with length 3 covers -2, -1 and 0, so (0,
    // 1) is left. A length of INT_MAX from 2 becomes 2, though start plus length would overflow an
    // int. Runs left empty, or whose value is no text format, are dropped.
    std::vector<std::pair<int, int>> runs;
  } cases[] = {
      {"no attributes: cursor at the end", {}, 4, {}},
      {"in range", {A(QInputMethodEvent::TextFormat, 1, 2, Underlined()), A(QInputMethodEvent::Cursor, 1, 1)}, 1, {{1, 2}}},
      {"past the end", {A(QInputMethodEvent::TextFormat, 3, 9, Underlined()), A(QInputMethodEvent::Cursor, 40, 1)}, 4, {{3, 1}}},
      {"before the start", {A(QInputMethodEvent::TextFormat, -2, 3, Underlined()), A(QInputMethodEvent::Cursor, -5, 1)}, 0, {{0, 1}}},
      {"lengths at the limit", {A(QInputMethodEvent::TextFormat, INT_MAX, INT_MAX, Underlined()),
                                A(QInputMethodEvent::TextFormat, 2, INT_MAX, Underlined())}, 4, {{2, 2}}},
      {"empty, negative and formatless", {A(QInputMethodEvent::TextFormat, 1, 0, Underlined()),
                                          A(QInputMethodEvent::TextFormat, 1, -3, Underlined()),
                                          A(QInputMethodEvent::TextFormat, 0, 2, QVariant(7))}, 4, {}},
  };
  for (const CASE& c : cases) {
    CImeComposition composition;
    composition.Read(QInputMethodEvent(QStringLiteral("abcd"), c.attributes));
    EXPECT_EQ(composition.CursorPosition(), c.cursor) << c.why;
    std::vector<std::pair<int, int>> runs;
    for (const CImeComposition::RUN& run : composition.Runs()) runs.emplace_back(run.start, run.length);
    EXPECT_EQ(runs, c.runs) << c.why;
    LOGFONTA lf{};
    lf.lfHeight = -20;
    COMPOSITION_LAYOUT layout;
    for (bool bVertical : {false, true}) {
      ASSERT_TRUE(composition.Measure(lf, QPoint(100, 10), bVertical, &layout)) << c.why;
      // The box is widened by two pixels on each side, which lets a cursor rectangle at the edge
      // of the text reach slightly past it.
      EXPECT_TRUE(layout.box.adjusted(-2, -2, 2, 2).contains(composition.CursorRect(layout))) << c.why;
    }
  }
}

// A character outside the basic plane at the cursor is one cell: no boundary falls between its
// halves, and the cursor's cell reaches over both.
TEST(ImeComposition, ACharacterOutsideTheBasicPlaneAtTheCursorIsOneCell) {
  // The units are 0 for the first character, 1 and 2 for the surrogate pair, and 3 for the last.
  // Boundaries may fall at 1 and 3 but not at 2.
  const QString text = QString::fromUtf16(u"あ\U0002000Bい");
  CImeComposition composition;
  composition.Read(QInputMethodEvent(text, {A(QInputMethodEvent::Cursor, 1, 1)}));
  ASSERT_EQ(composition.CursorPosition(), 1);
  for (bool bVertical : {false, true}) {
    COMPOSITION_LAYOUT layout;
    ASSERT_TRUE(composition.Measure(Mincho(bVertical), QPoint(100, 10), bVertical, &layout));
    EXPECT_EQ(layout.offsets.count(2), 0u) << bVertical;
    ASSERT_EQ(layout.offsets.count(3), 1u) << bVertical;
    const QRect cell = composition.CursorRect(layout);
    // The cell is measured along the writing direction: by height in vertical text, by width in
    // horizontal text.
    const int length = bVertical ? cell.height() : cell.width();
    EXPECT_EQ(length, layout.offsets.at(3) - layout.offsets.at(1)) << bVertical;
  }
}

// In vertical writing the underline runs along the left side of the text, none along the right.
TEST(ImeComposition, AVerticalCompositionIsUnderlinedOnItsLeft) {
  CImeComposition composition;
  composition.Read(QInputMethodEvent(QString::fromUtf16(u"かんじ"), {}));
  COMPOSITION_LAYOUT layout;
  ASSERT_TRUE(composition.Measure(Mincho(true), QPoint(150, 10), true, &layout));
  QImage image(200, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels of the image are read.
    QPainter painter(&image);
    composition.Draw(painter, layout);
  }
  const QRect& box = layout.box;
  ASSERT_TRUE(image.rect().contains(box));
  // QRect::bottom() is the last row inside the box, while InkInColumn stops before its limit,
  // hence the + 1. An underline must fill nine tenths of the left column.
  EXPECT_GE(InkInColumn(image, box.left(), box.top(), box.bottom() + 1), box.height() * 9 / 10);
  // Strokes of the characters may touch the right column, so some ink is allowed there, but less
  // than half the height, which a line would exceed.
  EXPECT_LT(InkInColumn(image, box.right(), box.top(), box.bottom() + 1), box.height() / 2);
}
