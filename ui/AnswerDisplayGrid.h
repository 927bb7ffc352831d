#pragma once
// The grid of the answer display dialog: one row per major and per minor question, with a
// tick for each of its answer field, answer and explanation.

#include <cstdint>
#include <vector>

#include "platform/Font.h"
#include "ui/SheetGrid.h"

// One question as the opener gives it: numbers from 1 (minor 0 for the major question's own
// row) and the display values of its three parts, 0 shown and any other value hidden.
struct ANSWER_DISPLAY_ROW {
  int32_t major;
  int32_t minor;
  int32_t answerField;
  int32_t answer;
  int32_t explanation;

  bool operator==(const ANSWER_DISPLAY_ROW&) const = default;
};

class CAnswerDisplayGrid : public CSheetGrid {
  Q_OBJECT

 public:
  // Keeps a copy of the rows; a count of 0 or less keeps none.
  void SetRows(const ANSWER_DISPLAY_ROW* pRows, int count);
  // FALSE, leaving the array as it was, unless count is the one SetRows was given. A ticked
  // part comes back 0; one not ticked keeps its non-zero value, or else becomes 2.
  BOOL GetRows(ANSWER_DISPLAY_ROW* pRows, int count);

  void ShowQuestionsAndAnswerFields();
  void ShowQuestionsAndAnswers();
  void ShowQuestionsAnswersAndExplanations();

  void OnSetup() override;
  void OnColHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed) override;
  void OnRowHeadingDblClk(int col, int row, RECT* pRect, POINT* pPoint, BOOL processed) override;

 private:
  void FillRow(int row);
  // "0" for a major question whose minor questions follow, else "1".
  BOOL RowRule(int row) const;
  // Sets every row; each column is ticked by the row rule or cleared.
  void SetAllRows(bool byRule0, bool byRule1, bool byRule2);
  BOOL IsTicked(int col, int row);
  void SetTick(int col, int row, BOOL bTicked);

  std::vector<ANSWER_DISPLAY_ROW> m_rows;
  CFont m_font;
};
