/*
 * Switches the frame between horizontal and vertical writing. SetWritingMode leads: it swaps the
 * alignment commands, changes the button strips and menu icons, and passes the direction on to the
 * palette. ReplaceCommand does each swap, on the bar and in the menu together. The swaps for one
 * direction undo those for the other, and repeating a direction leaves buttons and menu items
 * alone, since the old command is no longer there to replace.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/CharPaletteBar.h"
#include "ui/CharPaletteWnd.h"
#include "ui/FormatToolBar.h"
#include "ui/MainFrame.h"
#include "ui/MenuIconTable.h"
#include "ui/PaletteTabCtrl.h"
#include "ui/StandardToolBar.h"

namespace {

constexpr UINT kAlignLeft = 377;
constexpr UINT kAlignRight = 378;
constexpr UINT kAlignTop = 379;
constexpr UINT kAlignBottom = 380;
// Commands whose menu icon turns with the writing direction, and their upright icons.
constexpr UINT kTurnedIcons[][2] = {{382, 384}, {381, 385}, {383, 386}, {387, 388}};

QImage LoadIcon(UINT nID) { return QImage(QStringLiteral(":/icons/%1.png").arg(nID)); }

// Searches submenus of any depth with an explicit stack and compares actions by pointer, not by
// id. The stack is taken from its end, so the last top menu is searched first. Null when no menu
// holds the action.
QMenu* FindMenuOf(QMenuBar* pBar, QAction* pItem) {
  std::vector<QMenu*> open;
  for (QAction* top : pBar->actions()) {
    if (top->menu()) open.push_back(top->menu());
  }
  while (!open.empty()) {
    QMenu* menu = open.back();
    open.pop_back();
    for (QAction* item : menu->actions()) {
      if (item == pItem) return menu;
      if (item->menu()) open.push_back(item->menu());
    }
  }
  return nullptr;
}

}  // namespace

void CMainFrame::ReplaceCommand(CCommandToolBar* pBar, UINT nOldID, UINT nNewID, const QString& text) {
  QAction* old = GetAction(nOldID);
  if (!old) return;
  QAction* fresh = GetOrCreateAction(nNewID);
  // FindButton gives null once the bar shows the new command, so the comparison fails and the bar
  // is left alone.
  if (QAction* button = pBar->FindButton(nOldID); button == old) pBar->ReplaceButton(old, fresh);
  if (QMenu* menu = FindMenuOf(menuBar(), old)) {
    // The new action goes in first because the old one marks the place; with the old one already
    // removed, insertAction would append at the end.
    menu->insertAction(old, fresh);
    menu->removeAction(old);
    fresh->setText(text);
    // Qt does not list an action twice on one widget, so switching back and forth adds no
    // duplicates.
    addAction(fresh);
  }
}

void CMainFrame::SetWritingMode(BOOL bVertical) {
  // Set outside the try block, so the direction is kept even if a display update below throws.
  m_bVertical = bVertical;
  try {
    if (bVertical) {
      // Going vertical, 377 gives way to 379 and 378 to 380; the other branch reads the same pairs
      // backwards.
      ReplaceCommand(m_pFormatBar, kAlignLeft, kAlignTop, QStringLiteral("上寄せ"));
      ReplaceCommand(m_pFormatBar, kAlignRight, kAlignBottom, QStringLiteral("下寄せ"));
    } else {
      ReplaceCommand(m_pFormatBar, kAlignTop, kAlignLeft, QStringLiteral("左寄せ"));
      ReplaceCommand(m_pFormatBar, kAlignBottom, kAlignRight, QStringLiteral("右寄せ"));
    }
    m_pFormatBar->SetBitmap(bVertical ? IDB_FORMAT_VERTICAL : IDB_FORMAT_HORIZONTAL);
    for (const auto& [nID, nIcon] : kTurnedIcons) {
      // For vertical text 382 shows icon 384; for horizontal text it gets back the image that
      // FillMenuIcons kept in m_turnedIcons. Ids without a table entry are skipped.
      if (m_pMenuIcons->FindEntry(nID) >= 0) m_pMenuIcons->SetIcon(nID, bVertical ? LoadIcon(nIcon) : m_turnedIcons[nID]);
    }
    SetPaletteButtonMode(bVertical);
    HideOtherRuler(bVertical);
    if (m_pPaletteBar) m_pPaletteBar->GetTabCtrl()->GetPaletteWnd()->SetVertical(bVertical);
    m_pFormatBar->update();
  } catch (...) {
  }
}

void CMainFrame::SetPaletteButtonMode(BOOL bVertical) {
  if (bVertical)
    ReplaceCommand(m_pStandardBar, ID_INSERT_GAIJI_PALETTE, ID_INSERT_GAIJI_PALETTE_VERT, QStringLiteral("外字パレット"));
  else
    ReplaceCommand(m_pStandardBar, ID_INSERT_GAIJI_PALETTE_VERT, ID_INSERT_GAIJI_PALETTE, QStringLiteral("文字パレット"));
  m_pStandardBar->SetBitmap(bVertical ? IDB_STANDARD_VERTICAL : IDB_STANDARD_HORIZONTAL);
  // Changes the horizontal command's entry only; the vertical command has its own entry, appended
  // by FillMenuIcons.
  m_pMenuIcons->SetIcon(ID_INSERT_GAIJI_PALETTE,
                        LoadIcon(bVertical ? ID_INSERT_GAIJI_PALETTE_VERT : IDI_PALETTE_HORIZONTAL));
  m_pStandardBar->update();
}

// Only hides: this product never shows a ruler.
void CMainFrame::HideOtherRuler(BOOL bVertical) {
  QWidget* ruler = bVertical ? m_pHorzRuler : m_pVertRuler;
  if (ruler && ruler->isVisible()) ruler->hide();
}
