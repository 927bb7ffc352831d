#include "platform/HeapTopReserve.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr int kTrimThreshold = 64 << 20;
constexpr int kMmapThreshold = 32 << 20;  // the largest the library sets itself

}  // namespace

void CHeapTopReserve::KeepFreedTop() {
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

size_t CHeapTopReserve::FreeTop() { return mallinfo2().keepcost; }

// A block of the reserve's size comes from the top when nothing below it is as large, and
// grows the top first where it holds less; written a byte a page, then freed back where it came
// from. The heap's free memory is not counted: that walks every free block of the heap, which
// takes longer the more the sheet holds.
void CHeapTopReserve::FaultInReserve() {
  auto* block = static_cast<volatile char*>(std::malloc(kReserve));
  if (!block) return;
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  for (size_t i = 0; i < kReserve; i += page) block[i] = 0;
  std::free(const_cast<char*>(block));
}
