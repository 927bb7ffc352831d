#pragma once
// What the toolbars' boxes report to their owner beside their selection changes.

#include <QFont>

// Enter in the zoom box.
constexpr int TBN_ZOOM_ENTER = 13;
// Enter in the font-name list or the size box: apply what it shows.
constexpr int TBN_FONT_ENTER = 1025;
// The idle update while neither box has the focus: show the caret's face and size.
constexpr int TBN_FONT_REFRESH = 1026;

// The font of the toolbars' boxes: the GUI font at 10 points of the screen.
QFont ToolBarBoxFont();
// The screen's vertical resolution in dots per inch.
int ScreenDotsPerInch();
