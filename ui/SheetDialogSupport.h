#pragma once
// What the dialogs built on the grid share: template sizes in dialog units, the cell font and
// the pictures of the program's resources.

#include "platform/WinTypes.h"

class CBitmap;
class CFont;
class CSheetGrid;
class QFrame;
class QWidget;

// Dialog units of the templates' font: 1.5 pixels each at 96 dots per inch, scaled with the screen.
int DialogUnitsToPixels(const QWidget* pWidget, int units);
// The templates' font, "ＭＳ Ｐゴシック" at 9 points, as the face table resolves it.
void SetTemplateFont(QWidget* pDialog);
// "ＭＳ Ｐゴシック" at height -12 when installed, else the application's font at that height.
void CreateSheetCellFont(CFont* pFont);
// The bitmap resource of that id; FALSE when there is none.
BOOL LoadBitmapResource(CBitmap* pBitmap, UINT nID);
// Makes the grid inside the frame, then widens the frame, and the dialog with it, until every
// column shows beside the side heading and the vertical scroll bar: the template's size is a
// minimum.
void PlaceGridInFrame(QWidget* pDialog, QFrame* pFrame, CSheetGrid& grid, UINT nID);
