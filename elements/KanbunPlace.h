#pragma once
// Pasting into kanbun: where a pasted node may stand before the caret node, and in what form.

#include <memory>

#include "platform/GdiTypes.h"

class CEditNode;
class CUndoGroup;

// Before pCaretNode: in a passage or outside kanbun a character becomes a block of its own in
// the font lf, and a block goes into a passage as it is; in a kanbun part a kanbun character
// goes as it is and a plain character as a kanbun character of its text and format. Anything
// else is dropped. The insertion is recorded in pUndo.
void PlaceKanbunNode(std::unique_ptr<CEditNode> node, CEditNode* pCaretNode, const LOGFONTA& lf,
                     CUndoGroup* pUndo);
