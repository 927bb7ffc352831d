#pragma once
// What the kunten input of either program needs of the blocks it steps through.

#include "platform/WinTypes.h"

class CEditKan;
class CEditNode;
class CUndoGroup;

// The kanji of the block, also when its parts are locked; null without one.
CEditNode* KanjiOfBlock(const CEditKan* pBlock);
// The nearest block among the siblings before or after the block.
CEditKan* SiblingBlock(CEditKan* pBlock, BOOL bNext);
// A deep copy with its parts open to the caret; null when it cannot be made.
CEditKan* EditableBlockCopy(CEditKan* pBlock);
// Puts the edited block (owned from here on) in the place of the current one, both recorded
// in pUndo; the current block leaves through its recorded removal. The block now standing
// there: the edited one, or the current one when the edited one could not go in.
CEditKan* ReplaceBlockRecorded(CEditKan* pCurrent, CEditKan* pEdited, CEditKan* pNeighbour, CUndoGroup* pUndo);
