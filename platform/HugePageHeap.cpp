#include "platform/HugePageHeap.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePageHeap = "glibc.malloc.hugetlb";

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

}  // namespace

std::string TunablesForHugePageHeap(const char* pszTunables, const std::string& kernelSetting) {
  if (kernelSetting.find("[madvise]") == std::string::npos) return {};
  const std::string tunables = pszTunables ? pszTunables : "";
  if (tunables.find(kHugePageHeap) != std::string::npos) return {};
  const std::string added = std::string(kHugePageHeap) + "=1";
  return tunables.empty() ? added : tunables + ":" + added;
}

void RestartWithHugePageHeap(char** argv) {
  const std::string tunables = TunablesForHugePageHeap(std::getenv(kTunables), KernelSetting());
  if (tunables.empty() || UnderValgrind()) return;
  if (setenv(kTunables, tunables.c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
}
