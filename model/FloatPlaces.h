#pragma once
// Where the left and right floats of a box stand: a float goes beside those still standing at
// its line's top, after them along the line, or below the first of them to end when the room
// beside them is too short, so that no two floats of a box overlap.

#include <vector>

// A float's place: along the line from its edge (the left margin for a left float, the right
// edge for a right one), and its top within the box.
struct FLOAT_SPOT {
  int nOffset = 0;
  int nTop = 0;
};

class CFloatPlaces {
 public:
  // A float of side 1 (left) or 2 (right) at the line whose top is nTop, in nRoom across.
  // A float below the bottom of all earlier ones starts them afresh.
  FLOAT_SPOT Place(int nSide, int nWidth, int nHeight, int nTop, int nRoom);
  void Clear() { m_placed.clear(); }

  // How much narrower a line from nTop to nBottom is: the reach of the left floats beside it
  // and of the right ones beside it, each counted only where it stands beside the line.
  int WidthBeside(int nTop, int nBottom) const { return ReachBeside(1, nTop, nBottom) + ReachBeside(2, nTop, nBottom); }
  // How much later a line from nTop to nBottom starts: the reach of the left floats beside it.
  int LeftBeside(int nTop, int nBottom) const { return ReachBeside(1, nTop, nBottom); }
  // The first top from nTop down where nWidth of nHeight fits beside the floats in nRoom across,
  // or where no float stands beside it.
  int TopWithRoom(int nTop, int nHeight, int nWidth, int nRoom) const;
  int Bottom() const;

 private:
  struct PLACED {
    int nSide;
    int nOffset;
    int nWidth;
    int nTop;
    int nBottom;
  };
  int ReachBeside(int nSide, int nTop, int nBottom) const;
  int FirstBottomBelow(int nTop, int nBottom) const;

  std::vector<PLACED> m_placed;
};
