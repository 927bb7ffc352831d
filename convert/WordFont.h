#pragma once
// Word's character format at the insertion point from the format of one node, and Word's
// colour indices and underline kinds.

#include "convert/WordWriteContext.h"
#include "platform/WinTypes.h"

class CEditNode;
class COleDispatchDriver;

// Lengths of the sheet (0.01 mm) as Word's points.
float WordPoints(int nHimetric);
// Face, size, colour, bold, italic, underline, line-through, scaling, baseline shift, shading
// and border, in that order. The first failing member ends it; nothing escapes. bBlack sends
// black whatever the node's colour.
void SetWordFont(COleDispatchDriver& selection, const CEditNode* pNode, const WORD_WRITE_CONTEXT* pContext, BOOL bBlack);
// Word's index of the sixteen standard colours; 0 for any other colour.
int WordColorIndex(COLORREF color);
// Word's underline kind of an underline style and width; 0 for no underline.
int WordUnderline(int nStyle, int nWidth);
