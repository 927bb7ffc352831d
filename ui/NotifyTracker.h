#pragma once
// The rubber band of a text selection: it draws nothing and hands every change of its
// rectangle, and the rectangle at the release, to the view.

#include <functional>

#include "platform/RectTracker.h"

class CNotifyTracker : public CRectTracker {
 public:
  using Notify = std::function<void(const RECT& rect)>;

  explicit CNotifyTracker(Notify notify);

  void DrawTrackerRect(const RECT* pRect, CDC* pDC) override;
  void OnChangedRect(const CRect& rectOld) override;

 private:
  Notify m_notify;
};
