#pragma once
// The one writer of an object's record as bytes: the clipboard, a pasted copy and a sheet's
// object file all carry exactly these.

#include <vector>

#include "platform/WinTypes.h"

class COleClientItem;

// The largest object record read from a file: ours hold at most the native data and the
// picture; a foreign one is kept whole up to the same size.
inline constexpr long long kOleMaxRecordBytes = 256LL << 20;

// The item's archive record, or the record that stands for no item. Throws CArchiveException
// when the record cannot be made.
std::vector<BYTE> StoreItemRecord(COleClientItem* pItem);
