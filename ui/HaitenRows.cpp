/*
 * Keeps the dialog's rows in one flat vector where a major row (nMinor 0) is followed by its
 * minors, and recalculates related rows after each edit. ChangeForm and ChangeValue change the
 * addressed row, then reach its relatives through GetMinorCount and GetMajorRow. Row indexes are
 * not checked, so callers must pass 0 to GetCount() - 1.
 */
#include "ui/HaitenRows.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int Clamped(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// A total spread over n items; the whole total without items.
int Share(int nTotal, int n) { return n > 0 ? nTotal / n : nTotal; }

}  // namespace

void CHaitenRows::SetRows(const HAITEN_ROW* pRows, int nCount) {
  if (nCount > 0 && pRows)
    m_rows.assign(pRows, pRows + nCount);
  else
    m_rows.clear();
}

BOOL CHaitenRows::GetRows(HAITEN_ROW* pRows, int nCount) const {
  if (nCount <= 0 || m_rows.empty() || !pRows) return FALSE;
  std::copy_n(m_rows.begin(), std::min<size_t>(size_t(nCount), m_rows.size()), pRows);
  return TRUE;
}

int CHaitenRows::GetMinorCount(int i) const {
  const HAITEN_ROW& row = m_rows[size_t(i)];
  if (row.nMinor != 0) return 0;
  // Stops at the next major or the end of the rows, so a row that claims 5 minors but has 2 behind
  // it gives 2.
  int n = 0;
  while (n < row.nMinors && i + n + 1 < GetCount() && m_rows[size_t(i + n + 1)].nMinor != 0) ++n;
  return n;
}

int CHaitenRows::GetMajorRow(int i) const {
  while (i > 0 && m_rows[size_t(i)].nMinor != 0) --i;
  return i;
}

void CHaitenRows::SetPointsShown(BOOL bShow) {
  for (HAITEN_ROW& row : m_rows) row.bShow = bShow;
}

void CHaitenRows::ChangeForm(int i, int nForm) {
  HAITEN_ROW& row = m_rows[size_t(i)];
  if (nForm == row.nForm) return;
  row.nForm = nForm;
  const int n = GetMinorCount(i);
  if (nForm == 2) row.nCount = std::max(n, 1);
  if (nForm == 2 || nForm == 3) row.nEach = Share(row.nTotal, n);
  for (int m = 1; m <= n; ++m) {
    HAITEN_ROW& minor = m_rows[size_t(i + m)];
    minor.nForm = nForm;
    // Under forms 1 to 3 the points stand on the major alone, so its minors are zeroed. Otherwise
    // each minor takes a truncated share: 10 over 3 minors gives 3 each.
    if (nForm >= 1 && nForm <= 3) {
      minor.bShow = minor.nEach = minor.nCount = minor.nTotal = 0;
    } else {
      minor.bShow = row.bShow;
      minor.nTotal = Share(row.nTotal, n);
    }
  }
}

void CHaitenRows::ChangeValue(int i, int nEdit, int nValue) {
  HAITEN_ROW& row = m_rows[size_t(i)];
  const int n = GetMinorCount(i);
  switch (row.nForm) {
    case 1:
      if (nEdit != 1) return;
      row.nTotal = nValue;
      row.nCount = std::max(n, 1);
      row.nEach = Share(row.nTotal, n);
      return;
    case 2:
      if (nEdit == 2) row.nEach = nValue;
      else if (nEdit == 3) row.nCount = nValue;
      else return;
      // A count of 0 falls back to the number of minors, or 1 without any.
      if (row.nCount == 0) row.nCount = std::max(n, 1);
      // Multiplied in 64 bits before clamping: 50000 * 50000 is stored as INT_MAX instead of
      // overflowing.
      row.nTotal = Clamped(int64_t(row.nCount) * row.nEach);
      return;
    case 3:
      if (nEdit != 5) return;
      row.nEach = nValue;
      row.nCount = std::max(n, 1);
      row.nTotal = Clamped(int64_t(row.nCount) * row.nEach);
      return;
    case 4:
      if (nEdit != 7) return;
      row.nEach = row.nCount = 0;
      row.nTotal = nValue;
      SpreadToMinors(i);
      return;
    default:
      return;
  }
}

// A major row of form 4 spreads its total; a minor row makes its major the sum of the minors.
void CHaitenRows::SpreadToMinors(int i) {
  const HAITEN_ROW& row = m_rows[size_t(i)];
  if (row.nMinor == 0) {
    const int n = GetMinorCount(i);
    // Without minors the loop does not run, so n is never a zero divisor here.
    for (int m = 1; m <= n; ++m) m_rows[size_t(i + m)].nTotal = row.nTotal / n;
    return;
  }
  const int major = GetMajorRow(i);
  // GetMajorRow stops at row 0 even when that is a minor; there is then no major to update.
  if (m_rows[size_t(major)].nMinor != 0) return;
  int64_t sum = 0;
  const int n = GetMinorCount(major);
  for (int m = 1; m <= n; ++m) sum += m_rows[size_t(major + m)].nTotal;
  m_rows[size_t(major)].nTotal = Clamped(sum);
}

int CHaitenRows::GetGrandTotal() const {
  int64_t sum = 0;
  // Only majors are added, since counting minors too would count their points twice.
  for (const HAITEN_ROW& row : m_rows)
    if (row.nMinor == 0) sum += row.nTotal;
  return Clamped(sum);
}
