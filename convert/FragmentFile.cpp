/*
 * Moves and removes the file a CFragmentFile owns; an empty path means it owns none.
 */
#include "convert/FragmentFile.h"

#include <unistd.h>

CFragmentFile& CFragmentFile::operator=(CFragmentFile&& other) noexcept {
  // Self-assignment would otherwise delete the file still held.
  if (this != &other) {
    Remove();
    m_strPath = std::move(other.m_strPath);
    other.m_strPath.clear();
  }
  return *this;
}

void CFragmentFile::Remove() {
  if (m_strPath.empty()) return;
  unlink(m_strPath.c_str());
  m_strPath.clear();
}
