/*
 * Builds the frame's bars, menus and icon table when the frame is created, removes the commands
 * left out of this product, and handles showing and hiding the bars. OnCreate runs the steps in an
 * order that matters, because later steps read what earlier ones made: menu icons are cut from the
 * toolbars' image strips, so the bars must exist and still hold their full set of buttons at that
 * point. Trimming then finds menu items by popup title and command id. The view handlers at the
 * end flip a bar's hidden flag and mirror it in the command's check mark.
 */
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include "ui/CharPaletteBar.h"
#include "ui/CmdUI.h"
#include "ui/FormatToolBar.h"
#include "ui/MainFrame.h"
#include "ui/MainStatusBar.h"
#include "ui/MathToolBar.h"
#include "ui/MenuIconTable.h"
#include "ui/MondaiToolBar.h"
#include "ui/StandardToolBar.h"

namespace {

constexpr UINT kEditRepeat = 57640;
constexpr UINT kQuestionRegister = 32885;
constexpr UINT kInsertFloatDrawing = 32877;
constexpr UINT kAlignJustify = 383;
constexpr UINT kFormatBullet = 387;
constexpr UINT kFormatTabs = 32910;
// The icons that the menus show for commands no toolbar has.
constexpr UINT kExtraIcons[] = {ID_INSERT_FORMULA_MODE, 379, 380, ID_INSERT_GAIJI_PALETTE_VERT, ID_FILE_SAVE_TARO};

// A missing resource gives a null QImage, not an error; CMenuIconTable::GetIcon passes over such
// entries.
QImage LoadIcon(UINT nID) { return QImage(QStringLiteral(":/icons/%1.png").arg(nID)); }

}  // namespace

// The bars, the palette bar (hidden and floating), the rulers, the menu bar, the icon table,
// the trimming, the layout; a step that fails fails the frame.
BOOL CMainFrame::OnCreate() {
  CreateBars();
  if (!CreatePaletteBar()) return FALSE;
  if (!CreateRulers()) return FALSE;
  LoadMenu(IDR_MAINFRAME);
  // The result of LoadMenu is not looked at here; an empty menu bar is the sign that loading
  // failed.
  if (menuBar()->actions().isEmpty()) return FALSE;
  // Must run before TrimMenus: strip images are matched to buttons by counting, so a button
  // removed earlier would shift the icons of the buttons after it.
  if (!FillMenuIcons()) return FALSE;
  TrimMenus();
  m_pStandardBar->LayoutControls();
  // A saved layout that throws does not fail the frame; creation goes on with the bars as they
  // stand.
  try {
    LoadBarState();
  } catch (...) {
  }
  // Comes after LoadBarState because a restored layout can make this bar visible again, undoing
  // the hide in TrimMenus.
  m_pMathBar->hide();
  // A child widget that was not hidden explicitly appears when its parent is shown.
  m_pHorzRuler->hide();
  m_pVertRuler->hide();
  return TRUE;
}

// The rulers of this product are never shown: plain hidden children keep their places.
BOOL CMainFrame::CreateRulers() {
  m_pHorzRuler = new QWidget(this);
  m_pHorzRuler->setObjectName(QString::number(IDC_HORZ_RULER));
  m_pVertRuler = new QWidget(this);
  m_pVertRuler->setObjectName(QString::number(IDC_VERT_RULER));
  return TRUE;
}

// Each button with a command takes the next image of its bar's strip.
BOOL CMainFrame::AppendBarIcons(CCommandToolBar* pBar, UINT nIDBitmap) {
  const QImage strip(QStringLiteral(":/bitmaps/%1.png").arg(nIDBitmap));
  if (strip.isNull()) return FALSE;
  const QSize size = pBar->GetButtonSize();
  int nImage = 0;
  for (QAction* button : pBar->GetButtons()) {
    // A null entry or one with id 0 has no image in the strip, so it must be skipped before nImage
    // advances.
    const UINT nID = button ? button->data().toUInt() : 0;
    if (nID == 0) continue;
    // With buttons 24 pixels wide, the third command reads x 48 to 71. The count advances even if
    // the cell lies outside the strip; that command then gets no entry.
    const QRect cell(nImage++ * size.width(), 0, size.width(), size.height());
    if (strip.rect().contains(cell)) m_pMenuIcons->Append(nID, strip.copy(cell));
  }
  return TRUE;
}

// For an id that stands on several bars, the entry appended first wins, as lookups go from the
// front. A strip that cannot be loaded stops the filling and fails the frame.
BOOL CMainFrame::FillMenuIcons() {
  if (!AppendBarIcons(m_pStandardBar, IDR_MAINFRAME) || !AppendBarIcons(m_pFormatBar, IDR_FORMATBAR) ||
      !AppendBarIcons(m_pMondaiBar, IDR_MONDAIBAR))
    return FALSE;
  for (UINT nID : kExtraIcons) m_pMenuIcons->Append(nID, LoadIcon(nID));
  // SetWritingMode overwrites these four icons for vertical text and puts these copies back for
  // horizontal text. An id without an icon is left out.
  for (UINT nID : {382u, 381u, 383u, 387u}) {
    if (const QImage* icon = m_pMenuIcons->GetIcon(nID)) m_turnedIcons[nID] = *icon;
  }
  return TRUE;
}

