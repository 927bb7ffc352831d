#pragma once
// The underline numbering dialog "下線連番設定": the line style of the underline, the kind of
// running number with the number to start from, and the face and size of the numbers.

#include <QString>

#include <utility>

#include "model/StringW.h"
#include "ui/ModalDialog.h"

class CCharacterProperties;
class CKasenRenbanProperties;
class CLineStyleCombo;
class CMessageService;
class CSpinEdit;
class QButtonGroup;
class QComboBox;
class QLineEdit;

class CKasenRenbanDlg : public CModalDialog {
  Q_OBJECT

 public:
  // The kinds of running number, by radio 1219..1224.
  enum Style { StyleCircled, StyleDigits, StyleKana, StyleLower, StyleUpper, StyleOwn };

  explicit CKasenRenbanDlg(QWidget* pParent, CMessageService* pMessages = nullptr);

  // Set only: editing the defaults, where start numbers and own texts have no place.
  int m_bDisable = 0;
  CLineStyleCombo* m_pLineStyle;
  int m_nLineStyle = -1;  // index i is underline code i + 1
  int m_nStyle = StyleCircled;
  QComboBox* m_pCircled;
  int m_nCircled = 0;
  CSpinEdit* m_pNumber;
  QString m_strNumber;
  QComboBox* m_pKana;
  QComboBox* m_pLower;
  QComboBox* m_pUpper;
  int m_nKana = 0;
  int m_nLower = 0;
  int m_nUpper = 0;
  QLineEdit* m_pOwn;
  CStringW m_strOwn;
  QComboBox* m_pFace;
  QLineEdit* m_pSize;
  QString m_strSize;
  int m_nStart = 0;  // 0: automatic
  CStringW m_strFace;
  int m_nSize = 0;  // 0.01 mm

  QButtonGroup* GetStyleGroup() const { return m_pStyles; }

  // The list item of an underline (style, width) and back; an unknown item is a thin line.
  static int LineItemOf(int nStyle, int nWidth);
  static std::pair<int, int> LineOfItem(int nItem);
  // The values from a numbering record and its underline; back into them after OK. The own
  // text travels only with the own-text style.
  void TakeRecords(const CKasenRenbanProperties& style, const CCharacterProperties& line);
  void GiveRecords(CKasenRenbanProperties& style, CCharacterProperties& line) const;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  QWidget* MakeStyles();
  QWidget* MakeFont();
  void ExchangeValues();
  void SetControls();
  void TakeControls();
  int TakeStart() const;
  void FillFaces();

  CMessageService* m_pMessages;
  QButtonGroup* m_pStyles;
  QString m_strOpenedSize;
};
