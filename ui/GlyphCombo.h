#pragma once
// A drop-down list of kunten marks, each drawn top to bottom in the vertical Mincho face or the
// vertical gaiji face.

#include <string>
#include <vector>

#include "model/StringW.h"
#include "platform/Font.h"
#include "ui/OwnerDrawCombo.h"

class CGlyphCombo : public COwnerDrawCombo {
  Q_OBJECT

 public:
  explicit CGlyphCombo(QWidget* pParent = nullptr);

  // Both fonts nHeight pixels high, written top to bottom; whether the gaiji font was made.
  BOOL CreateFonts(int nHeight);
  void AddItem(const char16_t* text, LPCSTR faceName);
  // The item's face name, its text in text; empty for an index outside the list.
  std::string GetItem(int nIndex, CStringW& text) const;
  // The first item with the text, with bGaiji only one in the gaiji face; -1 when none.
  int FindItem(const CStringW& text, BOOL bGaiji) const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  int GetItemHeight() const override;

  static const char* GaijiFaceName();

 private:
  LOGFONTA m_lfMincho{};
  LOGFONTA m_lfGaiji{};
  CFont m_fontMincho;
  CFont m_fontGaiji;
  std::vector<std::string> m_faceNames;
  std::vector<CStringW> m_texts;
};
