#pragma once
// What the benchmark process holds in memory, read from /proc, for the benchmarks' counters.
// Nothing is trimmed first: what the allocator keeps free is held by the process as much as what
// it hands out, and a user's window holds both.

#include <fstream>
#include <string>

namespace bench {

// A "Key: N kB" line of the file, in megabytes; 0 without it.
inline double KilobyteLineMegabytes(const char* pszFile, const std::string& key) {
  std::ifstream in(pszFile);
  for (std::string word; in >> word;) {
    long kilobytes = 0;
    if (word == key && in >> kilobytes) return double(kilobytes) / 1024.0;
  }
  return 0;
}

// All the process holds in memory now, mapped libraries and fonts included.
inline double ResidentMegabytes() { return KilobyteLineMegabytes("/proc/self/status", "VmRSS:"); }

// The most it held at once since it started or since ResetPeakMemory().
inline double PeakMegabytes() { return KilobyteLineMegabytes("/proc/self/status", "VmHWM:"); }

// The peak starts again from what is held now; FALSE where the kernel refuses it.
inline bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  return bool(clear << "5" << std::flush);
}

// The anonymous part of it: the heap and private mappings, without the mapped files.
inline double AnonymousMegabytes() { return KilobyteLineMegabytes("/proc/self/smaps_rollup", "Anonymous:"); }

}  // namespace bench
