/*
 * Declares a grid widget that owns its sheets and child windows and routes their work through one
 * current sheet. Create runs OnSetup and then OnSheetSetup for sheet 0, where a subclass can set
 * counts, sizes and cells. The child windows call back for contents, cell types and hooks, and the
 * grid tells them when to repaint. Several hooks take a pointer to a size, which an override can
 * change before the size is used.
 */
#pragma once
// The grid control: rows and columns of cells with heading bands, a corner button and two
// scroll bars, one current cell, scrolling and user sizing. A subclass fills the grid in
// OnSetup and follows the user through the hooks. The six child windows paint and take input.

#include <QWidget>

#include <memory>
#include <vector>

#include "ui/SheetCell.h"
#include "ui/SheetCellType.h"
#include "ui/SheetCheckCellType.h"
#include "ui/SheetGridCells.h"
#include "ui/SheetGridInfo.h"

class CFont;
class CDC;
class CSheetGridArea;
class CSheetTopHeading;
class CSheetSideHeading;
class CSheetCornerButton;
class CSheetVScroll;
class CSheetHScroll;

constexpr DWORD WS_CHILD = 0x40000000;
// Makes Create show the grid; WS_CHILD has no effect there.
constexpr DWORD WS_VISIBLE = 0x10000000;

// Control ids of the grid's children.
constexpr int SG_ID_AREA = 1;
constexpr int SG_ID_TOPHEADING = 2;
constexpr int SG_ID_SIDEHEADING = 3;
constexpr int SG_ID_CORNER = 4;
constexpr int SG_ID_VSCROLL = 6;
constexpr int SG_ID_HSCROLL = 7;

// Steps of the Move operations.
constexpr int SG_STEP_BACK = 0;
constexpr int SG_STEP_FORWARD = 1;
constexpr int SG_STEP_PAGEBACK = 2;
constexpr int SG_STEP_PAGEFORWARD = 3;
constexpr int SG_STEP_FIRST = 4;
constexpr int SG_STEP_LAST = 5;

constexpr int SG_MAX_SHEETS = 1024;
constexpr int SG_MAX_COLS = 32000;
constexpr int SG_MAX_ROWS_PER_ROW_HEIGHTS = 64000;
constexpr int SG_MAX_SIZE = 1024;

class CSheetGrid : public QWidget, public CSheetGridCells {
  Q_OBJECT

 public:
  CSheetGrid();
  ~CSheetGrid() override;

  // Sets the parent and place, lays out the children, then calls the setup hooks. These are
  // virtual, so call it on a finished object, not from a base constructor.
  BOOL Create(DWORD dwStyle, const RECT& rect, QWidget* pParent, UINT nID);
  UINT GetDlgCtrlID() const { return m_nID; }

  // Sheets dropped from the end are freed with their contents, so pointers to them from GetSheet
  // go stale. Added ones are set up through OnSheetSetup.
  int SetNumberSheets(int n);
  int GetNumberSheets() const { return int(m_sheets.size()); }
  // FALSE holds back Redraw during the switch; the caller then has to redraw.
  int SetSheetNumber(int index, BOOL bRedraw = TRUE);
  int GetSheetNumber() const { return m_nSheet; }
  // The grid keeps the pointer without owning it, so the type must outlive its use here. Returns
  // the index that cells name it by, or -1 for null.
  int AddCellType(CSheetCellType* pType);
  int SetDefFont(CFont* pFont);
  // Turning updates on again paints nothing by itself; call Redraw afterwards. RedrawCell ignores
  // the flag.
  int EnableUpdate(BOOL bEnable);
  BOOL IsUpdateEnabled() const { return m_bRedraw; }

  int SetNumberRows(int n, BOOL bRedraw = TRUE);
  int GetNumberRows() const { return m_pSheet->numRows; }
  int SetNumberCols(int n, BOOL bRedraw = TRUE);
  int GetNumberCols() const { return m_pSheet->numCols; }
  int SetColWidth(int col, int width);
  int GetColWidth(int col) const;
  int SetDefColWidth(int width);
  int SetDefRowHeight(int height);
  int SetUniformRowHeight(BOOL bUniform);
  int SetRowHeight(int row, int height);
  int GetRowHeight(int row) const;
  int SetTopHeadingHeight(int height);
  int SetSideHeadingWidth(int width);
  int SetTopHeadingRowHeight(int row, int height);
  int SetSideHeadingColWidth(int col, int width);
  int LockColumns(int n);
  int LockRows(int n);

  // Gives the stored cell alone, without the defaults that GetDisplayCell starts from; 1 for a
  // column past the last.
  int GetCell(int col, int row, CSheetCell* pCell) override;
  int GetDisplayCell(int col, int row, CSheetCell* pCell) override;
  int SetCell(int col, int row, const CSheetCell* pCell) override;
  // Overwrites the grid's scratch cell. The result is never null.
  CSheetCellType* GetCellTypeOfCell(int col, int row);
  // A negative column or row repaints the whole heading band or the corner, not just one cell.
  int RedrawCell(int col, int row) override;
  int Redraw();
  // Takes cell-area pixels. On 1 the outputs may be unset or half filled, so don't use them.
  int GetCellFromPoint(int x, int y, int* pCol, int* pRow, RECT* pRect) const;
  // The columns and rows in view: the locked ones, then from the left column or top row on.
  int FirstVisibleCol() const;
  int NextVisibleCol(int col) const;
  int FirstVisibleRow() const;
  int NextVisibleRow(int row) const;

