/*
 * Paints the cell area in one pass, walking the rows and columns in view from the top left and
 * drawing those cells that are on the dirty list. The walk covers clean cells too, because it also
 * finds the last visible column and row and the edges where the cells end. The space beyond those
 * edges is filled next, and the focus frame and the heading drag line go on top. The dirty list is
 * empty afterwards, so a cell must be marked again before a later pass draws it.
 */
#include "platform/DC.h"
#include "platform/StockObjects.h"
#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"

namespace {

void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
}

}  // namespace

// Rows and columns that start at or past the area's edge are not drawn: nothing of them shows.
void CSheetGridArea::DrawCells(CDC* pDC) {
  CSheetGrid& g = *m_pGrid;
  CSheetGridInfo& s = *g.GetSheet();
  if (s.defFont) pDC->SelectObject(s.defFont);
  // Start from everything fitting; the breaks below set these to the column or row that is cut off
  // by the edge or starts at it. With a height of 100, rows of 30 give row 3 and rows of 20 give
  // row 5.
  s.lastVisibleCol = s.numCols;
  s.lastVisibleRow = s.numRows;
  // Stays outside the area unless the current cell is drawn in this pass, so the focus frame then
  // shows nowhere.
  CRect focus(-1, -1, -1, -1);
  // -1 means that the cells reach the edge and nothing needs filling on that side.
  int rightEdge = -1;
  int bottomEdge = -1;
  bool rowsEnded = true;
  int y = 0;
  for (int r = g.FirstVisibleRow(); r < s.numRows; r = g.NextVisibleRow(r)) {
    if (y >= s.gridHeight) {
      s.lastVisibleRow = r;
      rowsEnded = false;
      break;
    }
    const int h = g.GetRowHeight(r);
    if (h > 0) {
      int x = 0;
      bool allCols = true;
      for (int c = g.FirstVisibleCol(); c < s.numCols; c = g.NextVisibleCol(c)) {
        if (x >= s.gridWidth) {
          s.lastVisibleCol = c;
          allCols = false;
          break;
        }
        const int w = s.columns[c].width;
        if (w == 0) continue;
        const CRect rect(x, y, x + w, y + h);
        if (m_dirty.Contains(c, r)) {
          const bool current = c == g.GetCurrentCol() && r == g.GetCurrentRow();
          g.GetDisplayCell(c, r, &m_scratch);
          CSheetCellType* type = g.GetCellTypeOfCell(c, r);
          // Whatever the cell type selects into the DC, and the separator pen, is undone before
          // the next cell.
          const int saved = pDC->SaveDC();
          // The type gets a copy, so the separators and the focus frame still use the cell's true
          // rectangle.
          CRect cellRect = rect;
          type->OnDraw(pDC, &cellRect, c, r, &m_scratch, FALSE, current);
          DrawLockedSeparators(pDC, rect, c, r);
          pDC->RestoreDC(saved);
          if (current) focus = rect;
        }
        x += w;
        if (x > s.gridWidth) {
          s.lastVisibleCol = c;
          allCols = false;
          break;
        }
      }
      if (allCols) rightEdge = x;
      y += h;
      if (y > s.gridHeight) {
        s.lastVisibleRow = r;
        rowsEnded = false;
        break;
      }
    }
    if (r == s.numRows - 1) {
      // The row after the last: the hook may add rows, which are drawn in this pass.
      const int before = s.numRows;
      int next = before;
      g.VerifyRow(&next);
      if (s.numRows > before) m_dirty.AddRect(0, before, s.numCols, s.numRows - 1);
    }
  }
  m_dirty.Clear();
  if (rowsEnded) bottomEdge = y;
  const COLORREF back = g.OnGetDefBackColor(1);
  if (rightEdge >= 0 && rightEdge < width()) {
    const CRect right(rightEdge, 0, width(), height());
    pDC->FillSolidRect(&right, back);
  }
  if (bottomEdge >= 0 && bottomEdge < height()) {
    const CRect below(0, bottomEdge, width(), height());
    pDC->FillSolidRect(&below, back);
  }
  if (m_bHasFocus) g.OnDrawFocusRect(pDC, &focus);
  if (!m_focusLine.IsRectEmpty()) pDC->FillSolidRect(&m_focusLine, RGB(0, 0, 0));
}

// The line left of the first scrolled column and the one on the last locked column fall on the
// same pixels where the two meet: a shared edge at x 150 gives x 149 from either side. So
// redrawing either neighbour brings the line back. Rows work the same way.
void CSheetGridArea::DrawLockedSeparators(CDC* pDC, const CRect& rect, int col, int row) {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (s.lockedCols == 0 && s.lockedRows == 0) return;
  pDC->SelectStockObject(BLACK_PEN);
  if (s.lockedCols > 0) {
    if (col == s.leftCol) Line(pDC, rect.left - 1, rect.top, rect.left - 1, rect.bottom + 1);
    if (col == s.lockedCols - 1) Line(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom + 1);
  }
  if (s.lockedRows > 0) {
    if (row == s.topRow) Line(pDC, rect.left, rect.top - 1, rect.right + 1, rect.top - 1);
    if (row == s.lockedRows - 1) Line(pDC, rect.left, rect.bottom - 1, rect.right + 1, rect.bottom - 1);
  }
}
