/*
 * Runs the points dialog once on the caller's rows, and reads the rows and the bracket choice back
 * only after OK.
 */
#include "ui/HaitenDlgRunner.h"

#include "ui/HaitenDlg.h"

BOOL CHaitenDlgRunner::Run(BOOL bSquare, BOOL bShow, std::vector<HAITEN_ROW>* pRows, int* pBracket) {
  CHaitenDlg dialog(nullptr);
  dialog.m_nBracket = bSquare ? 1 : 0;
  dialog.m_nShow = bShow ? 1 : 0;
  const int count = int(pRows->size());
  dialog.SetRows(pRows->data(), count);
  if (dialog.DoModal() != IDOK) return FALSE;
  dialog.GetRows(pRows->data(), count);
  *pBracket = dialog.m_nBracket;
  return TRUE;
}
