#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/EditNode.h"
#include "model/UndoExecutor.h"

namespace {

bool LiesBelow(const CQVXMLNode* pNode, const CQVXMLNode* pTop) {
  for (const CQVXMLNode* node = pNode; node; node = node->GetParent())
    if (node == pTop) return true;
  return false;
}

}  // namespace

void COrvikView::OnEditUndo() { ReplayHistory(TRUE); }

void COrvikView::OnEditRedo() { ReplayHistory(FALSE); }

// One group of the history backwards or forwards. A refused group changes nothing and keeps
// the history where it was.
void COrvikView::ReplayHistory(BOOL bUndo) {
  if (!m_pDoc) return;
  CUndoHistory& history = m_pDoc->GetHistory();
  const int nIndex = history.GetUndoIndex();
  CUndoGroup* group = bUndo ? history.Undo() : history.Redo();
  if (!group) return;
  UndoResult result = UndoResult::Refused;
  try {
    CUndoExecutor executor(*m_pDoc, *this);
    result = bUndo ? executor.Undo(*group) : executor.Redo(*group);
  } catch (...) {
    result = UndoResult::Refused;
  }
  if (result == UndoResult::Refused) {
    history.SetUndoIndex(nIndex);
    return;
  }
  KeepCaretInPassage();
  m_pDoc->SetModifiedFlag(TRUE);
  if (CEditKanSentence* root = GetRoot()) root->SetNeedsMeasureRecursive(1);
  RecalcLayout();
  UpdateCaret(TRUE);
  Invalidate();
  ReportChange();
  ScrollCaretIntoView();
}

// A caret or anchor left on a node that is no longer in the passage is never used.
void COrvikView::KeepCaretInPassage() {
  CEditKanSentence* root = GetRoot();
  if (!root) return;
  if (m_caret.m_pAnchor && !LiesBelow(m_caret.m_pAnchor, root)) m_caret.ClearSelection();
  CEditNode* caret = m_caret.m_pCaretNode;
  if (caret && caret != root && LiesBelow(caret, root)) return;
  m_caret.ClearSelection();
  SetCaretNode(root->GetFirstCaretChild());
}
