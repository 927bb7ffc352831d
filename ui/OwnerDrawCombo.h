#pragma once
// A drop-down list whose items, and the item shown in its closed field, it draws itself
// through a device context.

#include <QComboBox>

#include "ui/OwnerDraw.h"

class COwnerDrawCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit COwnerDrawCombo(QWidget* pParent = nullptr);
  ~COwnerDrawCombo() override;

  // itemID is the item's index (-1 for an empty field), itemData its data.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) = 0;
  // The height of an item of the list.
  virtual int GetItemHeight() const = 0;
  // Paints the item of the index (-1: none) at rc through DrawItem.
  void PaintItem(QPainter* pPainter, const QRect& rc, int nIndex, UINT nState);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