  int GotoRow(int row);
  int GotoCol(int col);
  int GotoCell(int col, int row);
  int SetTopRow(int row);
  int SetLeftCol(int col);
  int MoveCurrentRow(int step);
  int MoveCurrentCol(int step);
  int MoveTopRow(int step);
  int MoveLeftCol(int step);
  // Reads the notified position, kept apart from the sheet's curCol and curRow, which the cell
  // area marks for drawing.
  int GetCurrentCol() const override { return m_pSheet->notifiedCol; }
  int GetCurrentRow() const override { return m_pSheet->notifiedRow; }
  int GetTopRow() const { return m_pSheet->topRow; }
  int GetLeftCol() const { return m_pSheet->leftCol; }
  // The pointer changes with the current sheet, so fetch it again after a switch.
  CSheetGridInfo* GetSheet() const override { return m_pSheet; }

  void AdjustComponentSizes();
  void CalcMaxTopRow();
  void CalcMaxLeftCol();
  // Checks a target row or column of a move; 1 refuses it, else 0 with the row or column fixed.
  int VerifyRow(int* pRow);
  int VerifyCol(int* pCol);

  CSheetGridArea* GetArea() const { return m_pArea; }
  CSheetTopHeading* GetTopHeading() const { return m_pTopHeading; }
  CSheetSideHeading* GetSideHeading() const { return m_pSideHeading; }
  CSheetCornerButton* GetCornerButton() const { return m_pCorner; }
  CSheetVScroll* GetVScroll() const { return m_pVScroll; }
  CSheetHScroll* GetHScroll() const { return m_pHScroll; }
  CSheetCellType* GetNormalCellType() { return &m_normalType; }
  CSheetCheckCellType* GetCheckCellType() { return &m_checkType; }

  // Hooks; section is 1 for the cell area, updn 1 for a press and 0 for a release.
  virtual void OnGridSetFocus(int section);
  virtual void OnSetup();
  // The sheet is current during the call, so the setters and SetCell reach it.
  virtual void OnSheetSetup(int sheet);
  virtual BOOL OnCanMove(int oldCol, int oldRow, int newCol, int newRow);
  virtual BOOL OnCanViewMove(int oldLeftCol, int oldTopRow, int newLeftCol, int newTopRow);
  virtual void OnHitBottom(int numRows, int rowsPast, int rowsFound);
  virtual void OnUnusedNotify(int a, int b);
  virtual BOOL OnCanSizeCol(int col);
  virtual void OnColSizing(int col, int* pWidth);
  virtual void OnColSized(int col, int* pWidth);
  virtual BOOL OnCanSizeRow(int row);
  virtual void OnRowSizing(int row, int* pHeight);
  virtual void OnRowSized(int row, int* pHeight);
  // Asked while the pointer is near the corner button's bottom edge; on FALSE the arrow cursor
  // stays and no drag can start there.
  virtual BOOL OnCanSizeTopHeading();
  virtual BOOL OnCanSizeSideHeading();
  // The corner drag uses the height left in the pointer and takes no notice of the result.
  virtual BOOL OnTopHeadingSizing(int* pHeight);
  virtual BOOL OnSideHeadingSizing(int* pWidth);
  virtual BOOL OnTopHeadingSized(int* pHeight);
  virtual BOOL OnSideHeadingSized(int* pWidth);
  virtual void OnColChange(int oldCol, int newCol);
  virtual void OnRowChange(int oldRow, int newRow);
  virtual void OnCellChange(int oldCol, int newCol, int oldRow, int newRow);
  virtual void OnLeftColChange(int oldCol, int newCol);
  virtual void OnTopRowChange(int oldRow, int newRow);
  virtual void OnCellClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnCellRClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnCellDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnCellMouseMove(int col, int row, POINT* pPoint, UINT keyFlags, BOOL processed);
  virtual void OnColHeadingClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnColHeadingRClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnColHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnRowHeadingClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnRowHeadingRClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnRowHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed);
  // From the corner button, processed is FALSE; a left press on a sizing edge starts a drag and
  // isn't reported.
  virtual void OnCornerClick(int updn, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnCornerRClick(int updn, RECT* pRect, POINT* pPoint, BOOL processed);
  virtual void OnCornerDblClk(RECT* pRect, POINT* pPoint, BOOL processed);
  virtual COLORREF OnGetDefBackColor(int section);
  virtual void OnDrawFocusRect(CDC* pDC, RECT* pRect);
  virtual void OnGridKillFocus(int section);
  virtual BOOL OnColHeadingPress(int col);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void OnCreate();
  void NotifyMoves();
  void ShowCurrentRow();
  void ShowCurrentCol();
  int PageRowBack(int start) const;
  int PageRowForward(int start, int limit) const;
  int PageColBack(int start) const;
  int PageColForward(int start) const;
  int StepTarget(int step, int current, int count, bool rows, int pageLimit) const;
  int PageWidthOf(int col) const;
  void RecalcLockedRowsHeight();
  void RecalcLockedColsWidth();
  std::unique_ptr<CSheetGridInfo> MakeSheet();
  // Switches index and pointer together with no layout or repaint; the index must be in range.
  void SetCurrentSheet(int index);

  CSheetCellType m_normalType;
  CSheetCheckCellType m_checkType;
  // Not owned; null slots are free, and the position is what a cell's type number refers to.
  std::vector<CSheetCellType*> m_cellTypes;
  CSheetCell m_scratch;
  // Held by pointer, so m_pSheet stays valid when the vector grows.
  std::vector<std::unique_ptr<CSheetGridInfo>> m_sheets;
  int m_nSheet = 0;
  CSheetGridInfo* m_pSheet = nullptr;
  BOOL m_bRedraw = TRUE;
  UINT m_nID = 0;

  CSheetGridArea* m_pArea;
  CSheetTopHeading* m_pTopHeading;
  CSheetSideHeading* m_pSideHeading;
  CSheetCornerButton* m_pCorner;
  CSheetVScroll* m_pVScroll;
  CSheetHScroll* m_pHScroll;
};
