#pragma once
// What travels down the Ichitaro writer; each call gets its own copy.

#include "platform/WinTypes.h"

struct TARO_WRITE_CONTEXT {
  int nHangingIndent = 0;  // 0.01 mm; the indent of continuation lines
  BOOL bHideText = FALSE;  // characters go out as blanks (hidden in-text answers)
  BOOL bInTable = FALSE;   // inside a one-cell table framed as a whole: no box per run
};
