/*
 * Draws a container in layers: background colours, background patterns, the children, then the
 * decoration runs over them. DrawnRange and TakesPart confine each layer to one box when the
 * parameter carries a box filter. RunPass gathers neighbouring characters of equal style into runs
 * and hands their first and last node to a painter method. DrawBoxesWhere draws chosen boxes one
 * after another and carries the last node of each to the next through pPrevBoxLast, which tells
 * RunPass whether a numbered run goes on.
 */
#include <algorithm>
#include <memory>

#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "model/GdiCache.h"
#include "platform/DC.h"

namespace {

enum RunKind { RunUnderline, RunLineThrough, RunBorder, RunNumber };

BOOL IsPlainCharacter(const CEditNode* node) {
  return (node->m_nType & NT_CHARACTER) && !(node->m_nType & NT_LINEBREAK);
}

int RunStyle(const CEditNode& node, RunKind kind) {
  switch (kind) {
    case RunUnderline: return node.m_nUnderlineStyle;
    case RunLineThrough: return node.m_nLineThroughStyle;
    case RunBorder: return node.m_nBorderStyle;
    case RunNumber: return node.m_kasen->nNumberStyle;
  }
  return 0;
}

// Underline, line-through and border runs end at a line start, where m_nInLine is 0, since one
// stroke cannot span two lines. A numbered run goes on across lines, because it gets one label at
// its start.
BOOL ContinuesRun(const CEditNode& first, const CEditNode& c, RunKind kind) {
  if (RunStyle(c, kind) != RunStyle(first, kind)) return FALSE;
  switch (kind) {
    case RunUnderline: return c.m_nUnderlineWidth == first.m_nUnderlineWidth && c.m_nInLine != 0;
    case RunLineThrough: return c.m_nLineThroughWidth == first.m_nLineThroughWidth && c.m_nInLine != 0;
    case RunBorder: return c.m_nBorderWidth == first.m_nBorderWidth && c.m_nInLine != 0;
    case RunNumber:
      return c.m_nUnderlineStyle == first.m_nUnderlineStyle && c.m_nUnderlineWidth == first.m_nUnderlineWidth;
  }
  return FALSE;
}

RECT DeviceRect(const CCoordMapper* pMapper, RECT rc) {
  if (pMapper) pMapper->LPtoDPRect(&rc);
  return rc;
}

}  // namespace

struct CEditContainer::RUN_PASS {
  CEditContainer& container;
  CDC* pDC;
  CCoordMapper* pMapper;
  RunKind kind;
  Painter painter;
  BOOL bSkipFirst = FALSE;
  CEditNode* first = nullptr;
  CEditNode* last = nullptr;

  void Close() {
    if (first && !bSkipFirst) (container.*painter)(pDC, pMapper, first, last);
    // The skip covers one run, the first that closes; a later run in the same box gets its number.
    if (first) bSkipFirst = FALSE;
    first = last = nullptr;
  }

  void Visit(CEditNode* c) {
    // A null child, a line end, a node that is no character or a style of 0 ends the open run:
    // styles 1 1 0 1 give two runs.
    if (!c || !IsPlainCharacter(c) || RunStyle(*c, kind) == 0) {
      Close();
      return;
    }
    if (first && ContinuesRun(*first, *c, kind)) {
      last = c;
      return;
    }
    Close();
    first = last = c;
  }
};

BOOL CEditContainer::TakesPart(const CEditNode* pChild, const EDIT_LAYOUT_PARAM* pParam) const {
  // Without a filter even a null child takes part, so callers test for null themselves; with one,
  // a null child never does.
  return !pParam || !pParam->pBoxFilter || (pChild && pChild->m_nBox == pParam->pBoxFilter[1]);
}

