#pragma once
// The icons menus show beside their commands: a fixed table of 512 entries {command id, icon},
// appended in order when the frame is created and owned by the table.

#include <QImage>

#include <array>

#include "platform/WinTypes.h"

class CMenuIconTable {
 public:
  static constexpr int kMaxEntries = 512;

  // The icon of the first entry with the id that has one; null when there is none.
  const QImage* GetIcon(UINT nID) const;
  // The index of the first entry with the id; -1 when there is none.
  int FindEntry(UINT nID) const;
  // Gives the first entry with the id the icon and returns the one it had; for an id never
  // appended nothing is stored and a null image comes back.
  QImage SetIcon(UINT nID, QImage icon);
  // Appends after the last entry; FALSE and nothing stored when the table is full.
  BOOL Append(UINT nID, QImage icon);
  int GetCount() const { return m_nCount; }

 private:
  struct ENTRY {
    UINT nID = 0;
    QImage icon;
  };

  std::array<ENTRY, kMaxEntries> m_entries;
  int m_nCount = 0;
};
