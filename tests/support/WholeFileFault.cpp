/*
 * Replaces one entry of the shared table that WholeFileCalls() returns with a function that fails
 * with a chosen errno, and puts the whole table back when the object dies. The failing functions
 * are plain ones, so the errno and the half-write flag are globals that the constructor resets;
 * two objects alive at once would share them.
 */
#include "tests/support/WholeFileFault.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace {

int g_nErrno = 0;
bool g_bWrote = false;

// The first block of 2 bytes or more goes in by half, 2048 of 4096 say, and calls after that fail.
// A block too small to halve fails at once.
ssize_t FailingWrite(int fd, const void* data, size_t size) {
  if (!g_bWrote && size > 1) {
    g_bWrote = true;
    return ::write(fd, data, size / 2);
  }
  errno = g_nErrno;
  return -1;
}

int FailingFsync(int) {
  errno = g_nErrno;
  return -1;
}

// The descriptor really is closed, so none leaks; errno is set last because the real close may
// change it.
int FailingClose(int fd) {
  ::close(fd);
  errno = g_nErrno;
  return -1;
}

}  // namespace

const std::vector<WHOLE_FILE_FAULT>& AllWholeFileFaults() {
  static const std::vector<WHOLE_FILE_FAULT> faults = {
      {WholeFileStep::Write, ENOSPC}, {WholeFileStep::Write, EIO},  {WholeFileStep::Fsync, ENOSPC},
      {WholeFileStep::Fsync, EIO},    {WholeFileStep::Close, ENOSPC}, {WholeFileStep::Close, EIO},
  };
  return faults;
}

std::string WholeFileFaultName(const WHOLE_FILE_FAULT& fault) {
  const char* step = fault.step == WholeFileStep::Write ? "Write" : fault.step == WholeFileStep::Fsync ? "Fsync" : "Close";
  return std::string(step) + (fault.nErrno == ENOSPC ? "ENOSPC" : "EIO");
}

CWholeFileFault::CWholeFileFault(const WHOLE_FILE_FAULT& fault) : m_saved(WholeFileCalls()) {
  g_nErrno = fault.nErrno;
  g_bWrote = false;
  WHOLE_FILE_CALLS& calls = WholeFileCalls();
  if (fault.step == WholeFileStep::Write) calls.write = FailingWrite;
  if (fault.step == WholeFileStep::Fsync) calls.fsync = FailingFsync;
  if (fault.step == WholeFileStep::Close) calls.close = FailingClose;
}

CWholeFileFault::~CWholeFileFault() { WholeFileCalls() = m_saved; }

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error_code, a folder that cannot be opened gives an empty list instead of a throw.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
