#pragma once
// A formula's own line end and its size are not written: reading the sheet gives the line end
// the format of the line's last token and the formula that token's size. After an edit inside
// a formula, the session takes them as the formula's MathML reads back.

class CEditNode;
class CUndoGroup;

class CFormulaLineEnd {
 public:
  // The outermost formula holding the caret node takes the line end and size its own MathML
  // reads back with, each change recorded in the group; nothing when the caret is in no formula.
  static void KeepAsRead(const CEditNode* pCaretNode, CUndoGroup* pUndo);
};
