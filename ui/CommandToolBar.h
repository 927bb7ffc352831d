#pragma once
// A toolbar built from a toolbar resource: its buttons are the commands' actions, each with
// its image from the bar's bitmap strip, and embedded controls take the places of their
// placeholder buttons.

#include <QToolBar>

#include <functional>
#include <span>

#include "platform/WinTypes.h"
#include "resources/Resource.h"

class QAction;

// The command's action, shared with the menus; the frame creates it on first use.
using ACTION_SOURCE = std::function<QAction*(UINT nID)>;

class CCommandToolBar : public QToolBar {
  Q_OBJECT

 public:
  // nHeight 0 keeps the library's height.
  CCommandToolBar(QWidget* pParent, UINT nIDBar, const QString& caption, ACTION_SOURCE source, int nHeight);

  // The buttons of the toolbar resource with their images; FALSE when either is missing.
  BOOL LoadToolBar(UINT nIDResource, UINT nIDBitmap, QSize buttonSize);
  // The buttons of a list of command ids (0 a separator), without images; FALSE when empty.
  BOOL LoadButtons(std::span<const RESOURCE_ID> ids, QSize buttonSize);
  // Gives each button the image of its place in the strip; FALSE when the bitmap is missing.
  BOOL SetBitmap(UINT nIDBitmap);
  // The button of the command, null when the bar has none.
  QAction* FindButton(UINT nID) const;
  // The command's action from the frame (or one of the bar's own without a frame).
  QAction* GetCommandAction(UINT nID);
  // The control takes the placeholder's place at the given width; FALSE without a placeholder.
  BOOL ReplacePlaceholder(UINT nID, QWidget* pControl, int nWidth);
  // Buttons in order, null for a separator, as the bitmap strip counts them.
  const QList<QAction*>& GetButtons() const { return m_buttons; }
  QSize GetButtonSize() const { return m_buttonSize; }
  // Puts the action into the button's place, in the bar and in the image order.
  void ReplaceButton(QAction* pOld, QAction* pNew);

 private:
  void ApplyHeight(Qt::Orientation orientation);

  ACTION_SOURCE m_source;
  int m_nHeight;
  QSize m_buttonSize;
  QList<QAction*> m_buttons;
};
