/*
 * Lays out, draws and hit-tests an answer in running text as a stack of its own lines. Measuring
 * must come first: arranging derives the answer's rectangle and its first line's top from the size
 * and half height stored then.
 */
#include "elements/InTextAnswer.h"

#include "elements/LineBoxSplit.h"
#include "elements/LineEdgeHits.h"
#include "elements/StackedLines.h"
#include "model/ShowCyukai.h"
#include "model/SlotMarks.h"

namespace {

// Every child stands in box 0: the filter keeps a parent's box filter from passing to them.
constexpr int kOwnBoxFilter[2] = {0, 0};

}  // namespace

EDIT_LAYOUT_PARAM AnswerLineParam(const EDIT_LAYOUT_PARAM* pParam) {
  EDIT_LAYOUT_PARAM param = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
  param.nLineSpacing = 0;
  return param;
}

void TakeAnswerExtent(CEditContainer& answer) {
  LINES_EXTENT extent;
  // Without an extent, the size already stored stays.
  if (!StackedExtent(answer, &extent)) return;
  answer.m_nWidth = extent.nWidth;
  answer.m_nHeight = extent.nHeight;
  answer.m_nAscent = extent.nAscent;
  answer.m_nCenter = extent.nCenter;
}

void ArrangeAnswer(CEditContainer& answer, const EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  try {
    if (!pParam || answer.GetChildCount() == 0) return;
    // Puts the answer's centre on the line's: with nY 100, nLineHalf 50 and m_nCenter 30 the top
    // is 120, and 120 + 30 = 100 + 50.
    const int top = pParam->nY + pParam->nLineHalf - answer.m_nCenter;
    answer.m_rcInk = RECT{pParam->nX, top, pParam->nX + answer.m_nWidth, top + answer.m_nHeight};
    // The spread changes only the rectangle; the lines are still placed from the unspread left and
    // top.
    if (const CLineBoxSplit* split = CLineBoxSplit::Placing()) answer.m_rcInk = split->Spread(answer.m_rcInk);
    PlaceStackedLines(answer, *pParam, pParam->nX, top, bVertical);
  } catch (...) {
  }
}

void DrawAnswer(CEditContainer& answer, CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam) {
  if (!g_bShowCyukai || !pDC) return;
  try {
    EDIT_LAYOUT_PARAM shown = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
    shown.pBoxFilter = kOwnBoxFilter;
    shown.pPrevBoxLast = nullptr;
    // The qualified call avoids the virtual Draw, which would lead back here without end.
    answer.CEditContainer::Draw(pDC, pMapper, &shown);
    if (answer.GetChildCount() > 0) DrawEmptySlotMarks(answer, pDC, pMapper);
  } catch (...) {
  }
}

CEditNode* AnswerNodeFromPoint(const CEditContainer& answer, int x, int y, int* pAfter) {
  try {
    for (int i = 0; i < answer.GetChildCount(); ++i)
      if (CEditNode* child = answer.GetEditChildAt(i))
        if (CEditNode* hit = child->NodeFromPoint(x, y, pAfter)) return hit;
    return HitBesideLines(answer, x, y, pAfter);
  } catch (...) {
    return nullptr;
  }
}
