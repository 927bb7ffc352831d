#pragma once
// What travels down the Word writer; each call gets its own copy.

#include "platform/WinTypes.h"

struct WORD_WRITE_CONTEXT {
  int nHangingIndent = 0;       // 0.01 mm; the indent of continuation paragraphs
  BOOL bHideText = FALSE;       // characters go out as blanks (hidden in-text answers)
  BOOL bCellParagraphs = TRUE;  // FALSE: a cell's line ends start no paragraph
  BOOL bNoBorder = FALSE;       // the character border is left alone
  BOOL bUnderline = FALSE;      // characters without an underline of their own get a single one
};
