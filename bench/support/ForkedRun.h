#pragma once
// Files a benchmark needs are made in a child process, so that what making them left in the
// allocator does not count in the memory the benchmark reports.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace bench {

// TRUE when the work ran in a copy of this process and answered TRUE there.
inline bool RunForked(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) _exit(work() ? 0 : 1);
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
