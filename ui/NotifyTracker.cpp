/*
 * Reports the tracker's current m_rect, not the old rectangle passed in, to an optional callback.
 */
#include "ui/NotifyTracker.h"

CNotifyTracker::CNotifyTracker(Notify notify) : m_notify(std::move(notify)) { m_sizeMin = CSize(1, 1); }

void CNotifyTracker::DrawTrackerRect(const RECT*, CDC*) {}

void CNotifyTracker::OnChangedRect(const CRect&) {
  if (m_notify) m_notify(m_rect);
}
