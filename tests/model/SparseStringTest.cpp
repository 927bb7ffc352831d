/*
 * Checks that a CSparseString reads, copies and serializes exactly like the CStringW it was given,
 * with CStringW as the reference.
 */
#include <gtest/gtest.h>

#include "model/SparseString.h"
#include "tests/support/Bytes.h"

namespace {

TEST(SparseStringTest, ReadsAsTheTextItWasGiven) {
  CSparseString text;
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(static_cast<const CStringW&>(text), CStringW());
  text = u"(ア)";
  EXPECT_EQ(text, CStringW(u"(ア)"));
  CSparseString copy = text;
  text = CStringW();
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(copy, CStringW(u"(ア)"));
  copy.Empty();
  EXPECT_TRUE(copy.IsEmpty());
}

TEST(SparseStringTest, StoresTheBytesOfAString) {
  for (const char16_t* value : {u"", u"問", u"(ア)"}) {
    CStringW plain(value);
    CSparseString sparse;
    sparse = plain;
    // The expected bytes come from the plain string, so both classes must write one format.
    const Bytes expected = StoreBytes([&](CArchive& ar) { plain.Serialize(ar); });
    EXPECT_EQ(ToHex(StoreBytes([&](CArchive& ar) { sparse.Serialize(ar); })), ToHex(expected));
    CSparseString loaded;
    // Old text exposes a load that sets nothing, even when the value is empty.
    loaded = u"old";
    LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded, plain);
  }
}

}  // namespace
