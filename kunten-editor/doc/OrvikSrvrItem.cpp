/*
 * Serves the passage to the container turned by a quarter: the stack of lines gives the width, the
 * line length the height. OnGetExtent settles the size, RenderPicture makes an image of that size,
 * and OnDraw fits its window to the root's present width and height, so the passage must have been
 * laid out before it is drawn.
 */
#include "kunten-editor/doc/OrvikSrvrItem.h"

#include <algorithm>
#include <cmath>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "model/CoordMapper.h"
#include "platform/DC.h"
#include "platform/OleServerChannel.h"
#include "platform/PainterBackend.h"

namespace {

constexpr int kLeastSide = 500;
constexpr int kEmptyLength = 5000;
constexpr int kStackMargin = 50;
constexpr int kLayoutUnitsPerInch = 2540;
constexpr int kLargestPictureSide = 16384;

// The extent at kPictureDpi, scaled down whole until it fits the container's pixel limit.
QSize PictureSize(SIZE extent, int nDpi) {
  // Both sides must be above 0, as they become divisors below; the least side of 500 in
  // OnGetExtent sees to that. 5000 units at 384 dpi give 755.9 pixels, cut to 755.
  double w = double(extent.cx) * nDpi / kLayoutUnitsPerInch;
  double h = double(extent.cy) * nDpi / kLayoutUnitsPerInch;
  double scale = std::min({1.0, kLargestPictureSide / w, kLargestPictureSide / h});
  // Taken from the unscaled area, this scale replaces the first one and is not multiplied with it;
  // one scale for both sides keeps the proportions.
  if (w * h * scale * scale > double(kOleMaxPicturePixels)) scale = std::sqrt(double(kOleMaxPicturePixels) / (w * h));
  const auto side = [scale](double v) { return std::clamp(int(v * scale), 1, kLargestPictureSide); };
  return QSize(side(w), side(h));
}

}  // namespace

COrvikSrvrItem::COrvikSrvrItem(COrvikDoc* pDoc) : COleServerItem(pDoc) {}

COrvikDoc* COrvikSrvrItem::GetOrvikDoc() const { return static_cast<COrvikDoc*>(GetDocument()); }

BOOL COrvikSrvrItem::GetNativeData(std::string& bytes) {
  COrvikDoc* doc = GetOrvikDoc();
  if (!doc) return FALSE;
  return doc->StoreText(bytes);
}

BOOL COrvikSrvrItem::OnGetExtent(DVASPECT nAspect, SIZE& size) {
  CEditKanSentence* root = GetOrvikDoc() ? GetOrvikDoc()->GetKanSentence() : nullptr;
  if (nAspect != DVASPECT_CONTENT || !root) return FALSE;
  size.cx = std::max<LONG>(root->m_nHeight, kLeastSide);
  size.cy = std::max<LONG>(root->m_nWidth, kLeastSide);
  if (root->GetChildCount() < 2) {
    size.cy = kEmptyLength;
    // Written to the root as well, so that OnDraw, which reads m_nWidth, fits its window to the
    // same length.
    root->m_nWidth = kEmptyLength;
  }
  return TRUE;
}

// The rotated layout, whose lines run leftwards from x = 0, fills the window with 0.5 mm to
// spare on the left and 3 pixels at the top.
BOOL COrvikSrvrItem::OnDraw(CDC* pDC, SIZE&) {
  try {
    CEditKanSentence* root = GetOrvikDoc() ? GetOrvikDoc()->GetKanSentence() : nullptr;
    if (!root || !pDC) return TRUE;
    CCoordMapper mapper;
    mapper.SetResolution(96, 96, 100);
    mapper.m_bVertical = 1;
    SIZE s{root->m_nWidth, root->m_nHeight + kStackMargin};
    mapper.LPtoDPSize(&s);
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(int(s.cx), int(s.cy));
    // A stack of 2490 units and the margin of 50 make one inch, so the window runs from x = -96 to
    // 0.
    pDC->SetWindowOrg(-int(s.cx), -3);
    EDIT_LAYOUT_PARAM param{};
    root->Draw(pDC, &mapper, &param);
  } catch (...) {
  }
  return TRUE;
}

QImage COrvikSrvrItem::RenderPicture() {
  SIZE extent{};
  if (!OnGetExtent(DVASPECT_CONTENT, extent)) return QImage();
  QImage image(PictureSize(extent, kPictureDpi), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  {
    // The context ends with this block, before the image is handed out.
    CDC dc(MakeImageBackend(&image));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(image.width(), image.height());
    OnDraw(&dc, extent);
  }
  return image;
}
