#pragma once
// The one writer of an object's record as bytes: the clipboard, a pasted copy and a sheet's
// object file all carry exactly these.

#include <vector>

#include "platform/WinTypes.h"

class COleClientItem;

// The item's archive record, or the record that stands for no item. Throws CArchiveException
// when the record cannot be made.
std::vector<BYTE> StoreItemRecord(COleClientItem* pItem);
