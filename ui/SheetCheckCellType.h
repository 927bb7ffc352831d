#pragma once
// The check-box cell type: a box 18 pixels in from the cell's left edge, with a tick or a
// cross when the cell's number is above 0, toggled by a release over the box or the space bar.

#include "platform/Pen.h"
#include "ui/SheetCell.h"
#include "ui/SheetCellType.h"

class CSheetCheckCellType : public CSheetCellType {
  DECLARE_DYNAMIC(CSheetCheckCellType)

 public:
  CSheetCheckCellType();

  std::u16string GetName() const override;
  BOOL OnClick(int col, int row, int updn, RECT* pRect, POINT* pPoint) override;
  BOOL OnDblClk(int col, int row, RECT* pRect, POINT* pPoint) override;
  BOOL OnCharDown(int col, int row, UINT* pChar) override;
  void OnDraw(CDC* pDC, RECT* pRect, int col, int row, CSheetCell* pCell, BOOL bSelected,
              BOOL bCurrent) override;

  // The box of a cell's rectangle: at most 12 pixels square, 18 pixels in, centred vertically.
  static CRect BoxRect(const RECT& cell);

 private:
  void DrawSunkenBox(CDC* pDC, CRect* pBox);
  void DrawFlatBox(CDC* pDC, CRect* pBox);
  static void DrawPlainBox(CDC* pDC, CRect* pBox);
  static void DrawTick(CDC* pDC, const CRect& inner, BOOL bBold);
  static void DrawCross(CDC* pDC, const CRect& inner, BOOL bBold);

  CPen m_lightGreyPen;
  CPen m_shadowPen;
  CPen m_facePen;
  CSheetCell m_scratch;
};
