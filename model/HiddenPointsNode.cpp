#include "model/HiddenPointsNode.h"

#include <new>

#include "model/EditContainer.h"
#include "model/UndoGroup.h"

namespace {

CEditNode* FindHiddenPoints(const CEditContainer& parent) {
  for (CQVXMLNode* child : parent.m_arrChildren)
    if (IsHiddenPointsNode(child)) return static_cast<CEditNode*>(child);
  return nullptr;
}

}  // namespace

void KeepHiddenPointsBeforeFirstLineEnd(CQVXMLNode* pParent, CEditNode* pCaretNode, CUndoGroup* pUndo) {
  auto* parent = dynamic_cast<CEditContainer*>(pParent);
  if (!parent) return;
  CEditNode* points = FindHiddenPoints(*parent);
  CEditNode* lineEnd = points ? parent->GetFirstLineBreak() : nullptr;
  if (!lineEnd || points->GetNextSibling() == lineEnd) return;
  if (pUndo) pUndo->AddIndexAction(UNDO_REMOVE_AT, points, pCaretNode, points->GetIndex(), parent, 0, 0);
  // Detaching leaves the children's room, so putting it back takes no allocation.
  points->Detach();
  lineEnd->InsertBefore(points);
  if (!points->GetParent()) throw std::bad_alloc();
  if (pUndo) pUndo->AddIndexAction(UNDO_INSERT_AT, points, pCaretNode, points->GetIndex(), parent, 0, 0);
}
