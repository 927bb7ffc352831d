#pragma once
// One object item and the record bytes that every writer of object records has always written
// for it (the clipboard, a pasted copy, a sheet's object file), and those of no item.

#include "platform/OleClientItem.h"
#include "tests/support/Bytes.h"

inline void FillSampleItem(COleClientItem& item) {
  item.CreateFromData("Orvik.Document", {'n', 'a', 't'}, SIZE{4000, 3000}, {'p', 'i', 'c'});
}

inline Bytes SampleItemRecord() {
  return HexBytes(
      "51 4F 42 4A 01 00 0E 4F 72 76 69 6B 2E 44 6F 63 75 6D 65 6E 74 01 00 00 00 A0 0F 00 00 "
      "B8 0B 00 00 03 00 00 00 6E 61 74 03 00 00 00 70 69 63");
}

inline Bytes NoItemRecord() { return HexBytes("51 4F 42 4A 00 00"); }
