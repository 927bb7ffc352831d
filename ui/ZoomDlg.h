#pragma once
// The zoom dialog "表示倍率": one percent between 50 and 200, typed or stepped with the spin.

#include "platform/WinTypes.h"
#include "ui/ModalDialog.h"

class CMessageService;
class CSpinEdit;

class CZoomDlg : public CModalDialog {
  Q_OBJECT

 public:
  explicit CZoomDlg(QWidget* pParent, CMessageService* pMessages = nullptr);

  CSpinEdit* GetPercentBox() const { return m_pPercent; }

  int m_nPercent = 0;

 protected:
  void OnInitDialog() override;
  // The text must be a whole number from 50 to 200.
  bool OnOK() override;

 private:
  CMessageService* m_pMessages;
  CSpinEdit* m_pPercent;
};