void CEditContainer::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (!pDC || !IsVisible()) return;
  try {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_BASELINE);
    if (GetChildCount() > 0) {
      DrawBackgrounds(pDC, pMapper, pParam);
      DrawChildren(pDC, pMapper, pParam);
      DrawDecorationRuns(pDC, pMapper, pParam);
    }
    // The passes above still read the previous box's last node from this field, so it is replaced
    // after them.
    if (pParam && pParam->pBoxFilter) pParam->pPrevBoxLast = LastTakingPart(pParam);
  } catch (...) {
  }
}

// Measuring numbers the boxes in child order, so the children of one box stand together: a
// box is drawn in time of its own children, not of the whole container.
CEditContainer::CHILD_RANGE CEditContainer::DrawnRange(const EDIT_LAYOUT_PARAM* pParam) const {
  if (!pParam || !pParam->pBoxFilter) return {0, GetChildCount()};
  const int box = pParam->pBoxFilter[1];
  const int from = FirstChildOfBox(box);
  return {from, EndOfBox(box, from)};
}

int CEditContainer::EndOfBox(int nBox, int nFirst) const {
  int end = nFirst;
  while (end < GetChildCount()) {
    const CEditNode* c = GetEditChildAt(end);
    // A null entry does not end the box; a child of another box at nFirst gives an empty range.
    if (c && c->m_nBox != nBox) break;
    ++end;
  }
  return end;
}

