/*
 * Paints the column headings, finds the heading cell under a point and sizes columns or heading
 * rows by drag. Hovering fills m_sizing with the border found and the sizes at that moment, and
 * each drag step computes from these, so rounding or clamping in one step does not build up in the
 * next. Column drags go through SetColWidth, which keeps the locked width in step, while band
 * drags write the heading sizes directly and have the grid lay out its windows again.
 */
#include "ui/SheetTopHeading.h"

#include <QMouseEvent>

#include <algorithm>
#include <numeric>

#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"

CSheetTopHeading::CSheetTopHeading(CSheetGrid* pGrid) : CSheetHeading(pGrid) {}

void CSheetTopHeading::RefitAndRepaint() {
  CSheetGridInfo& s = *m_pGrid->GetSheet();
  std::vector<int>& rows = s.topHeadingRows;
  if (!rows.empty()) {
    const int others = std::accumulate(rows.begin(), rows.end() - 1, 0);
    // The last element is the topmost row: a band of 40 with rows {25, 20} makes it 15.
    rows.back() = std::max(s.topHeadingHeight - others, 0);
  }
  update();
}

void CSheetTopHeading::UpdateAfterMove() {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (s.leftCol != s.lastLeftCol) update();
}

void CSheetTopHeading::paintEvent(QPaintEvent*) {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  CDC* pDC = m_buffer.Begin(this);
  if (s.defFont) pDC->SelectObject(s.defFont);
  const COLORREF back = s.headingDefaultCell.GetBackColor();
  int y = 0;
  // The highest index is the outermost row, so it is painted at the top and row -1 ends up next to
  // the cells.
  for (int i = int(s.topHeadingRows.size()) - 1; i >= 0; --i) {
    const int row = -(i + 1), h = s.topHeadingRows[i];
    int x = 0;
    for (int c = m_pGrid->FirstVisibleCol(); c < s.numCols && x < s.gridWidth; c = m_pGrid->NextVisibleCol(c)) {
      const int w = s.columns[c].width;
      if (w > 0 && h > 0) {
        CRect rect(x, y, x + w, y + h);
        DrawCell(pDC, &rect, c, row);
      }
      x += w;
    }
    const CRect rest(x, y, width(), y + h);
    // Each heading row fills its own space right of the last column. Pixels left unpainted would
    // keep showing what the window had before.
    if (x < width() && h > 0) pDC->FillSolidRect(&rest, back);
    y += h;
  }
  const CRect below(0, y, width(), height());
  if (y < height()) pDC->FillSolidRect(&below, back);
  m_buffer.End(this);
}

int CSheetTopHeading::CellFromPoint(POINT point, int* pCol, int* pRow, RECT* pRect) const {
  const CSheetGridInfo& s = *m_pGrid->GetSheet();
  *pRow = 0;
  int y = 0;
  for (int i = int(s.topHeadingRows.size()) - 1; i >= 0; --i) {
    if (point.y >= y && point.y < y + s.topHeadingRows[i]) {
      *pRow = -(i + 1);
      pRect->top = y;
      pRect->bottom = y + s.topHeadingRows[i];
      break;
    }
    y += s.topHeadingRows[i];
  }
  // Heading rows are negative, so 0 still means none was found. The caller may use the column, row
  // and rectangle only after a result of 0.
  if (*pRow == 0) return 1;
  int x = 0;
  for (int c = m_pGrid->FirstVisibleCol(); c < s.numCols && x <= s.gridWidth; c = m_pGrid->NextVisibleCol(c)) {
    const int w = s.columns[c].width;
    if (point.x >= x && point.x < x + w) {
      *pCol = c;
      pRect->left = x;
      pRect->right = x + w;
      return 0;
    }
    x += w;
  }
  return 1;
}

void CSheetTopHeading::mouseReleaseEvent(QMouseEvent* event) {
  CSheetHeading::mouseReleaseEvent(event);
  // Runs after the base class, so EndDrag is over when the line that Drag showed is removed. It
  // also runs after a plain click.
  if (event->button() == Qt::LeftButton) m_pGrid->GetArea()->SetFocusLine(CRect());
}

void CSheetTopHeading::OnPress(int col) { m_pGrid->OnColHeadingPress(col); }

void CSheetTopHeading::OnHeadingClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) {
  m_pGrid->OnColHeadingClick(col, row, updn, pRect, pPoint, processed);
}