// Looks at the top menus and their direct submenus only, and returns the first whose title matches
// exactly, the mnemonic such as "(&T)" included. Null when none matches.
QMenu* CMainFrame::FindPopup(const QString& title) const {
  const QList<QAction*> tops = menuBar()->actions();
  for (QAction* top : tops) {
    if (!top->menu()) continue;
    if (top->menu()->title() == title) return top->menu();
    for (QAction* item : top->menu()->actions()) {
      if (item->menu() && item->menu()->title() == title) return item->menu();
    }
  }
  return nullptr;
}

// Does nothing if the popup is not found. QWidget::actions returns a copy of the list, so removing
// during the loop is fine, and repeated items with the id go too. The action is only detached, not
// deleted, and can still serve a toolbar.
void CMainFrame::RemoveMenuItem(const QString& popup, UINT nID) {
  QMenu* menu = FindPopup(popup);
  if (!menu) return;
  for (QAction* item : menu->actions()) {
    if (!item->isSeparator() && !item->menu() && item->data().toUInt() == nID) menu->removeAction(item);
  }
}

void CMainFrame::RemoveButton(CCommandToolBar* pBar, UINT nID) {
  if (QAction* button = pBar->FindButton(nID)) pBar->removeAction(button);
}

// The commands this product does not offer leave the menus and the bars.
void CMainFrame::TrimMenus() {
  // The titles must equal the loaded menu's text; after a change of title the removal silently
  // stops working.
  RemoveMenuItem(QStringLiteral("ツールバー"), ID_VIEW_RULER);
  RemoveMenuItem(QStringLiteral("ツールバー"), ID_VIEW_MATHBAR);
  RemoveMenuItem(QStringLiteral("問題(&T)"), kQuestionRegister);
  if (QMenu* insert = FindPopup(QStringLiteral("挿入(&I)"))) {
    // The drawing submenu, then the separator that stood before the formula item.
    if (insert->actions().size() > 6) insert->removeAction(insert->actions().at(6));
    if (insert->actions().size() > 13) insert->removeAction(insert->actions().at(13));
    RemoveMenuItem(QStringLiteral("挿入(&I)"), ID_INSERT_FORMULA_MODE);
  }
  m_pMathBar->hide();
  RemoveButton(m_pMondaiBar, kInsertFloatDrawing);
  RemoveMenuItem(QStringLiteral("編集(&E)"), kEditRepeat);
  RemoveButton(m_pStandardBar, kEditRepeat);
  if (QAction* palette = GetAction(ID_INSERT_GAIJI_PALETTE)) palette->setText(QStringLiteral("外字パレット"));
  RemoveMenuItem(QStringLiteral("行内配置"), kAlignJustify);
  RemoveButton(m_pFormatBar, kAlignJustify);
  RemoveMenuItem(QStringLiteral("書式(&O)"), kFormatBullet);
  RemoveButton(m_pFormatBar, kFormatBullet);
  RemoveMenuItem(QStringLiteral("書式(&O)"), kFormatTabs);
}

namespace {

// Uses isHidden, not the opposite of isVisible: a bar in a frame that is not yet shown is not
// visible, though nobody has hidden it.
void ToggleBar(QWidget* pBar) {
  if (pBar) pBar->setVisible(pBar->isHidden());
}

// A missing bar leaves the command enabled but unchecked, and ToggleBar then ignores the click.
void UpdateBarCheck(CCmdUI* pCmdUI, const QWidget* pBar) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(pBar && !pBar->isHidden() ? 1 : 0);
}

}  // namespace

void CMainFrame::OnViewFormatBar() { ToggleBar(m_pFormatBar); }
void CMainFrame::OnUpdateViewFormatBar(CCmdUI* pCmdUI) { UpdateBarCheck(pCmdUI, m_pFormatBar); }
void CMainFrame::OnViewQuestionBar() { ToggleBar(m_pMondaiBar); }
void CMainFrame::OnUpdateViewQuestionBar(CCmdUI* pCmdUI) { UpdateBarCheck(pCmdUI, m_pMondaiBar); }
void CMainFrame::OnViewToolBar() { ToggleBar(m_pStandardBar); }
void CMainFrame::OnUpdateViewToolBar(CCmdUI* pCmdUI) { UpdateBarCheck(pCmdUI, m_pStandardBar); }
void CMainFrame::OnViewStatusBar() { ToggleBar(m_pStatusBar); }
void CMainFrame::OnUpdateViewStatusBar(CCmdUI* pCmdUI) { UpdateBarCheck(pCmdUI, m_pStatusBar); }
// The mathematics bar is never shown in this product.
void CMainFrame::OnViewMathBar() { ToggleBar(m_pMathBar); }
void CMainFrame::OnUpdateViewMathBar(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
