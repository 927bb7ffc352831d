#include "platform/PrintSystem.h"

#include <dlfcn.h>

namespace {

// IPP statuses from here on are errors; below are the successful ones.
constexpr int kFirstErrorStatus = 0x0400;

}  // namespace

bool PrintSystemRefusedLastJob(std::string* pWhy) {
  // Only the library already loaded holds the answer: a fresh copy would know of no job.
  void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!library) return false;
  using LastError = int (*)();
  using LastErrorString = const char* (*)();
  const auto lastError = reinterpret_cast<LastError>(::dlsym(library, "cupsLastError"));
  const auto lastErrorString = reinterpret_cast<LastErrorString>(::dlsym(library, "cupsLastErrorString"));
  const int status = lastError ? lastError() : 0;
  const bool refused = status >= kFirstErrorStatus;
  if (refused && pWhy) {
    const char* why = lastErrorString ? lastErrorString() : nullptr;
    *pWhy = why ? why : "";
  }
  ::dlclose(library);
  return refused;
}
