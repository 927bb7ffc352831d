/*
 * Keeps a grid's sheets, registers its cell types, finds cells and their contents, and passes
 * layout and repaint requests to the six child windows. Methods work on the current sheet through
 * m_pSheet, so a switch of sheet redirects them. Cell reads and writes go to the column's own
 * store where it has one, else to the sheet's. Create places the grid and lays out the children
 * before the setup hooks run. Integer status results are 0 for success and 1 for refusal.
 */
#include "ui/SheetGrid.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

#include "ui/SheetCornerButton.h"
#include "ui/SheetGridArea.h"
#include "ui/SheetHScroll.h"
#include "ui/SheetSideHeading.h"
#include "ui/SheetTopHeading.h"
#include "ui/SheetVScroll.h"
#include "platform/PainterTools.h"
#include "ui/SystemMetrics.h"

namespace {

constexpr int kCellTypeGrowth = 10;

}  // namespace

// The children are built before the first sheet exists, so their constructors must not ask for it.
// The two built-in cell types take the first slots, 0 and 1.
CSheetGrid::CSheetGrid()
    : m_pArea(new CSheetGridArea(this)),
      m_pTopHeading(new CSheetTopHeading(this)),
      m_pSideHeading(new CSheetSideHeading(this)),
      m_pCorner(new CSheetCornerButton(this)),
      m_pVScroll(new CSheetVScroll(this)),
      m_pHScroll(new CSheetHScroll(this)) {
  m_sheets.push_back(MakeSheet());
  m_pSheet = m_sheets.front().get();
  AddCellType(&m_normalType);
  AddCellType(&m_checkType);
  setFocusProxy(m_pArea);
  setFocusPolicy(Qt::StrongFocus);
}

// The children go first: losing the focus, the cell area still calls its grid.
CSheetGrid::~CSheetGrid() {
  for (QWidget* child : std::initializer_list<QWidget*>{m_pArea, m_pTopHeading, m_pSideHeading, m_pCorner,
                                                       m_pVScroll, m_pHScroll})
    delete child;
}

std::unique_ptr<CSheetGridInfo> CSheetGrid::MakeSheet() { return std::make_unique<CSheetGridInfo>(this); }

BOOL CSheetGrid::Create(DWORD dwStyle, const RECT& rect, QWidget* pParent, UINT nID) {
  m_nID = nID;
  setParent(pParent);
  const CRect r = rect;
  setGeometry(r.left, r.top, r.Width(), r.Height());
  OnCreate();
  // Qt hides a widget when its parent is set, so it has to be shown here.
  if (dwStyle & WS_VISIBLE) show();
  OnSetup();
  OnSheetSetup(0);
  return TRUE;
}

void CSheetGrid::OnCreate() {
  m_pArea->show();
  m_pTopHeading->show();
  m_pSideHeading->show();
  m_pCorner->show();
  m_pVScroll->show();
  m_pHScroll->show();
  AdjustComponentSizes();
}

int CSheetGrid::SetNumberSheets(int n) {
  if (n < 1 || n > SG_MAX_SHEETS) return 1;
  const int oldCount = int(m_sheets.size());
  const int current = m_nSheet;
  // Leaves a sheet that is about to be freed, so that m_pSheet doesn't dangle. Going from 5 sheets
  // to 2 with sheet 4 current first selects sheet 1.
  if (current >= n) SetCurrentSheet(n - 1);
  if (n < oldCount) m_sheets.resize(n);
  for (int i = oldCount; i < n; ++i) {
    m_sheets.push_back(MakeSheet());
    // The setup hook fills whichever sheet is current, so the new one is made current for the
    // call.
    const int keep = m_nSheet;
    SetCurrentSheet(i);
    OnSheetSetup(i);
    SetCurrentSheet(keep);
  }
  if (current >= n) SetSheetNumber(n - 1, TRUE);
  return 0;
}

void CSheetGrid::SetCurrentSheet(int index) {
  m_nSheet = index;
  m_pSheet = m_sheets[index].get();
}

int CSheetGrid::SetSheetNumber(int index, BOOL bRedraw) {
  if (index < 0 || index >= int(m_sheets.size())) return 1;
  m_pArea->setFocus();
  const BOOL redraw = m_bRedraw;
  if (!bRedraw) m_bRedraw = FALSE;
  SetCurrentSheet(index);
  // With no last position to scroll from, the cell area repaints in full instead of shifting the
  // other sheet's pixels.
  m_pSheet->lastTopRow = -1;
  m_pSheet->lastLeftCol = -1;
  AdjustComponentSizes();
  m_bRedraw = redraw;
  return 0;
}

int CSheetGrid::AddCellType(CSheetCellType* pType) {
  if (!pType) return -1;
  auto slot = std::find(m_cellTypes.begin(), m_cellTypes.end(), nullptr);
  if (slot == m_cellTypes.end()) {
    const size_t used = m_cellTypes.size();
    // A full table of 10 grows to 20, and the new type gets index 10.
    m_cellTypes.resize(used + kCellTypeGrowth, nullptr);
    slot = m_cellTypes.begin() + used;
  }
  *slot = pType;
  const int index = int(slot - m_cellTypes.begin());
  pType->SetGrid(this, index);
  return index;
}

int CSheetGrid::SetDefFont(CFont* pFont) {
  if (!pFont) return 1;
  m_pSheet->defFont = pFont;
  return 0;
}

int CSheetGrid::EnableUpdate(BOOL bEnable) {
  m_bRedraw = bEnable;
  return 0;
}

