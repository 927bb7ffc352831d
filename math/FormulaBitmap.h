#pragma once
// A formula drawn into a picture at screen resolution, for the HTML export.

#include <QImage>

class CEditNode;

// Without a screen (offscreen) the layout area is this virtual screen, in pixels.
constexpr int kVirtualScreenWidth = 1920;
constexpr int kVirtualScreenHeight = 1080;

// Lays the node out within the screen's width, or within nWidth (0.01 mm) when that is
// narrower, and draws it as on paper (no empty-slot marks) into a white 32-bit picture of its
// measured size, grown to hold ink that stands past it, with a white pixel all round; a null
// picture when the node cannot be drawn.
QImage RenderToBitmap(CEditNode* pNode, int nWidth = 0);
