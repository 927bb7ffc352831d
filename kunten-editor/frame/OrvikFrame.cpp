/*
 * Routes commands between the menus, keys, bars and the active view of an editor window. One
 * action per command id is shared by menu rows, shortcuts and buttons; triggering it asks for the
 * command's state and then sends the id down the route of view, own commands and shared commands.
 * The same route answers the state queries made on idle, on menu opening and before shortcuts.
 * Calls from the view come back through the host methods, which pass to the format bar or to the
 * application's settings. CreateFrame has to succeed before the methods that use the bars are
 * called.
 */
#include "kunten-editor/frame/OrvikFrame.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QToolBar>

#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/frame/ButtonImages.h"
#include "kunten-editor/frame/FormatToolBar.h"
#include "kunten-editor/frame/OrvikApp.h"
#include "kunten-editor/frame/OrvikResource.h"
#include "kunten-editor/frame/OrvikTables.h"
#include "kunten-editor/view/OrvikView.h"
#include "platform/CharMapLauncher.h"
#include "ui/CharPaletteBar.h"
#include "ui/CmdUI.h"
#include "ui/ColorMenu.h"
#include "ui/CommandToolBar.h"
#include "ui/HatchMenu.h"
#include "ui/IconMenu.h"
#include "ui/LineStyleMenu.h"
#include "ui/PaletteTabCtrl.h"

namespace orvik {

namespace {

constexpr int kBarHeight = 30;
// The first value goes to CColorMenu::Create, the next three to CLineStyleMenu::Create, so the two
// zeros do not clash.
constexpr int kTextColors = 0;
constexpr int kUnderline = 0;
constexpr int kStrikeOut = 1;
constexpr int kFrameLine = 2;

// Drops the key after the tab: "元に戻す(&U)\tCtrl+Z" becomes "元に戻す(&U)". The key shown in the menu
// then comes from the action's own shortcut, set by LoadAccelerators.
QString MenuText(const char16_t* text) { return QString::fromUtf16(text).section(u'\t', 0, 0); }

}  // namespace

COrvikFrame::COrvikFrame(COrvikDoc* pDoc, QWidget* pParent) : QMainWindow(pParent), m_pDoc(pDoc) {
  // The filter sits on the application object, so it sees events of other windows too; eventFilter
  // picks out its own. The dispatcher's aboutToBlock signal, sent when the loop is about to wait,
  // serves as the idle call.
  qApp->installEventFilter(this);
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &COrvikFrame::OnIdleUpdateCmdUI);
}

// The view may outlive the frame's host part: it goes with the window's children.
COrvikFrame::~COrvikFrame() {
  // Taken off first, so that no event reaches eventFilter while the members, m_actions among them,
  // are being destroyed.
  qApp->removeEventFilter(this);
  if (m_pView) m_pView->SetHost(nullptr);
}

