/*
 * Draws sample cells through the real cell types into one image, saves it as a PNG in the build
 * folder and then checks three of its pixels. The strip hands out cell rectangles from a running
 * column and row position, and each sample fills a cell, takes the next rectangle and draws itself
 * there. Calls therefore have to come in picture order, and the check helper returns its rectangle
 * so that the test can find its pixels again.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/PainterBackend.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/FakeSheetGrid.h"
#include "ui/SheetCellType.h"
#include "ui/SheetCheckCellType.h"
#include "ui/SystemMetrics.h"

namespace {

constexpr int kCellWidth = 110;
constexpr int kCellHeight = 28;
constexpr int kColumns = 8;

// Draws sample cells row by row, eight to a row, into an image for a person to look at.
class CCellStrip {
 public:
  CCellStrip()
      : m_image(kColumns * kCellWidth, 5 * kCellHeight + 40, QImage::Format_RGB32),
        m_dc(MakeImageBackend(&m_image)) {
    // Light grey, so that white bevel lines show.
    m_image.fill(QColor(200, 200, 200));
    // The number given with the grid is the one the cells carry as their cell type: 0 for normal
    // cells, 1 for check cells.
    m_normal.SetGrid(&m_grid, 0);
    m_check.SetGrid(&m_grid, 1);
    LOGFONTA lf{};
    GetMenuLogFont(&lf);
    m_font.CreateFontIndirect(&lf);
    m_grid.GetSheet()->defFont = &m_font;
    m_dc.SelectObject(&m_font);
  }

  // The next cell's rectangle; a taller row when asked.
  CRect Next(int height = kCellHeight) {
    // The wrap waits for the ninth cell, so a row that is exactly full has not yet moved the
    // position on.
    if (m_col == kColumns) NewRow();
    const CRect rect(m_col * kCellWidth, m_top, (m_col + 1) * kCellWidth, m_top + height);
    m_rowHeight = std::max(m_rowHeight, height);
    ++m_col;
    return rect;
  }
  void NewRow() {
    // The tallest cell of the row sets the step: from top 4 with cells of 28 the next row starts
    // at 4 + 28 + 4 = 36.
    m_top += m_rowHeight + 4;
    m_col = 0;
    m_rowHeight = kCellHeight;
  }
  void Draw(CSheetCellType& type, CSheetCell& cell, CRect rect) {
    // Saving and restoring keeps whatever a cell type selects or sets from reaching the next
    // sample.
    const int saved = m_dc.SaveDC();
    type.OnDraw(&m_dc, &rect, 0, 0, &cell, FALSE, FALSE);
    m_dc.RestoreDC(saved);
  }
  void Text(const std::u16string& text, WORD border, WORD alignment = 0, int ex = 0) {
    CSheetCell cell;
    cell.SetText(text);
    cell.SetBorder(border);
    cell.SetAlignment(alignment);
    if (ex) cell.SetCellTypeEx(ex);
    Draw(m_normal, cell, Next());
  }
  CRect Check(int ex, const std::u16string& value) {
    CSheetCell cell;
    // The type comes first, because setting type 1 also sets an extended type of its own, which
    // the next line replaces.
    cell.SetCellType(1);
    cell.SetCellTypeEx(ex);
    cell.SetText(value);
    const CRect rect = Next(20);
    Draw(m_check, cell, rect);
    return rect;
  }
  void Picture(CBitmap* picture, const std::u16string& text) {
    CSheetCell cell;
    cell.SetBitmap(picture);
    cell.SetText(text);
    Draw(m_normal, cell, Next(60));
  }

  QImage& Image() { return m_image; }

 private:
  // Declared before the device context that paints on it, so it is built first and destroyed last.
  QImage m_image;
  CDC m_dc;
  CFakeSheetGrid m_grid;
  CSheetCellType m_normal;
  CSheetCheckCellType m_check;
  CFont m_font;
  int m_col = 0;
  int m_top = 4;
  int m_rowHeight = kCellHeight;
};

// A page-like picture: a framed sheet with a dashed box near its top, in lines thick enough
// to survive the halving.
void MakePagePicture(CBitmap* picture) {
  picture->CreateBitmap(99, 113, 1, 32, nullptr);
  QPainter painter(&picture->Image());
  painter.fillRect(0, 0, 99, 113, Qt::white);
  // A pen of 4 reaches 2 pixels to either side, so the frame from 2 to 97 covers 0 to 99 and just
  // fits the width.
  painter.setPen(QPen(Qt::black, 4));
  painter.drawRect(2, 2, 95, 109);
  painter.setPen(QPen(Qt::darkGray, 4, Qt::DashLine));
  painter.drawRect(14, 12, 70, 22);
}

std::u16string Hex(WORD value) {
  const QString text = QString("%1").arg(value, 4, 16, QChar('0'));
  return text.toStdU16String();
}

// Drops the alpha byte, which is 0xFF in this format, so that black compares as 0x000000.
QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

}  // namespace

TEST(SheetCellStrip, SampleCellsToPng) {
  CCellStrip strip;
  for (WORD border : {0x000F, 0x00F0, 0x0F00, 0x1000, 0x2000, 0x000C, 0x0105, 0x0000}) {
    strip.Text(u"枠 " + Hex(border), border, 0x0024);
  }
  for (WORD alignment : {0x0000, 0x0002, 0x0004, 0x0010, 0x0020, 0x0024, 0x0012, 0x0011}) {
    strip.Text(Hex(alignment), 0x000F, alignment);
  }
  strip.Text(u"折り返す長い文章 wrapped words", 0x000F, 0x0001, SC_EX_WORDWRAP);
  strip.Text(u"とても長い見出しの文字列", 0x000F, 0, SC_EX_ELLIPSIS);
  strip.NewRow();
  const CRect sunkenTick = strip.Check(0x1100, u"1");
  strip.Check(0x0100, u"1");
  strip.Check(0x1200, u"1");
  strip.Check(0x0200, u"1");
  strip.Check(0x1000, u"1");
  const CRect plainCross = strip.Check(0x0000, u"1");
  strip.Check(0x1100, u"0");
  strip.Check(0x0000, u"0");
  // The eight checks filled their row; this call moves on and resets the column, so the picture
  // cell does not wrap a second time.
  strip.NewRow();
  CBitmap picture;
  MakePagePicture(&picture);
  strip.Picture(&picture, u"記名欄");

  const QImage& image = strip.Image();
  const std::string path = BuildPath("sheet-cells.png");
  ASSERT_TRUE(image.save(QString::fromStdString(path)));
  // The sunken box is white inside, with its tick in black; the plain box has a black edge.
  EXPECT_EQ(Pixel(image, sunkenTick.left + 18 + 3, sunkenTick.top + 4 + 3), 0xFFFFFFu);
  // The tick starts at (21, 10) within the cell, 4 above the lower edge of the inner box.
  EXPECT_EQ(Pixel(image, sunkenTick.left + 18 + 3, sunkenTick.top + 4 + 2 + 8 - 4), 0x000000u);
  EXPECT_EQ(Pixel(image, plainCross.left + 18, plainCross.top + 8), 0x000000u);
}
