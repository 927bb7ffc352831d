#pragma once
// The tracker of an answer field: the aspect rules of the object tracker, then the field's
// length along the line (its width, or its height on a vertical sheet) kept between the
// minimum and the maximum size. The minimum wins where the maximum is smaller.

#include "ui/AspectTracker.h"

class CFieldTracker : public CAspectTracker {
 public:
  CFieldTracker() = default;

  void AdjustRect(int nHandle, RECT* pRect) override;

  CSize m_sizeMax{1024, 768};
  BOOL m_bVertical = FALSE;
};
