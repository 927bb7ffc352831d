#include "platform/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "platform/WholeFile.h"

namespace {

constexpr mode_t kPrivateMode = 0700;

std::string Cause(const std::string& what) { return what + ": " + std::strerror(errno); }

// One name inside the folder: no folders, no parent, nothing empty.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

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

}  // namespace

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
  if (m_fd < 0 || !pBytes || !IsPlainName(name)) return Fail("no file " + name + " in a checked folder");
  // The kind is known before opening: opening a device or a pipe may already do something.
  struct stat before {};
  if (::fstatat(m_fd, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0) return Fail(Cause("the file " + name));
  if (!S_ISREG(before.st_mode)) return Fail("the file " + name + " is not a regular file");
  if (before.st_size > nLimit) return Fail("the file " + name + " is too large");
  const int fd = ::openat(m_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(Cause("the file " + name + " cannot be opened"));
  FD_GUARD guard{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_ino != before.st_ino || info.st_dev != before.st_dev)
    return Fail("the file " + name + " changed while it was opened");
  if (info.st_size > nLimit) return Fail("the file " + name + " is too large");
  // One byte more than the size shows a file that grew while it was read.
  std::string bytes(size_t(info.st_size) + 1, '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Fail(Cause("the file " + name + " cannot be read"));
    if (count == 0) break;
    done += size_t(count);
  }
  if (done > size_t(info.st_size)) return Fail("the file " + name + " changed while it was read");
  bytes.resize(done);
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

BOOL CPrivateFolder::Write(const std::string& name, std::string_view bytes) {
  if (m_fd < 0 || !IsPlainName(name)) return Fail("no file " + name + " in a checked folder");
  const std::string temporary = TemporaryName(name);
  if (!WriteTemporary(temporary, bytes)) {
    ::unlinkat(m_fd, temporary.c_str(), 0);
    return FALSE;
  }
  // The rename replaces whatever stands at the name, a link included, never what a link names.
  if (::renameat(m_fd, temporary.c_str(), m_fd, name.c_str()) != 0) {
    const std::string why = Cause("the file " + name + " cannot be replaced");
    ::unlinkat(m_fd, temporary.c_str(), 0);
    return Fail(why);
  }
  return TRUE;
}
