/*
 * Gathers files in a staging folder beside the final place, then swaps folder and companion file
 * in by renames. Make opens the staging folder once, and m_fd marks from then on that there is a
 * folder to commit; Write and Copy both go through Create, which works relative to that
 * descriptor. Commit does its checks and its writing first and leaves the renames to SwapIn. A
 * staging folder that was not moved into place is removed by the destructor.
 */
#include "platform/StagedFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/WholeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kCopyBlock = 1 << 16;

// A new empty folder beside place, under a name nobody else has. Returns 0 or the errno.
int MakeFolderBeside(const fs::path& place, mode_t mode, fs::path* pFolder) {
  std::string folder;
  const auto make = [mode](const std::string& name) { return ::mkdir(name.c_str(), mode) == 0; };
  const int failure = MakeBeside(place, make, &folder);
  if (failure == 0) *pFolder = folder;
  return failure;
}

// Takes the open folder fd. EEXIST when an entry is not a regular file (a link, a folder).
int HoldsOnlyFiles(int fd) {
  // On success the stream owns fd and closedir closes it; on failure fd is still open and is
  // closed here, after errno is saved, since close may change it.
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    const int failure = errno;
    ::close(fd);
    return failure;
  }
  int failure = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    // Looks at the entry itself, so a link to a regular file is refused too.
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      failure = errno;
      break;
    }
    if (!S_ISREG(info.st_mode)) {
      failure = EEXIST;
      break;
    }
  }
  ::closedir(dir);
  return failure;
}

int CopyFd(int from, int to) {
  std::string block(kCopyBlock, '\0');
  for (;;) {
    const ssize_t got = ::read(from, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    if (const int failure = WriteAllToFd(to, std::string_view(block.data(), size_t(got)))) return failure;
  }
}

}  // namespace

CStagedFolder::~CStagedFolder() {
  if (m_fd >= 0) ::close(m_fd);
  std::error_code error;
  // m_staging is empty after a successful swap, so the folder now in place is not deleted here.
  if (!m_staging.empty()) fs::remove_all(m_staging, error);
}

int CStagedFolder::Make() {
  if (m_fd >= 0) return 0;
  fs::path staging;
  if (const int failure = MakeFolderBeside(m_place, 0777, &staging)) return failure;
  m_fd = ::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (m_fd < 0) {
    const int failure = errno;
    ::rmdir(staging.c_str());
    return failure;
  }
  // Set only once the descriptor is open; a failed open has removed the folder already, and a
  // later Make starts afresh.
  m_staging = staging;
  return 0;
}

// A name given again is made anew.
int CStagedFolder::Create(const std::string& name, int* pFd) {
  if (!IsPlainFileName(name)) return EINVAL;
  if (const int failure = Make()) return failure;
  // The earlier file has to go first, because O_EXCL below refuses a name that exists. Only names
  // this object made are unlinked.
  if (m_names.count(name) && ::unlinkat(m_fd, name.c_str(), 0) != 0) return errno;
  *pFd = ::openat(m_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (*pFd < 0) return errno;
  m_names.insert(name);
  return 0;
}

int CStagedFolder::Write(const std::string& name, std::string_view bytes) {
  int fd = -1;
  if (const int failure = Create(name, &fd)) return failure;
  return FinishFd(fd, bytes);
}

int CStagedFolder::Copy(const std::string& source, const std::string& name) {
  const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return errno;
  struct stat info;
  // Decided on the open descriptor, so the file checked is the file copied.
  int failure = ::fstat(from, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
  int to = -1;
  if (!failure) failure = Create(name, &to);
  if (!failure) {
    failure = CopyFd(from, to);
    // The descriptor is closed even when copying failed; the copy's error is reported ahead of the
    // closing one.
    const int closing = SyncAndCloseFd(to);
    failure = failure ? failure : closing;
  }
  ::close(from);
  return failure;
}

int CStagedFolder::Commit(const fs::path& file, std::string_view bytes) {
  // No folder was ever made, so the file alone is replaced and whatever stands at the place is
  // left untouched.
  if (m_fd < 0) return WriteWholeFile(file.string(), bytes);
  bool bOldExists = false;
  unsigned mode = 0;
  if (const int failure = CheckOldFolder(&bOldExists, &mode)) return failure;
  // Uses the mode read from the old folder: one with 0750 is succeeded by a folder with 0750,
  // whatever the umask gave at creation.
  if (bOldExists && ::fchmod(m_fd, mode) != 0) return errno;
  // Syncs the folder's list of entries before any rename makes it visible.
  if (::fsync(m_fd) != 0) return errno;
  std::string temporary;
  // The file's bytes are written under a temporary name before the old folder moves, so a full
  // disk is met while nothing has changed yet.
  if (const int failure = WriteBesideTarget(file, bytes, &temporary)) return failure;
  const int failure = SwapIn(file, temporary, bOldExists);
  if (failure) ::unlink(temporary.c_str());
  return failure;
}

// The folder at the place, when there is one, and its mode, which the new folder takes.
int CStagedFolder::CheckOldFolder(bool* pExists, unsigned* pMode) const {
  struct stat info;
  // With nothing at the place, *pExists and *pMode keep the caller's starting values.
  if (::lstat(m_place.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
  // A file or a link where the folder goes.
  if (!S_ISDIR(info.st_mode)) return EEXIST;
  // Without any write bit it is read-only for everyone, the superuser too.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  if (::faccessat(AT_FDCWD, m_place.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  // O_NOFOLLOW refuses a link put at the place since the lstat above.
  const int fd = ::open(m_place.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  if (const int failure = HoldsOnlyFiles(fd)) return failure;
  *pExists = true;
  *pMode = info.st_mode & 07777;
  return 0;
}

// Old folder aside, new folder in, file in, old folder gone; each failed step undoes the ones
// before it.
int CStagedFolder::SwapIn(const fs::path& file, const std::string& temporary, bool bOldExists) {
  fs::path aside;
  if (bOldExists) {
    // The empty folder reserves a free name; rename may replace an empty directory with the old
    // folder.
    if (const int failure = MakeFolderBeside(m_place, 0700, &aside)) return failure;
    if (::rename(m_place.c_str(), aside.c_str()) != 0) {
      const int failure = errno;
      ::rmdir(aside.c_str());
      return failure;
    }
  }
  const auto putBack = [&] {
    if (bOldExists) ::rename(aside.c_str(), m_place.c_str());
  };
  if (::rename(m_staging.c_str(), m_place.c_str()) != 0) {
    const int failure = errno;
    putBack();
    return failure;
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int failure = errno;
    // The new folder has to leave the place first, since the old one cannot be renamed onto a
    // folder that holds files.
    if (::rename(m_place.c_str(), m_staging.c_str()) == 0) putBack();
    return failure;
  }
  // From here the swap stands: errors in removing the old folder are ignored and the result stays
  // 0.
  m_staging.clear();
  std::error_code error;
  if (bOldExists) fs::remove_all(aside, error);
  SyncFolder(m_place.parent_path());
  if (file.parent_path() != m_place.parent_path()) SyncFolder(file.parent_path());
  return 0;
}
