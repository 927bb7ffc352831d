/*
 * Collects cell rectangles as they come, without merging overlaps, and answers whether a cell lies
 * in one of them.
 */
#include "ui/SheetDirtyList.h"

#include <algorithm>

namespace {

void Widen(CRect* pRect, const CRect& by) {
  pRect->left = std::min(pRect->left, by.left);
  pRect->top = std::min(pRect->top, by.top);
  pRect->right = std::max(pRect->right, by.right);
  pRect->bottom = std::max(pRect->bottom, by.bottom);
}

bool Within(const CRect& r, int col, int row) {
  return col >= r.left && col <= r.right && row >= r.top && row <= r.bottom;
}

}  // namespace

void CSheetDirtyList::AddRect(int firstCol, int firstRow, int lastCol, int lastRow) {
  const CRect cells(firstCol, firstRow, lastCol, lastRow);
  if (m_rects.empty())
    m_bounds = cells;
  else
    Widen(&m_bounds, cells);
  m_rects.push_back(cells);
}

BOOL CSheetDirtyList::Contains(int col, int row) const {
  // The box is just a quick refusal: with cells (0,0) and (4,4) added, (2,2) lies inside it but in
  // neither rectangle, so the list still decides.
  if (m_rects.empty() || !Within(m_bounds, col, row)) return FALSE;
  return std::any_of(m_rects.begin(), m_rects.end(), [&](const CRect& r) { return Within(r, col, row); });
}

void CSheetDirtyList::Clear() {
  m_rects.clear();
  m_bounds.SetRectEmpty();
}
