#pragma once
// A float stands at the start of its line, before the line's first node that is no float, but
// after the question numbers opening the line: the sheet's file holds a float beside the blocks
// of the lines, never inside one, and reading puts it back before the line whose block follows
// it, after that block's numbers. Whatever brings a float inside a line or before its numbers
// (a paste, a join of two lines, a reading of an older file) moves it to its line's start.

class CQVXMLNode;
class CUndoGroup;

// Moves each float among the children of pContainer that stands inside a line or before the
// numbers opening it to the start of that line, after its numbers and the floats already there,
// keeping their order; the moves are recorded in pUndo when one is given.
void MoveFloatsToLineStarts(CQVXMLNode* pContainer, CUndoGroup* pUndo);

// The same in pNode and every container below it, unrecorded.
void MoveFloatsToLineStartsBelow(CQVXMLNode* pNode);

// After an edit recorded in the group: every container whose children came or went, and every
// box that came, keeps its floats at the starts of their lines, the moves recorded in the group
// (they leave the caret to the edit's own records). A sentence that knows which of its children
// came or went since its last layout is looked at around them only.
void KeepFloatsAtLineStarts(CUndoGroup& group);

// How many children the moves above have looked at so far: a sentence whose changed children it
// knows is looked at only around them.
long long FloatsChildrenLookedAt();
