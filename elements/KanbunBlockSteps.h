#pragma once
// What the kunten input of either program needs of the blocks it steps through.

#include "platform/WinTypes.h"

class CEditKan;
class CEditNode;

// The kanji of the block, also when its parts are locked; null without one.
CEditNode* KanjiOfBlock(const CEditKan* pBlock);
// The nearest block among the siblings before or after the block.
CEditKan* SiblingBlock(CEditKan* pBlock, BOOL bNext);
// A deep copy with its parts open to the caret; null when it cannot be made.
CEditKan* EditableBlockCopy(CEditKan* pBlock);
