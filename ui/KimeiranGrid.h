#pragma once
// The grid of the name-field dialog: one row per page with the page number, a tick for the
// name field and a picture of the page with or without it.

#include <vector>

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "ui/SheetGrid.h"

class CKimeiranGrid : public CSheetGrid {
  Q_OBJECT

 public:
  CKimeiranGrid();

  // The opener's flags, one per page (non-zero: the page has a name field); OK rewrites them
  // with 0 or 1. The page count is their number.
  std::vector<int> m_flags;

  int GetPageCount() const { return int(m_flags.size()); }
  // Reads the ticks back; a page whose cell was never stored keeps its flag.
  void ReadFlags();

  void OnSetup() override;
  void OnCellClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) override;
  void OnColHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed) override;
  void OnRowHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed) override;

 protected:
  // Fills the row of one page.
  virtual void FillPage(int page);

 private:
  BOOL IsTicked(int page);
  void SetPage(int page, BOOL bTicked);
  void ShowPicture(int page, BOOL bTicked);

  CFont m_font;
  CBitmap m_withField;
  CBitmap m_withoutField;
};
