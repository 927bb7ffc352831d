#pragma once
// A cell type draws the cells that name it and answers mouse and keys on them. This is the
// normal type: borders, picture and text, and no answer to input.

#include <string>

#include "platform/DC.h"
#include "platform/Object.h"

class CSheetCell;
class CSheetGridCells;

class CSheetCellType : public CObject {
  DECLARE_DYNAMIC(CSheetCellType)

 public:
  CSheetCellType() = default;

  // Set by the grid when it registers the type.
  void SetGrid(CSheetGridCells* pGrid, int index);
  CSheetGridCells* GetGrid() const { return m_pGrid; }
  int GetIndex() const { return m_nIndex; }

  virtual std::u16string GetName() const;
  virtual int OnSystemChange();
  // updn: 1 for a press, 0 for a release. TRUE when the type handled the event.
  virtual BOOL OnClick(int col, int row, int updn, RECT* pRect, POINT* pPoint);
  virtual BOOL OnRClick(int col, int row, int updn, RECT* pRect, POINT* pPoint);
  virtual BOOL OnDblClk(int col, int row, RECT* pRect, POINT* pPoint);
  virtual BOOL OnKeyDown(int col, int row, UINT* pKey);
  virtual BOOL OnCharDown(int col, int row, UINT* pChar);
  virtual BOOL OnMouseMove(int col, int row, POINT* pPoint, UINT keyFlags);
  virtual void OnDraw(CDC* pDC, RECT* pRect, int col, int row, CSheetCell* pCell, BOOL bSelected,
                      BOOL bCurrent);
  virtual void OnSetCellFocus(int col, int row, CSheetCell* pCell);
  virtual void OnKillCellFocus(int col, int row, CSheetCell* pCell);
  virtual void GetBestSize(CDC* pDC, SIZE* pSize, CSheetCell* pCell);

  // Draws the border style and narrows the rectangle to the content inside it.
  void DrawCellBorder(CDC* pDC, RECT* pRect, CSheetCell* pCell);
  void DrawCellText(CDC* pDC, RECT* pRect, int xOffset, int col, int row, CSheetCell* pCell,
                    BOOL bSelected, BOOL bCurrent);
  // Draws the picture at the left of the rectangle and answers the width used.
  int DrawCellPicture(CDC* pDC, CBitmap* pBitmap, const RECT* pRect, COLORREF backColor);

 protected:
  explicit CSheetCellType(BOOL bDrawLabel) : m_bDrawLabel(bDrawLabel) {}
  // A one-pixel frame: the first pen along the top and left, the second along the bottom and right.
  static void DrawFrame(CDC* pDC, const RECT& rect, CPen* pTopLeft, CPen* pBottomRight);

 private:
  int TextMargin() const;
  CFont* DefaultFont() const;

  BOOL m_bDrawLabel = FALSE;
  CSheetGridCells* m_pGrid = nullptr;
  int m_nIndex = -1;
};
