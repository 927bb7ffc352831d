#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/SaveTarget.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;

// The most of the target's name that a name beside it keeps.
constexpr size_t kKeptNameBytes = 200;

// "<folder>/.<name>.<random>": a new name beside target.
std::string NameBeside(const fs::path& target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string suffix;
  for (int i = 0; i < 10; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  // The target's own name may take the whole bound on a name's length: the part of it kept
  // leaves room for the dots and the suffix, and ends between characters.
  std::string name = target.filename().string();
  if (name.size() > kKeptNameBytes) {
    size_t end = kKeptNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    name.resize(end);
  }
  return (target.parent_path() / ("." + name + "." + suffix)).string();
}

// The mode, and for the superuser the owner, of the file being replaced; a new file keeps the
// mode the umask gave it.
int TakeAttributes(int fd, const fs::path& target) {
  struct stat old;
  if (::stat(target.c_str(), &old) != 0) return errno == ENOENT ? 0 : errno;
  if (::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) return errno;
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// A new file opened with O_EXCL and O_NOFOLLOW: a name already there, a planted link included,
// is never used. Returns 0 or the errno.
int CreateBeside(const fs::path& target, int* pFd, std::string* pTemporary) {
  return MakeBeside(
      target,
      [pFd](const std::string& name) {
        *pFd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return *pFd >= 0;
      },
      pTemporary);
}

}  // namespace

int MakeBeside(const fs::path& target, const std::function<bool(const std::string&)>& make, std::string* pName) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = NameBeside(target);
    if (make(name)) {
      *pName = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

WHOLE_FILE_CALLS& WholeFileCalls() {
  static WHOLE_FILE_CALLS calls{::write, ::fsync, ::close};
  return calls;
}

int WriteAllToFd(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = WholeFileCalls().write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    data += written;
    left -= size_t(written);
  }
  return 0;
}

int SyncAndCloseFd(int fd) {
  int failure = 0;
  while (WholeFileCalls().fsync(fd) != 0) {
    if (errno == EINTR) continue;
    failure = errno;
    break;
  }
  // A failed close has still closed the descriptor: it is never tried again.
  if (WholeFileCalls().close(fd) != 0 && failure == 0) failure = errno == EINTR ? EIO : errno;
  return failure;
}

int FinishFd(int fd, std::string_view bytes) {
  int failure = WriteAllToFd(fd, bytes);
  const int closing = SyncAndCloseFd(fd);
  return failure ? failure : closing;
}

int WriteBesideTarget(const fs::path& target, std::string_view bytes, std::string* pTemporary) {
  std::string temporary;
  int fd = -1;
  if (const int failure = CreateBeside(target, &fd, &temporary)) return failure;
  int failure = TakeAttributes(fd, target);
  if (failure) {
    ::close(fd);
  } else {
    failure = FinishFd(fd, bytes);
  }
  if (failure) {
    ::unlink(temporary.c_str());
    return failure;
  }
  *pTemporary = temporary;
  return 0;
}

int WriteWholeFile(const std::string& path, std::string_view bytes) {
  fs::path target;
  if (const int failure = ResolveSaveTarget(path, &target)) return failure;
  std::string temporary;
  if (const int failure = WriteBesideTarget(target, bytes, &temporary)) return failure;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int failure = errno;
    ::unlink(temporary.c_str());
    return failure;
  }
  SyncFolder(target.parent_path());
  return 0;
}
