/*
 * Copies the old button's icon and checkable state to the new command's action, then swaps that
 * action in.
 */
#include "ui/ReplaceButtonId.h"

#include <QAction>

#include "ui/CommandToolBar.h"

void ReplaceButtonId(CCommandToolBar* pBar, UINT oldId, UINT newId) {
  QAction* old = pBar->FindButton(oldId);
  if (!old) return;
  QAction* action = pBar->GetCommandAction(newId);
  action->setIcon(old->icon());
  action->setCheckable(old->isCheckable());
  pBar->ReplaceButton(old, action);
}
