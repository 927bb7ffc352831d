/*
 * Limits the calling process through the system's own means and reads its counters from /proc.
 */
#include "tests/support/BoundedChild.h"

#include <unistd.h>

#include <fstream>
#include <string>

void CapAddressSpaceGrowth(rlim_t growth) {
  std::ifstream statm("/proc/self/statm");
  // The first field of statm is the mapped size in pages.
  rlim_t pages = 0;
  statm >> pages;
  rlim_t limit = pages * rlim_t(sysconf(_SC_PAGESIZE)) + growth;
  rlimit cap{limit, limit};
  setrlimit(RLIMIT_AS, &cap);
}

void EndProcessAfter(unsigned nSeconds) { ::alarm(nSeconds); }

long long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  // No counter could be read.
  return -1;
}
