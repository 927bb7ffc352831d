#pragma once
// The lines of an element that stands on one line of its parent, such as an in-text answer or a
// numbered underline: they stand one below the other, flush left, so that whatever a line holds
// is placed and drawn, however wide the content before it.

#include "model/EditContainer.h"

struct LINES_EXTENT {
  int nWidth = 0;   // the widest line
  int nHeight = 0;  // the lines together
  int nAscent = 0;  // of the first line, which sits on the parent's line
  int nCenter = 0;
};

// The extent of box 0's lines; FALSE when it has none.
BOOL StackedExtent(const CEditContainer& container, LINES_EXTENT* pExtent);

// Places box 0's lines from (x, y), each below the one before: the children side by side on
// their line's ascent and half height, each with a hit box of the line's height, the line's
// rectangle stored. Page and letter spacing come from param; the line spacing is 0, as in the
// measuring. In a line box split over columns, each line goes to the slice its top falls in.
void PlaceStackedLines(CEditContainer& container, const EDIT_LAYOUT_PARAM& param, int x, int y, int bVertical);

// The elements that place their lines with PlaceStackedLines.
BOOL StacksLines(const CEditNode& node);