void CSheetTopHeading::OnHeadingRClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) {
  m_pGrid->OnColHeadingRClick(col, row, updn, pRect, pPoint, processed);
}

void CSheetTopHeading::OnHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed) {
  m_pGrid->OnColHeadingDblClk(col, row, pRect, pPoint, processed);
}

void CSheetTopHeading::HoverTest(POINT point) {
  CSheetGridInfo& s = *m_pGrid->GetSheet();
  int sum = 0;
  for (int c = m_pGrid->FirstVisibleCol(); c < s.numCols; c = m_pGrid->NextVisibleCol(c)) {
    // Column borders are tried before heading row borders, so near a corner the column wins. With
    // widths 50, 0 and 40, a pointer at 50 picks the hidden column 1, whose left edge is 50 as
    // well.
    sum += s.columns[c].width;
    if (NearBorder(point.x, sum)) {
      // A hidden column after the border is pulled open from it.
      const int next = m_pGrid->NextVisibleCol(c);
      const bool hiddenNext = next < s.numCols && s.columns[next].width == 0;
      const int col = hiddenNext ? next : c;
      if (m_pGrid->OnCanSizeCol(col)) {
        m_sizing = SHEET_SIZING{true, false, false, col, s.columns[col].width, point.x, 0,
                                hiddenNext ? sum : sum - s.columns[c].width, 0};
        setCursor(Qt::SizeHorCursor);
        return;
      }
    }
    // Checked after the border test, so the border of the last column partly in view can still be
    // caught.
    if (sum > s.gridWidth) break;
  }
  int edge = s.topHeadingHeight;
  // Starts at the border next to the cells and moves up: a band of 40 with rows {25, 15} has
  // borders at 40 and 15.
  for (int i = 0; i < int(s.topHeadingRows.size()); ++i) {
    if (NearBorder(point.y, edge) && m_pGrid->OnCanSizeTopHeading()) {
      m_sizing = SHEET_SIZING{true, false, true, i, s.topHeadingRows[i], point.y, s.topHeadingHeight, 0, 0};
      setCursor(Qt::SizeVerCursor);
      return;
    }
    edge -= s.topHeadingRows[i];
  }
  StopHover();
}

void CSheetTopHeading::Drag(POINT point) {
  CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (m_sizing.band) {
    s.topHeadingRows[m_sizing.index] = std::max(m_sizing.startSize + point.y - m_sizing.start, 0);
    int band = std::clamp(m_sizing.startBand + point.y - m_sizing.start, 0, SG_MAX_SIZE);
    m_pGrid->OnTopHeadingSizing(&band);
    // The hook can set any number, so its result is clamped as well.
    s.topHeadingHeight = std::clamp(band, 0, SG_MAX_SIZE);
    m_pGrid->AdjustComponentSizes();
    return;
  }
  // Holds the pointer at the column's left edge, which also stops the focus line there. For a
  // column from 100 to 150 grabbed at 150, a pointer at 130 gives 30, and one at 60 counts as 100
  // and gives 0.
  const int x = std::max(int(point.x), m_sizing.edge);
  int width = std::max(m_sizing.startSize + x - m_sizing.start, 0);
  m_pGrid->OnColSizing(m_sizing.index, &width);
  // Stores the width as the hook left it, so the hook can limit a drag while it is under way.
  m_pGrid->SetColWidth(m_sizing.index, width);
  RefitAndRepaint();
  m_pGrid->GetArea()->SetFocusLine(CRect(x - 1, 0, x + 1, s.gridHeight));
}

void CSheetTopHeading::EndDrag() {
  CSheetGridInfo& s = *m_pGrid->GetSheet();
  if (m_sizing.band) {
    int band = s.topHeadingHeight;
    m_pGrid->OnTopHeadingSized(&band);
    s.topHeadingHeight = std::clamp(band, 0, SG_MAX_SIZE);
  } else {
    const int width = m_pGrid->GetColWidth(m_sizing.index);
    int sized = width;
    m_pGrid->OnColSized(m_sizing.index, &sized);
    // Drag has already stored the width, so only a change made by the hook needs storing.
    if (sized != width) m_pGrid->SetColWidth(m_sizing.index, sized);
  }
  // Cleared after the hooks, which therefore still see Sizing() as capturing, unlike in the side
  // heading.
  m_sizing.capturing = false;
  StopHover();
  m_pGrid->GetArea()->Repaint();
  m_pGrid->AdjustComponentSizes();
}
