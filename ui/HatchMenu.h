#pragma once
// The popup of hatch-pattern swatches: six patterns, the last one "なし".

#include "ui/OwnerDrawMenu.h"

class CHatchMenu : public COwnerDrawMenu {
  Q_OBJECT

 public:
  static constexpr int kHatchCount = 6;

  explicit CHatchMenu(QWidget* pParent = nullptr);

  BOOL Create();
  // The pattern code of the id, 0 when it has none.
  static int GetCode(UINT nID);
  // The id's index in the hatch table; -1 otherwise.
  static int FindCommand(UINT nID);

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
