#include "model/HiddenPointsNode.h"

#include <new>
#include <set>

#include "model/EditContainer.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"

namespace {

CEditNode* FindHiddenPoints(const CEditContainer& parent) {
  for (CQVXMLNode* child : parent.m_arrChildren)
    if (IsHiddenPointsNode(child)) return static_cast<CEditNode*>(child);
  return nullptr;
}

}  // namespace

// A hidden node taken into a box inside its part, as an answer made of the part's text takes
// it, goes back to the part: reading gives the part its node there.
void KeepHiddenPointsBeforeFirstLineEnd(CQVXMLNode* pParent, CEditNode* pCaretNode, CUndoGroup* pUndo) {
  auto* parent = dynamic_cast<CEditContainer*>(pParent);
  CEditNode* points = parent ? FindHiddenPoints(*parent) : nullptr;
  if (!points) return;
  auto* part = parent->m_nType == NTYPE_EDITSENTENCE
                   ? parent
                   : dynamic_cast<CEditContainer*>(parent->FindAncestor(NTYPE_EDITSENTENCE, FALSE));
  CEditNode* lineEnd = part ? part->GetFirstLineBreak() : nullptr;
  if (!lineEnd || points->GetNextSibling() == lineEnd) return;
  if (pUndo) pUndo->AddIndexAction(UNDO_REMOVE_AT, points, pCaretNode, points->GetIndex(), parent, 0, 0);
  // Detaching leaves the children's room, so putting it back takes no allocation.
  points->Detach();
  lineEnd->InsertBefore(points);
  if (!points->GetParent()) throw std::bad_alloc();
  if (pUndo) pUndo->AddIndexAction(UNDO_INSERT_AT, points, pCaretNode, points->GetIndex(), part, 0, 0);
}

void KeepHiddenPointsInPlace(CUndoGroup& group) {
  std::set<CQVXMLNode*> touched;
  auto add = [&touched](const CQVXMLNode* node) {
    if (node && node->GetParent()) touched.insert(node->GetParent());
  };
  for (int i = 0; i < group.GetCount(); ++i) {
    const CUndoAction& action = group.GetAt(i);
    // Only nodes that came or went move line ends.
    if (!(action.m_nCode & (UNDO_INSERTION_BIT | UNDO_REMOVAL_BIT))) continue;
    add(action.m_pNode);
    add(action.m_pNeighbour);
    if (action.m_pParent) touched.insert(action.m_pParent);
    // A box that came may hold what it was made of, as an answer made of a part's text.
    if ((action.m_nCode & UNDO_INSERTION_BIT) && action.m_pNode && (action.m_pNode->m_nType & NT_CONTAINER))
      touched.insert(action.m_pNode);
  }
  for (CQVXMLNode* parent : touched) KeepHiddenPointsBeforeFirstLineEnd(parent, nullptr, &group);
}
