/*
 * Paints the row headings, finds the heading cell under a point and sizes rows or heading columns
 * by drag. Painting and hit testing walk the same way, from the outermost heading column inwards
 * and from the first visible row down, so a change to one layout loop needs the same change in the
 * other. HoverTest records the border and the starting sizes in m_sizing; Drag works from those
 * starting values, and EndDrag gives the grid's hooks the last word.
 */
#include "ui/SheetSideHeading.h"

#include <algorithm>
#include <numeric>

#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"

CSheetSideHeading::CSheetSideHeading(CSheetGrid* pGrid) : CSheetHeading(pGrid) {}

void CSheetSideHeading::RefitAndRepaint() {
  CSheetGridInfo& s = *m_pGrid->GetSheet();
  std::vector<int>& cols = s.sideHeadingCols;
  if (!cols.empty()) {
    const int others = std::accumulate(cols.begin(), cols.end() - 1, 0);
    // With a band of 100 and columns {30, 50} the last becomes 70. If the others already exceed
    // the band it becomes 0.
    cols.back() = std::max(s.sideHeadingWidth - others, 0);
  }
  update();
}

void CSheetSideHeading::UpdateAfterMove() {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  // The current row counts too, so the band repaints when it moves without a scroll.
  if (s.topRow != s.lastTopRow || s.curRow != s.lastRow) update();
}

void CSheetSideHeading::paintEvent(QPaintEvent*) {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  CDC* pDC = m_buffer.Begin(this);
  if (s.defFont) pDC->SelectObject(s.defFont);
  const COLORREF back = s.headingDefaultCell.GetBackColor();
  int y = 0;
  int x = 0;
  for (int r = m_pGrid->FirstVisibleRow(); r < s.numRows && y < s.gridHeight; r = m_pGrid->NextVisibleRow(r)) {
    const int h = m_pGrid->GetRowHeight(r);
    x = 0;
    // Sizes {20, 30} put column -2 at x 0 to 30 and column -1 at 30 to 50.
    for (int i = int(s.sideHeadingCols.size()) - 1; i >= 0; --i) {
      const int col = -(i + 1), w = s.sideHeadingCols[i];
      if (w > 0 && h > 0) {
        CRect rect(x, y, x + w, y + h);
        DrawCell(pDC, &rect, col, r);
      }
      x += w;
    }
    y += h;
  }
  // x and y are where the last row drawn ended. With no rows both are 0, and the rectangle below
  // covers the whole window.
  const CRect right(x, 0, width(), y);
  if (x < width()) pDC->FillSolidRect(&right, back);
  const CRect below(0, y, width(), height());
  if (y < height()) pDC->FillSolidRect(&below, back);
  m_buffer.End(this);
}

int CSheetSideHeading::CellFromPoint(POINT point, int* pCol, int* pRow, RECT* pRect) const {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  *pCol = 0;
  int x = 0;
  for (int i = int(s.sideHeadingCols.size()) - 1; i >= 0; --i) {
    // The far edge belongs to the next cell, so a column of width 0 is never hit.
    if (point.x >= x && point.x < x + s.sideHeadingCols[i]) {
      *pCol = -(i + 1);
      pRect->left = x;
      pRect->right = x + s.sideHeadingCols[i];
      break;
    }
    x += s.sideHeadingCols[i];
  }
  // Heading columns are negative, so 0 still means none was found.
  if (*pCol == 0) return 1;
  int y = 0;
  for (int r = m_pGrid->FirstVisibleRow(); r < s.numRows && y <= s.gridHeight; r = m_pGrid->NextVisibleRow(r)) {
    const int h = m_pGrid->GetRowHeight(r);
    if (point.y >= y && point.y < y + h) {
      *pRow = r;
      pRect->top = y;
      pRect->bottom = y + h;
      return 0;
    }
    y += h;
  }
  return 1;
}

void CSheetSideHeading::OnHeadingClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) {
  m_pGrid->OnRowHeadingClick(col, row, updn, pRect, pPoint, processed);
}

void CSheetSideHeading::OnHeadingRClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) {
  m_pGrid->OnRowHeadingRClick(col, row, updn, pRect, pPoint, processed);
}

void CSheetSideHeading::OnHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed) {
  m_pGrid->OnRowHeadingDblClk(col, row, pRect, pPoint, processed);
}

