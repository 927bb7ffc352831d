#pragma once
// The page "ページ" of the page-setup sheet: paper size and orientation, one or two columns,
// and the line and character spacings in points up to 10.

#include "ui/PropertyPage.h"

class CMessageService;
class CSpinEdit;
class QButtonGroup;
class QComboBox;
class QLabel;

class CPageSizePage : public CPropertyPage {
  Q_OBJECT

 public:
  explicit CPageSizePage(QWidget* pParent = nullptr, CMessageService* pMessages = nullptr);

  void OnInitDialog() override;
  bool OnOK() override;

  QComboBox* GetPaperBox() const { return m_pPaper; }
  QButtonGroup* GetOrientationGroup() const { return m_pOrientation; }
  QButtonGroup* GetColumnsGroup() const { return m_pColumnsGroup; }
  CSpinEdit* GetLineSpacingEdit() const { return m_pLineSpacing; }
  CSpinEdit* GetCharSpacingEdit() const { return m_pCharSpacing; }

  int m_bVertical = 0;
  // Whole millimetres.
  int m_nPaperWidth = 210;
  int m_nPaperHeight = 297;
  int m_nPaperIndex = 0;
  int m_nOrientation = 0;
  // The column count minus 1.
  int m_nColumns = 0;
  // 0.01 mm.
  int m_nLineSpacing = 0;
  int m_nCharSpacing = 0;

 private:
  QLayout* MakePaperRows();
  QLayout* MakeSpacingRows();
  void MatchPaper();
  // The spacing of the edit, or false after the message.
  bool TakeSpacing(CSpinEdit* pEdit, const QString& opened, const char16_t* caption, int* pSpacing);

  CMessageService* m_pMessages;
  QComboBox* m_pPaper;
  QButtonGroup* m_pOrientation;
  QButtonGroup* m_pColumnsGroup;
  QLabel* m_pNoColumns;
  QLabel* m_pTwoColumns;
  CSpinEdit* m_pLineSpacing;
  CSpinEdit* m_pCharSpacing;
  QString m_strLineOpened;
  QString m_strCharOpened;
};
