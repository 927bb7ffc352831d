/*
 * Places floats against a list of the rectangles already placed. Place finds a top with enough
 * room, then an offset past the same-side floats there, and records the result for later calls.
 * Vertical ranges are half-open: a float ending at 100 is not beside a line starting at 100.
 */
#include "model/FloatPlaces.h"

#include <algorithm>

FLOAT_SPOT CFloatPlaces::Place(int nSide, int nWidth, int nHeight, int nTop, int nRoom) {
  if (nTop >= Bottom()) m_placed.clear();
  const int height = std::max(nHeight, 1);
  const int top = TopWithRoom(nTop, height, nWidth, nRoom);
  // At least 1, since an empty range could miss floats beside it.
  const int offset = ReachBeside(nSide, top, top + height);
  m_placed.push_back(PLACED{nSide, offset, nWidth, top, top + height});
  return FLOAT_SPOT{offset, top};
}

int CFloatPlaces::TopWithRoom(int nTop, int nHeight, int nWidth, int nRoom) const {
  const int height = std::max(nHeight, 1);
  int top = nTop;
  // Each step down passes the bottom of at least one float, so the walk ends.
  for (size_t step = 0; step <= m_placed.size(); ++step) {
    const int beside = WidthBeside(top, top + height);
    // With 60 beside, width 50 and room 100, 110 is too wide and the top moves down. With nothing
    // beside, even an oversized float stays.
    if (beside == 0 || 0LL + beside + nWidth <= nRoom) break;
    top = FirstBottomBelow(top, top + height);
  }
  return top;
}

int CFloatPlaces::Bottom() const {
  int bottom = 0;
  for (const PLACED& placed : m_placed) bottom = std::max(bottom, placed.nBottom);
  return bottom;
}

int CFloatPlaces::ReachBeside(int nSide, int nTop, int nBottom) const {
  int reach = 0;
  for (const PLACED& placed : m_placed)
    if (placed.nSide == nSide && placed.nTop < nBottom && nTop < placed.nBottom)
      reach = std::max(reach, placed.nOffset + placed.nWidth);
  return reach;
}

int CFloatPlaces::FirstBottomBelow(int nTop, int nBottom) const {
  int first = nBottom;
  bool found = false;
  for (const PLACED& placed : m_placed)
    if (placed.nTop < nBottom && nTop < placed.nBottom && (!found || placed.nBottom < first)) {
      first = placed.nBottom;
      found = true;
    }
  return first;
}
