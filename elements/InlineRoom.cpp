#include "elements/InlineRoom.h"

#include <algorithm>

#include "elements/EditKasen.h"
#include "elements/EditPrint.h"

namespace {

const CEditPrint* SheetOf(const CEditNode& node) {
  for (const CQVXMLNode* parent = node.GetParent(); parent; parent = parent->GetParent())
    if (const auto* print = dynamic_cast<const CEditPrint*>(parent)) return print;
  return nullptr;
}

// The labels of the numbered underlines holding the node stand beside it across the line.
long long UnderlineLabelsAround(const CEditNode& node) {
  long long labels = 0;
  for (const CQVXMLNode* parent = node.GetParent(); parent; parent = parent->GetParent())
    if (const auto* underline = dynamic_cast<const CEditKasen*>(parent))
      labels += std::max(0, underline->m_Label.m_nHeight);
  return labels;
}

}  // namespace

INLINE_ROOM InlineRoomOf(const CEditNode& node, const EDIT_LAYOUT_PARAM* pParam) {
  INLINE_ROOM room;
  room.nAlong = pParam ? std::max(0, pParam->nWidth) : 0;
  const CEditPrint* sheet = SheetOf(node);
  if (!sheet) return room;
  SIZE area{};
  sheet->GetPrintableSize(&area);
  // A line is as high as its highest node and its spacing on both sides; an element that lays
  // its own lines without spacing (an underline, an answer) stands on a line of the sheet's.
  const int spacing = std::max({0, pParam ? pParam->nLineSpacing : 0, int(sheet->m_nLineSpacing)});
  room.nAcross = area.cy - 2LL * spacing - UnderlineLabelsAround(node);
  return room;
}

void ShrinkToRoom(long long* length, long long* other, long long room) {
  if (room <= 0 || *length <= room) return;
  *other = *other * room / *length;
  *length = room;
}
