#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/SharedRecord.h"

namespace {

// Three bytes of padding after c, which the record compares and keeps.
struct PADDED {
  int a;
  char c;
};

PADDED Padded(int a, char c, unsigned char pad) {
  PADDED value;
  std::memset(static_cast<void*>(&value), pad, sizeof value);
  value.a = a;
  value.c = c;
  return value;
}

TEST(SharedRecordTest, EqualValuesShareOneCopyFreedWithItsLastHolder) {
  const size_t before = CSharedRecord<PADDED>::DistinctCount();
  {
    CSharedRecord<PADDED> a(Padded(7, 'x', 0));
    CSharedRecord<PADDED> b;
    b = Padded(7, 'x', 0);
    const CSharedRecord<PADDED> c = a;
    EXPECT_EQ(&*a, &*b);
    EXPECT_EQ(&*a, &*c);
    EXPECT_EQ(CSharedRecord<PADDED>::DistinctCount(), before + 1);
    b = Padded(8, 'x', 0);
    EXPECT_EQ(b->a, 8);
    EXPECT_EQ(a->a, 7);
    EXPECT_EQ(CSharedRecord<PADDED>::DistinctCount(), before + 2);
  }
  EXPECT_EQ(CSharedRecord<PADDED>::DistinctCount(), before);
}

TEST(SharedRecordTest, DefaultIsZeroBytesAndPaddingIsKept) {
  const CSharedRecord<PADDED> zero;
  PADDED out = Padded(1, 'y', 0xAB);
  zero.CopyTo(&out);
  const PADDED zeros = Padded(0, 0, 0);
  EXPECT_EQ(std::memcmp(&out, &zeros, sizeof out), 0);

  // Values that differ in their padding alone are different records, each kept byte for byte.
  const CSharedRecord<PADDED> clean(Padded(3, 'z', 0));
  const CSharedRecord<PADDED> dirty(Padded(3, 'z', 0x5A));
  EXPECT_NE(&*clean, &*dirty);
  dirty.CopyTo(&out);
  const PADDED expected = Padded(3, 'z', 0x5A);
  EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);
}

// More values than the copies kept as recent, in turns: each holder ends up on the one copy of
// its value, the one an assignment finds.
TEST(SharedRecordTest, AssignLikeRecentTakesTheCopyAnAssignmentFinds) {
  std::vector<CSharedRecord<PADDED>> assigned;
  for (int i = 0; i < 7; ++i) assigned.emplace_back(Padded(100 + i, 'r', 0));
  CSharedRecord<PADDED> holder;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 7; ++i) {
      holder.AssignLikeRecent(Padded(100 + i, 'r', 0));
      EXPECT_EQ(&*holder, &*assigned[size_t(i)]) << round << ' ' << i;
      EXPECT_EQ(holder->a, 100 + i);
    }
  const CSharedRecord<PADDED> other = holder;
  holder.AssignLikeRecent(Padded(100, 'r', 0x11));
  EXPECT_NE(&*holder, &*assigned[0]);
  EXPECT_EQ(&*other, &*assigned[6]);
}

TEST(SharedRecordTest, ModifyChangesOnlyTheHolder) {
  CSharedRecord<PADDED> a(Padded(1, 'a', 0));
  const CSharedRecord<PADDED> b = a;
  a.Modify([](PADDED& v) { v.a = 2; });
  EXPECT_EQ(a->a, 2);
  EXPECT_EQ(a->c, 'a');
  EXPECT_EQ(b->a, 1);
}

}  // namespace