// The palette floats at the screen's corner, hidden until 32774 shows it.
BOOL COrvikFrame::CreateFrame(RESOURCE_ID nIDMenu, RESOURCE_ID nIDToolBar, RESOURCE_ID nIDFormatBar, int nDpi,
                              QMainWindow* pBarHost) {
  m_pBarHost = pBarHost;
  LoadMenu(nIDMenu, pBarHost);
  LoadAccelerators(nIDMenu);
  // Both bars get their actions from the same lookup as the menu, so a button and a menu row of
  // one id share text, icon, check mark and enabled state.
  const ACTION_SOURCE actions = [this](UINT nID) { return GetOrCreateAction(nID); };
  m_pToolBar = new CCommandToolBar(pBarHost, AFX_IDW_TOOLBAR, QStringLiteral("標準"), actions, kBarHeight);
  // On failure the format bar and the palette are still null. GetSelectedFont, SetFontName and the
  // other format bar calls do not test for that, so a frame whose creation returned FALSE must not
  // be used.
  if (!m_pToolBar->LoadButtons(FindToolBar(nIDToolBar), QSize(16, 15))) return FALSE;
  for (QAction* button : m_pToolBar->GetButtons())
    button->setIcon(QPixmap::fromImage(ButtonImage(button->data().toUInt())));
  pBarHost->addToolBar(Qt::TopToolBarArea, m_pToolBar);
  m_pFormatBar = new CFormatToolBar(pBarHost, nIDFormatBar, actions);
  m_pFormatBar->LayoutCombos(nDpi);
  pBarHost->addToolBar(Qt::TopToolBarArea, m_pFormatBar);
  // The bar's notification is sent out again as the frame's own signal, and the frame's slot
  // listens to that signal. Other listeners can thus connect to the frame without knowing the bar.
  connect(m_pFormatBar, &CFormatToolBar::notify, this, &COrvikFrame::formatBarNotify);
  connect(this, &COrvikFrame::formatBarNotify, this, &COrvikFrame::OnFormatBarNotify);
  connect(m_pFormatBar, &CFormatToolBar::fontNameSelected, this, &COrvikFrame::OnSelChangeFontName);
  connect(m_pFormatBar, &CFormatToolBar::fontSizeSelected, this, &COrvikFrame::OnSelChangeFontSize);
  m_pPaletteBar = new CCharPaletteBar(pBarHost);
  return m_pPaletteBar->Create(pBarHost, PALETTE_MODE_GAIJI, TRUE);
}

// Walks the flat table with a stack of open popups: Popup pushes a menu, EndPopup pops it, and
// rows in between go to the one on top. Commands and separators outside a popup are skipped.
void COrvikFrame::LoadMenu(RESOURCE_ID nIDMenu, QMainWindow* pBarHost) {
  std::vector<QMenu*> open;
  for (const MENU_ITEM& item : FindMenu(nIDMenu)) {
    switch (item.kind) {
      case MENU_ITEM::Popup: {
        auto* menu = new CIconMenu(nullptr, this);
        menu->setTitle(QString::fromUtf16(item.text));
        pBarHost->menuBar()->addMenu(menu);
        // States are refreshed just before the menu is drawn, since the last idle pass may be out
        // of date.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
        open.push_back(menu);
        break;
      }
      case MENU_ITEM::EndPopup:
        if (!open.empty()) open.pop_back();
        break;
      case MENU_ITEM::Separator:
        if (!open.empty()) open.back()->addSeparator();
        break;
      case MENU_ITEM::Command:
        if (open.empty()) break;
        QAction* action = GetOrCreateAction(item.nID);
        action->setText(MenuText(item.text));
        open.back()->addAction(action);
        break;
    }
  }
}

void COrvikFrame::LoadAccelerators(RESOURCE_ID nIDTable) {
  for (const ACCEL_ENTRY& accel : FindAccelerators(nIDTable)) {
    QAction* action = GetOrCreateAction(accel.nID);
    // setShortcuts replaces the whole list, so the new key is appended to the present ones; a
    // command listed twice keeps both keys.
    QList<QKeySequence> keys = action->shortcuts();
    keys.append(QKeySequence(QString::fromLatin1(accel.keys), QKeySequence::PortableText));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
  }
}

