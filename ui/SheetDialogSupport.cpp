/*
 * Turns template measures into pixels and fonts, loads pictures from the Qt resources, and fits a
 * grid into a dialog's frame. Fonts are looked up by a face name converted to the ANSI code page.
 * Placing a grid creates it first, which runs its setup hooks, and then measures the resulting
 * columns to widen frame and dialog by the same amount.
 */
#include "ui/SheetDialogSupport.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLayout>
#include <QImage>
#include <QWidget>

#include <cmath>

#include "model/FontList.h"
#include "platform/AnsiCodePage.h"
#include "platform/Bitmap.h"
#include "platform/FaceSubstitution.h"
#include "platform/Font.h"
#include "ui/SheetGrid.h"
#include "ui/SheetGridInfo.h"

namespace {

constexpr double kPixelsPerUnit = 1.5;
constexpr double kBaseDpi = 96.0;
constexpr int kCellFontHeight = -12;
constexpr int kTemplatePoints = 9;
constexpr char16_t kTemplateFace[] = u"ＭＳ Ｐゴシック";

// The grid hides its horizontal scroll bar once its columns are narrower than the room left
// of the vertical one.
void FitFrameToGrid(QWidget* pDialog, QFrame* pFrame, const CSheetGrid& grid) {
  const CSheetGridInfo& s = *grid.GetSheet();
  const QMargins margins = pFrame->layout() ? pFrame->layout()->contentsMargins() : QMargins();
  int needed = s.sideHeadingWidth + s.vScrollWidth + 1 + 2 * pFrame->frameWidth() + margins.left() + margins.right();
  for (int c = 0; c < grid.GetNumberCols(); ++c) needed += grid.GetColWidth(c);
  // A frame 300 wide that needs 340 grows by 40, and so does the dialog; a frame with room to
  // spare keeps its size.
  const int extra = needed - pFrame->width();
  if (extra <= 0) return;
  pFrame->setFixedWidth(needed);
  pDialog->setFixedWidth(pDialog->width() + extra);
}

}  // namespace

int DialogUnitsToPixels(const QWidget* pWidget, int units) {
  // 10 units give 15 pixels at 96 dots per inch and, rounded from 18.75, 19 at 120.
  return int(std::lround(units * kPixelsPerUnit * pWidget->logicalDpiX() / kBaseDpi));
}

void SetTemplateFont(QWidget* pDialog) {
  QFont font(ResolveFace(WideToAnsi(kTemplateFace)).family);
  font.setPointSize(kTemplatePoints);
  pDialog->setFont(font);
}

void CreateSheetCellFont(CFont* pFont) {
  LOGFONTA lf{};
  if (!FindFontByFaceName(WideToAnsi(kTemplateFace).c_str(), &lf)) {
    // Starts again from zeros so that nothing from the failed lookup mixes with the application's
    // face.
    lf = LOGFONTA{};
    const std::string face = WideToAnsi(QApplication::font().family().toStdU16String());
    CopyAnsiBounded(lf.lfFaceName, sizeof lf.lfFaceName, face.c_str());
  }
  lf.lfHeight = kCellFontHeight;
  lf.lfWidth = 0;
  pFont->CreateFontIndirect(&lf);
}

BOOL LoadBitmapResource(CBitmap* pBitmap, UINT nID) {
  const QImage image(QStringLiteral(":/bitmaps/%1.png").arg(nID));
  if (image.isNull() || !pBitmap->CreateBitmap(image.width(), image.height(), 1, 32, nullptr)) return FALSE;
  pBitmap->Image() = image.convertToFormat(QImage::Format_RGB32);
  return TRUE;
}

void PlaceGridInFrame(QWidget* pDialog, QFrame* pFrame, CSheetGrid& grid, UINT nID) {
  const QRect inside = pFrame->rect().adjusted(1, 1, -1, -1);
  // QRect's right and bottom are the last pixels inside, while CRect's lie one past them, hence
  // the + 1.
  grid.Create(WS_CHILD | WS_VISIBLE, CRect(inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1),
              pFrame, nID);
  pFrame->layout()->addWidget(&grid);
  FitFrameToGrid(pDialog, pFrame, grid);
}
