#pragma once
// Erasing a kanbun block's marks by command, the same in both programs.

#include "platform/WinTypes.h"

class CEditCaret;
class CEditKan;
class CEditNode;
class CUndoGroup;

// The part boxes each erase command empties; the punctuation and the close bracket only where
// the block has them, and the last command takes the hyphen off as well.
struct KUNTEN_ERASE {
  UINT nID;
  bool bOpenBracket;
  bool bRightKana;
  bool bLeftKana;
  bool bKaeriten;
  bool bPunctuation;
  bool bCloseBracket;
  bool bHyphen;
};

// The entry of an erase command; null for another id.
const KUNTEN_ERASE* FindKuntenErase(UINT nID);
// Empties the boxes the entry names, each removal recorded with pNeighbour for the caret.
void EraseKuntenMarks(CEditKan* pBlock, const KUNTEN_ERASE& erase, CEditNode* pNeighbour, CEditCaret* pCaret,
                      CUndoGroup* pUndo);
// Removes a part box's marks, keeping its line end; the removals are recorded.
void EmptyPartBox(CEditNode* pBox, CEditNode* pNeighbour, CUndoGroup* pUndo);
