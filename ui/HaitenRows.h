#pragma once
// The rows of the points dialog and their arithmetic: a form chosen or a value typed on one row
// changes that row, the minors of a major row or the major above a minor row. Every value is
// kept in the int range.

#include <vector>

#include "platform/WinTypes.h"
#include "ui/HaitenDialogRunner.h"

class CHaitenRows {
 public:
  // Replaces the rows with a copy; none for a count of 0 or less.
  void SetRows(const HAITEN_ROW* pRows, int nCount);
  // FALSE when nCount <= 0 or no rows are held; copies at most the rows held.
  BOOL GetRows(HAITEN_ROW* pRows, int nCount) const;

  int GetCount() const { return int(m_rows.size()); }
  const HAITEN_ROW& GetRow(int i) const { return m_rows[size_t(i)]; }
  // The minors that follow a major row, as many as it says but never past the rows or into
  // the next major; 0 on a minor row.
  int GetMinorCount(int i) const;
  // The major row above a minor row (the row itself on a major row).
  int GetMajorRow(int i) const;

  // Sets every row's display flag.
  void SetPointsShown(BOOL bShow);
  // The row takes the form 1..4 (0: none); a major row's minors follow it.
  void ChangeForm(int i, int nForm);
  // A number typed into the edit 1..7 of the row, under the row's form.
  void ChangeValue(int i, int nEdit, int nValue);
  // The totals of the major rows.
  int GetGrandTotal() const;

 private:
  void SpreadToMinors(int i);

  std::vector<HAITEN_ROW> m_rows;
};
