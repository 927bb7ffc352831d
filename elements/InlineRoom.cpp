#include "elements/InlineRoom.h"

#include <algorithm>

#include "elements/EditKasen.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/NodeTypes.h"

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

// The reading of each ruby whose base holds the node stands beside it across the line; the ruby
// measures its reading first.
long long RubyReadingsAround(const CEditNode& node) {
  long long readings = 0;
  for (const CQVXMLNode* part = node.GetParent(); part && part->GetParent(); part = part->GetParent()) {
    if (part->m_nType != NTYPE_EDITRUBYBASE || part->GetParent()->m_nType != NTYPE_EDITRUBY) continue;
    if (const auto* reading = dynamic_cast<const CEditNode*>(part->GetParent()->GetChildAt(1)))
      readings += std::max(0, reading->m_nHeight);
  }
  return readings;
}

// The rows of the tables holding the node stand one after another across the line, and share
// the line's room.
long long TableRowsAround(const CEditNode& node) {
  long long rows = 1;
  for (const CQVXMLNode* parent = node.GetParent(); parent; parent = parent->GetParent())
    if (const auto* table = dynamic_cast<const CEditTable*>(parent)) rows *= std::max(1, table->m_nRows);
  return rows;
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
  room.nAcross = area.cy - 2LL * spacing - UnderlineLabelsAround(node) - RubyReadingsAround(node);
  // Each row's lines keep their own spacing on both sides.
  if (const long long rows = TableRowsAround(node); rows > 1)
    room.nAcross = std::max(1LL, room.nAcross / rows - 2LL * std::max(0, pParam ? pParam->nLineSpacing : 0));
  return room;
}

void ShrinkToRoom(long long* length, long long* other, long long room) {
  if (room <= 0 || *length <= room) return;
  *other = *other * room / *length;
  *length = room;
}
