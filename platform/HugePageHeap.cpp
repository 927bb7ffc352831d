#include "platform/HugePageHeap.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePageHeap = "glibc.malloc.hugetlb";
// What the tunables read before the restart, for the run started again to put back: "unset",
// or "set:" followed by the value.
constexpr const char* kTunablesBefore = "HUGE_PAGE_HEAP_TUNABLES_BEFORE";
constexpr const char* kWasUnset = "unset";
constexpr const char* kWasSet = "set:";

std::string KernelSetting() {
  std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string setting;
  std::getline(file, setting);
  return setting;
}

// Valgrind runs its guest with its own libraries preloaded; a new start would leave it.
bool UnderValgrind() {
  const char* preload = std::getenv("LD_PRELOAD");
  return preload && std::strstr(preload, "vgpreload");
}

std::string Remembered(const char* pszTunables) {
  return pszTunables ? std::string(kWasSet) + pszTunables : std::string(kWasUnset);
}

// The C library read the tunables as the process started; the programs it starts get the
// user's own, which may name nothing of this heap.
void PutBack(const std::string& remembered) {
  const size_t prefix = std::strlen(kWasSet);
  if (remembered.compare(0, prefix, kWasSet) == 0)
    setenv(kTunables, remembered.c_str() + prefix, 1);
  else
    unsetenv(kTunables);
  unsetenv(kTunablesBefore);
}

}  // namespace

std::string TunablesForHugePageHeap(const char* pszTunables, const std::string& kernelSetting) {
  if (kernelSetting.find("[madvise]") == std::string::npos) return {};
  const std::string tunables = pszTunables ? pszTunables : "";
  if (tunables.find(kHugePageHeap) != std::string::npos) return {};
  const std::string added = std::string(kHugePageHeap) + "=1";
  return tunables.empty() ? added : tunables + ":" + added;
}

void RestartWithHugePageHeap(char** argv) {
  if (const char* remembered = std::getenv(kTunablesBefore)) return PutBack(remembered);
  const char* before = std::getenv(kTunables);
  const std::string tunables = TunablesForHugePageHeap(before, KernelSetting());
  if (tunables.empty() || UnderValgrind()) return;
  const std::string remembered = Remembered(before);
  if (setenv(kTunablesBefore, remembered.c_str(), 1) != 0) return;
  if (setenv(kTunables, tunables.c_str(), 1) == 0) execv("/proc/self/exe", argv);
  PutBack(remembered);
}
