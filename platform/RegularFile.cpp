#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kFirstChunk = size_t(64) << 10;

}  // namespace

int ReadRegularFd(int fd, long long nLimit, std::string* pBytes, READ_CALL read) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return kNotRegularFile;
  if (info.st_size > nLimit) return EFBIG;
  // The declared size only sizes the buffer: a file may grow while it is read, and some (those
  // of /proc) declare none. One byte past the bound shows a file that is too large.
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

int ReadRegularFile(const std::string& path, long long nLimit, std::string* pBytes) {
  // Opening a device may already do something: the kind is known before.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) return errno;
  if (!S_ISREG(before.st_mode)) return kNotRegularFile;
  // Without O_NONBLOCK a pipe put at the name in between would wait here for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ReadRegularFd(fd, nLimit, pBytes, ::read);
  ::close(fd);
  return result;
}

std::string RegularFileErrorText(int error) {
  if (error == kNotRegularFile) return "not a regular file";
  return std::strerror(error);
}
