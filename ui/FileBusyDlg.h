#pragma once
// The file-in-use question: retry, choose another name, or cancel.

#include "ui/ModalDialog.h"

class CFileBusyDlg : public CModalDialog {
  Q_OBJECT

 public:
  static constexpr int IDRETRY = 4;
  static constexpr int IDC_RENAME = 1311;

  explicit CFileBusyDlg(QWidget* pParent);

  // IDRETRY, IDC_RENAME, or IDCANCEL (also for Esc and the close button).
  int DoModal();
  // What each button does; scripts press them in place of the user.
  void Choose(int nResult);

  QString m_strCaption;

 protected:
  void OnInitDialog() override;

 private:
  int m_nChoice = IDCANCEL;
};
