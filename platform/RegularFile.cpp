#include "platform/RegularFile.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kFirstChunk = size_t(64) << 10;

// File systems whose files show the kernel's state: a process's memory or environment, the
// machine's settings. Their files look regular.
constexpr unsigned long kKernelFileSystems[] = {
    PROC_SUPER_MAGIC,   SYSFS_MAGIC,         DEBUGFS_MAGIC,  TRACEFS_MAGIC,  SECURITYFS_MAGIC, CGROUP_SUPER_MAGIC,
    CGROUP2_SUPER_MAGIC, BPF_FS_MAGIC,       EFIVARFS_MAGIC, PSTOREFS_MAGIC, SELINUX_MAGIC,    SMACK_MAGIC,
    BINFMTFS_MAGIC,     0x62656570 /* configfs */,
};

bool IsKernelFileSystem(const struct statfs& info) {
  const auto type = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
  return std::find(std::begin(kKernelFileSystems), std::end(kKernelFileSystems), type) !=
         std::end(kKernelFileSystems);
}

// 0 for a regular file of an ordinary file system within the bound.
int KindOf(const struct stat& info, const struct statfs& fileSystem, long long nLimit) {
  if (!S_ISREG(info.st_mode) || IsKernelFileSystem(fileSystem)) return kNotRegularFile;
  return info.st_size > nLimit ? EFBIG : 0;
}

int SystemOpen(const char* path, int flags) { return ::open(path, flags); }

}  // namespace

int ReadRegularFd(int fd, long long nLimit, std::string* pBytes, READ_CALL read) {
  struct stat info {};
  struct statfs fileSystem {};
  if (::fstat(fd, &info) != 0 || ::fstatfs(fd, &fileSystem) != 0) return errno;
  if (const int kind = KindOf(info, fileSystem, nLimit)) return kind;
  // The declared size only sizes the buffer: a file may grow while it is read. One byte past
  // the bound shows a file that is too large.
  const size_t bound = size_t(std::max(nLimit, 0LL)) + 1;
  std::string bytes(std::min(bound, std::max(size_t(info.st_size) + 1, kFirstChunk)), '\0');
  size_t done = 0;
  while (done < bound) {
    if (done == bytes.size()) bytes.resize(std::min(bound, bytes.size() * 2));
    const ssize_t count = read(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) break;
    done += size_t(count);
  }
  if (done >= bound) return EFBIG;
  bytes.resize(done);
  *pBytes = std::move(bytes);
  return 0;
}

int CheckRegularFd(int fd, long long nLimit) {
  struct stat info {};
  struct statfs fileSystem {};
  if (::fstat(fd, &info) != 0 || ::fstatfs(fd, &fileSystem) != 0) return errno;
  return KindOf(info, fileSystem, nLimit);
}

int CheckRegularFile(const std::string& path, long long nLimit) {
  struct stat info {};
  struct statfs fileSystem {};
  if (::stat(path.c_str(), &info) != 0 || ::statfs(path.c_str(), &fileSystem) != 0) return errno;
  return KindOf(info, fileSystem, nLimit);
}

int ReadRegularFile(const std::string& path, long long nLimit, std::string* pBytes, OPEN_CALL open) {
  // Opening a device may already do something: the kind is known before.
  if (const int kind = CheckRegularFile(path, nLimit)) return kind;
  // Without O_NONBLOCK a pipe put at the name in between would wait here for a writer.
  const int fd = (open ? open : SystemOpen)(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ReadRegularFd(fd, nLimit, pBytes, ::read);
  ::close(fd);
  return result;
}

std::string RegularFileErrorText(int error) {
  if (error == kNotRegularFile) return "not a regular file";
  return std::strerror(error);
}
