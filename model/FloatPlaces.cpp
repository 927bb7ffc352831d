#include "model/FloatPlaces.h"

#include <algorithm>

FLOAT_SPOT CFloatPlaces::Place(int nSide, int nWidth, int nHeight, int nTop, int nRoom) {
  if (nTop >= Bottom()) m_placed.clear();
  const int height = std::max(nHeight, 1);
  int top = nTop;
  // Each step down passes the bottom of at least one earlier float, so the walk ends.
  for (size_t step = 0; step <= m_placed.size(); ++step) {
    const int left = ReachBeside(1, top, top + height);
    const int right = ReachBeside(2, top, top + height);
    if (left + right == 0 || left + right + nWidth <= nRoom) break;
    top = FirstBottomBelow(top, top + height);
  }
  const int offset = ReachBeside(nSide, top, top + height);
  m_placed.push_back(PLACED{nSide, offset, nWidth, top, top + height});
  return FLOAT_SPOT{offset, top};
}

int CFloatPlaces::Bottom() const {
  int bottom = 0;
  for (const PLACED& placed : m_placed) bottom = std::max(bottom, placed.nBottom);
  return bottom;
}

int CFloatPlaces::Reach(int nSide) const {
  int reach = 0;
  for (const PLACED& placed : m_placed)
    if (placed.nSide == nSide) reach = std::max(reach, placed.nOffset + placed.nWidth);
  return reach;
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
