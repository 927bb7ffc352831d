/*
 * Opens the menus that drop down from toolbar buttons and starts the character map. Each menu
 * handler builds its menu on the stack, fills it, and passes it to TrackDropDown only if there is
 * something to show. TrackDropDown places the menu under its button and blocks in exec until it
 * closes, which is why a local menu lives long enough. The colour, hatch and line menus fill
 * themselves through Create, while the save menu is filled here from a resource table.
 */
#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "platform/CharMapLauncher.h"
#include "resources/MenuTable.h"
#include "ui/CmdUI.h"
#include "ui/ColorMenu.h"
#include "ui/FormatToolBar.h"
#include "ui/HatchMenu.h"
#include "ui/IconMenu.h"
#include "ui/LineStyleMenu.h"
#include "ui/MainFrame.h"
#include "ui/StandardToolBar.h"

namespace {

// Arguments for the Create calls below. The two groups overlap: 0 is text colours for CColorMenu
// but underline for CLineStyleMenu.
constexpr int kTextColors = 0;
constexpr int kBackColors = 1;
constexpr int kUnderline = 0;
constexpr int kStrikeOut = 1;
constexpr int kFrameLine = 2;

}  // namespace

// Under the button's left and bottom edges; the chosen command takes the frame's route.
void CMainFrame::TrackDropDown(COwnerDrawMenu* pMenu, QToolBar* pBar, UINT nButton) {
  // Stays null when the bar has no such button, for instance after it was removed; the menu then
  // opens at the mouse pointer.
  QAction* button = nullptr;
  for (QAction* action : pBar->actions()) {
    if (action->data().toUInt() == nButton) button = action;
  }
  QWidget* widget = button ? pBar->widgetForAction(button) : nullptr;
  // bottomLeft is the last row inside the widget, so one is added to reach the first row below it:
  // a button 23 pixels high gives y = 23.
  const QPoint at = widget ? widget->mapToGlobal(widget->rect().bottomLeft() + QPoint(0, 1)) : QCursor::pos();
  AttachPalette(pMenu);
  pMenu->exec(at);
}

void CMainFrame::OnFormatTextColorMenu() {
  CColorMenu menu(this);
  if (menu.Create(kTextColors)) TrackDropDown(&menu, m_pFormatBar, ID_FORMAT_TEXT_COLOR_MENU);
}

void CMainFrame::OnFormatBackColorMenu() {
  CColorMenu menu(this);
  if (menu.Create(kBackColors)) TrackDropDown(&menu, m_pFormatBar, ID_FORMAT_BACK_COLOR_MENU);
}

void CMainFrame::OnFormatHatchMenu() {
  CHatchMenu menu(this);
  if (menu.Create()) TrackDropDown(&menu, m_pFormatBar, ID_FORMAT_HATCH_MENU);
}

void CMainFrame::OnFormatUnderlineMenu() {
  CLineStyleMenu menu(this);
  if (menu.Create(kUnderline)) TrackDropDown(&menu, m_pFormatBar, ID_FORMAT_UNDERLINE);
}

void CMainFrame::OnFormatStrikeOutMenu() {
  CLineStyleMenu menu(this);
  if (menu.Create(kStrikeOut)) TrackDropDown(&menu, m_pFormatBar, ID_FORMAT_STRIKEOUT);
}

void CMainFrame::OnFormatFrameMenu() {
  CLineStyleMenu menu(this);
  if (menu.Create(kFrameLine)) TrackDropDown(&menu, m_pFormatBar, ID_FORMAT_BORDER);
}

// The other save formats, from menu 456, under their button.
void CMainFrame::OnSaveAsOtherMenu() {
  // The menu borrows the icon table; the frame keeps ownership.
  CIconMenu menu(m_pMenuIcons.get(), this);
  bool bInPopup = false;
  for (const MENU_ITEM& item : FindMenu(IDR_MENU_SAVE_OTHER)) {
    // Commands ahead of the first popup entry are skipped. The flag is never reset, so with A,
    // popup, B, C the menu gets B and C, and commands under a further popup would be added as
    // well.
    if (item.kind == MENU_ITEM::Popup) bInPopup = true;
    if (bInPopup && item.kind == MENU_ITEM::Command) menu.AppendCommand(item.nID, QString::fromUtf16(item.text));
  }
  if (menu.actions().isEmpty()) return;
  TrackDropDown(&menu, m_pStandardBar, ID_FILE_SAVE_OTHER);
}

void CMainFrame::OnInsertCharMap() {
  // Created on first use and then kept by the frame for later launches.
  if (!m_pCharMap) m_pCharMap = std::make_unique<CCharMapLauncher>();
  m_pCharMap->Launch();
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
