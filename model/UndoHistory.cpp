/*
 * Keeps finished groups and an index that splits them: the groups before m_nUndoIndex are undone,
 * the rest can still be undone. PushUndo drops the undone part and parks the nodes that the new
 * group removed, while Undo and Redo only move the index and hand out a group for the caller to
 * replay. ClearUndo and the destructor free the groups before the parked nodes, as the records
 * point at those nodes.
 */
#include "model/UndoHistory.h"

#include <algorithm>

#include "model/EditNode.h"
#include "model/UndoGroup.h"

CUndoHistory::~CUndoHistory() {
  m_UndoList.clear();
  std::vector<CEditNode*> detached;
  // Every parent is read before the first delete, since a delete may free other nodes of the list.
  // Erasing from the set lets a repeated entry through only once.
  for (CEditNode* node : m_PendingDeletes)
    if (m_pendingSet.erase(node) && !node->GetParent()) detached.push_back(node);
  for (CEditNode* node : detached) delete node;
}

int CUndoHistory::PushUndo(CUndoGroup* pGroup) {
  // Owned from here on, so the group is freed if a later step throws.
  std::unique_ptr<CUndoGroup> group(pGroup);
  if (!group) return 0;
  try {
    if (m_nUndoIndex > 0) {
      const size_t undone = std::min(size_t(m_nUndoIndex), m_UndoList.size());
      // With five groups and index 2, the two newest go and three stay.
      m_UndoList.erase(m_UndoList.begin(), m_UndoList.begin() + std::ptrdiff_t(undone));
    }
    if (m_UndoList.size() > size_t(kMaxUndoGroups)) m_UndoList.pop_back();
    CollectPendingDeletes(group.get());
    m_UndoList.push_front(std::move(group));
    m_nUndoIndex = 0;
  } catch (...) {
  }
  return 0;
}

CUndoGroup* CUndoHistory::Undo() {
  if (m_UndoList.empty() || m_nUndoIndex >= GetGroupCount()) return nullptr;
  // An index of -1, as after ClearUndo, counts as 0.
  const int index = std::max(m_nUndoIndex, 0);
  m_nUndoIndex = index + 1;
  return GetGroupAt(index);
}

CUndoGroup* CUndoHistory::Redo() {
  if (m_nUndoIndex <= 0) return nullptr;
  // The group undone last lies just before the index: from index 2, group 1 is returned.
  --m_nUndoIndex;
  return GetGroupAt(m_nUndoIndex);
}

CUndoGroup* CUndoHistory::GetGroupAt(int index) const {
  return index >= 0 && index < GetGroupCount() ? m_UndoList[size_t(index)].get() : nullptr;
}

void CUndoHistory::AddPendingDelete(CEditNode* pNode) {
  if (!pNode) return;
  try {
    if (m_pendingSet.insert(pNode).second) m_PendingDeletes.push_back(pNode);
  } catch (...) {
  }
}

void CUndoHistory::RemovePendingDelete(CEditNode* pNode) {
  m_pendingSet.erase(pNode);
  // With 10 nodes parked, the list is rebuilt once it holds 85 entries.
  if (m_PendingDeletes.size() > 2 * m_pendingSet.size() + 64) CompactPending();
}

BOOL CUndoHistory::IsPending(const CEditNode* pNode) const { return m_pendingSet.count(pNode) != 0; }

// Keeps the last entry of each parked node, in order.
void CUndoHistory::CompactPending() {
  std::unordered_set<const CEditNode*> kept;
  std::vector<CEditNode*> entries;
  for (auto it = m_PendingDeletes.rbegin(); it != m_PendingDeletes.rend(); ++it)
    if (m_pendingSet.count(*it) && kept.insert(*it).second) entries.push_back(*it);
  std::reverse(entries.begin(), entries.end());
  // Swapped in only when complete, so a failed allocation leaves the old list whole.
  m_PendingDeletes.swap(entries);
}

// The most recently parked node first. A node below another parked node goes with it.
void CUndoHistory::PurgePendingDeletes(TREES trees) {
  while (!m_PendingDeletes.empty()) {
    CEditNode* node = m_PendingDeletes.back();
    m_PendingDeletes.pop_back();
    // Tested before the node is touched, as a stale entry may point at a node already freed.
    if (!m_pendingSet.erase(node)) continue;
    try {
      if (LiesIn(node, trees)) continue;
      // Nodes below must leave the set before the delete, or their own entries would free them
      // again.
      ForgetParkedBelow(node);
      if (!HasParkedAncestor(node)) node->Delete();
    } catch (...) {
    }
  }
}

void CUndoHistory::ClearUndo(TREES trees) {
  while (!m_UndoList.empty()) {
    try {
      m_UndoList.pop_front();
    } catch (...) {
    }
  }
  m_nUndoIndex = -1;
  PurgePendingDeletes(trees);
}

BOOL CUndoHistory::LiesIn(const CEditNode* pNode, TREES trees) {
  for (const CQVXMLNode* pTree : trees)
    if (pTree && (pNode == pTree || pTree->IsDescendant(pNode))) return TRUE;
  return FALSE;
}

void CUndoHistory::ForgetParkedBelow(const CQVXMLNode* pNode) {
  std::vector<const CQVXMLNode*> stack{pNode};
  while (!stack.empty()) {
    const CQVXMLNode* current = stack.back();
    stack.pop_back();
    for (int i = 0; i < current->GetChildCount(); ++i) {
      const CQVXMLNode* child = current->GetChildAt(i);
      if (!child) continue;
      if (auto* editChild = dynamic_cast<const CEditNode*>(child)) m_pendingSet.erase(editChild);
      // Children that are no CEditNode are followed too, as parked nodes may lie below them.
      stack.push_back(child);
    }
  }
}

BOOL CUndoHistory::HasParkedAncestor(const CEditNode* pNode) const {
  for (const CQVXMLNode* up = pNode->GetParent(); up; up = up->GetParent())
    if (auto* editUp = dynamic_cast<const CEditNode*>(up); editUp && m_pendingSet.count(editUp)) return TRUE;
  return FALSE;
}
