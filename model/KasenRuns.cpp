#include "model/KasenRuns.h"

#include "model/EditNode.h"
#include "model/NodeTypes.h"

std::pair<int, int> KasenLineOf(const CEditNode& node) {
  if (node.m_nType == NTYPE_EDITKAN) return {node.m_nBorderBeforeStyle, node.m_nBorderBeforeWidth};
  return {node.m_nUnderlineStyle, node.m_nUnderlineWidth};
}

void SetKasenRunFlags(const std::vector<CEditNode*>& children) {
  CEditNode* previous = nullptr;
  for (CEditNode* child : children) {
    if (!child) continue;
    child->m_nBorderRunFlags = 0;
    const int style = child->m_kasen.nNumberStyle;
    const int previousStyle = previous ? previous->m_kasen.nNumberStyle : 0;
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
