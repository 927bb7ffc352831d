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

  // The widest reach of the left floats and of the right ones together: the lines beside them
  // are that much narrower.
  int Width() const { return Reach(1) + Reach(2); }
  // The widest reach of the left floats: the lines beside them start that much later.
  int LeftWidth() const { return Reach(1); }
  int Bottom() const;

 private:
  struct PLACED {
    int nSide;
    int nOffset;
    int nWidth;
    int nTop;
    int nBottom;
  };
  int Reach(int nSide) const;
  int ReachBeside(int nSide, int nTop, int nBottom) const;
  int FirstBottomBelow(int nTop, int nBottom) const;

  std::vector<PLACED> m_placed;
};
