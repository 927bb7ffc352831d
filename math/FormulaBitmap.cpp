#include "math/FormulaBitmap.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>

#include "model/CoordMapper.h"
#include "model/EditLayoutParam.h"
#include "model/EditNode.h"
#include "model/LayoutDC.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"

namespace {

struct SCREEN {
  QSize pixels;
  int dpi;
};

// The primary screen, or the fixed virtual one when there is none.
SCREEN ScreenMetrics() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  if (!screen || QGuiApplication::platformName() == QStringLiteral("offscreen"))
    return {QSize(kVirtualScreenWidth, kVirtualScreenHeight), 96};
  return {screen->size(), int(screen->logicalDotsPerInch())};
}

// Room around the measured box for ink that stands past it: stretched fences overshoot it and
// frames lie on its far edges (0.01 mm).
constexpr int kInkRoom = 500;

// The smallest rectangle holding every pixel that is not white; empty when there is none.
QRect InkBounds(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] == qRgb(255, 255, 255)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

QImage RenderToBitmap(CEditNode* pNode, int nWidth) {
  if (!pNode) return QImage();
  try {
    const SCREEN screen = ScreenMetrics();
    CCoordMapper mapper;
    mapper.SetResolution(screen.dpi, screen.dpi, 100);
    RECT area{0, 0, screen.pixels.width(), screen.pixels.height()};
    mapper.DPtoLPRect(&area);
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = param.nWidth2 = area.right - area.left;
    if (nWidth > 0) param.nWidth = param.nWidth2 = std::min<int>(param.nWidth, nWidth);
    param.nHeight = area.bottom - area.top;
    param.nX = area.left + kInkRoom;
    param.nY = area.top + kInkRoom;
    CLayoutDC measureDC;
    pNode->Measure(&measureDC, &mapper, &param);
    pNode->Arrange(&param, 0);
    SIZE size{pNode->m_nWidth, pNode->m_nHeight};
    mapper.LPtoDPSize(&size);
    if (size.cx <= 0 || size.cy <= 0) return QImage();
    SIZE room{kInkRoom, kInkRoom};
    mapper.LPtoDPSize(&room);
    // Full colour, so that red answers stay red; read as paper, so that empty-slot marks and
    // other editing aids are left out as in print.
    QImage canvas(size.cx + 2 * room.cx, size.cy + 2 * room.cy, QImage::Format_RGB32);
    if (canvas.isNull()) return QImage();
    canvas.fill(Qt::white);
    {
      CDC dc(MakePaperImageBackend(&canvas));
      pNode->Draw(&dc, &mapper, &param);
    }
    const QRect box(room.cx, room.cy, size.cx, size.cy);
    return canvas.copy((box | InkBounds(canvas)).adjusted(-1, -1, 1, 1) & canvas.rect());
  } catch (...) {
    return QImage();
  }
}
