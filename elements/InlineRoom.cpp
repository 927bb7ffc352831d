#include "elements/InlineRoom.h"

#include <algorithm>

#include "elements/EditPrint.h"

namespace {

// 0 outside a sheet.
LONG PrintableHeight(const CEditNode& node) {
  for (const CQVXMLNode* parent = node.GetParent(); parent; parent = parent->GetParent())
    if (const auto* print = dynamic_cast<const CEditPrint*>(parent)) {
      SIZE area{};
      print->GetPrintableSize(&area);
      return area.cy;
    }
  return 0;
}

}  // namespace

INLINE_ROOM InlineRoomOf(const CEditNode& node, const EDIT_LAYOUT_PARAM* pParam) {
  INLINE_ROOM room;
  room.nAlong = pParam ? std::max(0, pParam->nWidth) : 0;
  // A line is as high as its highest node and its spacing on both sides.
  room.nAcross = PrintableHeight(node) - 2LL * (pParam ? std::max(0, pParam->nLineSpacing) : 0);
  return room;
}

void ShrinkToRoom(long long* length, long long* other, long long room) {
  if (room <= 0 || *length <= room) return;
  *other = *other * room / *length;
  *length = room;
}
