/*
 * Looks up which part boxes an erase command covers and empties them one by one, each mark being
 * recorded in the undo group and detached rather than deleted.
 */
#include "ui/KuntenErase.h"

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/UndoGroup.h"
#include "resources/Resource.h"

namespace {

constexpr KUNTEN_ERASE kEraseTable[] = {
    {ID_ERASE_RIGHT_KANA, false, true, false, false, false, false, false},
    {ID_ERASE_LEFT_KANA, false, false, true, false, false, false, false},
    {ID_ERASE_KANA_KAERITEN, false, true, true, true, false, false, false},
    {ID_ERASE_PUNCTUATION, false, false, false, false, true, false, false},
    {ID_ERASE_KAERITEN, false, false, false, true, false, false, false},
    {ID_ERASE_BRACKETS, true, false, false, false, false, true, false},
    {ID_ERASE_ALL_KUNTEN, true, true, true, true, true, true, true},
};

}  // namespace

const KUNTEN_ERASE* FindKuntenErase(UINT nID) {
  for (const KUNTEN_ERASE& entry : kEraseTable)
    if (entry.nID == nID) return &entry;
  return nullptr;
}

void EraseKuntenMarks(CEditKan* pBlock, const KUNTEN_ERASE& erase, CEditNode* pNeighbour, CEditCaret* pCaret,
                      CUndoGroup* pUndo) {
  if (erase.bOpenBracket) EmptyPartBox(pBlock->GetOpenBracketBox(), pNeighbour, pUndo);
  if (erase.bRightKana) EmptyPartBox(pBlock->GetRightKanaBox(), pNeighbour, pUndo);
  if (erase.bLeftKana) EmptyPartBox(pBlock->GetLeftKanaBox(), pNeighbour, pUndo);
  if (erase.bKaeriten) EmptyPartBox(pBlock->GetKaeritenBox(), pNeighbour, pUndo);
  // A hyphenated block skips punctuation and close bracket, so ID_ERASE_PUNCTUATION changes
  // nothing there, and only ID_ERASE_ALL_KUNTEN takes the hyphen off.
  if (!pBlock->m_bHyphen) {
    if (erase.bPunctuation) EmptyPartBox(pBlock->GetPunctuationBox(), pNeighbour, pUndo);
    if (erase.bCloseBracket) EmptyPartBox(pBlock->GetCloseBracketBox(), pNeighbour, pUndo);
  } else if (erase.bHyphen) {
    pBlock->SetHyphen(FALSE, pCaret, pUndo);
  }
}

void EmptyPartBox(CEditNode* pBox, CEditNode* pNeighbour, CUndoGroup* pUndo) {
  if (!pBox || pBox->GetChildCount() == 0) return;
  CEditNode* lineEnd = pBox->GetEditChildAt(pBox->GetChildCount() - 1);
  if (!lineEnd) return;
  // The last child is taken as the line end and set aside, so the loop can take child 0 until none
  // is left. With marks A and B both are recorded at index 0, since B has moved up when its turn
  // comes.
  lineEnd->Detach();
  try {
    while (CEditNode* mark = pBox->GetEditChildAt(0)) {
      // Recorded before it is detached, so a throw here leaves the mark in its box.
      pUndo->AddIndexAction(UNDO_REMOVE_AT, mark, pNeighbour, 0, pBox, 0, 0);
      mark->Detach();
    }
  } catch (...) {
    pBox->AppendChild(lineEnd);
    throw;
  }
  pBox->AppendChild(lineEnd);
}
