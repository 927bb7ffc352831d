#pragma once
// The container's end of an object session, as a script: the item's rectangle, and a record
// of what the server sent and asked.

#include <string>
#include <vector>

#include "platform/OleServerDoc.h"
#include "platform/OleServerItem.h"

class CScriptedContainer : public COleServerSite {
 public:
  BOOL GetItemPosition(RECT* pRect) override {
    *pRect = position;
    return TRUE;
  }
  BOOL RequestPositionChange(const RECT& rect) override {
    position = rect;
    requests.push_back(rect);
    return TRUE;
  }
  BOOL OnItemsChanged(COleServerItem* pItem) override {
    std::string bytes;
    SIZE extent{};
    if (!pItem->GetNativeData(bytes) || !pItem->OnGetExtent(DVASPECT_CONTENT, extent)) return FALSE;
    sent.push_back(bytes);
    extents.push_back(extent);
    return TRUE;
  }
  void OnObjectClosed(BOOL bSaved) override { closes.push_back(bSaved); }

  RECT position{0, 0, 100, 200};
  std::vector<RECT> requests;
  std::vector<std::string> sent;
  std::vector<SIZE> extents;
  std::vector<BOOL> closes;
};
