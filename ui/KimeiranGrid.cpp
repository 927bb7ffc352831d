/*
 * Shows one row per page and keeps the tick and the page picture in step. OnSetup builds the
 * headings and rows from m_flags; from then on the ticks live in the cells, and mouse handlers
 * change only those. ReadFlags copies them back into m_flags when asked, so the flags hold the
 * opening state until then. Column or row -1 addresses the headings.
 */
#include "ui/KimeiranGrid.h"

#include <string>

#include "ui/SheetDialogSupport.h"

namespace {

constexpr UINT IDB_KIMEIRAN_PAGE = 336;
constexpr UINT IDB_BLANK_PAGE = 337;
constexpr int kCheckCol = 0;
constexpr int kPictureCol = 1;

// Widens byte by byte, which is right for ASCII alone; here it receives the digits of a page
// number.
std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

CKimeiranGrid::CKimeiranGrid() {
  LoadBitmapResource(&m_withField, IDB_KIMEIRAN_PAGE);
  LoadBitmapResource(&m_withoutField, IDB_BLANK_PAGE);
}

// A failure while filling leaves what was filled so far.
void CKimeiranGrid::OnSetup() {
  try {
    CreateSheetCellFont(&m_font);
    SetDefFont(&m_font);
    SetSideHeadingWidth(48);
    SetDefRowHeight(113);
    SetDefColWidth(48);
    SetNumberRows(GetPageCount());
    SetNumberCols(2);
    SetColWidth(kCheckCol, 48);
    SetColWidth(kPictureCol, 99);
    CSheetCell cell;
    // The cell is read, changed and stored again, so that settings not touched here are kept.
    // Column -1 with row -1 is the corner.
    GetCell(-1, -1, &cell);
    cell.SetText(u"ページ");
    cell.SetFont(&m_font);
    SetCell(-1, -1, &cell);
    GetCell(kCheckCol, -1, &cell);
    cell.SetText(u"記名欄");
    SetCell(kCheckCol, -1, &cell);
    for (int page = 0; page < GetPageCount(); ++page) FillPage(page);
  } catch (...) {
  }
}

void CKimeiranGrid::FillPage(int page) {
  CSheetCell cell;
  GetCell(-1, page, &cell);
  // Rows count from 0 and page numbers from 1, so row 0 is headed "1".
  cell.SetText(Utf16(std::to_string(page + 1)));
  cell.SetAlignment(SC_ALIGN_CENTER | SC_ALIGN_VCENTER);
  SetCell(-1, page, &cell);
  // Any non-zero flag counts as ticked: a flag of 5 shows a tick and comes back from ReadFlags as
  // 1.
  const BOOL ticked = m_flags[size_t(page)] != 0;
  GetCell(kCheckCol, page, &cell);
  cell.SetCellType(1);
  cell.SetText(ticked ? u"1" : u"0");
  SetCell(kCheckCol, page, &cell);
  GetCell(kPictureCol, page, &cell);
  cell.SetBitmap(ticked ? &m_withField : &m_withoutField);
  SetCell(kPictureCol, page, &cell);
}

void CKimeiranGrid::ReadFlags() {
  try {
    CSheetCell cell;
    // The cell object is shared by all rounds, so without the check for 0 a failed read could give
    // a page the previous page's tick.
    for (int page = 0; page < GetPageCount(); ++page)
      if (GetCell(kCheckCol, page, &cell) == 0) m_flags[size_t(page)] = cell.GetBool() ? 1 : 0;
  } catch (...) {
  }
}

BOOL CKimeiranGrid::IsTicked(int page) {
  CSheetCell cell;
  GetCell(kCheckCol, page, &cell);
  return cell.GetBool();
}

void CKimeiranGrid::ShowPicture(int page, BOOL bTicked) {
  CSheetCell cell;
  GetCell(kPictureCol, page, &cell);
  cell.SetBitmap(bTicked ? &m_withField : &m_withoutField);
  SetCell(kPictureCol, page, &cell);
  RedrawCell(kPictureCol, page);
}

// Changes tick and picture together; setting the cell text alone would leave the old picture
// standing.
void CKimeiranGrid::SetPage(int page, BOOL bTicked) {
  CSheetCell cell;
  GetCell(kCheckCol, page, &cell);
  cell.SetText(bTicked ? u"1" : u"0");
  SetCell(kCheckCol, page, &cell);
  RedrawCell(kCheckCol, page);
  ShowPicture(page, bTicked);
}

void CKimeiranGrid::OnCellClick(int col, int row, int updn, RECT* pRect, POINT* pPoint, BOOL processed) {
  // The base class handles the click first, so IsTicked sees the tick as the click left it. Clicks
  // on headings or outside the page rows change no picture.
  CSheetGrid::OnCellClick(col, row, updn, pRect, pPoint, processed);
  if (col == kCheckCol && row >= 0 && row < GetPageCount()) ShowPicture(row, IsTicked(row));
}

// The 記名欄 heading ticks every page, or clears them all when all were ticked.
void CKimeiranGrid::OnColHeadingDblClk(int col, int, RECT*, POINT*, BOOL) {
  if (col != kCheckCol) return;
  // With ticks on, on, off, the search stops at the third page and all three are ticked; a second
  // double-click finds them all ticked and clears them.
  bool all = true;
  for (int page = 0; page < GetPageCount() && all; ++page) all = IsTicked(page);
  for (int page = 0; page < GetPageCount(); ++page) SetPage(page, !all);
}

void CKimeiranGrid::OnRowHeadingDblClk(int, int row, RECT*, POINT*, BOOL) {
  if (row >= 0 && row < GetPageCount()) SetPage(row, !IsTicked(row));
}
