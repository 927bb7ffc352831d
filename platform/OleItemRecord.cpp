/*
 * Runs an item's own serialization against a memory file, so the bytes are exactly what the
 * archive received.
 */
#include "platform/OleItemRecord.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/OleClientItem.h"

std::vector<BYTE> StoreItemRecord(COleClientItem* pItem) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  if (pItem)
    pItem->Serialize(ar);
  else
    COleClientItem::StoreNoItem(ar);
  return file.Data();
}
