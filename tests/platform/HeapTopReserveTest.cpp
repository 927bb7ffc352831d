#include "platform/HeapTopReserve.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/HeapState.h"

namespace {

// A block of 8 MB, freed, stays at the top of the heap; idle steps fill the top to the reserve.
TEST(HeapTopReserveTest, TheHeapKeepsItsFreedTopAndIdleStepsFillItToTheReserve) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "the sanitizer's allocator has no heap top";
  CHeapTopReserve::KeepFreedTop();
  constexpr size_t kBlock = size_t(8) << 20;
  void* block = std::malloc(kBlock);
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, kBlock);
  std::free(block);
  EXPECT_GE(CHeapTopReserve::FreeTop(), kBlock);

  const CBlocksBelowTheTop below;
  // All but a megabyte of the top taken.
  void* filler = std::malloc(CHeapTopReserve::FreeTop() - (size_t(1) << 20));
  ASSERT_NE(filler, nullptr);
  ASSERT_LT(CHeapTopReserve::FreeTop(), CHeapTopReserve::kReserve);
  int steps = 0;
  while (CHeapTopReserve::FaultInStep()) ASSERT_LT(++steps, 4);
  EXPECT_GE(CHeapTopReserve::FreeTop(), CHeapTopReserve::kReserve);
  EXPECT_FALSE(CHeapTopReserve::FaultInStep());
  std::free(filler);
}

}  // namespace
