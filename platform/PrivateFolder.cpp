#include "platform/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "platform/RegularFile.h"
#include "platform/WholeFile.h"

namespace {

constexpr mode_t kPrivateMode = 0700;

std::string Cause(const std::string& what) { return what + ": " + std::strerror(errno); }

// Closes on every path; a failed close of a written file is a failed write.
struct FD_GUARD {
  int fd;
  ~FD_GUARD() {
    if (fd >= 0) ::close(fd);
  }
  int Release() { return std::exchange(fd, -1); }
};

std::string TemporaryName(const std::string& name) {
  static std::mt19937_64 random{std::random_device{}()};
  return "." + name + "." + std::to_string(random() % 1000000000ULL) + ".tmp";
}

int Rename(int folder, const std::string& from, const std::string& to, unsigned flags) {
  return PrivateFolderCalls().rename(folder, from.c_str(), folder, to.c_str(), flags);
}

enum class PLACED { Created, Exchanged, Replaced };

// Puts the new file at name, exchanged with what stands there; false with errno set.
bool PlaceFile(int folder, const std::string& temporary, const std::string& name, PLACED* pHow) {
  struct stat info {};
  const bool exists = ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  *pHow = exists ? PLACED::Exchanged : PLACED::Created;
  if (Rename(folder, temporary, name, exists ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot exchange gets a plain rename, which cannot be taken back.
  *pHow = PLACED::Replaced;
  return Rename(folder, temporary, name, 0) == 0;
}

// Undoes PlaceFile: the old file back at name, the new one under the temporary name.
void TakeBack(int folder, const std::string& temporary, const std::string& name, PLACED how) {
  if (how == PLACED::Exchanged) Rename(folder, temporary, name, RENAME_EXCHANGE);
  else if (how == PLACED::Created) Rename(folder, name, temporary, 0);
}

}  // namespace

PRIVATE_FOLDER_CALLS& PrivateFolderCalls() {
  static PRIVATE_FOLDER_CALLS calls{::renameat2, ::read};
  return calls;
}

CPrivateFolder::~CPrivateFolder() {
  if (m_fd >= 0) ::close(m_fd);
}

BOOL CPrivateFolder::Fail(const std::string& why) {
  m_strError = why;
  return FALSE;
}

BOOL CPrivateFolder::Open(const std::string& path) {
  if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Fail(Cause("the folder " + path + " cannot be opened as a real folder"));
  FD_GUARD guard{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Fail(Cause("the folder " + path + " cannot be examined"));
  if (!S_ISDIR(info.st_mode)) return Fail("the folder " + path + " is not a folder");
  if (info.st_uid != ::geteuid()) return Fail("the folder " + path + " belongs to another user");
  if ((info.st_mode & 07777) != kPrivateMode) return Fail("the folder " + path + " is open to other users");
  m_fd = guard.Release();
  return TRUE;
}

BOOL CPrivateFolder::Read(const std::string& name, long long nLimit, std::string* pBytes) {
  if (m_fd < 0 || !pBytes || !IsPlainFileName(name)) return Fail("no file " + name + " in a checked folder");
  // The kind is known before opening: opening a device or a pipe may already do something.
  struct stat before {};
  if (::fstatat(m_fd, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0) return Fail(Cause("the file " + name));
  if (!S_ISREG(before.st_mode)) return Fail("the file " + name + " is not a regular file");
  if (before.st_nlink != 1) return Fail("the file " + name + " has other names");
  if (before.st_size > nLimit) return Fail("the file " + name + " is too large");
  const int fd = ::openat(m_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(Cause("the file " + name + " cannot be opened"));
  FD_GUARD guard{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_ino != before.st_ino ||
      info.st_dev != before.st_dev)
    return Fail("the file " + name + " changed while it was opened");
  std::string bytes;
  const int error = ReadRegularFd(fd, nLimit, &bytes, PrivateFolderCalls().read);
  if (error == EFBIG) return Fail("the file " + name + " is too large");
  if (error != 0) return Fail("the file " + name + " cannot be read: " + RegularFileErrorText(error));
  if (bytes.size() > size_t(info.st_size)) return Fail("the file " + name + " changed while it was read");
  *pBytes = std::move(bytes);
  return TRUE;
}

BOOL CPrivateFolder::WriteTemporary(const std::string& temporary, std::string_view bytes) {
  const int fd = ::openat(m_fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(Cause("the file " + temporary + " cannot be made"));
  const int error = FinishFd(fd, bytes);
  if (error == 0) return TRUE;
  errno = error;
  return Fail(Cause("the file " + temporary + " cannot be written"));
}

BOOL CPrivateFolder::Write(const std::string& name, std::string_view bytes) { return WriteAll({{name, bytes}}); }

// A folder at the name would be swapped out of the way and left behind under another name.
BOOL CPrivateFolder::CheckReplaceable(const std::string& name) {
  if (!IsPlainFileName(name)) return Fail("no file " + name + " in a checked folder");
  struct stat info {};
  if (::fstatat(m_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
    return Fail("the file " + name + " cannot be replaced: it is a folder");
  return TRUE;
}

void CPrivateFolder::RemoveTemporaries(const std::vector<std::string>& temporaries) {
  for (const std::string& temporary : temporaries) ::unlinkat(m_fd, temporary.c_str(), 0);
}

// Each new file is exchanged with what stands at its name, which keeps the old one under the
// temporary name until every file is in place; the names a rename then fails on are exchanged
// back. The rename replaces whatever stands at the name, a link included, never what a link names.
BOOL CPrivateFolder::WriteAll(const std::vector<std::pair<std::string, std::string_view>>& files) {
  if (m_fd < 0) return Fail("no folder is open");
  for (const auto& [name, bytes] : files)
    if (!CheckReplaceable(name)) return FALSE;
  std::vector<std::string> temporaries;
  for (const auto& [name, bytes] : files) {
    temporaries.push_back(TemporaryName(name));
    if (!WriteTemporary(temporaries.back(), bytes)) {
      RemoveTemporaries(temporaries);
      return FALSE;
    }
  }
  std::vector<PLACED> placed;
  for (size_t k = 0; k < files.size(); ++k) {
    PLACED how = PLACED::Created;
    if (!PlaceFile(m_fd, temporaries[k], files[k].first, &how)) {
      const std::string why = Cause("the file " + files[k].first + " cannot be replaced");
      for (size_t j = 0; j < k; ++j) TakeBack(m_fd, temporaries[j], files[j].first, placed[j]);
      RemoveTemporaries(temporaries);
      return Fail(why);
    }
    placed.push_back(how);
  }
  RemoveTemporaries(temporaries);
  return TRUE;
}
