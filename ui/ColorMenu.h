#pragma once
// The popup of 16 colour swatches under the text-colour (kind 0) and background-colour
// (kind 1) buttons.

#include "ui/OwnerDrawMenu.h"

class CColorMenu : public COwnerDrawMenu {
  Q_OBJECT

 public:
  static constexpr int kColorCount = 16;

  explicit CColorMenu(QWidget* pParent = nullptr);

  // Fills the popup with the kind's swatches; FALSE for a kind other than 0 or 1.
  BOOL Create(int nKind);
  // The colour of the id in this kind's table; the window-text colour otherwise.
  COLORREF GetColor(UINT nID) const;
  // The id's index in the text-colour table, else in the background table; -1 otherwise.
  static int FindCommand(UINT nID);
  // The colour of a text- or background-colour id; black for any other id.
  static COLORREF GetCommandColor(UINT nID);

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 private:
  int m_nKind = 0;
};
