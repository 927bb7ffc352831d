/*
 * Finds a kanbun block's kanji and sibling blocks, and swaps a block for an edited copy. The copy
 * comes out unlocked; ReplaceBlockRecorded locks it again and puts it in the old block's place,
 * recording removal and insertion for undo.
 */
#include "elements/KanbunBlockSteps.h"

#include <memory>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"

CEditNode* KanjiOfBlock(const CEditKan* pBlock) {
  CEditNode* box = pBlock ? pBlock->GetKanjiBox() : nullptr;
  CEditNode* first = box && box->GetChildCount() > 0 ? box->GetEditChildAt(0) : nullptr;
  // A box that starts with its line end holds no kanji.
  return first && !(first->m_nType & NT_LINEBREAK) ? first : nullptr;
}

CEditKan* SiblingBlock(CEditKan* pBlock, BOOL bNext) {
  for (CQVXMLNode* node = bNext ? pBlock->GetNextSibling() : pBlock->GetPrevSibling(); node;
       node = bNext ? node->GetNextSibling() : node->GetPrevSibling())
    if (node->m_nType == NTYPE_EDITKAN) return static_cast<CEditKan*>(node);
  return nullptr;
}

CEditKan* EditableBlockCopy(CEditKan* pBlock) {
  auto copy = std::make_unique<CEditKan>();
  if (!pBlock->CopyInto(copy.get())) return nullptr;
  copy->LockParts(FALSE);
  return copy.release();
}

CEditKan* ReplaceBlockRecorded(CEditKan* pCurrent, CEditKan* pEdited, CEditKan* pNeighbour, CUndoGroup* pUndo) {
  // Owned from here on, so the edited block is deleted when there is no parent to take it.
  std::unique_ptr<CEditKan> edited(pEdited);
  auto* parent = dynamic_cast<CEditNode*>(pCurrent->GetParent());
  if (!parent) return pCurrent;
  // Read before detaching, while the block still has a place; the insertion reuses it.
  const int index = parent->IndexOfChild(pCurrent);
  try {
    pUndo->AddIndexAction(UNDO_REMOVE_AT, pCurrent, pCurrent, index, parent, 0, 0);
    pCurrent->Detach();
    edited->LockParts(TRUE);
    parent->InsertChild(index, edited.get());
    if (edited->GetParent()) {
      CEditNode* neighbour = pNeighbour;
      // Without a given neighbour the undo record names the next sibling, or the parent when there
      // is none.
      if (!neighbour) neighbour = dynamic_cast<CEditNode*>(edited->GetNextSibling());
      pUndo->AddIndexAction(UNDO_INSERT_AT, edited.get(), neighbour ? neighbour : parent, index, parent, 0, 0);
      return edited.release();
    }
  } catch (...) {
  }
  return pCurrent;
}
