#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// TRUE when the work ran in a copy of this process, which saved or opened nothing before, and
// answered TRUE there.
inline bool InAnotherProcess(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
