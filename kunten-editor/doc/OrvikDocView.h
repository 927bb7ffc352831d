#pragma once
// What the kunten editor's document asks of a view showing it: the update hints.

#include "platform/WinTypes.h"

class CObject;

class COrvikDocView {
 public:
  virtual ~COrvikDocView() = default;
  // 0 everything changed, 2 a new root, 5 the node pHint changed, 10 close the kunten input.
  virtual void OnUpdate(COrvikDocView* pSender, LPARAM lHint, CObject* pHint) = 0;
  // Whether the view runs the kunten input, whose loop still uses the document.
  virtual BOOL IsInKuntenInput() const { return FALSE; }
};
