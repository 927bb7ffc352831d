#pragma once
// The kanbun-size dialog "フォントサイズ（手動）": the size of the main characters in the
// middle, and the sizes of the marks on their left and right.

#include "ui/ModalDialog.h"

class CFontSizeCombo;
class CSpinEdit;

class CFontSizeDlg : public CModalDialog {
  Q_OBJECT

 public:
  // Which control has the focus when the dialog opens.
  enum Focus { FocusLeft = 0, FocusCenter = 1, FocusRight = 2 };

  explicit CFontSizeDlg(QWidget* pParent);

  CFontSizeCombo* GetCenterBox() const { return m_pCenter; }
  CSpinEdit* GetLeftEdit() const { return m_pLeft; }
  CSpinEdit* GetRightEdit() const { return m_pRight; }

  // Heights in 0.01 mm.
  int m_nCenter;
  int m_nRight;
  int m_nLeft;
  int m_nFocus = FocusLeft;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  CFontSizeCombo* m_pCenter;
  CSpinEdit* m_pLeft;
  CSpinEdit* m_pRight;
  // The texts shown at opening: a box left as it was keeps its height, which its text only
  // rounds to half points.
  QString m_strCenterOpened;
  QString m_strLeftOpened;
  QString m_strRightOpened;
};
