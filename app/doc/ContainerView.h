#pragma once
// What a container item needs of the view it is active in: the view's coordinate mapper and
// its conversions between layout rectangles and client pixels.

#include "platform/OleTypes.h"
#include "platform/WinTypes.h"

class CCoordMapper;

class CContainerView : public CView {
 public:
  virtual CCoordMapper* GetCoordMapper() = 0;
  virtual void DocToClientRect(RECT* pRect) = 0;
  // The inverse of DocToClientRect.
  virtual void ClientToDocRect(RECT* pRect) = 0;
};
