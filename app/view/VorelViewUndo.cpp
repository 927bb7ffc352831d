#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "model/UndoExecutor.h"

namespace {

// Whether the group inserts or removes children of the sheet root: question parts, text
// boxes or page breaks.
bool ChangesSheetChildren(const CUndoGroup& group, const CEditNode* root) {
  for (int i = 0; i < group.GetCount(); ++i) {
    const CUndoAction& action = group.GetAt(i);
    if (!(action.m_nCode & (UNDO_INSERTION_BIT | UNDO_REMOVAL_BIT))) continue;
    if (action.m_pParent == root) return true;
    if (action.m_pNeighbour && action.m_pNeighbour->GetParent() == root) return true;
  }
  return false;
}

}  // namespace

void CVorelView::OnEditUndo() { ReplayHistory(true); }

void CVorelView::OnEditRedo() { ReplayHistory(false); }

// One group of the history backwards or forwards, then the caret, layout and paint.
void CVorelView::ReplayHistory(bool bUndo) {
  if (!m_pDoc) return;
  const CUndoGroup* group = ::ReplayHistory(m_pDoc->GetHistory(), *m_pDoc, *this, bUndo);
  if (!group) return;
  // The numbers of the questions are not recorded: they follow the restored order.
  CEditPrint* root = m_pDoc->GetPrint();
  if (root && ChangesSheetChildren(*group, root)) root->RenumberQuestions();
  KeepCaretInSheet();
  // Even a group with an unknown action changed the tree: lay out and paint.
  AfterEdit(TRUE);
  ScrollCaretIntoView();
}

// A caret or anchor left on a node that is no longer in the sheet is never used.
void CVorelView::KeepCaretInSheet() {
  CEditPrint* root = m_pDoc->GetPrint();
  if (!root) return;
  auto inSheet = [root](CEditNode* node) {
    return node && (root->IsDescendant(node) || root->m_nodePageKimeiran.IsDescendant(node));
  };
  if (m_caret.m_pAnchor && !inSheet(m_caret.m_pAnchor)) m_caret.ClearSelection();
  if (inSheet(m_caret.m_pCaretNode)) return;
  m_caret.ClearSelection();
  CEditNode* first = root->GetEditChildAt(0);
  SetCaretNode(first ? first->GetEditChildAt(0) : nullptr);
}
