#include "platform/HeapTopReserve.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "bench/support/ProcessMemory.h"
#include "tests/support/HeapState.h"

namespace {

// A block of 8 MB, freed, stays at the top of the heap; the idle editor fills the top to the
// reserve, and leaves a top that holds it as it is.
TEST(HeapTopReserveTest, TheHeapKeepsItsFreedTopAndIdleStepsFillItToTheReserve) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "the sanitizer's allocator has no heap top";
  CHeapTopReserve::KeepFreedTop();
  // Earlier tests may leave a free block below the top large enough for the block.
  const CBlocksBelowTheTop below;
  constexpr size_t kBlock = size_t(8) << 20;
  void* block = std::malloc(kBlock);
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, kBlock);
  std::free(block);
  EXPECT_GE(CHeapTopReserve::FreeTop(), kBlock);

  // All but a megabyte of the top taken.
  void* filler = std::malloc(CHeapTopReserve::FreeTop() - (size_t(1) << 20));
  ASSERT_NE(filler, nullptr);
  ASSERT_LT(CHeapTopReserve::FreeTop(), CHeapTopReserve::kReserve);
  CHeapTopReserve::FaultInReserve();
  EXPECT_GE(CHeapTopReserve::FreeTop(), CHeapTopReserve::kReserve);
  const void* end = sbrk(0);
  CHeapTopReserve::FaultInReserve();
  EXPECT_EQ(sbrk(0), end);
  std::free(filler);
}

// The process's data in bytes, as the limit on it counts it.
size_t DataSize() { return size_t(bench::KilobyteLineMegabytes("/proc/self/status", "VmData:") * (1 << 20)); }

// Where the heap cannot grow, the top is left as it was.
TEST(HeapTopReserveTest, AReserveTheHeapCannotGiveLeavesTheTop) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "the sanitizer's allocator has no heap top";
  CHeapTopReserve::KeepFreedTop();
  const CBlocksBelowTheTop below;
  void* filler = std::malloc(CHeapTopReserve::FreeTop());
  ASSERT_NE(filler, nullptr);
  const size_t top = CHeapTopReserve::FreeTop();
  ASSERT_LT(top, CHeapTopReserve::kReserve);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_DATA, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = DataSize() + (size_t(1) << 20);
  ASSERT_EQ(setrlimit(RLIMIT_DATA, &tight), 0);
  CHeapTopReserve::FaultInReserve();
  const size_t after = CHeapTopReserve::FreeTop();
  setrlimit(RLIMIT_DATA, &saved);
  EXPECT_EQ(after, top);
  std::free(filler);
}

// The reserve is written only within its block, whatever the heap holds (the sanitizer checks
// it).
TEST(HeapTopReserveTest, TheReserveIsWrittenWithinItsBlock) {
  CHeapTopReserve::KeepFreedTop();
  CHeapTopReserve::FaultInReserve();
  CHeapTopReserve::FaultInReserve();
}

}  // namespace
