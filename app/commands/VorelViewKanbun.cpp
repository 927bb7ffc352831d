#include <memory>
#include <new>

#include "app/commands/InsertPlace.h"
#include "app/commands/KuntenEditing.h"
#include "app/view/VorelView.h"
#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/EditChar.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"
#include "ui/KuntenErase.h"

namespace {

CEditNode* EditNodeOf(CQVXMLNode* pNode) { return dynamic_cast<CEditNode*>(pNode); }

// With an anchor the selected siblings, the selection cleared; without, the caret's block.
bool KanbunRange(CEditCaret& caret, CEditNode** ppParent, int* pFirst, int* pLast) {
  CEditNode* node = caret.m_pCaretNode;
  if (!node) return false;
  if (caret.m_pAnchor) {
    if (!node->GetSelectionRange(&caret, pFirst, pLast)) return false;
    caret.ClearSelection();
    *ppParent = EditNodeOf(node->GetParent());
  } else {
    CQVXMLNode* block = node->FindAncestor(NTYPE_EDITKAN, TRUE);
    *ppParent = block ? EditNodeOf(block->GetParent()) : nullptr;
    if (!*ppParent) return false;
    *pFirst = *pLast = (*ppParent)->IndexOfChild(block);
  }
  return *ppParent && *pFirst >= 0 && *pLast < (*ppParent)->GetChildCount();
}

CEditKan* BlockAt(CEditNode* pParent, int nIndex) {
  CQVXMLNode* child = pParent->GetChildAt(nIndex);
  return child && child->m_nType == NTYPE_EDITKAN ? static_cast<CEditKan*>(child) : nullptr;
}

// The child after the index, or the parent itself after its last child.
CEditNode* NeighbourAfter(CEditNode* pParent, int nIndex) {
  CEditNode* next = nIndex + 1 < pParent->GetChildCount() ? pParent->GetEditChildAt(nIndex + 1) : nullptr;
  return next ? next : pParent;
}

// Plain characters only: no line end, nothing inside a formula, a page break or a block.
CEditChar* ConvertibleChar(CQVXMLNode* pNode) {
  if (!pNode || !(pNode->m_nType & NT_CHARACTER) || (pNode->m_nType & NT_LINEBREAK)) return nullptr;
  for (DWORD type : {NTYPE_EDITFORMULA, NTYPE_EDITKAIPAGE, NTYPE_EDITKAN})
    if (pNode->FindAncestor(type, TRUE)) return nullptr;
  return dynamic_cast<CEditChar*>(pNode);
}

// Swaps the child at the index for the node, both recorded; the parent takes the node over.
void ReplaceRecorded(CEditNode* pParent, int nIndex, CEditNode* pOld, CEditNode* pOldNeighbour,
                     std::unique_ptr<CEditNode> node, CEditNode* pNeighbour, CUndoGroup* pUndo) {
  pUndo->AddIndexAction(UNDO_REMOVE_AT, pOld, pOldNeighbour, nIndex, pParent, 0, 0);
  pOld->Detach();
  pParent->InsertChild(nIndex, node.get());
  if (!node->GetParent()) throw std::bad_alloc();
  pUndo->AddIndexAction(UNDO_INSERT_AT, node.release(), pNeighbour, nIndex, pParent, 0, 0);
}

// The kanji of a block, also when its parts are locked.
CEditNode* KanjiOf(CEditKan* pBlock) {
  CEditNode* box = pBlock->GetKanjiBox();
  CEditNode* first = box && box->GetChildCount() > 0 ? box->GetEditChildAt(0) : nullptr;
  return first && !(first->m_nType & NT_LINEBREAK) ? first : nullptr;
}

}  // namespace

void CVorelView::OnUpdateKuntenFrameSetting(CCmdUI* pCmdUI) {
  const BOOL bHolds = CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::KanbunBlock);
  pCmdUI->Enable(m_mapper.m_bVertical && m_caret.m_pAnchor && bHolds ? TRUE : FALSE);
}

