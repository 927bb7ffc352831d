/*
 * Lays out the children of a formula container in two steps. Measuring sizes each child, gathers
 * the children into the lines of a box and folds lines that are too wide; arranging walks the same
 * lines and gives each child its position. The rows of a fold are not stored: placing works them
 * out again from the child sizes and m_nFoldWidth, so neither may change between the two steps.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "math/EditMathContainer.h"
#include "model/EditBox.h"
#include "model/LineMetrics.h"
#include "model/SaturatedInt.h"

namespace {

// A slot end alone on its line is one average character wide; after content it takes no
// room and the previous item's height, so the caret there is as tall as that item.
void FitSlotEnd(CEditNode& end, const CEditNode* previous) {
  if (!previous) {
    end.m_nWidth = end.m_tm->tmAveCharWidth;
    return;
  }
  end.m_nWidth = 0;
  // An item without an ascent has no baseline to copy, so the slot end keeps its own measured
  // height.
  if (previous->m_nAscent <= 0) return;
  end.m_nHeight = previous->m_nHeight;
  end.m_nAscent = previous->m_nAscent;
  end.m_nCenter = previous->m_nCenter;
  if (previous->m_nType & NT_CHARACTER) {
    end.m_tm = previous->m_tm;
    return;
  }
  // Only the three vertical metrics change; the rest stay the slot end's own. A height of 500 with
  // an ascent of 380 gives a descent of 120.
  end.m_tm.Modify([&end](TEXTMETRICA& tm) {
    tm.tmHeight = end.m_nHeight;
    tm.tmAscent = end.m_nAscent;
    tm.tmDescent = end.m_nHeight - end.m_nAscent;
  });
}

struct SLOT_LINES {
  CEditBox& box;
  int nWidth;
  BOOL bWrap;
  BOOL bRecordFontHeight;
  EDIT_LINE_INFO line;
  int lineNumber = 0;
  CEditNode* previous = nullptr;

  BOOL Closes(const CEditNode& c) const {
    // A slot end closes its line only when the next child arrives, so it is still counted as the
    // last item of that line.
    if (previous && (previous->m_nType & NT_LINEBREAK)) return TRUE;
    return bWrap && OverrunsLine(line, c, nWidth);
  }

  void Close() {
    box.SetLine(lineNumber++, line);
    line.Reset();
    previous = nullptr;
  }

  void Add(CEditNode& c, int index) {
    // Closing first clears previous, so a slot end that opens a line is fitted as an empty slot.
    // Fitting then has to precede Accumulate, which adds the rewritten sizes to the line.
    if (Closes(c)) Close();
    if (c.m_nType & NT_LINEBREAK) FitSlotEnd(c, previous);
    Accumulate(c, index);
    previous = &c;
  }

  // Children line up on their half-height line; those with a baseline also share one. Sizes kept
  // from a damaged record count within the line's bound.
  void Accumulate(const CEditNode& c, int index) {
    CEditProperties& p = line.props;
    if (line.nFirst < 0) line.nFirst = index;
    ++line.nCount;
    const long long height = LineExtent(c.m_nHeight), center = LineExtent(c.m_nCenter);
    const long long ascent = LineExtent(c.m_nAscent);
    p.m_nWidth = LineExtent(0LL + p.m_nWidth + c.m_nWidth);
    p.m_nHeight = std::max<int>(p.m_nHeight, int(height));
    p.m_nCenter = std::max<int>(p.m_nCenter, int(center));
    line.nMaxLower = std::max<int>(line.nMaxLower, LineExtent(height - center));
    if (bRecordFontHeight) line.nMaxFontHeight = std::max<int>(line.nMaxFontHeight, std::abs(ClampFontExtent(c.m_lf->lfHeight)));
    // A child without an ascent is centred and counts only in the half-height figures above.
    if (c.m_nAscent <= 0) return;
    line.nMaxDescent = std::max<int>(line.nMaxDescent, LineExtent(height - ascent));
    line.nMaxAboveCenter = std::max<int>(line.nMaxAboveCenter, LineExtent(ascent - center));
    const BOOL bAfterCentred = previous && previous->m_nAscent <= 0;
    // After a centred item the ascent is measured from the line's centre. With a line centre of
    // 300, a child of ascent 300 and centre 200 gives 300 - 200 + 300 = 400, not 300.
    const int candidate = bAfterCentred ? LineExtent(ascent - center + p.m_nCenter) : int(ascent);
    p.m_nAscent = std::max<int>(p.m_nAscent, candidate);
  }

  void Finish() {
    // The last line has no following child to close it; a container without children gets no line.
    if (line.nCount > 0) Close();
    for (EDIT_LINE_INFO& l : box.m_arrLines) {
      CEditProperties& p = l.props;
      // A tall centred item can push the centre past the ascent. With a centre of 400, an ascent
      // of 300 and 100 above the centre, the ascent becomes 500; a line of centred items alone
      // gets its centre as ascent.
      if (p.m_nCenter >= p.m_nAscent) p.m_nAscent = LineExtent(0LL + p.m_nCenter + l.nMaxAboveCenter);
      // The line must hold both the centred and the baseline children, so the deeper of the two
      // lower edges decides.
      p.m_nHeight = std::max(LineExtent(0LL + p.m_nCenter + l.nMaxLower), LineExtent(0LL + p.m_nAscent + l.nMaxDescent));
    }
  }
};

// The line takes in its rows: as wide as the widest, as tall as all of them, with the first
// row's ascent and half height, where the line meets what stands beside it.
void FoldLine(EDIT_LINE_INFO& line, const std::vector<EDIT_LINE_INFO>& rows) {
  int width = 0;
  long long height = 0;
  for (const EDIT_LINE_INFO& row : rows) {
    width = std::max<int>(width, row.props.m_nWidth);
    height += row.props.m_nHeight;
  }
  CEditProperties& p = line.props;
  p.m_nWidth = width;
  p.m_nHeight = LineExtent(height);
  p.m_nAscent = rows.front().props.m_nAscent;
  p.m_nCenter = rows.front().props.m_nCenter;
  line.nMaxAboveCenter = rows.front().nMaxAboveCenter;
  line.nMaxLower = LineExtent(0LL + p.m_nHeight - p.m_nCenter);
  line.nMaxDescent = LineExtent(0LL + p.m_nHeight - p.m_nAscent);
}

}  // namespace

void CEditMathContainer::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  try {
    if (!StartMeasure()) return;
    MeasureSlots(pDC, pMapper, pParam ? *pParam : EDIT_LAYOUT_PARAM{}, SLOT_RULES{WrapsSlots(), TRUE});
  } catch (...) {
  }
}

void CEditMathContainer::MeasureSlots(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param,
                                      const SLOT_RULES& rules) {
  auto owned = std::make_unique<CEditBox>();
  CEditBox& box = *owned;
  // The box belongs to m_arrBoxes before any child is measured; if a child is missing, the lines
  // closed so far stay in it.
  m_arrBoxes.push_back(owned.release());
  SLOT_LINES lines{box, param.nWidth, rules.bWrap, rules.bRecordFontHeight, EDIT_LINE_INFO()};
  const int count = GetChildCount();
  for (int i = 0; i < count; ++i) {
    CEditNode* child = ChildOrThrow(i);
    // A sum or integral sign takes the size of what follows it.
    if ((child->m_nType & NT_BIGOPERATOR) && i + 1 < count) {
      const LONG height = ChildOrThrow(i + 1)->m_lf->lfHeight;
      child->SetLogFontHeight(height);
      child->m_bNeedsMeasure = 1;
    }
    // A slot end's metrics are rewritten below: measure it afresh on every pass.
    if (child->m_nType & NT_LINEBREAK) child->m_bNeedsMeasure = 1;
    EDIT_LAYOUT_PARAM p = ChildMeasureParam(param, param.nWidth);
    child->Measure(pDC, pMapper, &p);
    lines.Add(*child, i);
  }
  lines.Finish();
  // Has to be set before FoldedRows, which reads it. A width of zero or less sets no bound, so
  // nothing folds.
  m_nFoldWidth = rules.bWrap ? 0 : std::max(0, param.nWidth);
  m_bFoldsASlot = FALSE;
  for (EDIT_LINE_INFO& l : box.m_arrLines) {
    if (m_nFoldWidth <= 0 || l.props.m_nWidth <= m_nFoldWidth) continue;
    const std::vector<EDIT_LINE_INFO> rows = FoldedRows(l);
    // Rows break only between children, so a line that cannot be split stays wider than the fold
    // width.
    if (rows.size() <= 1) continue;
    FoldLine(l, rows);
    m_bFoldsASlot = TRUE;
  }
  int width = 0, height = 0;
  for (const EDIT_LINE_INFO& l : box.m_arrLines) {
    width = std::max<int>(width, l.props.m_nWidth);
    height += l.props.m_nHeight;
  }
  m_nWidth = width;
  m_nHeight = std::max(height, 0);
  // Slot 0 gives the whole container its baseline and half height, whatever slots stand below it.
  if (!box.m_arrLines.empty()) {
    m_nAscent = box.m_arrLines[0].props.m_nAscent;
    m_nCenter = box.m_arrLines[0].props.m_nCenter;
  }
}

EDIT_LINE_INFO CEditMathContainer::SlotLine(int nLine) const {
  const CEditBox* box = GetBox(0);
  EDIT_LINE_INFO line;
  if (!box || !box->GetLine(nLine, line)) throw kMissingPiece;
  return line;
}

void CEditMathContainer::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam || !IsVisible()) return;
  const int x = pParam->nX, y = pParam->nY;
  m_rcInk = RECT{x, y, x + m_nWidth, y + m_nHeight};
  m_rcHit = m_rcInk;
  try {
    if (GetChildCount() == 0 || !GetBox(0)) throw kMissingPiece;
    PlaceLinesFrom(x, y, bVertical, pParam);
  } catch (...) {
  }
}

void CEditMathContainer::PlaceLinesFrom(int x, int y, int bVertical, const EDIT_LAYOUT_PARAM* pSpacing) {
  for (int j = 0; j < GetBox(0)->GetLineCount(); ++j) {
    PlaceLine(j, x, y, bVertical, pSpacing);
    // The stored height already covers all rows of a folded line, so the next line starts below
    // the last row.
    y += SlotLine(j).props.m_nHeight;
  }
}

int CEditMathContainer::PlaceLine(int nLine, int x, int y, int bVertical, const EDIT_LAYOUT_PARAM* pSpacing) {
  EDIT_LINE_INFO line = SlotLine(nLine);
  std::vector<EDIT_LINE_INFO> rows = FoldedRows(line);
  // With no fold the stored line itself is the row, including any width it was given after
  // measuring.
  if (rows.size() <= 1) rows.assign(1, line);
  const int left = x;
  int top = y;
  int inLine = 0;
  for (const EDIT_LINE_INFO& row : rows) {
    x = PlaceRow(row, nLine, inLine, left, top, bVertical, pSpacing);
    top += row.props.m_nHeight;
  }
  // Floats do not advance inLine, so a line that holds nothing else keeps its stored rectangle.
  if (inLine > 0) {
    line.props.m_rcInk = RECT{left, y, left + line.props.m_nWidth, y + line.props.m_nHeight};
    GetBox(0)->SetLine(nLine, line);
  }
  return x;
}

std::vector<EDIT_LINE_INFO> CEditMathContainer::FoldedRows(const EDIT_LINE_INFO& line) const {
  CEditBox rows;
  if (m_nFoldWidth <= 0 || line.nFirst < 0) return rows.m_arrLines;
  SLOT_LINES fold{rows, m_nFoldWidth, TRUE, FALSE, EDIT_LINE_INFO()};
  for (int k = 0; k < line.nCount; ++k) {
    CEditNode& child = *ChildOrThrow(line.nFirst + k);
    // Repeats the steps of Add without FitSlotEnd: the slot ends were fitted while measuring, and
    // placing must not resize children.
    if (fold.Closes(child)) fold.Close();
    fold.Accumulate(child, line.nFirst + k);
    fold.previous = &child;
  }
  fold.Finish();
  return rows.m_arrLines;
}

int CEditMathContainer::PlaceRow(const EDIT_LINE_INFO& row, int nLine, int& inLine, int x, int y, int bVertical,
                                 const EDIT_LAYOUT_PARAM* pSpacing) {
  for (int k = 0; k < row.nCount; ++k) {
    CEditNode* child = ChildOrThrow(row.nFirst + k);
    if (child->m_nType == NTYPE_EDITFLOAT) {
      PlaceFloat(*child, x, y, row, bVertical);
      continue;
    }
    EDIT_LAYOUT_PARAM p{};
    p.nX = x;
    p.nY = y;
    p.nLineAscent = row.props.m_nAscent;
    p.nLineHalf = row.props.m_nCenter;
    if (pSpacing) {
      p.nLineSpacing = pSpacing->nLineSpacing;
      p.nLetterSpacing = pSpacing->nLetterSpacing;
    }
    child->Arrange(&p, bVertical);
    // Comes after Arrange, since a container sets its own hit box there; this one stretches it to
    // the row's height.
    child->m_rcHit = RECT{x, y, x + child->m_nWidth, y + row.props.m_nHeight};
    child->m_nLine = nLine;
    // The count runs on across the rows of a fold, so the children are numbered through the whole
    // line.
    child->m_nInLine = inLine++;
    x += child->m_nWidth;
  }
  return x;
}

// A frame keeps to its side of the container, or stands where it is; it takes no room.
void CEditMathContainer::PlaceFloat(CEditNode& child, int x, int y, const EDIT_LINE_INFO& line, int bVertical) {
  auto* frame = dynamic_cast<CEditContainer*>(&child);
  const int side = frame ? frame->GetFloatSide() : 0;
  EDIT_LAYOUT_PARAM p{};
  // Sides 1 and 2 are taken from the container's own rectangle, which Arrange sets before it
  // places the lines.
  p.nX = side == 1 ? m_rcInk.left : side == 2 ? m_rcInk.right - child.m_nWidth : x;
  p.nY = y;
  p.nLineAscent = line.props.m_nAscent;
  p.nLineHalf = line.props.m_nCenter;
  child.Arrange(&p, bVertical);
}
