#pragma once
// A dialog of one spacing in points: the text "N" or "N.d" up to 10 points, stepped to whole
// points by its spin. A text left as it opened keeps the stored spacing exactly.

#include "platform/WinTypes.h"
#include "ui/ModalDialog.h"

class CMessageService;
class CSpinEdit;

struct POINT_SPACING_IDS {
  const char16_t* title;  // also the caption of its message
  UINT nEdit;
  UINT nSpin;
};

class CPointSpacingDlg : public CModalDialog {
  Q_OBJECT

 public:
  CPointSpacingDlg(QWidget* pParent, CMessageService* pMessages, const POINT_SPACING_IDS& ids);

  CSpinEdit* GetSpacingEdit() const { return m_pEdit; }

  // In 0.01 mm.
  int m_nSpacing = 0;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  CMessageService* m_pMessages;
  const char16_t* m_caption;
  CSpinEdit* m_pEdit;
  QString m_strOpened;
};
