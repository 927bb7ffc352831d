#pragma once
// The points dialog "配点　表示設定": whether points are printed, the bracket style, and the
// rows of the major and minor questions in a scrolling form, with the grand total.

#include "platform/WinTypes.h"
#include "ui/HaitenDialogRunner.h"
#include "ui/ModalDialog.h"

class CHaitenListDlg;
class QLabel;
class QRadioButton;

class CHaitenDlg : public CModalDialog {
  Q_OBJECT

 public:
  explicit CHaitenDlg(QWidget* pParent);

  void SetRows(const HAITEN_ROW* pRows, int nCount);
  BOOL GetRows(HAITEN_ROW* pRows, int nCount) const;
  void SetTotal(int nTotal);

  CHaitenListDlg* GetListForm() const { return m_pList; }

  int m_nBracket = 0;  // 0 "(  )", 1 "[  ]"
  int m_nShow = -1;    // 0 hidden, 1 shown, -1 not chosen

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  QWidget* MakeChoices();
  QWidget* MakeTotalLine();
  void OnBracketClicked();
  void OnShowClicked();
  void EnableBracketChoice(bool bEnable);
  void TakeRadios();

  CHaitenListDlg* m_pList;
  QRadioButton* m_pRound;
  QRadioButton* m_pSquare;
  QRadioButton* m_pHidden;
  QRadioButton* m_pShown;
  QLabel* m_pTotal;
};
