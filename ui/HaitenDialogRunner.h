#pragma once
// How the view runs the points dialog: the rows go in and, on OK, come back changed. The
// dialog itself plugs in behind this; tests script it.

#include <vector>

#include "platform/WinTypes.h"

// One row of the points dialog; each major row is followed by the rows of its minors.
struct HAITEN_ROW {
  int nMajor;
  int nMinor;   // 0 on a major row
  int nForm;
  int bShow;
  int nEach;    // points per item
  int nCount;   // item count
  int nTotal;
  int nMinors;  // on a major row; 0 on a minor row
};

class CHaitenDialogRunner {
 public:
  virtual ~CHaitenDialogRunner() = default;
  // bSquare: a major question uses "［"; bShow: a major question shows its points. TRUE on
  // OK, with the rows changed in place and the bracket choice (1 "［", else "（").
  virtual BOOL Run(BOOL bSquare, BOOL bShow, std::vector<HAITEN_ROW>* pRows, int* pBracket) = 0;
};
