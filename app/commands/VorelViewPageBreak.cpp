// Forced page breaks: top-level parts of the sheet that start a new page after them.
#include <memory>
#include <new>

#include "app/view/VorelView.h"
#include "elements/EditKaiPage.h"
#include "elements/EditPrint.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"

namespace {

// The top-level part of the sheet holding the node when it is of the given type, else null.
CEditNode* TopLevelPart(CEditNode* pNode, const CEditPrint* pRoot, DWORD nType) {
  auto* part = pNode ? dynamic_cast<CEditNode*>(pNode->FindAncestor(nType, TRUE)) : nullptr;
  return part && pRoot && part->GetParent() == pRoot ? part : nullptr;
}

}  // namespace

// The break goes directly before the part holding the caret; the caret stays where it is.
void CVorelView::OnInsertPageBreak() {
  CEditPrint* root = GetSheetRoot();
  CEditNode* caret = m_caret.m_pCaretNode;
  CEditNode* part = TopLevelPart(caret, root, NTYPE_EDITSENTENCE);
  if (!part) return;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    auto pageBreak = std::make_unique<CEditKaiPage>();
    pageBreak->Init();
    if (pageBreak->GetChildCount() == 0) throw std::bad_alloc();
    const int index = root->IndexOfChild(part);
    root->InsertChild(index, pageBreak.get());
    if (!pageBreak->GetParent()) throw std::bad_alloc();
    pUndo->AddIndexAction(UNDO_INSERT_AT, pageBreak.release(), caret, index, root, 0, 0);
    return TRUE;
  });
}

void CVorelView::OnUpdateInsertPageBreak(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TopLevelPart(m_caret.m_pCaretNode, GetSheetRoot(), NTYPE_EDITSENTENCE) != nullptr);
}

// The caret goes into the part after the break, or the part before when the break is the
// sheet's last child; a break with nothing beside it stays.
void CVorelView::OnDeletePageBreak() {
  CEditPrint* root = GetSheetRoot();
  CEditNode* pageBreak = TopLevelPart(m_caret.m_pCaretNode, root, NTYPE_EDITKAIPAGE);
  if (!pageBreak) return;
  CQVXMLNode* next = pageBreak->GetNextSibling();
  auto* beside = dynamic_cast<CEditNode*>(next ? next : pageBreak->GetPrevSibling());
  CEditNode* target = beside ? beside->GetFirstCaretChild() : nullptr;
  if (!target) return;
  m_caret.ClearSelection();
  SetCaretNode(target);
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    const int index = root->IndexOfChild(pageBreak);
    pUndo->AddIndexAction(UNDO_REMOVE_AT, pageBreak, target, index, root, 0, 0);
    pageBreak->Detach();
    return TRUE;
  });
}

void CVorelView::OnUpdateDeletePageBreak(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TopLevelPart(m_caret.m_pCaretNode, GetSheetRoot(), NTYPE_EDITKAIPAGE) != nullptr);
}
