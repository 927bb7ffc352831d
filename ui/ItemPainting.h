#pragma once
// Drawing helpers of owner-drawn items: 3-D frames, dithering, icons as menus show them, and
// painting an item through a device context into a widget.

#include <QImage>

#include <functional>

#include "platform/DC.h"

class QPainter;
class QRect;

// A one-pixel frame: topLeft on the top and left edges, bottomRight on the others.
void Draw3dRect(CDC* pDC, const CRect& rc, COLORREF topLeft, COLORREF bottomRight);
void DrawRaisedFrame(CDC* pDC, const CRect& rc);
void DrawSunkenFrame(CDC* pDC, const CRect& rc);
// Every pixel whose x + y is odd takes the colour.
void DitherRect(CDC* pDC, const CRect& rc, COLORREF color);
// The icon scaled to cx by cy with its transparent pixels left alone; a disabled icon is
// embossed: its shape in the button highlight colour one pixel right and down, then in the
// button shadow colour in place.
void DrawIconState(CDC* pDC, const QImage& icon, int x, int y, int cx, int cy, bool bDisabled);

// Runs draw on a device context over an image of rc's size, first filled with background, its
// rectangle starting at 0, 0; then paints the image at rc.
void PaintThroughDC(QPainter* pPainter, const QRect& rc, COLORREF background,
                    const std::function<void(CDC* pDC, const CRect& rcItem)>& draw);
