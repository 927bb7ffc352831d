#pragma once
// The hidden node that carries a question's points: no caret stop, and no deletion takes it,
// because reading the sheet's file gives every question one again, just before its part's
// first line end.

#include "model/EditNode.h"
#include "model/NodeTypes.h"

class CUndoGroup;

// The type word first: the scan of a sheet root's children stays a compare per child.
inline bool IsHiddenPointsNode(const CQVXMLNode* pNode) {
  if (!pNode || pNode->m_nType != NTYPE_EDITHAITEN) return false;
  const auto* node = dynamic_cast<const CEditNode*>(pNode);
  return node && node->m_bHidden;
}

// The node, or the first after it that is no hidden points node: where a caret may stand.
inline CEditNode* PastHiddenPoints(CQVXMLNode* pNode) {
  while (pNode && IsHiddenPointsNode(pNode)) pNode = pNode->GetNextSibling();
  return dynamic_cast<CEditNode*>(pNode);
}

// The node, or the first before it that is no hidden points node.
inline CEditNode* BeforeHiddenPoints(CQVXMLNode* pNode) {
  while (pNode && IsHiddenPointsNode(pNode)) pNode = pNode->GetPrevSibling();
  return dynamic_cast<CEditNode*>(pNode);
}

// Moves a hidden points node among the children of pParent back to just before their first
// line end, where reading the sheet puts it, recording the move; pCaretNode is what undo
// restores the caret to.
void KeepHiddenPointsBeforeFirstLineEnd(CQVXMLNode* pParent, CEditNode* pCaretNode, CUndoGroup* pUndo);

// After an edit recorded in the group: every container whose children came or went keeps its
// hidden points node just before its part's first line end, the moves recorded in the group
// (they leave the caret to the edit's own records).
void KeepHiddenPointsInPlace(CUndoGroup& group);

// How many children the keeping above has looked at so far: a sentence whose changed children
// it knows is looked at around them, or from the line end before them to the one after.
long long HiddenPointsChildrenLookedAt();
