#pragma once
// The page "別紙解答" of the page-setup sheet: the kind of separate answer sheet with its
// picture, and the buttons that edit the answer display, the name fields and the field sizes
// of the document at once.

#include "ui/PropertyPage.h"

class CMessageService;
class CPageFieldDocument;
class QComboBox;
class QLabel;

class CPageFieldPage : public CPropertyPage {
  Q_OBJECT

 public:
  explicit CPageFieldPage(QWidget* pParent = nullptr, CMessageService* pMessages = nullptr);

  void OnInitDialog() override;
  bool OnOK() override;

  QComboBox* GetPatternBox() const { return m_pPattern; }
  // The picture shown, 0 before the first.
  int GetShownPicture() const { return m_nShownPicture; }
  void OnAnswerDisplay();
  void OnKimeiran();
  void OnResetFieldSizes();

  CPageFieldDocument* m_pDocument = nullptr;
  int m_bVertical = 0;
  int m_nPattern = 0;

 private:
  void OnPatternChanged();

  CMessageService* m_pMessages;
  QComboBox* m_pPattern;
  QLabel* m_pPicture;
  int m_nShownPicture = 0;
};
