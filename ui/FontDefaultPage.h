#pragma once
// The page "文字" of the default-font sheet: a face list and an italic box for full-width
// text, half-width letters and half-width digits, and one size for all three.

#include <array>

#include "platform/GdiTypes.h"
#include "ui/PropertyPage.h"

class CFontSizeCombo;
class QCheckBox;
class QComboBox;

// One format: its font, its height in 0.01 mm and its italic flag.
struct FONT_DEFAULT_ROW {
  LOGFONTA lf;
  int nHeight;
  int bItalic;
};

class CFontDefaultPage : public CPropertyPage {
  Q_OBJECT

 public:
  enum Row { RowDefault, RowHankaku, RowNumeric, RowCount };

  explicit CFontDefaultPage(QWidget* pParent = nullptr);

  QComboBox* GetFaceList(int row) const { return m_faceLists[size_t(row)]; }
  QCheckBox* GetItalicBox(int row) const { return m_italicBoxes[size_t(row)]; }
  CFontSizeCombo* GetSizeBox() const { return m_pSize; }

  void OnInitDialog() override;
  bool OnOK() override;

  // Default, Hankaku and Numeric; heights 370 and italic 0, 1, 0 until the opener sets them.
  std::array<FONT_DEFAULT_ROW, RowCount> m_text;

 private:
  void ApplyFace(FONT_DEFAULT_ROW& format, int index) const;

  std::array<QComboBox*, RowCount> m_faceLists{};
  std::array<QCheckBox*, RowCount> m_italicBoxes{};
  CFontSizeCombo* m_pSize;
};
