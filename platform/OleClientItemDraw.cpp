/*
 * Draws an item from its cached PNG, or as a grey frame with the class name when there is no
 * usable picture. Draw takes the decoded image from PictureImage, shrinks it to the device size if
 * needed and stretches it into the bounds. The decoded image is kept until new data clears
 * m_bImageDecoded.
 */
#include <QPainter>

#include <algorithm>

#include "platform/AnsiCodePage.h"
#include "platform/DC.h"
#include "platform/OleClientItem.h"
#include "platform/PainterBackend.h"
#include "platform/StockObjects.h"

namespace {

constexpr int kLabelPoints = 9;
constexpr COLORREF kFrameColor = RGB(128, 128, 128);

// Transparent parts of the picture show white, as on a page.
QImage OpaqueImage(const QImage& picture) {
  // RGB32 carries no alpha, so the picture is painted over the white fill.
  QImage image(picture.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawImage(0, 0, picture);
  return image;
}

// Shrunk pixel by pixel, a picture loses its thin lines (kanbun marks, rules); averaged it keeps
// them, as the device's own drawing of the picture would.
QImage ImageForDevice(CDC* pDC, const CRect& bounds, const QImage& image) {
  CRect device(bounds);
  pDC->LPtoDP(&device);
  device.NormalizeRect();
  // Each axis is capped on its own and never enlarged here: a 1200 x 800 picture for 300 x 200
  // pixels is averaged down, for 2400 x 1600 it is returned as it is and StretchBlt enlarges it.
  const int width = std::min(int(device.Width()), image.width());
  const int height = std::min(int(device.Height()), image.height());
  if (width <= 0 || height <= 0 || (width == image.width() && height == image.height())) return image;
  return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

const QImage& COleClientItem::PictureImage() const {
  if (!m_bImageDecoded) {
    QImage picture;
    if (!m_picture.empty() && picture.loadFromData(m_picture.data(), int(m_picture.size()), "PNG"))
      m_image = OpaqueImage(picture);
    else
      m_image = QImage();
    // Set after a failure too, so that a broken picture is not decoded again on each paint.
    m_bImageDecoded = true;
  }
  return m_image;
}

BOOL COleClientItem::Draw(CDC* pDC, const RECT* lpBounds, DVASPECT) {
  if (!pDC || !lpBounds) return FALSE;
  CRect bounds(*lpBounds);
  bounds.NormalizeRect();
  if (bounds.IsRectEmpty()) return FALSE;
  if (PictureImage().isNull()) {
    DrawPlaceholder(pDC, bounds);
    return TRUE;
  }
  QImage image = ImageForDevice(pDC, bounds, PictureImage());
  // The backend is given a pointer to image, which is declared first and so outlives the source
  // context.
  CDC source(MakeImageBackend(&image));
  return pDC->StretchBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), &source, 0, 0,
                         image.width(), image.height(), SRCCOPY);
}

void COleClientItem::DrawPlaceholder(CDC* pDC, const RECT& bounds) const {
  CPen pen(PS_SOLID, 1, kFrameColor);
  LOGFONTA lf{};
  // Negative heights mean character height. At 96 dpi 9 points give 12, hence -12; bounds only 10
  // high give -10.
  lf.lfHeight = -std::min(MulDiv(kLabelPoints, pDC->GetDeviceCaps(LOGPIXELSY), 72), int(bounds.bottom - bounds.top));
  lf.lfCharSet = SHIFTJIS_CHARSET;
  CopyAnsiBounded(lf.lfFaceName, LF_FACESIZE, WideToAnsi(u"ＭＳ ゴシック").c_str());
  CFont font;
  font.CreateFontIndirect(&lf);
  int saved = pDC->SaveDC();
  pDC->SelectObject(&pen);
  pDC->SelectStockObject(NULL_BRUSH);
  pDC->Rectangle(&bounds);
  if (!m_strClassName.empty()) {
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kFrameColor);
    CRect inside(bounds);
    inside.DeflateRect(2, 2);
    pDC->ExtTextOutA(inside.left, inside.top, ETO_CLIPPED, &inside, m_strClassName.c_str(),
                     int(m_strClassName.size()));
  }
  // Puts the old pen and font back before the local ones are destroyed.
  pDC->RestoreDC(saved);
}
