/*
 * Draws through a device context into a 200 by 200 picture and checks the pixels that come out:
 * arcs, pattern fills, raster operations, text and copies between contexts. Text is judged by the
 * box its ink fills or by its total darkness rather than by exact glyph shapes, while the clipping
 * test compares a clipped drawing with an unclipped one. The font is remade and selected again for
 * each change of size, face or weight, and the picture is whitened between drawings that are
 * measured separately.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/AnsiCodePage.h"
#include "tests/support/TestPaths.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"
#include "platform/Rgn.h"
#include "platform/StockObjects.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

class DcPixelTest : public ::testing::Test {
 protected:
  DcPixelTest() : image(200, 200, QImage::Format_RGB32), dc(MakeImageBackend(&image)) { image.fill(Qt::white); }

  // A negative height gives the size of the character itself, without internal leading, and
  // escapement counts tenths of a degree counter-clockwise, so 2700 runs the line down the page.
  void SelectFont(LONG height, const char16_t* face, LONG escapement, LONG weight = FW_NORMAL) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfWeight = weight;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    // The face name field holds bytes, so the name is converted first. The structure starts zeroed
    // and the last byte is not written, which keeps even a cut name terminated.
    std::strncpy(lf.lfFaceName, WideToAnsi(face).c_str(), LF_FACESIZE - 1);
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
  }

  // Looks at the 3 by 3 block round the point, so that rounding of a curve by one pixel does not
  // matter. The point must lie at least one pixel inside the picture.
  bool InkNear(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (image.pixel(x + dx, y + dy) != kWhite) return true;
      }
    }
    return false;
  }

  // How dark the picture is: the sum of every pixel's darkness.
  long Darkness() const {
    // White counts 0 and black 255, so the sum stays at or below 200 * 200 * 255 = 10,200,000.
    long sum = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) sum += 255 - qGray(image.pixel(x, y));
    return sum;
  }

  // The bounding box of every pixel that is not white.
  QRect Ink() const {
    // The box starts null, and uniting a null box with a pixel gives just that pixel. A blank
    // picture therefore returns an empty box, which callers test for before using its centre.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != kWhite) box = box.united(QRect(x, y, 1, 1));
      }
    }
    return box;
  }

  // Must stay declared before dc: members are built in this order, and dc is made from the address
  // of image.
  QImage image;
  CDC dc;
  CFont font;
};

TEST_F(DcPixelTest, ArcRunsCounterClockwiseFromStartRayToEndRay) {
  // From the east ray to the north ray: the upper right quarter only.
  dc.Arc(20, 20, 181, 181, 200, 100, 100, 0);
  // The box 20..181 leaves out its right and bottom edges, so the ellipse has centre 100,100 and
  // radius 80, and its diagonal points lie 57 from the centre on both axes.
  const int d = 57;  // 80 / sqrt(2)
  EXPECT_TRUE(InkNear(100 + d, 100 - d));
  EXPECT_FALSE(InkNear(100 + d, 100 + d));
  EXPECT_FALSE(InkNear(100 - d, 100 - d));
  EXPECT_FALSE(InkNear(100 - d, 100 + d));
}

TEST_F(DcPixelTest, ArcWithEqualRaysDrawsTheWholeEllipse) {
  dc.Arc(20, 20, 181, 181, 200, 100, 200, 100);
  EXPECT_EQ(image.pixel(100, 20), kBlack);
  EXPECT_EQ(image.pixel(100, 180), kBlack);
  EXPECT_EQ(image.pixel(20, 100), kBlack);
}

TEST_F(DcPixelTest, PatternBrushSetsPixelsInTextColourAndLeavesTheRestInTransparentMode) {
  image.fill(qRgb(0, 255, 0));
  const BYTE blackRows[8] = {0x22, 0x11, 0x88, 0x44, 0x22, 0x11, 0x88, 0x44};
  BYTE bits[16] = {};
  // Rows of a bitmap are padded to 16 bits, hence row * 2 with the second byte unused. A 0 bit
  // takes the text colour, so the wanted pixels are inverted: 0x22 becomes 0xDD, whose clear bits
  // are at x = 2 and 6.
  for (int row = 0; row < 8; ++row) bits[row * 2] = BYTE(~blackRows[row]);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 1, bits));
  CBrush brush;
  ASSERT_TRUE(brush.CreatePatternBrush(&bitmap));
  dc.SetTextColor(RGB(255, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  RECT area{0, 0, 16, 16};
  dc.FillRect(&area, &brush);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The pattern repeats every 8 pixels from the origin: x = 10 in row 0 tests 0x80 >> 2 =
      // 0x20, which is in 0x22, so that pixel is red.
      bool set = blackRows[y % 8] & (0x80 >> (x % 8));
      ASSERT_EQ(image.pixel(x, y), set ? qRgb(255, 0, 0) : qRgb(0, 255, 0)) << x << "," << y;
    }
  }
  EXPECT_EQ(image.pixel(16, 0), qRgb(0, 255, 0));
}

TEST_F(DcPixelTest, NotRopInvertsAndASecondPassRestores) {
  image.fill(Qt::white);
  dc.SelectStockObject(NULL_BRUSH);
  dc.SetROP2(R2_NOT);
  dc.Rectangle(10, 10, 50, 50);
  EXPECT_EQ(image.pixel(10, 10), kBlack);
  EXPECT_EQ(image.pixel(49, 30), kBlack);
  EXPECT_EQ(image.pixel(50, 30), kWhite);  // the right edge is outside
  EXPECT_EQ(image.pixel(30, 30), kWhite);  // hollow inside
  dc.Rectangle(10, 10, 50, 50);
  EXPECT_EQ(image.pixel(10, 10), kWhite);
  EXPECT_EQ(image.pixel(49, 30), kWhite);
}

TEST_F(DcPixelTest, XorPenOnBlackGivesThePenColour) {
  image.fill(Qt::black);
  CPen pen(PS_SOLID, 0, RGB(255, 255, 0));
  dc.SelectObject(&pen);
  // XOR with black, which is all zero bits, leaves the pen's own colour.
  dc.SetROP2(R2_XORPEN);
  dc.MoveTo(0, 5);
  dc.LineTo(20, 5);
  EXPECT_EQ(image.pixel(10, 5), qRgb(255, 255, 0));
  EXPECT_EQ(image.pixel(20, 5), kBlack);  // the last point is left out
}

TEST_F(DcPixelTest, VerticalCommaTakesItsVerticalFormInTheUpperRight) {
  SelectFont(-100, u"@ＭＳ 明朝", 2700);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_TOP | TA_LEFT);
  dc.TextOutW(150, 50, u"、", 1);
  // The cell spans x 50..150 (its top edge on the right) and y 50..150.
  QRect ink = Ink();
  ASSERT_FALSE(ink.isEmpty());
  // The horizontal comma sits in the lower left and would land in the upper left if it were just
  // turned clockwise with the line, so this check on x is the one that needs the vertical form.
  EXPECT_GT(ink.center().x(), 100);
  EXPECT_LT(ink.center().y(), 100);
}

TEST_F(DcPixelTest, HorizontalCommaSitsInTheLowerLeft) {
  SelectFont(-100, u"ＭＳ 明朝", 0);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_TOP | TA_LEFT);
  dc.TextOutW(50, 50, u"、", 1);
  QRect ink = Ink();
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_LT(ink.center().x(), 100);
  EXPECT_GT(ink.center().y(), 100);
}

// Text whose origin lies outside the clip region still draws the ink that reaches into it.
TEST_F(DcPixelTest, ClippedTextKeepsTheInkThatReachesIntoTheClip) {
  struct TEXT_CASE {
    const char16_t* face;
    LONG escapement;
    UINT align;
    int x, y;
    const char16_t* text;
  };
  const TEXT_CASE cases[] = {
      {u"ＭＳ 明朝", 0, TA_BASELINE | TA_LEFT, 30, 120, u"Wあ"},
      {u"ＭＳ 明朝", 0, TA_TOP | TA_RIGHT, 170, 40, u"ABC"},
      {u"@ＭＳ 明朝", 2700, TA_BASELINE | TA_LEFT, 120, 20, u"あ、W"},
  };
  for (const TEXT_CASE& c : cases) {
    auto draw = [&](const QRect* clip) {
      image.fill(Qt::white);
      CRgn region;
      // QRect::right() and bottom() name the last pixel inside, while a region's edges lie one
      // past it: a strip at left 30 with width 2 has right() 31 and passes 32.
      if (clip) region.CreateRectRgn(clip->left(), clip->top(), clip->right() + 1, clip->bottom() + 1);
      dc.SelectClipRgn(clip ? &region : nullptr);
      SelectFont(-60, c.face, c.escapement);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextAlign(c.align);
      dc.TextOutW(c.x, c.y, c.text, int(std::char_traits<char16_t>::length(c.text)));
    };
    draw(nullptr);
    // A deep copy, because each later draw repaints image.
    const QImage whole = image.copy();
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty());
    // Strips two pixels thick along the four sides of the ink. For a box 30..129 the right strip
    // starts at 128 and covers 128 and 129.
    const QRect edges[] = {QRect(ink.left(), ink.top(), 2, ink.height()), QRect(ink.right() - 1, ink.top(), 2, ink.height()),
                           QRect(ink.left(), ink.top(), ink.width(), 2), QRect(ink.left(), ink.bottom() - 1, ink.width(), 2)};
    for (const QRect& edge : edges) {
      draw(&edge);
      EXPECT_EQ(image.copy(edge), whole.copy(edge)) << "text at " << c.x << "," << c.y;
    }
  }
  dc.SelectClipRgn(nullptr);
}

TEST_F(DcPixelTest, LatinTurnsClockwiseInVerticalText) {
  SelectFont(-40, u"ＭＳ 明朝", 0);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOutW(10, 10, u"ABC", 3);
  QRect flat = Ink();
  image.fill(Qt::white);
  SelectFont(-40, u"@ＭＳ 明朝", 2700);
  dc.TextOutW(150, 10, u"ABC", 3);
  QRect turned = Ink();
  EXPECT_GT(flat.width() * 2, flat.height() * 3);
  EXPECT_GT(turned.height() * 2, turned.width() * 3);
  // A quarter turn swaps width and height, give or take two pixels of rasterising. Letters stacked
  // upright would also be taller than wide, so this comparison is what shows the turn.
  EXPECT_NEAR(turned.width(), flat.height(), 2);
  EXPECT_NEAR(turned.height(), flat.width(), 2);
}

TEST_F(DcPixelTest, GaijiMarksDrawFromAnInstalledFont) {
  SelectFont(-80, u"Halvern Gaiji", 0);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOutW(10, 10, u"\u30EC\uFF66", 2);
  EXPECT_FALSE(Ink().isEmpty());
  SIZE size{};
  ASSERT_TRUE(dc.GetTextExtentPoint32W(u"\u30EC", 1, &size));
  EXPECT_GT(size.cx, 0);
}

// The installed Mincho has no bold design: bold text is still drawn heavier, in both directions,
// and keeps its advance.
TEST_F(DcPixelTest, BoldWithoutABoldFaceDrawsHeavier) {
  for (auto [face, escapement] : {std::pair{u"ＭＳ 明朝", 0}, std::pair{u"@ＭＳ 明朝", 2700}}) {
    long darkness[2] = {};
    SIZE extent[2] = {};
    for (int bold : {0, 1}) {
      image.fill(Qt::white);
      SelectFont(-40, face, escapement, bold ? FW_BOLD : FW_NORMAL);
      dc.SetBkMode(TRANSPARENT);
      // Vertical text extends to the left of its origin, so it starts at x = 150, where 10 would
      // push it off the picture.
      dc.TextOutW(escapement ? 150 : 10, 10, u"漢文", 2);
      darkness[bold] = Darkness();
      dc.GetTextExtentPoint32W(u"漢文", 2, &extent[bold]);
    }
    // Bold must be more than a fifth darker: a normal sum of 1000 needs over 1200. The equal
    // extents then show that the added weight does not widen the advance.
    EXPECT_GT(darkness[1], darkness[0] * 6 / 5) << escapement;
    EXPECT_EQ(extent[1].cx, extent[0].cx) << escapement;
  }
}

// Semibold is the lightest weight drawn heavier on a face without a bold design; medium is not.
TEST_F(DcPixelTest, SemiboldIsTheLightestWeightEmboldened) {
  const auto darkness = [&](LONG weight) {
    image.fill(Qt::white);
    SelectFont(-40, u"ＭＳ 明朝", 0, weight);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOutW(10, 10, u"漢文", 2);
    return Darkness();
  };
  const long normal = darkness(FW_NORMAL);
  // FW_SEMIBOLD - 100 is the medium weight, 500. It may gain less than a tenth, while semibold
  // must gain more than a fifth, so the two limits cannot both be met by one rendering.
  EXPECT_LT(darkness(FW_SEMIBOLD - 100), normal * 11 / 10);
  EXPECT_GT(darkness(FW_SEMIBOLD), normal * 6 / 5);
}

TEST_F(DcPixelTest, SampleLinesForAPersonToLookAt) {
  const char16_t* sample = u"漢文の訓点、テスト。（１）ーABC";
  QImage line(720, 110, QImage::Format_RGB32);
  line.fill(Qt::white);
  CDC horizontal(MakeImageBackend(&line));
  horizontal.SelectObject(&font);
  SelectFont(-36, u"ＭＳ 明朝", 0);
  // SelectFont selects into the fixture's dc only, so this context has to take the remade font
  // itself, here and after each later change.
  horizontal.SelectObject(&font);
  horizontal.SetTextAlign(TA_TOP);
  EXPECT_TRUE(horizontal.TextOut(10, 10, sample));
  // The same line in bold, below.
  SelectFont(-36, u"ＭＳ 明朝", 0, FW_BOLD);
  horizontal.SelectObject(&font);
  EXPECT_TRUE(horizontal.TextOut(10, 60, sample));
  EXPECT_TRUE(line.save(QString::fromStdString(BuildPath("dc-sample-horizontal.png"))));

  QImage column(60, 720, QImage::Format_RGB32);
  column.fill(Qt::white);
  CDC vertical(MakeImageBackend(&column));
  SelectFont(-36, u"@ＭＳ 明朝", 2700);
  vertical.SelectObject(&font);
  vertical.SetTextAlign(TA_TOP);
  // A character 36 pixels wide with its top edge at x = 48 reaches left to 12, which centres it in
  // the 60-pixel column.
  EXPECT_TRUE(vertical.TextOut(48, 10, sample));
  EXPECT_TRUE(column.save(QString::fromStdString(BuildPath("dc-sample-vertical.png"))));
}

TEST_F(DcPixelTest, MemoryContextDrawsIntoTheSelectedBitmap) {
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
  EXPECT_EQ(memory.GetObjectType(), OBJ_MEMDC);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 20, 20));
  CBitmap* old = memory.SelectObject(&bitmap);
  ASSERT_NE(old, nullptr);
  memory.PatBlt(0, 0, 20, 20, BLACKNESS);
  // The width reported is that of the selected bitmap, 20, not the 200 of image.
  EXPECT_EQ(memory.GetDeviceCaps(HORZRES), 20);
  dc.BitBlt(100, 100, 20, 20, &memory, 0, 0, SRCCOPY);
  EXPECT_EQ(image.pixel(110, 110), kBlack);
  EXPECT_EQ(image.pixel(120, 110), kWhite);
  // bitmap is declared after memory and so is destroyed first; putting the old bitmap back keeps
  // memory from holding one that is gone.
  memory.SelectObject(old);
}

}  // namespace