QAction* COrvikFrame::GetOrCreateAction(UINT nID) {
  if (QAction* action = GetAction(nID)) return action;
  auto* action = new QAction(this);
  // The id stored here is what UpdateAction and the icon loop of CreateFrame read back.
  action->setData(nID);
  action->setToolTip(ToolTip(nID));
  // Attaching the action to the frame lets its shortcut work even when no menu or bar shows it, as
  // with Esc for ID_CANCEL_EDIT_SRVR.
  addAction(action);
  connect(action, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
  m_actions[nID] = action;
  return action;
}

QAction* COrvikFrame::GetAction(UINT nID) const {
  // find is used because operator[] would insert a null action for an unknown id, and the update
  // loops dereference each entry of the map.
  auto it = m_actions.find(nID);
  return it == m_actions.end() ? nullptr : it->second;
}

void COrvikFrame::SetActiveView(COrvikView* pView) {
  // The old view loses its host before it is replaced, because setCentralWidget disposes of the
  // previous central widget. A null view only detaches: the widget stays in place and the calls
  // meant for a view do nothing.
  if (m_pView && m_pView != pView) m_pView->SetHost(nullptr);
  m_pView = pView;
  if (!pView) return;
  if (centralWidget() != pView) setCentralWidget(pView);
  pView->SetCommandTarget(this);
  pView->SetHost(this);
  // Focus comes last, when the command target and the host are already set.
  pView->setFocus();
}

BOOL COrvikFrame::OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  // The first handler that returns TRUE ends the route, so the view can take over a command that
  // the frame also maps. State queries travel the same way and so reach the same handler order.
  if (m_pView && m_pView->OnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
  if (OnOwnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
  return OnSharedCmdMsg(nID, nCode, pCmdUI);
}

BOOL COrvikFrame::OnOwnCmdMsg(UINT, CmdCode, CCmdUI*) { return FALSE; }

BOOL COrvikFrame::OnSharedCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  // A command needs its MapCommand row here, and a MapUpdate row when its state is to be set by a
  // handler of this class. ID_APP_ABOUT and ID_HELP_INDEX have no update row, so DoUpdate settles
  // their state without one.
  static constexpr CMD_MAP_ENTRY<COrvikFrame> kMap[] = {
      MapCommand(ID_INSERT_GAIJI_PALETTE, &COrvikFrame::OnInsertGaijiPalette),
      MapUpdate(ID_INSERT_GAIJI_PALETTE, &COrvikFrame::OnUpdateInsertGaijiPalette),
      MapCommand(ID_INSERT_CHARMAP, &COrvikFrame::OnInsertCharMap),
      MapUpdate(ID_INSERT_CHARMAP, &COrvikFrame::OnUpdateAlwaysEnabled),
      MapCommand(ID_VIEW_FORMATBAR, &COrvikFrame::OnViewFormatBar),
      MapUpdate(ID_VIEW_FORMATBAR, &COrvikFrame::OnUpdateViewFormatBar),
      MapCommand(AFX_IDW_TOOLBAR, &COrvikFrame::OnViewToolBar),
      MapUpdate(AFX_IDW_TOOLBAR, &COrvikFrame::OnUpdateViewToolBar),
      MapCommand(ID_FORMAT_UNDERLINE, &COrvikFrame::OnFormatUnderlineMenu),
      MapUpdate(ID_FORMAT_UNDERLINE, &COrvikFrame::OnUpdateAlwaysEnabled),
      MapCommand(ID_FORMAT_STRIKEOUT, &COrvikFrame::OnFormatStrikeOutMenu),
      MapUpdate(ID_FORMAT_STRIKEOUT, &COrvikFrame::OnUpdateAlwaysEnabled),
      MapCommand(ID_FORMAT_BORDER, &COrvikFrame::OnFormatFrameMenu),
      MapUpdate(ID_FORMAT_BORDER, &COrvikFrame::OnUpdateAlwaysEnabled),
      MapCommand(ID_FORMAT_HATCH_MENU, &COrvikFrame::OnFormatHatchMenu),
      MapUpdate(ID_FORMAT_HATCH_MENU, &COrvikFrame::OnUpdateAlwaysEnabled),
      MapCommand(ID_FORMAT_TEXT_COLOR_MENU, &COrvikFrame::OnFormatTextColorMenu),
      MapUpdate(ID_FORMAT_TEXT_COLOR_MENU, &COrvikFrame::OnUpdateAlwaysEnabled),
      MapCommand(ID_APP_ABOUT, &COrvikFrame::OnAppAbout),
      MapCommand(ID_HELP_INDEX, &COrvikFrame::OnHelpIndex),
  };
  return DispatchCmdMsg<COrvikFrame>(this, kMap, nID, nCode, pCmdUI);
}

BOOL COrvikFrame::OnCommand(UINT nID) {
  // The state is asked for again at the moment of running, because ids chosen in a drop-down
  // palette arrive here without a prior update. Such an id may have no action; the state object
  // then gets null.
  CCmdUI state(nID, GetAction(nID));
  state.DoUpdate(this);
  if (!state.m_bEnabled) return FALSE;
  return OnCmdMsg(nID, CN_COMMAND, nullptr);
}

void COrvikFrame::UpdateAction(QAction* pAction) {
  CCmdUI state(pAction->data().toUInt(), pAction);
  state.DoUpdate(this);
}

void COrvikFrame::UpdateMenu(QMenu* pMenu) {
  for (QAction* action : pMenu->actions())
    if (!action->isSeparator() && !action->menu()) UpdateAction(action);
}

void COrvikFrame::OnIdleUpdateCmdUI() {
  if (!isVisible()) return;
  for (const auto& [nID, action] : m_actions) UpdateAction(action);
  // The format bar has an update of its own besides its buttons' actions; it is skipped while the
  // bar is hidden.
  if (m_pFormatBar && m_pFormatBar->isVisible()) m_pFormatBar->OnUpdateCmdUI();
}

// Before a shortcut is looked up its command's state is brought up to date, so that a
// disabled command's key does nothing.
bool COrvikFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only key presses within this window count. The event is passed on unconsumed, so the
    // shortcut lookup goes ahead with the fresh states.
    if (widget && widget->window() == this)
      for (const auto& [nID, action] : m_actions) UpdateAction(action);
  }
  return QMainWindow::eventFilter(watched, event);
}

