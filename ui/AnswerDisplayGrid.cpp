/*
 * Shows one row per question with three tick columns, and turns the ticks back into the records'
 * values. SetRows copies the caller's records, OnSetup builds headings and cells from that copy,
 * and the presets and double clicks then change cells only. GetRows finally folds the ticks into
 * the copy and hands it out. SetRows therefore has to come before the grid's setup.
 */
#include "ui/AnswerDisplayGrid.h"

#include <string>

#include "ui/SheetDialogSupport.h"

namespace {

constexpr int kColumns = 3;
// Stored when a part that was shown gets unticked.
constexpr int kHidden = 2;

std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Maps a column to its field in heading order; any column other than 0 and 1 means the
// explanation.
int32_t* ValueOf(ANSWER_DISPLAY_ROW& row, int col) {
  return col == 0 ? &row.answerField : col == 1 ? &row.answer : &row.explanation;
}

}  // namespace

void CAnswerDisplayGrid::SetRows(const ANSWER_DISPLAY_ROW* pRows, int count) {
  if (count <= 0 || !pRows) {
    m_rows.clear();
    return;
  }
  m_rows.assign(pRows, pRows + count);
}

BOOL CAnswerDisplayGrid::GetRows(ANSWER_DISPLAY_ROW* pRows, int count) {
  // The count must equal the one stored; on refusal the caller's array is left untouched.
  if (count <= 0 || m_rows.empty() || count != int(m_rows.size()) || !pRows) return FALSE;
  CSheetCell cell;
  for (int i = 0; i < count; ++i) {
    for (int col = 0; col < kColumns; ++col) {
      int32_t* value = ValueOf(m_rows[size_t(i)], col);
      // A cell never stored keeps the value it came with.
      if (i >= GetNumberRows() || GetCell(col, i, &cell) != 0) continue;
      // A tick gives 0. Without one, a 0 becomes 2, but a value that already hides the part stays:
      // 1 remains 1, so an unchanged row comes back as it was.
      if (cell.GetBool())
        *value = 0;
      else if (*value == 0)
        *value = kHidden;
    }
  }
  std::copy(m_rows.begin(), m_rows.end(), pRows);
  return TRUE;
}

// A failure while filling leaves what was filled so far.
void CAnswerDisplayGrid::OnSetup() {
  try {
    CreateSheetCellFont(&m_font);
    SetDefFont(&m_font);
    SetSideHeadingWidth(72);
    SetDefColWidth(48);
    SetDefRowHeight(20);
    SetNumberRows(int(m_rows.size()));
    SetNumberCols(kColumns);
    CSheetCell cell;
    // Index -1 addresses the headings: -1, -1 is the corner, row -1 the column headings and column
    // -1 the row headings.
    GetCell(-1, -1, &cell);
    cell.SetText(u"問題");
    cell.SetFont(&m_font);
    SetCell(-1, -1, &cell);
    const char16_t* headings[kColumns] = {u"解答欄", u"解答", u"解説"};
    for (int col = 0; col < kColumns; ++col) {
      SetColWidth(col, 48);
      GetCell(col, -1, &cell);
      cell.SetText(headings[col]);
      SetCell(col, -1, &cell);
    }
    for (int row = 0; row < int(m_rows.size()); ++row) FillRow(row);
  } catch (...) {
  }
}

void CAnswerDisplayGrid::FillRow(int row) {
  ANSWER_DISPLAY_ROW& record = m_rows[size_t(row)];
  CSheetCell cell;
  GetCell(-1, row, &cell);
  // A minor number above 0 marks a sub-question, indented deeper than its main question.
  cell.SetText(record.minor > 0 ? u"    小問 " + Utf16(std::to_string(record.minor))
                                : u"  大問 " + Utf16(std::to_string(record.major)));
  cell.SetAlignment(SC_ALIGN_LEFT | SC_ALIGN_VCENTER);
  SetCell(-1, row, &cell);
  for (int col = 0; col < kColumns; ++col) {
    GetCell(col, row, &cell);
    cell.SetCellType(1);
    // Only 0 shows the part on the sheet.
    cell.SetText(*ValueOf(record, col) == 0 ? u"1" : u"0");
    SetCell(col, row, &cell);
  }
}

// False for a main question directly followed by a sub-question, true for the rest. Rows (1,0),
// (1,1), (1,2), (2,0) as major and minor give false, true, true, true.
BOOL CAnswerDisplayGrid::RowRule(int row) const {
  const bool majorWithMinors = m_rows[size_t(row)].minor == 0 && row + 1 < int(m_rows.size()) &&
                               m_rows[size_t(row) + 1].minor != 0;
  return majorWithMinors ? FALSE : TRUE;
}

// Columns whose flag is false are cleared, and so are all columns of a main question that has
// sub-questions.
void CAnswerDisplayGrid::SetAllRows(bool byRule0, bool byRule1, bool byRule2) {
  try {
    const bool byRule[kColumns] = {byRule0, byRule1, byRule2};
    for (int row = 0; row < GetNumberRows() && row < int(m_rows.size()); ++row)
      for (int col = 0; col < kColumns; ++col) SetTick(col, row, byRule[col] && RowRule(row));
  } catch (...) {
  }
}

void CAnswerDisplayGrid::ShowQuestionsAndAnswerFields() { SetAllRows(true, false, false); }

void CAnswerDisplayGrid::ShowQuestionsAndAnswers() { SetAllRows(false, true, false); }

void CAnswerDisplayGrid::ShowQuestionsAnswersAndExplanations() { SetAllRows(false, true, true); }

BOOL CAnswerDisplayGrid::IsTicked(int col, int row) {
  CSheetCell cell;
  GetCell(col, row, &cell);
  return cell.GetBool();
}

void CAnswerDisplayGrid::SetTick(int col, int row, BOOL bTicked) {
  CSheetCell cell;
  GetCell(col, row, &cell);
  cell.SetText(bTicked ? u"1" : u"0");
  SetCell(col, row, &cell);
  RedrawCell(col, row);
}

// A heading ticks its whole column, or clears it when all was ticked.
void CAnswerDisplayGrid::OnColHeadingDblClk(int col, int, RECT*, POINT*, BOOL) {
  if (col < 0 || col >= kColumns) return;
  // A partly ticked column becomes fully ticked first; only a full one is cleared. RowRule is not
  // applied here, so main questions with sub-questions are ticked too.
  bool all = true;
  for (int row = 0; row < GetNumberRows() && all; ++row) all = IsTicked(col, row);
  for (int row = 0; row < GetNumberRows(); ++row) SetTick(col, row, !all);
}

// The same toggle across the three columns of one row.
void CAnswerDisplayGrid::OnRowHeadingDblClk(int, int row, RECT*, POINT*, BOOL) {
  if (row < 0 || row >= GetNumberRows()) return;
  bool all = true;
  for (int col = 0; col < kColumns && all; ++col) all = IsTicked(col, row);
  for (int col = 0; col < kColumns; ++col) SetTick(col, row, !all);
}
