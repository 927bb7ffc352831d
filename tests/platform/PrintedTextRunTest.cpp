// A printer, and the view's buffer, gather the glyphs of consecutive lines and draw them as runs.
// The pixels must be those of the same glyphs drawn one at a time, each in its own call, on an
// image.

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/AnsiCodePage.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"

namespace {

constexpr int kStep = 44;  // advance of every character, in pixels
constexpr int kSize = 600;

// The 36-pixel Mincho of the lines drawn on no background.
void SelectMincho(CDC& dc, CFont& font) {
  LOGFONTA lf{};
  lf.lfHeight = -36;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strncpy(lf.lfFaceName, WideToAnsi(u"ＭＳ 明朝").c_str(), LF_FACESIZE - 1);
  if (!font.GetSafeHandle()) font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
}

struct TEXT_PIECE {
  const char16_t* text;
  int line;        // across the writing direction
  int first;       // place of the first character along the line
  COLORREF color;
  bool bClipped;   // drawn inside a clip that cuts its first character in two
  bool bOpaque;    // on a background that covers the character drawn before at its place
};

// Two lines: the first in black, red and black again, with a red character on a background over
// the last red one, the second in two calls, the later one clipped.
const TEXT_PIECE kPieces[] = {
    {u"漢字、かな", 0, 0, 0x000000, false, false},
    {u"「AB」", 0, 5, 0x0000FF, false, false},
    {u"・", 0, 8, 0x0000FF, false, true},
    {u"xyz。", 0, 9, 0x000000, false, false},
    {u"（括弧）", 1, 0, 0x000000, false, false},
    {u"ーAg", 1, 4, 0x000000, true, false},
};

struct RUN_CASE {
  const char* name;
  const char16_t* face;
  LONG escapement;
  LONG weight;
};

void PrintTo(const RUN_CASE& c, std::ostream* out) { *out << c.name; }

class PrintedTextRunTest : public ::testing::TestWithParam<RUN_CASE> {
 public:
  static QImage Blank() {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  }

 protected:
  void SelectFont(CDC& dc) {
    LOGFONTA lf{};
    lf.lfHeight = -36;
    lf.lfEscapement = GetParam().escapement;
    lf.lfOrientation = GetParam().escapement;
    lf.lfWeight = GetParam().weight;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strncpy(lf.lfFaceName, WideToAnsi(GetParam().face).c_str(), LF_FACESIZE - 1);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    dc.SelectObject(&m_font);
  }

  // Where character `place` of line `line` starts: lines run right or, turned, down.
  POINT At(int line, int place) const {
    const bool bVertical = GetParam().escapement == 2700;
    return bVertical ? POINT{kSize - 40 - line * 60, 10 + place * kStep} : POINT{10 + place * kStep, 50 + line * 60};
  }

  // A piece in one call or character by character; a single character keeps its own advance, so
  // that its background is the same either way.
  void DrawPiece(CDC& dc, const TEXT_PIECE& piece, bool bOneByOne) {
    const int saved = dc.SaveDC();
    if (piece.bClipped) {
      const POINT from = At(piece.line, piece.first);
      if (GetParam().escapement == 2700)
        dc.IntersectClipRect(0, from.y + kStep / 2, kSize, kSize);
      else
        dc.IntersectClipRect(from.x + kStep / 2, 0, kSize, kSize);
    }
    dc.SetTextColor(piece.color);
    dc.SetBkColor(0x00FFFF);
    dc.SetBkMode(piece.bOpaque ? OPAQUE : TRANSPARENT);
    const int count = int(std::char_traits<char16_t>::length(piece.text));
    if (bOneByOne || count == 1) {
      for (int i = 0; i < count; ++i) {
        const POINT at = At(piece.line, piece.first + i);
        dc.TextOutW(at.x, at.y, piece.text + i, 1);
      }
    } else {
      const std::vector<int> advances(size_t(count), kStep);
      const POINT at = At(piece.line, piece.first);
      dc.ExtTextOutW(at.x, at.y, 0, nullptr, piece.text, count, advances.data());
    }
    dc.RestoreDC(saved);
  }

  // The first line, a white box that must cover its end, then the second line.
  void Draw(CDC& dc, bool bOneByOne) {
    SelectFont(dc);
    for (const TEXT_PIECE& piece : kPieces)
      if (piece.line == 0) DrawPiece(dc, piece, bOneByOne);
    const POINT corner = At(0, 10);
    const RECT box{corner.x - 20, corner.y - 20, corner.x + 20, corner.y + 20};
    CBrush white(0xFFFFFF);
    dc.FillRect(&box, &white);
    for (const TEXT_PIECE& piece : kPieces)
      if (piece.line == 1) DrawPiece(dc, piece, bOneByOne);
  }