LRESULT COrvikFrame::OnPaletteChar(char16_t ch, const LOGFONTA* pFont) {
  return m_pView ? m_pView->OnPaletteChar(ch, pFont) : 0;
}

LOGFONTA COrvikFrame::GetInputFont() const { return m_pView ? m_pView->GetInputFont() : LOGFONTA{}; }

void COrvikFrame::SetInputFont(const LOGFONTA& lf) {
  if (m_pView) m_pView->SetInputFont(lf);
}

void COrvikFrame::RefreshCaret() {
  if (m_pView) m_pView->RefreshCaret();
}

int COrvikFrame::GetSelectedFont(LOGFONTA* pLogFont) { return m_pFormatBar->GetSelectedFont(pLogFont); }

void COrvikFrame::SetFontName(const char* pszFace) { m_pFormatBar->SetFontName(pszFace); }

void COrvikFrame::SetFontSize(int nHeight) { m_pFormatBar->SetFontSize(nHeight); }

BOOL COrvikFrame::GetFontSize(int* pnHeight) { return m_pFormatBar->GetFontSize(pnHeight); }

// The in-place frame's bar window and the palette are its children and go with it.
void COrvikFrame::EnableFrame(BOOL bEnable) { setEnabled(bEnable != FALSE); }

QString COrvikFrame::GetProductName() const {
  const COrvikApp* app = GetOrvikApp();
  // Without an application object the host's base class gives the name. The three settings below
  // do the same through Shared(), so a frame also works alone.
  return app ? app->m_strProductName : COrvikViewHost::GetProductName();
}

CKasenRenbanProperties& COrvikFrame::DefaultNumbering() {
  COrvikApp* app = GetOrvikApp();
  // A reference, not a copy: what the view changes through it is seen by the other frames of the
  // process.
  return app ? app->m_DefaultNumbering : Shared().DefaultNumbering();
}

CCharacterProperties& COrvikFrame::DefaultUnderline() {
  COrvikApp* app = GetOrvikApp();
  return app ? app->m_DefaultUnderline : Shared().DefaultUnderline();
}

int& COrvikFrame::KuntenPaletteShown() {
  COrvikApp* app = GetOrvikApp();
  return app ? app->m_bKuntenPaletteShown : Shared().KuntenPaletteShown();
}

void COrvikFrame::OnFormatBarNotify(int nCode, UINT nIDFrom) {
  if (m_pView) m_pView->OnFormatBarNotify(nCode, nIDFrom);
}

