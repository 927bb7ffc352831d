#include "ui/KuntenTracker.h"

#include "ui/KuntenEditWnd.h"

CKuntenTracker::CKuntenTracker(CKuntenEditWnd* pPane) : m_pPane(pPane) {
  m_nStyle = dottedLine;
  m_nHandleSize = 0;
  m_sizeMin = CSize(0, 0);
}

// The selection itself shows where the band reaches.
void CKuntenTracker::DrawTrackerRect(const RECT*, CDC*) {}

void CKuntenTracker::OnChangedRect(const CRect&) {
  if (m_pPane) m_pPane->OnTrackRect(m_rect);
}