void CSheetSideHeading::HoverTest(POINT point) {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  int edge = s.sideHeadingWidth;
  // The walk goes outwards from the cells: a band of 50 with columns {20, 30} has borders at 50
  // and 30, each caught within 2 pixels.
  for (int i = 0; i < int(s.sideHeadingCols.size()); ++i) {
    if (NearBorder(point.x, edge) && m_pGrid->OnCanSizeSideHeading()) {
      m_sizing = SHEET_SIZING{true, false, true, i, s.sideHeadingCols[i], point.x, s.sideHeadingWidth, 0, 0};
      setCursor(Qt::SizeHorCursor);
      return;
    }
    edge -= s.sideHeadingCols[i];
  }
  if (HoverRowBorder(point)) return;
  StopHover();
}

bool CSheetSideHeading::HoverRowBorder(POINT point) {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  int sum = 0;
  for (int r = m_pGrid->FirstVisibleRow(); r < s.numRows; r = m_pGrid->NextVisibleRow(r)) {
    const int h = m_pGrid->GetRowHeight(r);
    sum += h;
    if (NearBorder(point.y, sum)) {
      const int next = m_pGrid->NextVisibleRow(r);
      // A hidden row shares its border with the row above. Taking the hidden one lets the user
      // pull it open again.
      const bool hiddenNext = next < s.numRows && m_pGrid->GetRowHeight(next) == 0;
      const int row = hiddenNext ? next : r;
      if (m_pGrid->OnCanSizeRow(row)) {
        const int rowsAbove = s.uniformRowHeight ? point.y / s.defRowHeight : 0;
        m_sizing = SHEET_SIZING{true, false, false, row, m_pGrid->GetRowHeight(row), point.y, 0,
                                hiddenNext ? sum : sum - h, rowsAbove};
        setCursor(Qt::SizeVerCursor);
        return true;
      }
    }
    if (sum > s.gridHeight) break;
  }
  return false;
}

void CSheetSideHeading::Drag(POINT point) {
  CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (m_sizing.band) {
    // Column and band change by the same distance, so the other columns keep their widths. A
    // column of 30 in a band of 50, grabbed at 50 and pulled to 62, becomes 42 in a band of 62.
    s.sideHeadingCols[m_sizing.index] = std::max(m_sizing.startSize + point.x - m_sizing.start, 0);
    int band = std::clamp(m_sizing.startBand + point.x - m_sizing.start, 0, SG_MAX_SIZE);
    m_pGrid->OnSideHeadingSizing(&band);
    // Clamped again because the hook may have changed the value.
    s.sideHeadingWidth = std::clamp(band, 0, SG_MAX_SIZE);
    m_pGrid->AdjustComponentSizes();
    return;
  }
  int height = m_sizing.startSize + point.y - m_sizing.start;
  // Under uniform height every row changes together, so the pointer's distance from the top is
  // shared among the rows above it: y 90 over 3 rows gives 30.
  if (s.uniformRowHeight && m_sizing.rowsAbove > 0) height = std::max(int(point.y), 1) / m_sizing.rowsAbove;
  height = std::max(height, 0);
  m_pGrid->OnRowSizing(m_sizing.index, &height);
  m_pGrid->SetRowHeight(m_sizing.index, height);
  RefitAndRepaint();
  m_pGrid->GetArea()->SetFocusLine(CRect(0, point.y - 1, s.gridWidth, point.y + 1));
}

void CSheetSideHeading::EndDrag() {
  CSheetGridInfo& s = *m_pGrid->GetSheet();
  m_sizing.capturing = false;
  // StopHover leaves band and index as they were, and the rest of this method still reads them.
  StopHover();
  m_pGrid->GetArea()->SetFocusLine(CRect());
  if (m_sizing.band) {
    int band = s.sideHeadingWidth;
    m_pGrid->OnSideHeadingSized(&band);
    s.sideHeadingWidth = std::clamp(band, 0, SG_MAX_SIZE);
  } else {
    int height = m_pGrid->GetRowHeight(m_sizing.index);
    // The capture has already ended, so Sizing() shows the hook an idle state.
    m_pGrid->OnRowSized(m_sizing.index, &height);
    m_pGrid->SetRowHeight(m_sizing.index, height);
  }
  m_pGrid->AdjustComponentSizes();
}
