/*
 * Keeps the pane's undo history as one list of groups, newest first, with m_nUndoIndex counting
 * how many groups at the front are undone. Undo hands out the group at the index and steps past
 * it; redo steps back and hands out the same one. A new edit drops the undone groups before it
 * goes in at the front. Nodes outside the tree may be held by the history alone, so dropping a
 * group can free nodes too.
 */
#include <unordered_set>
#include <vector>

#include "model/EditNode.h"
#include "model/UndoExecutor.h"
#include "model/UndoGroup.h"
#include "ui/KuntenEditWnd.h"

namespace {

constexpr size_t kMaxPaneGroups = 0x7FFF + 1;

// The node itself counts as below, and a null pNode gives false.
bool LiesBelow(const CQVXMLNode* pNode, const CQVXMLNode* pTop) {
  for (const CQVXMLNode* node = pNode; node; node = node->GetParent())
    if (node == pTop) return true;
  return false;
}

void CollectNodes(const CUndoGroup& group, std::vector<CEditNode*>* pNodes) {
  for (int i = group.GetCount() - 1; i >= 0; --i)
    if (CEditNode* node = group.GetAt(i).m_pNode) pNodes->push_back(node);
}

}  // namespace

// The undone groups go; beyond the limit the oldest goes too.
int CKuntenEditWnd::PushUndo(CUndoGroup* pGroup) {
  std::unique_ptr<CUndoGroup> group(pGroup);
  if (!group) return 0;
  for (int i = 0; i < m_nUndoIndex && !m_undoList.empty(); ++i) {
    // The group leaves the list before DestroyGroup runs, so IsInUndoRecords there asks only the
    // groups that remain.
    std::unique_ptr<CUndoGroup> dropped = std::move(m_undoList.front());
    m_undoList.pop_front();
    DestroyGroup(std::move(dropped));
  }
  if (m_undoList.size() > kMaxPaneGroups) {
    std::unique_ptr<CUndoGroup> oldest = std::move(m_undoList.back());
    m_undoList.pop_back();
    DestroyGroup(std::move(oldest));
  }
  m_undoList.push_front(std::move(group));
  m_nUndoIndex = 0;
  return 0;
}

// The whole history goes, so no other record needs asking: a node without a parent is freed unless
// it is the root. All are chosen before the first delete, because GetParent must not be read from
// a freed node.
void CKuntenEditWnd::ClearUndo() {
  std::deque<std::unique_ptr<CUndoGroup>> all;
  all.swap(m_undoList);
  m_nUndoIndex = -1;
  std::vector<CEditNode*> nodes;
  for (const auto& group : all) CollectNodes(*group, &nodes);
  std::unordered_set<CEditNode*> seen;
  std::vector<CEditNode*> doomed;
  for (CEditNode* node : nodes)
    if (seen.insert(node).second && !node->GetParent() && node != &m_root) doomed.push_back(node);
  all.clear();
  for (CEditNode* node : doomed) delete node;
}

// With groups A (newest) and B and index 0, undo returns A and leaves 1; redo then takes the index
// back to 0 and returns A again.
CUndoGroup* CKuntenEditWnd::GetUndoRecord() {
  if (m_undoList.empty() || m_nUndoIndex < 0 || m_nUndoIndex >= int(m_undoList.size())) return nullptr;
  return m_undoList[size_t(m_nUndoIndex++)].get();
}

CUndoGroup* CKuntenEditWnd::GetRedoRecord() {
  if (m_nUndoIndex <= 0) return nullptr;
  --m_nUndoIndex;
  return m_undoList[size_t(m_nUndoIndex)].get();
}

// Whether a record of the history holds the node, in one of its nodes or below one.
BOOL CKuntenEditWnd::IsInUndoRecords(const CEditNode* pNode) const {
  if (!pNode) return FALSE;
  for (const auto& group : m_undoList) {
    for (int i = 0; i < group->GetCount(); ++i) {
      const CUndoAction& action = group->GetAt(i);
      if (action.m_pNode && LiesBelow(pNode, action.m_pNode)) return TRUE;
      if (pNode == action.m_pNeighbour || pNode == action.m_pParent) return TRUE;
    }
  }
  return FALSE;
}

// A node of the group is freed once, and only when it stands outside the pane's tree, no
// remaining record refers to it and no other node owns it as a child.
void CKuntenEditWnd::DestroyGroup(std::unique_ptr<CUndoGroup> group) {
  std::vector<CEditNode*> nodes;
  CollectNodes(*group, &nodes);
  std::unordered_set<CEditNode*> seen;
  std::vector<CEditNode*> doomed;
  for (CEditNode* node : nodes) {
    if (!seen.insert(node).second || node->GetParent() || node == &m_root) continue;
    if (!IsInUndoRecords(node)) doomed.push_back(node);
  }
  group.reset();
  for (CEditNode* node : doomed) delete node;
}

void CKuntenEditWnd::OnEditUndo() { Replay(TRUE); }

void CKuntenEditWnd::OnEditRedo() { Replay(FALSE); }

void CKuntenEditWnd::Replay(BOOL bUndo) {
  const int nIndex = m_nUndoIndex;
  CUndoGroup* group = bUndo ? GetUndoRecord() : GetRedoRecord();
  if (!group) return;
  CUndoExecutor executor(*this, *this);
  const UndoResult result = bUndo ? executor.Undo(*group) : executor.Redo(*group);
  if (result == UndoResult::Refused) {
    // The getter has already moved the index, so a refused replay must put it back or the next
    // undo would skip this group.
    m_nUndoIndex = nIndex;
    return;
  }
  m_caret.ClearSelection();
  CEditNode* caret = m_caret.m_pCaretNode;
  // A caret outside the tree, on the root or on a direct child of the root goes to the first caret
  // child.
  if (!caret || caret == &m_root || caret->GetParent() == &m_root || !LiesBelow(caret, &m_root))
    m_caret.m_pCaretNode = m_root.GetFirstCaretChild();
  if (m_caret.m_pCaretNode) m_caret.m_pCaretNode->SetSentenceModified(1);
  AfterEdit(TRUE);
}
