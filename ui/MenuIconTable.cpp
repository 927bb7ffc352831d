/*
 * Keeps menu icons in a fixed array that is searched from the front. An id may be appended twice:
 * FindEntry and SetIcon take its first entry, while GetIcon moves on past null icons.
 */
#include "ui/MenuIconTable.h"

#include <utility>

// The pointer leads into the table, so a later SetIcon changes the image behind it.
const QImage* CMenuIconTable::GetIcon(UINT nID) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (m_entries[size_t(i)].nID == nID && !m_entries[size_t(i)].icon.isNull()) return &m_entries[size_t(i)].icon;
  }
  return nullptr;
}

int CMenuIconTable::FindEntry(UINT nID) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (m_entries[size_t(i)].nID == nID) return i;
  }
  return -1;
}

QImage CMenuIconTable::SetIcon(UINT nID, QImage icon) {
  const int index = FindEntry(nID);
  if (index < 0) return QImage();
  return std::exchange(m_entries[size_t(index)].icon, std::move(icon));
}

BOOL CMenuIconTable::Append(UINT nID, QImage icon) {
  if (m_nCount >= kMaxEntries) return FALSE;
  m_entries[size_t(m_nCount++)] = ENTRY{nID, std::move(icon)};
  return TRUE;
}
