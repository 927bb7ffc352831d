#include "platform/HeapTopReserve.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr int kTrimThreshold = 64 << 20;
constexpr int kMmapThreshold = 32 << 20;  // the largest the library sets itself
constexpr size_t kStep = size_t(2) << 20;

}  // namespace

void CHeapTopReserve::KeepFreedTop() {
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

size_t CHeapTopReserve::FreeTop() { return mallinfo2().keepcost; }

// A block of the whole top and a step beyond it is written a byte a page, then freed back into
// the top.
bool CHeapTopReserve::FaultInStep() {
  const size_t top = FreeTop();
  if (top >= kReserve) return false;
  const size_t size = top + kStep;
  auto* block = static_cast<volatile char*>(std::malloc(size));
  if (!block) return false;
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  for (size_t i = 0; i < size; i += page) block[i] = 0;
  std::free(const_cast<char*>(block));
  const size_t after = FreeTop();
  return after > top && after < kReserve;
}
