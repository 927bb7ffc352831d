/*
 * The caller fills in the two styles and the writing direction, and after OK reads the styles back
 * from the same fields.
 */
#pragma once
// The question-number format dialog "問題番号書式": one of 16 styles for major and for minor
// question numbers.

#include <array>

#include "ui/ModalDialog.h"

class QLabel;
class QRadioButton;

class CBangoFormatDlg : public CModalDialog {
  Q_OBJECT

 public:
  static constexpr int kStyleCount = 16;

  explicit CBangoFormatDlg(QWidget* pParent);

  // The getters do not check nStyle; it must be from 0 to kStyleCount - 1.
  QRadioButton* GetMajorButton(int nStyle) const { return m_major[size_t(nStyle)]; }
  QRadioButton* GetMinorButton(int nStyle) const { return m_minor[size_t(nStyle)]; }
  QLabel* GetStyleLabel(int nStyle) const { return m_labels[size_t(nStyle)]; }

  int m_nMajorStyle = 0;
  int m_nMinorStyle = 0;
  // Non-zero for vertical writing; it changes one label, not the style numbers.
  int m_bVertical = 0;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  std::array<QRadioButton*, kStyleCount> m_major{};
  std::array<QRadioButton*, kStyleCount> m_minor{};
  std::array<QLabel*, kStyleCount> m_labels{};
};
