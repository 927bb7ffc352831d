/*
 * Answers colour, metric and menu-font queries from one of two sources, chosen at each call by the
 * platform name. Offscreen, the fixed tables answer; otherwise the values are read afresh from the
 * application, so a changed palette or style shows at the next call.
 */
#include "ui/SystemMetrics.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QStyle>

#include <iterator>

#include "model/DefaultFonts.h"

namespace {

bool IsOffscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// Indexed directly by SystemColorIndex, so the entries must keep the order of that enum.
constexpr COLORREF kFixedColors[] = {
    RGB(240, 240, 240),  // menu
    RGB(0, 0, 0),        // menu text
    RGB(0, 120, 215),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(109, 109, 109),  // grey text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // dark shadow
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window text
};
// In the order of SystemMetricIndex: the fifth entry, 19, is the menu height.
constexpr int kFixedMetrics[] = {1, 2, 17, 17, 19, 17};
// Negative, as in a LOGFONT, for a character height in pixels instead of a cell height.
constexpr int kFixedMenuFontHeight = -12;

COLORREF FromQColor(const QColor& c) { return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue())); }

// Menu and highlight colours come from the palette of QMenu, which may differ from the
// application's.
COLORREF PaletteColor(int nIndex) {
  const QPalette menu = QApplication::palette("QMenu");
  const QPalette app = QApplication::palette();
  switch (nIndex) {
    case COLOR_MENU: return FromQColor(menu.color(QPalette::Window));
    case COLOR_MENUTEXT: return FromQColor(menu.color(QPalette::WindowText));
    case COLOR_HIGHLIGHT: return FromQColor(menu.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT: return FromQColor(menu.color(QPalette::HighlightedText));
    case COLOR_GRAYTEXT: return FromQColor(app.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNFACE: return FromQColor(app.color(QPalette::Button));
    case COLOR_BTNSHADOW: return FromQColor(app.color(QPalette::Dark));
    case COLOR_BTNHIGHLIGHT: return FromQColor(app.color(QPalette::Light));
    case COLOR_3DDKSHADOW: return FromQColor(app.color(QPalette::Shadow));
    case COLOR_WINDOW: return FromQColor(app.color(QPalette::Base));
    case COLOR_WINDOWTEXT: return FromQColor(app.color(QPalette::Text));
    default: return 0;
  }
}

int StyleMetric(int nIndex) {
  QStyle* style = QApplication::style();
  switch (nIndex) {
    case SM_CXBORDER: return 1;
    case SM_CXEDGE: return 2;
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
    case SM_CYHSCROLL: return style->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A font 15 pixels high with a margin of 0 gives 19.
    case SM_CYMENU: return QFontMetrics(QApplication::font("QMenu")).height() + 2 * style->pixelMetric(QStyle::PM_MenuVMargin) + 4;
    default: return 0;
  }
}

}  // namespace

COLORREF GetSysColor(int nIndex) {
  // The table's size bounds both sources, so a new enum value needs a table entry even when the
  // palette would supply it.
  if (nIndex < 0 || nIndex >= int(std::size(kFixedColors))) return 0;
  return IsOffscreen() ? kFixedColors[nIndex] : PaletteColor(nIndex);
}

int GetSystemMetrics(int nIndex) {
  if (nIndex < 0 || nIndex >= int(std::size(kFixedMetrics))) return 0;
  return IsOffscreen() ? kFixedMetrics[nIndex] : StyleMetric(nIndex);
}

// The height is written after GetGuiLogFont, so it replaces the one set there. The pointer must
// not be null.
void GetMenuLogFont(LOGFONTA* pLogFont) {
  GetGuiLogFont(pLogFont);
  pLogFont->lfHeight =
      IsOffscreen() ? kFixedMenuFontHeight : -QFontInfo(QApplication::font("QMenu")).pixelSize();
}
