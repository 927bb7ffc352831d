#include "model/LineStartFloats.h"

#include <algorithm>
#include <set>
#include <vector>

#include "model/EditNode.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"

namespace {

// Turning the children in place takes no allocation, so a move never half happens.
void MoveChild(CQVXMLNode& container, int from, int to) {
  auto begin = container.m_arrChildren.begin();
  std::rotate(begin + to, begin + from, begin + from + 1);
  container.NoteLayoutChange();
}

}  // namespace

void MoveFloatsToLineStarts(CQVXMLNode* pContainer, CUndoGroup* pUndo) {
  if (!pContainer) return;
  auto* parent = dynamic_cast<CEditNode*>(pContainer);
  int lineStart = 0;  // where the next float of the line goes
  bool inLine = false;
  for (int i = 0; i < pContainer->GetChildCount(); ++i) {
    CQVXMLNode* child = pContainer->GetChildAt(i);
    if (!child) continue;
    if (child->m_nType == NTYPE_EDITFLOAT) {
      if (inLine) {
        auto* frame = dynamic_cast<CEditNode*>(child);
        if (pUndo) pUndo->AddIndexAction(UNDO_REMOVE_AT, frame, nullptr, i, parent, 0, 0);
        MoveChild(*pContainer, i, lineStart);
        if (pUndo) pUndo->AddIndexAction(UNDO_INSERT_AT, frame, nullptr, lineStart, parent, 0, 0);
      }
      ++lineStart;
    } else if (child->m_nType & NT_LINEBREAK) {
      lineStart = i + 1;
      inLine = false;
    } else {
      inLine = true;
    }
  }
}

// Walked without recursion: a tree read from a file may nest deep.
void MoveFloatsToLineStartsBelow(CQVXMLNode* pNode) {
  std::vector<CQVXMLNode*> pending{pNode};
  while (!pending.empty()) {
    CQVXMLNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    MoveFloatsToLineStarts(node, nullptr);
    pending.insert(pending.end(), node->m_arrChildren.begin(), node->m_arrChildren.end());
  }
}

void KeepFloatsAtLineStarts(CUndoGroup& group) {
  std::set<CQVXMLNode*> touched;
  auto add = [&touched](CQVXMLNode* node) {
    if (node) touched.insert(node);
  };
  for (int i = 0; i < group.GetCount(); ++i) {
    const CUndoAction& action = group.GetAt(i);
    if (!(action.m_nCode & (UNDO_INSERTION_BIT | UNDO_REMOVAL_BIT))) continue;
    if (action.m_pNode) add(action.m_pNode->GetParent());
    if (action.m_pNeighbour) add(action.m_pNeighbour->GetParent());
    add(action.m_pParent);
    // A box that came may hold a float inside one of its lines, as a pasted answer does.
    if ((action.m_nCode & UNDO_INSERTION_BIT) && action.m_pNode && (action.m_pNode->m_nType & NT_CONTAINER))
      add(action.m_pNode);
  }
  for (CQVXMLNode* container : touched) MoveFloatsToLineStarts(container, &group);
}
