/*
 * Derives the toolbar boxes' font size from the screen's resolution, taking 96 without a screen.
 */
#include "ui/ToolBarNotify.h"

#include <QGuiApplication>
#include <QScreen>

#include "model/DefaultFonts.h"
#include "platform/FaceSubstitution.h"

int ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

QFont ToolBarBoxFont() {
  LOGFONTA lf{};
  GetGuiLogFont(&lf);
  QFont font(ResolveFace(lf.lfFaceName).family);
  // At 96 dots per inch 13.33 rounds to 13 pixels; at 144 it is 20.
  font.setPixelSize(MulDiv(10, ScreenDotsPerInch(), 72));
  return font;
}
