#pragma once
// The rubber band of a mouse selection in the kunten pane: every change of its rectangle goes
// to the pane.

#include "platform/RectTracker.h"

class CKuntenEditWnd;

class CKuntenTracker : public CRectTracker {
 public:
  explicit CKuntenTracker(CKuntenEditWnd* pPane);

  void DrawTrackerRect(const RECT* pRect, CDC* pDC) override;
  void OnChangedRect(const CRect& rectOld) override;

 private:
  CKuntenEditWnd* m_pPane;
};