void CVorelView::OnUpdateKuntenBlock(CCmdUI* pCmdUI) {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret)
    pCmdUI->Enable(FALSE);
  else if (m_caret.m_pAnchor)
    pCmdUI->Enable(m_caret.m_pAnchor->m_nType == NTYPE_EDITKAN ? TRUE : FALSE);
  else
    pCmdUI->Enable(caret->FindAncestor(NTYPE_EDITKAN, TRUE) ? TRUE : FALSE);
}

// Each selected character becomes a locked block of its own; the kunten editing then opens
// for the first one.
void CVorelView::OnKuntenFrameSetting() {
  CEditNode* caret = m_caret.m_pCaretNode;
  int first = 0;
  int last = 0;
  if (!caret || !m_caret.m_pAnchor || !caret->GetSelectionRange(&m_caret, &first, &last)) return;
  CEditNode* parent = EditNodeOf(caret->GetParent());
  if (!parent || !m_mapper.m_bVertical || !CInsertPlace::BeforeNode(caret).CanHold(INSERTED::KanbunBlock)) return;
  CEditKan* firstBlock = nullptr;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    for (int i = first; i <= last && i < parent->GetChildCount(); ++i) {
      CEditChar* source = ConvertibleChar(parent->GetChildAt(i));
      if (!source) continue;
      auto block = std::make_unique<CEditKan>();
      block->CreatePartsFromChar(source, FALSE);
      block->LockParts(TRUE);
      CEditNode* next = NeighbourAfter(parent, i);
      CEditKan* made = block.get();
      ReplaceRecorded(parent, i, source, next, std::move(block), next, pUndo);
      if (!firstBlock) firstBlock = made;
    }
    if (firstBlock) {
      m_caret.ClearSelection();
      CEditNode* kanji = KanjiOf(firstBlock);
      SetCaretNode(kanji ? kanji : firstBlock);
    }
    return TRUE;
  });
  if (firstBlock) PostCommand(ID_KUNTEN_FRAME);
}

// Each block becomes the plain character of its kanji, in the kanji's whole format, lying as
// text lies.
void CVorelView::OnKuntenFrameDelete() {
  CEditNode* parent = nullptr;
  int first = 0;
  int last = 0;
  if (!KanbunRange(m_caret, &parent, &first, &last)) return;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    for (int i = first; i <= last; ++i) {
      CEditKan* block = BlockAt(parent, i);
      auto* kanji = block ? dynamic_cast<CEditChar*>(KanjiOf(block)) : nullptr;
      if (!kanji) continue;
      std::unique_ptr<CEditChar> plain = CEditChar::PlainCopyOf(*kanji, m_mapper.m_bVertical);
      CEditChar* made = plain.get();
      ReplaceRecorded(parent, i, block, block, std::move(plain), NeighbourAfter(parent, i), pUndo);
      SetCaretNode(made);
    }
    return TRUE;
  });
}

void CVorelView::OnKuntenErase(UINT nID) {
  const KUNTEN_ERASE* erase = FindKuntenErase(nID);
  CEditNode* parent = nullptr;
  int first = 0;
  int last = 0;
  if (!erase || !KanbunRange(m_caret, &parent, &first, &last)) return;
  CEditNode* after = NeighbourAfter(parent, last);
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    for (int i = first; i <= last; ++i) {
      CEditKan* block = BlockAt(parent, i);
      if (!block) continue;
      EraseKuntenMarks(block, *erase, after, &m_caret, pUndo);
    }
    SetCaretNode(after);
    return TRUE;
  });
}

// Inside a part box enabled; elsewhere in vertical writing left as it is, the command then
// doing nothing outside a block.
void CVorelView::OnUpdateKuntenFrame(CCmdUI* pCmdUI) {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!m_mapper.m_bVertical || !caret)
    pCmdUI->Enable(FALSE);
  else if (caret->FindAncestor(NTYPE_EDITKUNTEN, TRUE))
    pCmdUI->Enable(TRUE);
}

void CVorelView::OnKuntenFrame() {
  CKuntenEditing editing(*this);
  if (!editing.Begin()) return;
  editing.Run();
  editing.End();
}