void COrvikFrame::OnSelChangeFontName() {
  if (m_pView) m_pView->OnSelChangeFontName();
}

void COrvikFrame::OnSelChangeFontSize() {
  if (m_pView) m_pView->OnSelChangeFontSize();
}

void COrvikFrame::OnInsertGaijiPalette() {
  // isHidden tells the bar's own setting, while isVisible is also false when a parent window is
  // hidden. The check mark below uses the same test, so toggle and mark agree.
  if (m_pPaletteBar) m_pPaletteBar->setVisible(m_pPaletteBar->isHidden());
}

void COrvikFrame::OnUpdateInsertGaijiPalette(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_pPaletteBar && !m_pPaletteBar->isHidden() ? 1 : 0);
}

void COrvikFrame::OnInsertCharMap() {
  // Created on first use and then kept, so later calls go to the same launcher.
  if (!m_pCharMap) m_pCharMap = std::make_unique<CCharMapLauncher>();
  m_pCharMap->Launch();
}

void COrvikFrame::OnViewFormatBar() { m_pFormatBar->setVisible(m_pFormatBar->isHidden()); }

void COrvikFrame::OnUpdateViewFormatBar(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_pFormatBar->isHidden() ? 0 : 1);
}

void COrvikFrame::OnViewToolBar() { m_pToolBar->setVisible(m_pToolBar->isHidden()); }

void COrvikFrame::OnUpdateViewToolBar(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_pToolBar->isHidden() ? 0 : 1);
}

void COrvikFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void COrvikFrame::TrackDropDown(COwnerDrawMenu* pMenu, UINT nButton) {
  // Connected before the menu is shown, since exec returns only after the choice is made. The
  // menus are local variables of the callers, so a replacement runner must not keep the reference
  // after it returns.
  connect(pMenu, &COwnerDrawMenu::commandChosen, this, [this](UINT nID) { OnCommand(nID); });
  if (m_dropDownRunner) {
    m_dropDownRunner(*pMenu, nButton);
    return;
  }
  QAction* button = m_pFormatBar->FindButton(nButton);
  QWidget* widget = button ? m_pFormatBar->widgetForAction(button) : nullptr;
  // Qt's bottomLeft lies on the last row of pixels: for a button 24 high it is (0, 23), and the
  // added 1 gives (0, 24), just below the button. Without a button widget the menu opens at the
  // mouse.
  pMenu->exec(widget ? widget->mapToGlobal(widget->rect().bottomLeft() + QPoint(0, 1)) : QCursor::pos());
}

void COrvikFrame::OnFormatUnderlineMenu() {
  CLineStyleMenu menu(this);
  // A palette that cannot be created is not shown, and the command ends without effect.
  if (menu.Create(kUnderline)) TrackDropDown(&menu, ID_FORMAT_UNDERLINE);
}

void COrvikFrame::OnFormatStrikeOutMenu() {
  CLineStyleMenu menu(this);
  if (menu.Create(kStrikeOut)) TrackDropDown(&menu, ID_FORMAT_STRIKEOUT);
}

void COrvikFrame::OnFormatFrameMenu() {
  CLineStyleMenu menu(this);
  if (menu.Create(kFrameLine)) TrackDropDown(&menu, ID_FORMAT_BORDER);
}

void COrvikFrame::OnFormatHatchMenu() {
  CHatchMenu menu(this);
  if (menu.Create()) TrackDropDown(&menu, ID_FORMAT_HATCH_MENU);
}

void COrvikFrame::OnFormatTextColorMenu() {
  CColorMenu menu(this);
  if (menu.Create(kTextColors)) TrackDropDown(&menu, ID_FORMAT_TEXT_COLOR_MENU);
}

void COrvikFrame::OnAppAbout() {
  if (COrvikApp* app = GetOrvikApp()) app->OnAppAbout(this);
}

void COrvikFrame::OnHelpIndex() {
  // WinHelp ignores both arguments, so zeros do.
  if (COrvikApp* app = GetOrvikApp()) app->WinHelp(0, 0);
}

}  // namespace orvik
