#pragma once
// A drop-down list of underline styles, each item drawn as a sample line; the owner adds the
// items with their style codes 1 to 8 as item data.

#include "platform/Pen.h"
#include "ui/OwnerDrawCombo.h"

class CLineStyleCombo : public COwnerDrawCombo {
  Q_OBJECT

 public:
  explicit CLineStyleCombo(QWidget* pParent = nullptr);

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  int GetItemHeight() const override;

 private:
  void DrawSample(CDC* pDC, const CRect& rc, int nCode);
  static void DrawWave(CDC* pDC, int left, int right, const CRect& rc);

  CPen m_thickPen;
};
