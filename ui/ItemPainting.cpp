/*
 * Draws the parts of owner-drawn items on a device context: frames made of four solid rectangles,
 * a dither pattern, and icons laid down through a mask and an ink image, so that no alpha blending
 * is needed. DrawIconState scales the icon, has MaskOf and InkOf split it, and hands both to
 * DrawMasked, whose two blits depend on their order. PaintThroughDC links such drawing to a
 * QPainter by way of an image in memory.
 */
#include "ui/ItemPainting.h"

#include <QPainter>
#include <QRect>

#include "model/GdiCache.h"
#include "platform/PainterBackend.h"
#include "ui/SystemMetrics.h"

namespace {

// COLORREF keeps red in its lowest byte, the reverse of QRgb, so the channels are taken apart:
// 0x000000FF gives QColor(255, 0, 0).
QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// White where the icon is transparent, black where it shows.
QImage MaskOf(const QImage& icon) {
  QImage mask(icon.size(), QImage::Format_RGB32);
  for (int y = 0; y < icon.height(); ++y) {
    // Alpha is cut at 128, so 127 counts as transparent and 128 as showing; InkOf must use the
    // same limit or the edges of the two images disagree.
    for (int x = 0; x < icon.width(); ++x) mask.setPixel(x, y, qAlpha(icon.pixel(x, y)) < 128 ? 0xFFFFFFFF : 0xFF000000);
  }
  return mask;
}

// The icon's pixels where it shows (in color when given), black elsewhere.
QImage InkOf(const QImage& icon, const QColor* color) {
  QImage ink(icon.size(), QImage::Format_RGB32);
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const QRgb p = icon.pixel(x, y);
      const bool bShows = qAlpha(p) >= 128;
      // Black is the neutral value for the OR in DrawMasked, so hidden pixels must be exactly
      // black here.
      ink.setPixel(x, y, !bShows ? 0xFF000000 : color ? color->rgb() : (p | 0xFF000000));
    }
  }
  return ink;
}

void BlitImage(CDC* pDC, const QImage& image, int x, int y, DWORD rop) {
  CDC memory;
  memory.CreateCompatibleDC(pDC);
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(image.width(), image.height(), 1, 32, nullptr)) return;
  // The pixels are converted to whatever format the new bitmap's image already has, rather than
  // replacing it with one of another format.
  bitmap.Image() = image.convertToFormat(bitmap.Image().format());
  CBitmap* old = memory.SelectObject(&bitmap);
  pDC->BitBlt(x, y, image.width(), image.height(), &memory, 0, 0, rop);
  // The bitmap is destroyed before the memory context, being declared after it, so it has to be
  // selected out first.
  memory.SelectObject(old);
}

// AND first, then OR. Over a destination of 0x336699, a white mask pixel and black ink leave
// 0x336699; a black mask pixel clears it to 0 and the ink then sets its own value. In the other
// order the mask would wipe out the ink.
void DrawMasked(CDC* pDC, const QImage& mask, const QImage& ink, int x, int y) {
  BlitImage(pDC, mask, x, y, SRCAND);
  BlitImage(pDC, ink, x, y, SRCPAINT);
}

}  // namespace

void Draw3dRect(CDC* pDC, const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
  // The top and left strips stop one pixel short, so the top right and bottom left corners belong
  // to bottomRight. For a rectangle 0, 0, 10, 10 the top strip covers x 0 to 8 and the right strip
  // x 9 on all ten rows.
  const CRect top(r.left, r.top, r.right - 1, r.top + 1);
  const CRect left(r.left, r.top, r.left + 1, r.bottom - 1);
  const CRect right(r.right - 1, r.top, r.right, r.bottom);
  const CRect bottom(r.left, r.bottom - 1, r.right, r.bottom);
  pDC->FillSolidRect(&top, topLeft);
  pDC->FillSolidRect(&left, topLeft);
  pDC->FillSolidRect(&right, bottomRight);
  pDC->FillSolidRect(&bottom, bottomRight);
}

void DrawRaisedFrame(CDC* pDC, const CRect& rc) {
  Draw3dRect(pDC, rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void DrawSunkenFrame(CDC* pDC, const CRect& rc) {
  Draw3dRect(pDC, rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// The halftone pattern's black pixels are those whose x + y is odd.
void DitherRect(CDC* pDC, const CRect& rc, COLORREF color) {
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(color);
  pDC->FillRect(&rc, GetHalftoneBrush());
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);
}

void DrawIconState(CDC* pDC, const QImage& icon, int x, int y, int cx, int cy, bool bDisabled) {
  if (icon.isNull() || cx <= 0 || cy <= 0) return;
  // scaled() with its defaults stretches to exactly cx by cy without keeping the proportions.
  const QImage sized = icon.convertToFormat(QImage::Format_ARGB32).scaled(cx, cy);
  const QImage mask = MaskOf(sized);
  if (!bDisabled) {
    DrawMasked(pDC, mask, InkOf(sized, nullptr), x, y);
    return;
  }
  const QColor light = ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT));
  const QColor shadow = ToQColor(GetSysColor(COLOR_BTNSHADOW));
  // The highlight copy goes first; the shadow copy then covers it except where the offset lets it
  // show along the lower right edges.
  DrawMasked(pDC, mask, InkOf(sized, &light), x + 1, y + 1);
  DrawMasked(pDC, mask, InkOf(sized, &shadow), x, y);
}

void PaintThroughDC(QPainter* pPainter, const QRect& rc, COLORREF background,
                    const std::function<void(CDC* pDC, const CRect& rcItem)>& draw) {
  if (rc.isEmpty()) return;
  QImage image(rc.size(), QImage::Format_RGB32);
  image.fill(ToQColor(background));
  {
    // The inner block ends the device context before drawImage reads the image it draws on.
    CDC dc(MakeImageBackend(&image));
    draw(&dc, CRect(0, 0, rc.width(), rc.height()));
  }
  pPainter->drawImage(rc.topLeft(), image);
}
