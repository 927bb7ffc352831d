/*
 * Guards folders with flock on the folder itself and a mark file inside it. Users keep a shared
 * lock for the life of their CFolderLock; RemoveStale deletes a marked folder once it gets the
 * exclusive lock, which shows that no user is left. The kernel drops a lock when its descriptor
 * closes, so a crashed program's folders become removable.
 */
#include "platform/FolderLock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMarkName[] = ".lock";

int OpenFolder(const QString& path) {
  return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool IsMarked(int fd) {
  struct stat mark {};
  return ::fstatat(fd, kMarkName, &mark, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(mark.st_mode);
}

// The folder is the user's own and nobody holds it.
bool IsStale(int fd) {
  struct stat folder {};
  if (::fstat(fd, &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != ::getuid()) return false;
  // The lock is tried without waiting and stays with fd on success, so the caller must keep fd
  // open until it has finished deleting.
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && IsMarked(fd);
}

}  // namespace

CFolderLock::~CFolderLock() {
  if (m_fd >= 0) ::close(m_fd);
}

BOOL CFolderLock::Share(const QString& path) {
  if (m_fd >= 0) return FALSE;
  const int fd = OpenFolder(path);
  if (fd < 0) return FALSE;
  if (::flock(fd, LOCK_SH) != 0) {
    ::close(fd);
    return FALSE;
  }
  m_fd = fd;
  return TRUE;
}

BOOL CFolderLock::Hold(const QString& path) {
  // The lock comes before the mark, so a new folder is not yet marked while it is still unheld.
  if (!Share(path)) return FALSE;
  const int mark = ::openat(m_fd, kMarkName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (mark < 0) return FALSE;
  ::close(mark);
  return TRUE;
}

int CFolderLock::RemoveStale(const QString& folder, const QStringList& prefixes) {
  QStringList patterns;
  for (const QString& prefix : prefixes) patterns << prefix + QLatin1Char('*');
  int nRemoved = 0;
  const QStringList names = QDir(folder).entryList(patterns, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    const QString path = QDir(folder).filePath(name);
    const int fd = OpenFolder(path);
    if (fd < 0) continue;
    // Nobody can take the folder up while this holds its lock.
    if (IsStale(fd) && QDir(path).removeRecursively()) ++nRemoved;
    ::close(fd);
  }
  return nRemoved;
}
