#pragma once
// The name-field dialog: the pages that carry the name field, ticked in a grid.

#include "ui/KimeiranGrid.h"
#include "ui/ModalDialog.h"

class QFrame;
class QPushButton;

class CKimeiranDlg : public CModalDialog {
  Q_OBJECT

 public:
  explicit CKimeiranDlg(QWidget* pParent);

  // The opener sets the page flags here before the dialog runs and reads them after OK.
  CKimeiranGrid m_grid;

  QPushButton* GetOKButton() const { return m_pOK; }
  QPushButton* GetCancelButton() const { return m_pCancel; }

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  QFrame* m_pGridFrame;
  QPushButton* m_pOK;
  QPushButton* m_pCancel;
};
