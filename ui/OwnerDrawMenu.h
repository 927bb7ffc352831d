#pragma once
// A popup whose items it measures and draws itself through a device context; Qt keeps the
// items, keyboard navigation, mnemonics, submenus and shortcut texts. A chosen item's command
// id goes out through commandChosen.

#include <QMenu>

#include "ui/OwnerDraw.h"

class COwnerDrawMenu : public QMenu {
  Q_OBJECT

 public:
  explicit COwnerDrawMenu(QWidget* pParent = nullptr);
  ~COwnerDrawMenu() override;

  // itemID is the item's command id, 0 for a separator.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) = 0;
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) = 0;

  // Appends an item for a command, its status tip (and, without a text, its text) the
  // command's string.
  QAction* AppendCommand(UINT nID, const QString& text = QString());
  // The command id of an item; 0 for separators and submenus.
  static UINT CommandOf(const QAction* pAction);

 signals:
  void commandChosen(UINT nID);
};
