/*
 * Marks where numbered runs begin and end among siblings, and collects as a bit set which pairs of
 * number style and side line a tree uses. Both rest on KasenLineOf for the side line.
 */
#include "model/KasenRuns.h"

#include "model/EditNode.h"
#include "model/NodeTypes.h"

std::pair<int, int> KasenLineOf(const CEditNode& node) {
  if (node.m_nType == NTYPE_EDITKAN) return {node.m_nBorderBeforeStyle, node.m_nBorderBeforeWidth};
  return {node.m_nUnderlineStyle, node.m_nUnderlineWidth};
}

// Compares each child with the last non-null one before it. Styles 1, 1, 2, 0 on the same side
// line give flags 1, 2, 3, 0; a run still open at the last child gets no flag 2.
void SetKasenRunFlags(const std::vector<CEditNode*>& children) {
  CEditNode* previous = nullptr;
  for (CEditNode* child : children) {
    if (!child) continue;
    child->m_nBorderRunFlags = 0;
    const int style = child->m_kasen->nNumberStyle;
    const int previousStyle = previous ? previous->m_kasen->nNumberStyle : 0;
    if (style > 0) {
      if (previousStyle <= 0) {
        child->m_nBorderRunFlags |= 1;
      } else if (previousStyle != style || KasenLineOf(*previous) != KasenLineOf(*child)) {
        previous->m_nBorderRunFlags |= 2;
        child->m_nBorderRunFlags |= 1;
      }
    } else if (previousStyle > 0) {
      previous->m_nBorderRunFlags |= 2;
    }
    previous = child;
  }
}

namespace {

void AddKasenKind(const CEditNode& node, uint64_t& kinds) {
  const int style = node.m_kasen->nNumberStyle;
  if (style < 1 || style > kKasenNumberStyles) return;
  const auto line = KasenLineOf(node);
  // A side line not in kKasenLines sets no bit. Style 2 with line {2, 1}, at index 2, sets bit 10;
  // 6 styles by 8 lines take 48 of the 64 bits.
  for (size_t k = 0; k < kKasenLines.size(); ++k)
    if (kKasenLines[k] == line) kinds |= uint64_t(1) << ((style - 1) * kKasenLines.size() + k);
}

}  // namespace

uint64_t KasenKindsBelow(const CEditNode& node) {
  uint64_t kinds = 0;
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (const CEditNode* child = node.GetEditChildAt(i)) {
      AddKasenKind(*child, kinds);
      kinds |= KasenKindsBelow(*child);
    }
  return kinds;
}

uint64_t KasenKindsUsed(const std::vector<CEditNode*>& nodes) {
  uint64_t kinds = 0;
  for (const CEditNode* node : nodes)
    if (node) {
      AddKasenKind(*node, kinds);
      kinds |= KasenKindsBelow(*node);
    }
  return kinds;
}
