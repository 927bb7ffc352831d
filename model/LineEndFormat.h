#pragma once
// A line end the sheet does not write on its own reads back in the format of what stands
// before it: a formula's line end in its last token's, a text line end in its run's. This gives
// the session's line end that format, each change recorded in the group.

class CEditNode;
class CUndoGroup;

class CLineEndFormat {
 public:
  // Font, stretch, colours, hatch, lines, baseline shift and numbering: what reading gives a
  // line end from the run or token before it. What is alike is left alone.
  static void Take(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo);

 private:
  static void TakeLines(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo);
  static void TakeShift(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo);
  static void TakeNumbering(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo);
};
