#pragma once
// The table-format dialog "表書式": whether cells have a frame, and its line width in points
// up to 10, whole or with ".5".

#include "ui/ModalDialog.h"

class CMessageService;
class CSpinEdit;
class QCheckBox;
class QComboBox;

class CTableFormatDlg : public CModalDialog {
  Q_OBJECT

 public:
  explicit CTableFormatDlg(QWidget* pParent, CMessageService* pMessages = nullptr);

  QCheckBox* GetFrameBox() const { return m_pFrame; }
  CSpinEdit* GetWidthEdit() const { return m_pWidth; }

  int m_bFrame = 0;
  // In 0.01 mm.
  int m_nWidth = 0;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  CMessageService* m_pMessages;
  QCheckBox* m_pFrame;
  QComboBox* m_pKind;
  CSpinEdit* m_pWidth;
};
