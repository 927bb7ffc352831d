#pragma once
// The hidden node that carries a question's points: no caret stop, and no deletion takes it,
// because reading the sheet's file gives every question one again.

#include "model/EditNode.h"
#include "model/NodeTypes.h"

inline bool IsHiddenPointsNode(const CQVXMLNode* pNode) {
  const auto* node = dynamic_cast<const CEditNode*>(pNode);
  return node && node->m_nType == NTYPE_EDITHAITEN && node->m_bHidden;
}
