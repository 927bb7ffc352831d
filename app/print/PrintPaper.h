#pragma once
// The printer paper of a sheet: its page size (0.01 mm) in one of the known papers, turned
// for vertical writing, whose layout page is the paper turned by a quarter.

#include "platform/WinTypes.h"

struct PRINT_PAPER {
  int nPaperSize;    // the Windows paper code: 9 A4, 12 B4, 13 B5; 0 for any other size
  int nOrientation;  // 1 portrait, 2 landscape; 0 for any other size

  bool operator==(const PRINT_PAPER&) const = default;
};

PRINT_PAPER PaperForPage(SIZE size, BOOL bVertical);
