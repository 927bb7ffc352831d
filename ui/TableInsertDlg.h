/*
 * Carries a row and a column count through a dialog: the public members fill the edits at the
 * start and receive the accepted numbers on OK.
 */
#pragma once
// The table-insert dialog "表組み": rows and columns, each from 1 to 99.

#include "platform/WinTypes.h"
#include "ui/ModalDialog.h"

class CMessageService;
class CSpinEdit;

class CTableInsertDlg : public CModalDialog {
  Q_OBJECT

 public:
  explicit CTableInsertDlg(QWidget* pParent, CMessageService* pMessages = nullptr);

  CSpinEdit* GetRowsEdit() const { return m_pRows; }
  CSpinEdit* GetColumnsEdit() const { return m_pColumns; }

  // Keeps its value when OnOK refuses either text.
  UINT m_nRows = 0;
  UINT m_nColumns = 0;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  CMessageService* m_pMessages;
  CSpinEdit* m_pRows;
  CSpinEdit* m_pColumns;
};
