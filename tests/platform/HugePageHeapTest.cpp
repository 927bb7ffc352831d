#include "platform/HugePageHeap.h"

#include <gtest/gtest.h>

TEST(HugePageHeapTest, TheTunablesAskForHugePagesOnlyWhereTheKernelWaitsToBeAsked) {
  struct CASE {
    const char* tunables;
    const char* kernel;
    const char* expected;
  };
  const CASE cases[] = {
      {nullptr, "always madvise [never]\n", ""},
      {nullptr, "[always] madvise never\n", ""},
      {nullptr, "", ""},  // no such setting
      {nullptr, "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
      {"", "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.check=3", "always [madvise] never\n", "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=0", "always [madvise] never\n", ""},
      {"glibc.malloc.check=3:glibc.malloc.hugetlb=1", "always [madvise] never\n", ""},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(TunablesForHugePageHeap(c.tunables, c.kernel), c.expected)
        << (c.tunables ? c.tunables : "(unset)") << " / " << c.kernel;
}
