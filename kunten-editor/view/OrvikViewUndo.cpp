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

// One group of the history backwards or forwards, then the caret, layout and paint.
void COrvikView::ReplayHistory(BOOL bUndo) {
  if (!m_pDoc) return;
  const CUndoGroup* group = ::ReplayHistory(m_pDoc->GetHistory(), *m_pDoc, *this, bUndo);
  if (!group) return;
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