int CSheetGrid::GetCell(int col, int row, CSheetCell* pCell) {
  if (col >= m_pSheet->numCols) return 1;
  pCell->SetMask(0);
  // Heading columns have negative indexes and live in the sheet's store. A column with its own
  // store is read at mappedCol, which may differ from col.
  if (col < 0 || !m_pSheet->columns[col].store) return m_pSheet->store->GetCell(col, row, pCell);
  const SHEET_COLUMN& column = m_pSheet->columns[col];
  return column.store->GetCell(column.mappedCol, row, pCell);
}

int CSheetGrid::GetDisplayCell(int col, int row, CSheetCell* pCell) {
  CSheetGridInfo& s = *m_pSheet;
  const bool heading = col < 0 || row < 0 || col >= s.numCols;
  // The defaults are copied first, then the store's cell is read into the same object, then the
  // property source is merged if there is one. Rows past the end stop at the defaults.
  const CSheetCell* start = heading ? &s.headingDefaultCell : s.columns[col].defaultCell.get();
  start->CopyTo(pCell);
  if (row >= s.numRows) return 0;
  if (col < 0 || col >= s.numCols || !s.columns[col].store)
    s.store->GetCell(col, row, pCell);
  else
    s.columns[col].store->GetCell(s.columns[col].mappedCol, row, pCell);
  if (CSheetCell* source = pCell->GetPropertySource()) source->MergeTo(pCell);
  return 0;
}

int CSheetGrid::SetCell(int col, int row, const CSheetCell* pCell) {
  if (col >= m_pSheet->numCols) return 1;
  if (col < 0 || !m_pSheet->columns[col].store) return m_pSheet->store->SetCell(col, row, pCell);
  const SHEET_COLUMN& column = m_pSheet->columns[col];
  return column.store->SetCell(column.mappedCol, row, pCell);
}

CSheetCellType* CSheetGrid::GetCellTypeOfCell(int col, int row) {
  GetDisplayCell(col, row, &m_scratch);
  const int index = m_scratch.GetCellType();
  // Index 0 is the normal type itself; unknown indexes and empty slots fall back to it.
  if (index <= 0 || index >= int(m_cellTypes.size()) || !m_cellTypes[index]) return &m_normalType;
  return m_cellTypes[index];
}

int CSheetGrid::RedrawCell(int col, int row) {
  if (col < 0 && row < 0)
    m_pCorner->update();
  else if (col < 0)
    m_pSideHeading->update();
  else if (row < 0)
    m_pTopHeading->update();
  else
    m_pArea->RedrawCell(col, row);
  return 0;
}

int CSheetGrid::Redraw() {
  if (!m_bRedraw) return 0;
  m_pArea->Repaint();
  m_pSideHeading->RefitAndRepaint();
  m_pCorner->update();
  m_pVScroll->UpdateBar();
  m_pHScroll->UpdateBar();
  m_pTopHeading->RefitAndRepaint();
  return 0;
}

int CSheetGrid::GetCellFromPoint(int x, int y, int* pCol, int* pRow, RECT* pRect) const {
  const CSheetGridInfo& s = *m_pSheet;
  // A point outside the area leaves the outputs untouched.
  if (x < 0 || x > s.gridWidth || y < 0 || y > s.gridHeight) return 1;
  *pCol = -1;
  *pRow = -1;
  int sum = 0;
  for (int c = FirstVisibleCol(); c < s.numCols; c = NextVisibleCol(c)) {
    sum += s.columns[c].width;
    // With widths 50 and 30 from the left, x = 50 falls in the second column, left 50 and right
    // 80. A column of width 0 can't be hit, as the sum doesn't grow.
    if (x < sum) {
      *pCol = c;
      pRect->left = sum - s.columns[c].width;
      pRect->right = sum;
      break;
    }
  }
  sum = 0;
  for (int r = FirstVisibleRow(); r < s.numRows; r = NextVisibleRow(r)) {
    const int height = GetRowHeight(r);
    sum += height;
    if (y < sum) {
      *pRow = r;
      pRect->top = sum - height;
      pRect->bottom = sum;
      break;
    }
  }
  return *pCol >= 0 && *pRow >= 0 ? 0 : 1;
}

int CSheetGrid::FirstVisibleCol() const { return m_pSheet->lockedCols > 0 ? 0 : m_pSheet->leftCol; }

int CSheetGrid::NextVisibleCol(int col) const {
  // With 2 locked columns and left column 5 the order is 0, 1, 5, 6; max keeps a locked column
  // from coming up twice when the left column is below 2.
  return col + 1 == m_pSheet->lockedCols ? std::max(col + 1, m_pSheet->leftCol) : col + 1;
}

int CSheetGrid::FirstVisibleRow() const { return m_pSheet->lockedRows > 0 ? 0 : m_pSheet->topRow; }

int CSheetGrid::NextVisibleRow(int row) const {
  return row + 1 == m_pSheet->lockedRows ? std::max(row + 1, m_pSheet->topRow) : row + 1;
}

void CSheetGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
  const BOOL redraw = m_bRedraw;
  // Redraw does nothing while this flag is off, so the layout below causes no full repaint through
  // it.
  m_bRedraw = FALSE;
  AdjustComponentSizes();
  m_bRedraw = redraw;
}

void CSheetGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
}

// A change of the system colours reaches every registered cell type.
void CSheetGrid::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::PaletteChange) return;
  for (CSheetCellType* type : m_cellTypes)
    if (type) type->OnSystemChange();
}
