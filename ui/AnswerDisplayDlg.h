#pragma once
// The answer display dialog: per question, whether its answer field, answer and explanation
// are shown, with three buttons for the usual combinations.

#include "ui/AnswerDisplayGrid.h"
#include "ui/ModalDialog.h"

class QFrame;
class QPushButton;

class CAnswerDisplayDlg : public CModalDialog {
  Q_OBJECT

 public:
  explicit CAnswerDisplayDlg(QWidget* pParent);

  // Before the dialog runs.
  void SetRows(const ANSWER_DISPLAY_ROW* pRows, int count) { m_grid.SetRows(pRows, count); }
  // After OK, with the count given to SetRows.
  BOOL GetRows(ANSWER_DISPLAY_ROW* pRows, int count) { return m_grid.GetRows(pRows, count); }

  CAnswerDisplayGrid m_grid;

  // The buttons by control id: 1022, 1023 and 1024, OK (1) and Cancel (2).
  QPushButton* GetButton(UINT nID) const;

 protected:
  void OnInitDialog() override;

 private:
  QPushButton* AddButton(UINT nID, const QString& text);

  QFrame* m_pGridFrame;
};
