#pragma once
// A line box taller than any column, because a child stacks more lines than a column holds:
// where the box may be cut, between those lines, and, while the box is placed, where the
// content of each slice moves to. The box is placed whole from its first slice's place; the
// stacked lines and what goes with them take the shift of the slice their top falls in.

#include <functional>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"

class CEditBox;
class CEditContainer;
class CEditNode;

// The offsets from the top of a box of one line where it may be cut: between the lines that
// its children stack, and those that the elements on these lines stack in turn, ascending.
// None for a box of more lines or without such a child.
std::vector<int> LineBoxCuts(const CEditContainer& container, int nBox, int nLineSpacing);

// The furthest cut after nFrom and not past nLimit; nFrom when there is none.
int LastCutWithin(const std::vector<int>& cuts, int nFrom, int nLimit);

class CLineBoxSplit {
 public:
  struct SHIFT {
    int nFromY = 0;  // where the slice starts, as placed whole
    int nDx = 0;
    int nDy = 0;
    int nPage = 0;
  };

  // The split box placed whole from (nLeft, nTop); origin answers the top left of a page's
  // printable area where the box is placed. Placing() answers it while it lives.
  CLineBoxSplit(const CEditBox& box, int nLeft, int nTop, const std::function<POINT(int)>& origin);
  ~CLineBoxSplit();
  CLineBoxSplit(const CLineBoxSplit&) = delete;
  CLineBoxSplit& operator=(const CLineBoxSplit&) = delete;

  // The split whose box is being placed; null outside, and while the children of a stacked
  // line that stack no lines themselves are placed: those go with their line.
  static CLineBoxSplit* Placing();

  // Of what is placed whole at y.
  const SHIFT& At(int y) const;
  // A rectangle placed whole, stretched over the slices it crosses, whichever way they move.
  RECT Spread(const RECT& rc) const;
  // A node placed on a slice's page: stamped once the box stands, after its parent stamped
  // the box's first page over it.
  void StampLater(CEditNode& node, int nPage) { m_arrStamps.emplace_back(&node, nPage); }
  void StampPages() const;

  // Holds the placing split off while it lives.
  class CPause {
   public:
    CPause();
    ~CPause();
    CPause(const CPause&) = delete;
    CPause& operator=(const CPause&) = delete;

   private:
    CLineBoxSplit* m_pHeld;
  };

 private:
  std::vector<SHIFT> m_arrShifts;
  std::vector<std::pair<CEditNode*, int>> m_arrStamps;
  CLineBoxSplit* m_pOuter;
};
