#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "model/HiddenPointsNode.h"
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

// What the replay put back into the sheet takes the fonts reading gives what the sheet keeps
// no font of: the default fonts may have changed since the node left.
void PutBackTakeDefaultFonts(const CUndoGroup& group, bool bUndo, CEditPrint& root) {
  const int putBack = bUndo ? UNDO_REMOVAL_BIT : UNDO_INSERTION_BIT;
  for (int i = 0; i < group.GetCount(); ++i) {
    const CUndoAction& action = group.GetAt(i);
    if ((action.m_nCode & putBack) && action.m_pNode && root.IsDescendant(action.m_pNode))
      root.TakeDefaultFontsBelow(*action.m_pNode);
  }
}

bool RecordsQuestionNumbers(const CUndoGroup& group) {
  for (int i = 0; i < group.GetCount(); ++i)
    if (group.GetAt(i).m_nCode == UNDO_QUESTION_NUMBERS) return true;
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
  m_pDoc->FileBound().Grow(*group, !bUndo);
  // An edit on a sheet numbered out of order recorded the numbers it found and gave: the group
  // has put them back, with the points nodes that go with them. Other groups leave the numbers
  // to the restored order.
  if (RenumbersOnReplay(*group)) m_pDoc->GetPrint()->RenumberQuestions();
  if (CEditPrint* root = m_pDoc->GetPrint()) PutBackTakeDefaultFonts(*group, bUndo, *root);
  KeepCaretInSheet();
  KeepCaretInEditedField();
  // Even a group with an unknown action changed the tree: lay out and paint.
  AfterEdit(TRUE);
  ScrollCaretIntoView();
}

bool CVorelView::RenumbersOnReplay(const CUndoGroup& group) const {
  const CEditPrint* root = m_pDoc ? m_pDoc->GetPrint() : nullptr;
  return root && ChangesSheetChildren(group, root) && !RecordsQuestionNumbers(group);
}

// A caret or anchor left on a node that is no longer in the sheet is never used: the caret
// goes to the start of the first part. The caret to come back to after the name field counts
// too (none saved: no field was entered): the field's editing may have deleted its node. A
// replayed step that names a hidden points node, where typing went in before it, leaves the
// caret on the node after it.
void CVorelView::KeepCaretInSheet() {
  CEditPrint* root = GetSheetRoot();
  if (!root) return;
  for (CEditCaret* caret : {&m_caret, &m_savedCaret}) {
    if (caret->m_pAnchor && !InSheet(caret->m_pAnchor)) caret->ClearSelection();
    if (IsHiddenPointsNode(caret->m_pCaretNode)) caret->m_pCaretNode = PastHiddenPoints(caret->m_pCaretNode);
    if (InSheet(caret->m_pCaretNode) || (caret == &m_savedCaret && !caret->m_pCaretNode)) continue;
    caret->ClearSelection();
    CEditNode* first = root->GetEditChildAt(0);
    caret->m_pCaretNode = first ? PastHiddenPoints(first->GetChildAt(0)) : nullptr;
    caret->m_nCaretAfter = 0;
  }
}

// While a name field is edited the caret stands in it, as entering put it there; a replayed
// step that enters the field leaves it on the node in the text to come back to.
void CVorelView::KeepCaretInEditedField() {
  if (m_nViewMode != VIEWMODE_KIMEIRAN || !m_pKimeiran) return;
  if (m_pKimeiran->IsDescendant(m_caret.m_pCaretNode)) return;
  CEditNode* first = m_pKimeiran->GetFirstCaretChild();
  if (!first) return;
  m_caret.ClearSelection();
  SetCaretNode(first);
}

void CVorelView::RestoreSavedCaret() {
  m_caret = m_savedCaret;
  KeepCaretInSheet();
}

// Fields and pictures chosen in their modes are let go of too when they left the sheet.
void CVorelView::LetGoOfRemovedNodes() {
  KeepCaretInSheet();
  std::erase_if(m_listFields, [this](CEditNode* field) { return !InSheet(field); });
  if (!InSheet(m_pCurField)) m_pCurField = nullptr;
  if (!InSheet(m_pGraphic)) m_pGraphic = nullptr;
  if (m_nViewMode != VIEWMODE_KIMEIRAN && !InSheet(m_pKimeiran)) m_pKimeiran = nullptr;
}