int CEditContainer::FirstChildOfBox(int nBox) const {
  int low = 0;
  int high = GetChildCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const CEditNode* child = GetEditChildAt(middle);
    // For box numbers 0 0 1 1 2 and nBox 1 the bounds go from 0 and 5 to 0 and 2, then to 2 and 2,
    // so the answer is 2. A box without children gives the place where its first child would
    // stand.
    if (child && child->m_nBox < nBox)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

void CEditContainer::DrawBoxesWhere(CDC* pDC, CCoordMapper* pMapper, const std::function<bool(const CEditBox&)>& picks) {
  CEditNode* last = nullptr;
  // Starting at -2 keeps box 0 from passing as the follower of a drawn box, since b - 1 is then
  // -1.
  int drawn = -2;
  for (int b = 0; b < GetBoxCount(); ++b) {
    const CEditBox* box = GetBox(b);
    if (!box || !picks(*box)) continue;
    // After a gap the last drawn node is not the neighbour: with boxes 1 and 3 picked, box 3 looks
    // up the last child before its own first one.
    if (drawn != b - 1) last = LastChildBefore(FirstChildOfBox(b));
    const int filter[2] = {0, b};
    EDIT_LAYOUT_PARAM p{};
    p.pBoxFilter = filter;
    p.pPrevBoxLast = last;
    Draw(pDC, pMapper, &p);
    last = p.pPrevBoxLast;
    drawn = b;
  }
}

CEditNode* CEditContainer::LastChildBefore(int nIndex) const {
  for (int i = std::min(nIndex, GetChildCount()) - 1; i >= 0; --i)
    if (CEditNode* c = GetEditChildAt(i)) return c;
  return nullptr;
}

CEditNode* CEditContainer::LastTakingPart(const EDIT_LAYOUT_PARAM* pParam) const {
  CEditNode* last = nullptr;
  const CHILD_RANGE range = DrawnRange(pParam);
  for (int i = range.from; i < range.to; ++i) {
    CEditNode* c = GetEditChildAt(i);
    if (TakesPart(c, pParam))
      last = c;
    else if (last)
      break;
  }
  return last;
}

void CEditContainer::DrawBackgrounds(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam) {
  const CHILD_RANGE range = DrawnRange(pParam);
  for (int i = range.from; i < range.to; ++i) {
    CEditNode* c = GetEditChildAt(i);
    if (!c || !(c->m_nType & NT_CHARACTER) || !TakesPart(c, pParam)) continue;
    if (c->m_crBackground == kNoBackground) continue;
    // Any colour a sheet names, not only the cached standard ones.
    CPen pen(PS_SOLID, 0, c->m_crBackground);
    CBrush brush(c->m_crBackground);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    const int oldRop = pDC->SetROP2(R2_COPYPEN);
    const RECT rc = DeviceRect(pMapper, c->m_rcInk);
    pDC->Rectangle(&rc);
    pDC->SetROP2(oldRop);
    // The old objects go back before the pen and brush are destroyed, as GDI cannot delete an
    // object still selected.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  }
  pDC->SetTextColor(0);
  // A second loop, so that the colour of a neighbouring character cannot cover a pattern already
  // drawn.
  for (int i = range.from; i < range.to; ++i) {
    CEditNode* c = GetEditChildAt(i);
    if (!c || !(c->m_nType & NT_CHARACTER) || !TakesPart(c, pParam) || c->m_nBackgroundPattern <= 0) continue;
    // Patterns count from 1 and brushes from 0: pattern 3 takes brush 2, and a number above
    // kPatternKinds takes brush 0.
    const int kind = c->m_nBackgroundPattern > kPatternKinds ? 0 : c->m_nBackgroundPattern - 1;
    const RECT rc = DeviceRect(pMapper, c->m_rcInk);
    pDC->FillRect(&rc, GetPatternBrush(kind));
  }
}

void CEditContainer::DrawChildren(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam) {
  CFont* saved = pDC->GetCurrentFont();
  std::unique_ptr<CFont> current;
  CEditChar* fontOwner = nullptr;
  const CHILD_RANGE range = DrawnRange(pParam);
  for (int i = range.from; i < range.to; ++i) {
    CEditNode* c = GetEditChildAt(i);
    if (!c || !TakesPart(c, pParam)) continue;
    auto* ch = (c->m_nType & NT_CHARACTER) ? dynamic_cast<CEditChar*>(c) : nullptr;
    if (ch && (!fontOwner || !ch->IsSameFont(*fontOwner))) {
      // The saved font is selected first because reset destroys the one in use; it also serves if
      // no new font is made.
      pDC->SelectObject(saved);
      current.reset(ch->CreateDrawFont(pMapper));
      if (current) pDC->SelectObject(current.get());
      fontOwner = ch;
    }
    // The font is made for the characters only: a question number or a points label after
    // them draws in its own, as it was measured.
    EDIT_LAYOUT_PARAM p{};
    p.hFont = ch ? current.get() : nullptr;
    c->Draw(pDC, pMapper, &p);
  }
  pDC->SelectObject(saved);
}

void CEditContainer::DrawDecorationRuns(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  RunPass(pDC, pMapper, pParam, RunUnderline, &CEditContainer::DrawUnderline);
  RunPass(pDC, pMapper, pParam, RunLineThrough, &CEditContainer::DrawLineThrough);
  RunPass(pDC, pMapper, pParam, RunBorder, &CEditContainer::DrawRunBorder);
  RunPass(pDC, pMapper, pParam, RunNumber, &CEditContainer::DrawKasenNumber);
}

void CEditContainer::RunPass(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam, int kind,
                             Painter painter) {
  RUN_PASS pass{*this, pDC, pMapper, RunKind(kind), painter};
  const BOOL bFiltered = pParam && pParam->pBoxFilter;
  const CEditNode* previousBox = bFiltered ? pParam->pPrevBoxLast : nullptr;
  BOOL bStarted = FALSE;
  const CHILD_RANGE range = DrawnRange(pParam);
  for (int i = range.from; i < range.to; ++i) {
    CEditNode* c = GetEditChildAt(i);
    if (!TakesPart(c, pParam)) {
      if (bStarted) break;
      continue;
    }
    // The number of a run carried over from the previous box was drawn there.
    if (!bStarted && kind == RunNumber && previousBox && c && RunStyle(*previousBox, RunNumber) != 0 &&
        IsPlainCharacter(c) && ContinuesRun(*previousBox, *c, RunNumber))
      pass.bSkipFirst = TRUE;
    bStarted = TRUE;
    pass.Visit(c);
  }
  // The last run has no child after it to end it.
  pass.Close();
}
