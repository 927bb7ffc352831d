#pragma once
// The tracker of an embedded object or a picture. Its corners never turn the rectangle inside
// out; with Shift a corner keeps the proportions of the rectangle the drag started from, and
// an edge or the middle leaves that rectangle as it was.

#include "platform/RectTracker.h"

class CAspectTracker : public CRectTracker {
 public:
  CAspectTracker();

  // Records the start rectangle, then tracks.
  BOOL Track(POINT point, BOOL bAllowInvert = FALSE) override;
  void AdjustRect(int nHandle, RECT* pRect) override;

  CRect m_rectStart;

 private:
  void KeepCornerInside(int nHandle, RECT* pRect) const;
  void KeepProportions(int nHandle, RECT* pRect) const;
};
