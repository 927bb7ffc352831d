#pragma once
// What the benchmark process holds in memory, read from /proc, for the benchmarks' counters.

#include <unistd.h>

#include <fstream>
#include <string>

namespace bench {

inline double ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The anonymous part of it: the heap and private mappings, without the mapped files.
inline double AnonymousMegabytes() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  for (std::string key; rollup >> key;) {
    long kilobytes = 0;
    if (key == "Anonymous:" && rollup >> kilobytes) return double(kilobytes) / 1024.0;
  }
  return 0;
}

}  // namespace bench
