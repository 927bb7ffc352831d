#include <memory>
#include <new>

#include "app/commands/InsertPlace.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditDmonno.h"
#include "elements/EditMonno.h"
#include "elements/EditPrint.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"

namespace {

// The question sentence of the node when it takes the number: a major's number goes into the
// sentence of a major question (minor number 0), a minor's into that of a minor question, and
// only where the sheet file keeps a number.
CEditNode* NumberSentence(CEditNode* pNode, bool bMajor) {
  auto* sentence = dynamic_cast<CEditSentence*>(pNode ? pNode->FindAncestor(NTYPE_EDITSENTENCE, TRUE) : nullptr);
  if (!sentence || (sentence->m_nMinor == 0) != bMajor) return nullptr;
  if (!CInsertPlace::BeforeNode(pNode).CanHold(INSERTED::QuestionNumber)) return nullptr;
  return sentence;
}

// The sheet's numbers share one format: that of the first, else the direction's default.
int NewNumberFormat(CEditPrint& root, bool bMajor, BOOL bVertical) {
  const int format = bMajor ? root.GetMajorNumberFormat() : root.GetMinorNumberFormat();
  if (format >= 0) return format;
  if (bMajor) return bVertical ? 2 : 0;
  return bVertical ? 3 : 1;
}

}  // namespace

void CVorelView::InsertQuestionNumber(bool bMajor) {
  CEditPrint* root = GetSheetRoot();
  if (!root || !NumberSentence(m_caret.m_pCaretNode, bMajor)) return;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    DeleteSelectionInto(pUndo);
    CEditNode* caret = m_caret.m_pCaretNode;
    if (!caret || !caret->GetParent()) return FALSE;
    const int format = NewNumberFormat(*root, bMajor, m_mapper.m_bVertical);
    // The number takes the font of its style in the view's writing direction.
    CWritingDirection direction(m_mapper.m_bVertical);
    std::unique_ptr<CEditNode> number;
    if (bMajor)
      number = std::make_unique<CEditDmonno>(format);
    else
      number = std::make_unique<CEditMonno>(format);
    caret->InsertBefore(number.get());
    if (!number->GetParent()) throw std::bad_alloc();
    pUndo->AddNodeAction(UNDO_INSERT_BEFORE, number.release(), caret, 0, 0);
    return TRUE;
  });
}

void CVorelView::OnInsertDmonno() { InsertQuestionNumber(true); }

void CVorelView::OnInsertMonno() { InsertQuestionNumber(false); }

// Without a caret node the item is left as it is.
void CVorelView::OnUpdateInsertDmonno(CCmdUI* pCmdUI) {
  if (m_caret.m_pCaretNode) pCmdUI->Enable(NumberSentence(m_caret.m_pCaretNode, true) != nullptr);
}

void CVorelView::OnUpdateInsertMonno(CCmdUI* pCmdUI) {
  if (m_caret.m_pCaretNode) pCmdUI->Enable(NumberSentence(m_caret.m_pCaretNode, false) != nullptr);
}

// This product offers no formula mode.
void CVorelView::OnUpdateFormulaMode(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
