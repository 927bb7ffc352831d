/*
 * Pins the byte format CArchive writes and how it answers damaged input. StoreBytes hands a lambda
 * a storing archive and returns the bytes; LoadBytes hands one a loading archive over given bytes.
 * Reads must follow the order of the writes, because class and object numbers are given out as the
 * stream advances and later records refer back to them. Damaged records are written as hex and
 * must raise CArchiveException.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/support/BoundedChild.h"
#include "tests/support/Bytes.h"

namespace {

// The class name and the LONG show up literally in the hex strings below: the name has 16 letters,
// stored as 10 00 and the letters, and the value 7 follows as 07 00 00 00. Renaming the class or
// changing Serialize invalidates those strings.
class CArchiveTestItem : public CObject {
  DECLARE_SERIAL(CArchiveTestItem)

 public:
  LONG m_nValue = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << m_nValue;
    else ar >> m_nValue;
  }
};

// The schema number 1 is the 01 00 after FF FF in the expected bytes; the schema mismatch case
// stores 02 00 instead.
IMPLEMENT_SERIAL(CArchiveTestItem, CObject, 1)

class CArchiveTestSchemaTwo : public CObject {
  DECLARE_SERIAL(CArchiveTestSchemaTwo)
};

IMPLEMENT_SERIAL(CArchiveTestSchemaTwo, CObject, 2)

}  // namespace

TEST(Archive, CountsAndStringsUseTheirShortAndLongForms) {
  EXPECT_EQ(ToHex(StoreBytes([](CArchive& ar) { ar.WriteCount(5); })), "05 00");
  EXPECT_EQ(ToHex(StoreBytes([](CArchive& ar) { ar.WriteCount(0xFFFE); })), "FE FF");
  // FFFF is itself the mark of the long form, so the value 0xFFFF has to take it too. 70000 is
  // 0x11170, stored low byte first as 70 11 01 00.
  EXPECT_EQ(ToHex(StoreBytes([](CArchive& ar) { ar.WriteCount(0xFFFF); })), "FF FF FF FF 00 00");
  EXPECT_EQ(ToHex(StoreBytes([](CArchive& ar) { ar.WriteCount(70000); })), "FF FF 70 11 01 00");
  EXPECT_EQ(ToHex(StoreBytes([](CArchive& ar) { ar.WriteString8("ab"); })), "02 61 62");

  for (size_t length : {size_t(0), size_t(254), size_t(255), size_t(0xFFFD), size_t(0xFFFE), size_t(70000)}) {
    std::string text(length, 'x');
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteString8(text); });
    // A string length takes one byte up to 254, then FF and two bytes, then FF FF FF and four
    // bytes. The last step comes at 0xFFFE already, although WriteCount still stores that value in
    // two bytes.
    size_t header = length < 255 ? 1 : length < 0xFFFE ? 3 : 7;
    EXPECT_EQ(bytes.size(), header + length) << length;
    LoadBytes(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadString8(), text); });
  }
  LoadBytes(HexBytes("FF FF 70 11 01 00"), [](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), 70000u); });
  LoadBytes(HexBytes("FF FF FF FF 00 00"), [](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), 0xFFFFu); });
}

TEST(Archive, ObjectRecordsTagNewClassesAndReferenceSeenOnes) {
  CArchiveTestItem a, b;
  a.m_nValue = 7;
  b.m_nValue = 8;
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    ar.WriteObject(&a);
    ar.WriteObject(&b);
    ar.WriteObject(nullptr);
    ar.WriteObject(&a);
  });
  // Classes and objects draw their numbers from one sequence starting at 1. A reference to a known
  // class sets the top bit, so class 1 is 0x8001, while object 2 is plain 02 00 and brings no
  // value with it.
  EXPECT_EQ(ToHex(bytes),
            "FF FF 01 00 10 00 43 41 72 63 68 69 76 65 54 65 73 74 49 74 65 6D 07 00 00 00 "  // new class 1, object 2
            "01 80 08 00 00 00 "                                                             // class 1 again, object 3
            "00 00 "                                                                         // null
            "02 00");                                                                        // object 2 again
  LoadBytes(bytes, [](CArchive& ar) {
    // The first two reads create objects the test must delete. The fourth returns the first
    // pointer again, so it is only compared; a second owner would delete it twice.
    std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem)));
    std::unique_ptr<CObject> second(ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem)));
    EXPECT_EQ(ar.ReadObject(), nullptr);
    EXPECT_EQ(ar.ReadObject(), first.get());
    EXPECT_EQ(static_cast<CArchiveTestItem*>(first.get())->m_nValue, 7);
    EXPECT_EQ(static_cast<CArchiveTestItem*>(second.get())->m_nValue, 8);
  });
}

TEST(Archive, IndexesFrom0x7FFFTakeTheEscapeAndLoadBack) {
  constexpr int kCount = 40000;
  std::vector<CArchiveTestItem> items(kCount);
  for (int i = 0; i < kCount; ++i) items[size_t(i)].m_nValue = i;
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    for (auto& item : items) ar.WriteObject(&item);
    ar.WriteObject(&items.back());  // object index 40001
  });
  // Class 1, objects 2 .. 40001; the repeated last object is 0x7FFF then its 32-bit index.
  Bytes tail(bytes.end() - 6, bytes.end());
  // Item i gets index i + 2, so the last one, 39999, has 40001, or 0x9C41. The tail is six bytes:
  // the two-byte escape and that index in four.
  EXPECT_EQ(ToHex(tail), "FF 7F 41 9C 00 00");
  LoadBytes(bytes, [&](CArchive& ar) {
    std::vector<std::unique_ptr<CObject>> loaded;
    for (int i = 0; i < kCount; ++i) loaded.emplace_back(ar.ReadObject());
    EXPECT_EQ(ar.ReadObject(), loaded.back().get());
    EXPECT_EQ(static_cast<CArchiveTestItem*>(loaded[12345].get())->m_nValue, 12345);
  });
}

TEST(Archive, DamagedRecordsThrowTheArchiveException) {
  // Nothing has been numbered when a case starts, so 01 00 and 01 80 name the first number not yet
  // given out and test the exact bound. The escaped index is 65536, and the truncated value has
  // two of its four bytes.
  struct Case { const char* name; const char* hex; CArchiveException::Cause cause; } cases[] = {
      {"truncated value", "FF FF 01 00 10 00 43 41 72 63 68 69 76 65 54 65 73 74 49 74 65 6D 07 00",
       CArchiveException::endOfFile},
      {"truncated class name", "FF FF 01 00 10 00 43 41", CArchiveException::endOfFile},
      {"unknown class", "FF FF 01 00 03 00 43 5A 5A 00 00 00 00", CArchiveException::badClass},
      {"schema mismatch", "FF FF 02 00 10 00 43 41 72 63 68 69 76 65 54 65 73 74 49 74 65 6D 07 00 00 00",
       CArchiveException::badSchema},
      {"class reference never defined", "05 80 00 00 00 00", CArchiveException::badIndex},
      {"object reference never defined", "09 00", CArchiveException::badIndex},
      {"class reference equal to the map count", "01 80", CArchiveException::badIndex},
      {"object reference equal to the map count", "01 00", CArchiveException::badIndex},
      {"escaped index out of range", "FF 7F 00 00 01 00", CArchiveException::badIndex},
      {"huge string length", "FF FF FF FF FF FF 7F", CArchiveException::endOfFile},
      {"empty data", "", CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    // Without this flag a record that loads without an exception would pass, since the check of
    // the cause runs only in the handler.
    bool threw = false;
    try {
      LoadBytes(HexBytes(c.hex), [&](CArchive& ar) {
        if (std::string(c.name) == "huge string length") ar.ReadString8();
        else delete ar.ReadObject();
      });
    } catch (const CArchiveException& e) {
      threw = true;
      EXPECT_EQ(e.m_cause, c.cause) << c.name;
    }
    EXPECT_TRUE(threw) << c.name;
  }
}

// With the address space capped, allocating the stored length would fail the read.
TEST(Archive, OverlongStringFailsBeforeAllocating) {
  // The threadsafe style starts the test program anew for the child, and the cap on address space
  // stays in that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CapAddressSpaceGrowth(256u << 20);
        try {
          // The bytes claim a length of 4294967295 with one byte behind it, far above the 256 MiB
          // of growth allowed. Exit code 2 means another cause, 3 means no exception.
          LoadBytes(HexBytes("FF FF FF FF FF FF FF 61"), [](CArchive& ar) { ar.ReadString8(); });
        } catch (const CArchiveException& e) {
          std::_Exit(e.m_cause == CArchiveException::endOfFile ? 0 : 2);
        }
        std::_Exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST(Archive, RequestedClassIsEnforced) {
  CArchiveTestSchemaTwo other;
  Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&other); });
  LoadBytes(bytes, [](CArchive& ar) {
    // The stored record is complete and its class is registered, so it is the requested class that
    // makes the read throw.
    EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem)), CArchiveException);
  });
}
