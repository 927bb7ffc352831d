/*
 * Gives a points record its defaults and clears the counts its form does not keep.
 */
#include "model/HaitenInfo.h"

HAITEN_INFO::HAITEN_INFO() { Reset(); }

HAITEN_INFO::~HAITEN_INFO() = default;

void HAITEN_INFO::Reset() {
  m_nForm = FormPlain;
  m_nSpare = 0;
  m_nEach = 0;
  m_nCount = 0;
  m_nTotal = 0;
  m_bVisible = 0;
  m_strFence = u"（";
}

// With FormSum, each 5, count 3 and total 15 become 0, 0 and 15.
void HAITEN_INFO::DropUnkeptCounts() {
  if (!KeepsEach()) m_nEach = 0;
  if (!KeepsCount()) m_nCount = 0;
  if (!KeepsTotal()) m_nTotal = 0;
}
