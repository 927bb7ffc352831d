/*
 * Works out where a box of one tall line may be cut and, while that box is being placed, how far
 * each slice's content moves. LineBoxCuts collects the offsets between stacked lines by mutual
 * recursion of AddLineCuts and AddStackedCuts, and LastCutWithin picks one of them for a given
 * room. A CLineBoxSplit then turns the slices stored in the box into shifts and registers itself
 * as the thread's current split, which Placing() hands out. Pages noted through StampLater are
 * applied only when StampPages is called.
 */
#include "elements/LineBoxSplit.h"

#include <algorithm>

#include "elements/StackedLines.h"
#include "model/EditBox.h"
#include "model/EditContainer.h"
#include "model/LineMetrics.h"
#include "model/SaturatedInt.h"

namespace {

// The innermost split being placed on this thread; splits and pauses restore the former value when
// destroyed, so they must end in the reverse order of their creation.
thread_local CLineBoxSplit* t_pPlacing = nullptr;

void AddLineCuts(const CEditContainer& container, const EDIT_LINE_INFO& line, int nEnd, long long top,
                 std::vector<int>& cuts);

// The child's stacked lines stand from its top down, the first where the child's ascent puts
// it; the child stands on its line by half heights. The lines of elements they hold in turn
// give cuts too.
void AddStackedCuts(const CEditNode& child, long long lineTop, int nLineCenter, std::vector<int>& cuts) {
  const auto* stacked = dynamic_cast<const CEditContainer*>(&child);
  const CEditBox* inner = stacked && StacksLines(child) ? stacked->GetBox(0) : nullptr;
  if (!inner || inner->m_arrLines.empty()) return;
  // With lineTop 100, line centre 20, child centre 15, child ascent 12 and first line ascent 10,
  // the first stacked line starts at 100 + 20 - 15 + 12 - 10 = 107.
  long long y = lineTop + nLineCenter - child.m_nCenter + child.m_nAscent - inner->m_arrLines.front().props.m_nAscent;
  for (size_t k = 0; k < inner->m_arrLines.size(); ++k) {
    const EDIT_LINE_INFO& line = inner->m_arrLines[k];
    if (line.nFirst >= 0) AddLineCuts(*stacked, line, line.nFirst + line.nCount, y, cuts);
    y += line.props.m_nHeight;
    // Nothing is cut below the last line: three lines of height 30 from y = 0 give cuts at 30 and
    // 60 only.
    if (k + 1 < inner->m_arrLines.size() && y > 0) cuts.push_back(LineExtent(y));
  }
}

// The children of the line, from its first up to nEnd, on the line standing at top.
void AddLineCuts(const CEditContainer& container, const EDIT_LINE_INFO& line, int nEnd, long long top,
                 std::vector<int>& cuts) {
  const int end = std::min(nEnd, container.GetChildCount());
  for (int i = line.nFirst; i < end; ++i)
    if (const CEditNode* child = container.GetEditChildAt(i)) AddStackedCuts(*child, top, line.props.m_nCenter, cuts);
}

}  // namespace

std::vector<int> LineBoxCuts(const CEditContainer& container, int nBox, int nLineSpacing) {
  std::vector<int> cuts;
  const CEditBox* box = container.GetBox(nBox);
  if (!box || box->GetLineCount() != 1) return cuts;
  const EDIT_LINE_INFO& line = box->m_arrLines.front();
  if (line.nFirst < 0) return cuts;
  // nLast is inclusive while AddLineCuts takes an exclusive end, hence the + 1.
  AddLineCuts(container, line, line.nLast + 1, std::max(nLineSpacing, 0), cuts);
  // Several children on one line can give interleaved or equal offsets; LastCutWithin needs them
  // ascending for its binary search.
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

// For cuts 30, 60 and 90, nFrom 30 and nLimit 70 give 60. With nFrom 60 the same limit gives 60
// back, which tells the caller that no further cut fits.
int LastCutWithin(const std::vector<int>& cuts, int nFrom, int nLimit) {
  const auto after = std::upper_bound(cuts.begin(), cuts.end(), nLimit);
  if (after == cuts.begin() || *(after - 1) <= nFrom) return nFrom;
  return *(after - 1);
}

CLineBoxSplit::CLineBoxSplit(const CEditBox& box, int nLeft, int nTop, const std::function<POINT(int)>& origin)
    : m_pOuter(t_pPlacing) {
  // The part before the first slice record stays where it is. This zero shift also means that the
  // list is never empty.
  m_arrShifts.push_back(SHIFT{nTop, 0, 0, int(box.m_props.m_nPage)});
  for (const BOX_SLICE& slice : box.m_arrSlices) {
    const POINT at = origin(slice.nPage);
    const int from = nTop + slice.nFrom;
    // The shift is the target minus the place in the whole box. With nTop 100, nFrom 60, a page
    // origin y of 20 and nY 5, the slice starts at 160 and nDy is 25 - 160 = -135, so content at
    // 170 lands at 35.
    m_arrShifts.push_back(SHIFT{from, at.x + slice.nX - nLeft, at.y + slice.nY - from, slice.nPage});
  }
  t_pPlacing = this;
}

CLineBoxSplit::~CLineBoxSplit() { t_pPlacing = m_pOuter; }

CLineBoxSplit* CLineBoxSplit::Placing() { return t_pPlacing; }

const CLineBoxSplit::SHIFT& CLineBoxSplit::At(int y) const {
  // The search skips the first entry, so after - 1 exists even for a y above the box. It relies on
  // the slices being in ascending order of nFrom.
  const auto after = std::upper_bound(m_arrShifts.begin() + 1, m_arrShifts.end(), y,
                                      [](int value, const SHIFT& shift) { return value < shift.nFromY; });
  return *(after - 1);
}

RECT CLineBoxSplit::Spread(const RECT& rc) const {
  RECT spread = rc;
  for (const SHIFT& shift : m_arrShifts) {
    // Only a slice that starts strictly inside the rectangle stretches it; one starting exactly at
    // its top or bottom edge does not cross it.
    if (shift.nFromY <= rc.top || shift.nFromY >= rc.bottom) continue;
    spread.left = std::min<LONG>(spread.left, rc.left + shift.nDx);
    spread.right = std::max<LONG>(spread.right, rc.right + shift.nDx);
    spread.top = std::min<LONG>(spread.top, shift.nFromY + shift.nDy);
    spread.bottom = std::max<LONG>(spread.bottom, rc.bottom + shift.nDy);
  }
  return spread;
}

void CLineBoxSplit::StampPages() const {
  for (const auto& [node, page] : m_arrStamps) PlaceOnPage(*node, page);
}

CLineBoxSplit::CPause::CPause() : m_pHeld(t_pPlacing) { t_pPlacing = nullptr; }

CLineBoxSplit::CPause::~CPause() { t_pPlacing = m_pHeld; }