  CFont m_font;
};

TEST_P(PrintedTextRunTest, RunsDrawTheGlyphsOfSingleCharacters) {
  QImage expected = Blank();
  {
    CDC single(MakeImageBackend(&expected));
    Draw(single, true);
  }
  ASSERT_NE(expected, Blank());
  QImage printed = Blank();
  QImage buffered = Blank();
  {
    CDC printer(std::make_unique<CPainterBackend>(CPainterBackend::Kind::Printer, &printed));
    Draw(printer, false);
    CDC buffer(MakeBufferBackend(&buffered));
    Draw(buffer, false);
  }
  for (const auto& [target, image] : {std::pair{"printed", &printed}, std::pair{"buffered", &buffered}}) {
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) differing += image->pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0) << target;
    if (differing) image->save(QString("%1-run-%2.png").arg(target, GetParam().name));
  }
}

// A buffer gathers its text, which waits for the next drawing; what it gathered is on its
// pixels when another context copies them, before it is gone.
TEST(PrintedTextRun, ABufferCopiedFromShowsItsGatheredText) {
  QImage buffered = PrintedTextRunTest::Blank();
  QImage copy = PrintedTextRunTest::Blank();
  CDC buffer(MakeBufferBackend(&buffered));
  CFont font;
  SelectMincho(buffer, font);
  buffer.TextOutW(10, 50, u"漢字", 2);
  EXPECT_EQ(buffered, PrintedTextRunTest::Blank());
  CDC target(MakeImageBackend(&copy));
  target.BitBlt(0, 0, kSize, kSize, &buffer, 0, 0, SRCCOPY);
  EXPECT_NE(copy, PrintedTextRunTest::Blank());
  EXPECT_EQ(copy, buffered);
  // A printer's text waits as well, until its page ends.
  QImage printed = PrintedTextRunTest::Blank();
  {
    CDC printer(std::make_unique<CPainterBackend>(CPainterBackend::Kind::Printer, &printed));
    SelectMincho(printer, font);
    printer.TextOutW(10, 50, u"漢字", 2);
    EXPECT_EQ(printed, PrintedTextRunTest::Blank());
  }
  EXPECT_EQ(printed, buffered);
}

INSTANTIATE_TEST_SUITE_P(Faces, PrintedTextRunTest,
                         ::testing::Values(RUN_CASE{"Horizontal", u"ＭＳ 明朝", 0, FW_NORMAL},
                                           RUN_CASE{"HorizontalEmboldened", u"ＭＳ 明朝", 0, FW_BOLD},
                                           RUN_CASE{"HorizontalBoldDesign", u"Times New Roman", 0, FW_BOLD},
                                           RUN_CASE{"Vertical", u"@ＭＳ 明朝", 2700, FW_NORMAL},
                                           RUN_CASE{"VerticalEmboldened", u"@ＭＳ 明朝", 2700, FW_BOLD},
                                           RUN_CASE{"VerticalBoldDesign", u"@Times New Roman", 2700, FW_BOLD}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines in one colour under two different clips: each keeps its own clip, as drawn at once.
TEST(PrintedTextRun, LinesUnderAnotherClipAreNotJoined) {
  const auto draw = [](CDC& dc) {
    CFont font;
    SelectMincho(dc, font);
    for (const int line : {0, 1}) {
      const int saved = dc.SaveDC();
      // The left half for the first line, the right half for the second.
      dc.IntersectClipRect(line * kSize / 2, 0, (line + 1) * kSize / 2, kSize);
      dc.TextOutW(10, 50 + line * 60, u"漢字漢字漢字漢字漢字漢字", 12);
      dc.RestoreDC(saved);
    }
  };
  QImage expected = PrintedTextRunTest::Blank();
  {
    CDC single(MakeImageBackend(&expected));
    draw(single);
  }
  QImage printed = PrintedTextRunTest::Blank();
  {
    CDC printer(std::make_unique<CPainterBackend>(CPainterBackend::Kind::Printer, &printed));
    draw(printer);
  }
  // The second line shows on the right.
  const QRect right(kSize / 2, 100, kSize / 2, 60);
  ASSERT_NE(expected.copy(right), PrintedTextRunTest::Blank().copy(right));
  EXPECT_EQ(printed, expected);
}

}  // namespace
