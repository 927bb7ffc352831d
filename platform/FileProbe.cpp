#include "platform/FileProbe.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

int ProbeFileForWriting(const std::string& path) {
  // Non-blocking, so that a pipe with no reader answers at once.
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  close(fd);
  return 0;
}
