#pragma once
// The sizing state of a grid's heading window: idle, hovering over a border that may be
// dragged, or capturing while it is dragged.

struct SHEET_SIZING {
  bool hovering = false;
  bool capturing = false;
  bool band = false;      // a heading band row or column, else a grid column or row
  int index = 0;          // the grid column or row, or the heading row or column (0 next to the cells)
  int startSize = 0;
  int start = 0;          // the pointer's x or y when the drag may begin
  int startBand = 0;
  int edge = 0;           // left or top edge of the grid column or row being sized
  int rowsAbove = 0;      // under uniform row height: the rows above the pointer
};
