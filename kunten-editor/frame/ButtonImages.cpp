/*
 * Finds a command's image by its place in a bar: the bars are searched in the order of kStrips,
 * and the first one that holds the command decides the result.
 */
#include "kunten-editor/frame/ButtonImages.h"

#include <QSize>

#include "resources/Resource.h"
#include "resources/ToolBarTable.h"

namespace orvik {

namespace {

struct STRIP {
  RESOURCE_ID nIDBar;
  RESOURCE_ID nIDBitmap;
  QSize size;
};

const STRIP kStrips[] = {{IDR_MAINFRAME, IDR_MAINFRAME, QSize(16, 15)},
                         {IDR_FORMATBAR, IDR_FORMATBAR, QSize(16, 16)},
                         {IDR_MONDAIBAR, IDR_MONDAIBAR, QSize(16, 16)}};

}  // namespace

// Each command of a bar takes the next image of its strip; separators take none.
QImage ButtonImage(UINT nID) {
  for (const STRIP& strip : kStrips) {
    int nImage = 0;
    for (RESOURCE_ID nButton : FindToolBar(strip.nIDBar)) {
      if (nButton == 0) continue;
      if (nButton == nID) {
        const QImage bitmap(QStringLiteral(":/bitmaps/%1.png").arg(strip.nIDBitmap));
        // The third command of a strip with cells 16 pixels wide starts at x = 32. A strip that
        // did not load has an empty rectangle, so the result is a null image.
        const QRect cell(nImage * strip.size.width(), 0, strip.size.width(), strip.size.height());
        return bitmap.rect().contains(cell) ? bitmap.copy(cell) : QImage();
      }
      ++nImage;
    }
  }
  return {};
}

}  // namespace orvik
