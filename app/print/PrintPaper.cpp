/*
 * Matches a page size to a known paper, upright or turned, and works out the orientation the
 * printer needs.
 */
#include "app/print/PrintPaper.h"

namespace {

struct KNOWN_PAPER {
  LONG nWidth;
  LONG nHeight;
  int nPaperSize;
};

constexpr KNOWN_PAPER kPapers[] = {{18200, 25700, 13}, {21000, 29700, 9}, {25700, 36400, 12}};

}  // namespace

PRINT_PAPER PaperForPage(SIZE size, BOOL bVertical) {
  for (const KNOWN_PAPER& paper : kPapers) {
    const bool upright = size.cx == paper.nWidth && size.cy == paper.nHeight;
    const bool turned = size.cx == paper.nHeight && size.cy == paper.nWidth;
    if (!upright && !turned) continue;
    // A 25700 x 18200 page is turned: landscape (2) in horizontal writing, but portrait (1) in
    // vertical.
    const bool landscape = turned != (bVertical != FALSE);
    return PRINT_PAPER{paper.nPaperSize, landscape ? 2 : 1};
  }
  return PRINT_PAPER{0, 0};
}
