#pragma once
// A shared lock on a private folder, held while the folder is in use and released by the system
// when its holder ends, however it ends. A folder that was so locked and is locked no more was
// left by a run that could not remove it: RemoveStale finds those among the user's folders of
// the temporary folder and removes them. A folder is marked only once its maker holds the lock,
// so that a folder being made is never taken for a left one. A folder that cannot be locked
// still serves; it is only never taken for a left one.

#include <QString>
#include <QStringList>

#include "platform/WinTypes.h"

class CFolderLock {
 public:
  CFolderLock() = default;
  ~CFolderLock();
  CFolderLock(const CFolderLock&) = delete;
  CFolderLock& operator=(const CFolderLock&) = delete;

  // Locks the folder and marks it as one that is locked while in use; FALSE when the folder
  // cannot be opened, locked or marked.
  BOOL Hold(const QString& path);
  // Locks a folder its maker holds, leaving the folder as it is.
  BOOL Share(const QString& path);

  // Removes the folders of the folder given whose names start with one of the prefixes, that
  // are real directories of the user, were marked and are locked no more. The number removed.
  static int RemoveStale(const QString& folder, const QStringList& prefixes);

 private:
  int m_fd = -1;
};
