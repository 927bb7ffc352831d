#include "ui/MainFrame.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

#include "platform/CharMapLauncher.h"
#include "resources/MenuTable.h"
#include "resources/StringTable.h"
#include "ui/CmdUI.h"
#include "ui/FrameHost.h"
#include "ui/FormatToolBar.h"
#include "ui/IconMenu.h"
#include "ui/MainStatusBar.h"
#include "ui/MathToolBar.h"
#include "ui/MenuIconTable.h"
#include "ui/MondaiToolBar.h"
#include "ui/StandardToolBar.h"

namespace {

// Off unless asked for through QT_LOGGING_RULES: start-up checks of the built program read it.
Q_LOGGING_CATEGORY(lcFrame, "qr70.frame", QtWarningMsg)

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;
// Room a window manager's frame and title bar take around the window.
constexpr int kFrameRoomWidth = 16;
constexpr int kFrameRoomHeight = 48;

QString ResourceString(RESOURCE_ID nID) {
  const std::u16string_view text = FindResourceString(nID);
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// A menu text without its "\t" and accelerator: the action shows its own shortcut.
QString MenuText(const char16_t* text) { return QString::fromUtf16(text).section(u'\t', 0, 0); }

// A status pane whose command's update handler sets its text.
class CPaneCmdUI : public CCmdUI {
 public:
  CPaneCmdUI(UINT nID, QLabel* pPane) : CCmdUI(nID), m_pPane(pPane) {}
  void SetText(const QString& text) override {
    if (m_pPane->text() != text) m_pPane->setText(text);
  }

 private:
  QLabel* m_pPane;
};

// Input, and work that comes from outside: a queued call, a server's output. Not timers,
// painting, hovering or the input method's queries, which come without anything changing:
// the caret's blink alone would keep the passes running.
bool MayChangeCommandStates(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Close:
    case QEvent::MetaCall:
    case QEvent::SockAct:
    case QEvent::SockClose:
      return true;
    case QEvent::MouseMove:
      return static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
    default:
      return false;
  }
}

}  // namespace

CMainFrame::CMainFrame(CFrameHost* pHost) : m_pHost(pHost), m_pMenuIcons(std::make_unique<CMenuIconTable>()) {
  // Loaded before creation, as the class library's LoadFrame does.
  LoadAccelerators(IDR_MAINFRAME);
  m_bCreated = OnCreate();
  if (!m_bCreated) qCWarning(lcFrame) << "the main window could not be made";
  setAcceptDrops(true);
  ApplyInitialPlacement();
  OnUpdateFrameTitle();
  qApp->installEventFilter(this);
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::OnEventLoopIdle);
}

CMainFrame::~CMainFrame() { qApp->removeEventFilter(this); }

// The bars in the order standard, status, format, question, mathematics; the four toolbars
// dock at the top and the mathematics one, which this product never shows, starts hidden.
void CMainFrame::CreateBars() {
  const ACTION_SOURCE actions = [this](UINT nID) { return GetOrCreateAction(nID); };
  m_pStandardBar = new CStandardToolBar(this, actions);
  m_pStatusBar = new CMainStatusBar(this);
  setStatusBar(m_pStatusBar);
  m_pIdleMessage = new QLabel(ResourceString(AFX_IDS_IDLEMESSAGE));
  m_pStatusBar->addWidget(m_pIdleMessage, 1);
  m_pFormatBar = new CFormatToolBar(this, actions);
  m_pMondaiBar = new CMondaiToolBar(this, actions);
  m_pMathBar = new CMathToolBar(this, actions);
  // Each docks on a row of its own.
  for (QToolBar* bar : std::initializer_list<QToolBar*>{m_pStandardBar, m_pFormatBar, m_pMondaiBar, m_pMathBar}) {
    if (bar != m_pStandardBar) addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, bar);
  }
}

void CMainFrame::LoadMenu(RESOURCE_ID nIDMenu) {
  std::vector<QMenu*> open;
  for (const MENU_ITEM& item : FindMenu(nIDMenu)) {
    switch (item.kind) {
      case MENU_ITEM::Popup: {
        auto* menu = new CIconMenu(m_pMenuIcons.get(), this);
        menu->setTitle(QString::fromUtf16(item.text));
        if (open.empty())
          menuBar()->addMenu(menu);
        else
          open.back()->addMenu(menu);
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
        CreateAction(open.back(), item.nID, MenuText(item.text));
        // The recent files' place holds the whole range; their update shows the ones in use.
        if (item.nID == ID_FILE_MRU_FILE1) {
          for (UINT nID = ID_FILE_MRU_FILE1 + 1; nID <= ID_FILE_MRU_FILE16; ++nID)
            CreateAction(open.back(), nID, QString())->setVisible(false);
        }
        break;
    }
  }
}

// A key whose command no menu item has gets a frame action of its own; its update pass still
// decides whether the key does anything.
void CMainFrame::LoadAccelerators(RESOURCE_ID nIDTable) {
  for (const ACCEL_ENTRY& accel : FindAccelerators(nIDTable)) {
    QAction* action = GetOrCreateAction(accel.nID);
    addAction(action);
    QList<QKeySequence> keys = action->shortcuts();
    keys.append(QKeySequence(QString::fromLatin1(accel.keys), QKeySequence::PortableText));
    action->setShortcuts(keys);
  }
}

QAction* CMainFrame::CreateAction(QMenu* pMenu, UINT nID, const QString& text) {
  QAction* action = GetOrCreateAction(nID);
  action->setText(text);
  pMenu->addAction(action);
  addAction(action);
  return action;
}

QAction* CMainFrame::GetOrCreateAction(UINT nID) {
  if (QAction* action = GetAction(nID)) return action;
  auto* action = new QAction(this);
  action->setData(nID);
  const QString prompt = ResourceString(nID);
  action->setStatusTip(prompt.section(u'\n', 0, 0));
  if (prompt.contains(u'\n')) action->setToolTip(prompt.section(u'\n', 1, 1));
  connect(action, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
  m_actions[nID] = action;
  return action;
}

QAction* CMainFrame::GetAction(UINT nID) const {
  auto it = m_actions.find(nID);
  return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::AttachPalette(COwnerDrawMenu* pPalette) {
  connect(pPalette, &COwnerDrawMenu::commandChosen, this, [this](UINT nID) { OnCommand(nID); });
}

void CMainFrame::AddStatusPane(QWidget* pPane) { m_pStatusBar->addPermanentWidget(pPane); }

QString CMainFrame::GetPageText() const { return m_pStatusBar->GetPaneText(ID_INDICATOR_PAGE); }

void CMainFrame::SetActiveView(QWidget* pView, CCmdTarget* pViewTarget, CPaletteTarget* pViewPalette) {
  m_pViewTarget = pViewTarget;
  m_pViewPalette = pViewPalette;
  if (pView && centralWidget() != pView) setCentralWidget(pView);
  if (pView) pView->setFocus();
}

BOOL CMainFrame::OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  if (!PassesEditing(nID)) return FALSE;
  if (IsModalEditing()) return m_pHost && m_pHost->OnCmdMsg(nID, nCode, pCmdUI);
  if (nID == ID_CANCEL_EDIT && nCode == CN_COMMAND && HidePaletteOnEscape()) return TRUE;
  if (m_pViewTarget && m_pViewTarget->OnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
  if (OnFrameCmdMsg(nID, nCode, pCmdUI)) return TRUE;
  return m_pHost && m_pHost->OnCmdMsg(nID, nCode, pCmdUI);
}

BOOL CMainFrame::OnFrameCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  static constexpr CMD_MAP_ENTRY<CMainFrame> kMap[] = {
      MapCommand(ID_INSERT_GAIJI_PALETTE, &CMainFrame::OnInsertGaijiPalette),
      MapUpdate(ID_INSERT_GAIJI_PALETTE, &CMainFrame::OnUpdateInsertGaijiPalette),
      MapCommand(ID_INSERT_GAIJI_PALETTE_VERT, &CMainFrame::OnInsertGaijiPalette),
      MapUpdate(ID_INSERT_GAIJI_PALETTE_VERT, &CMainFrame::OnUpdateInsertGaijiPalette),
      MapCommand(ID_VIEW_FORMATBAR, &CMainFrame::OnViewFormatBar),
      MapUpdate(ID_VIEW_FORMATBAR, &CMainFrame::OnUpdateViewFormatBar),
      MapCommand(ID_VIEW_QUESTIONBAR, &CMainFrame::OnViewQuestionBar),
      MapUpdate(ID_VIEW_QUESTIONBAR, &CMainFrame::OnUpdateViewQuestionBar),
      MapCommand(AFX_IDW_TOOLBAR, &CMainFrame::OnViewToolBar),
      MapUpdate(AFX_IDW_TOOLBAR, &CMainFrame::OnUpdateViewToolBar),
      MapCommand(AFX_IDW_STATUS_BAR, &CMainFrame::OnViewStatusBar),
      MapUpdate(AFX_IDW_STATUS_BAR, &CMainFrame::OnUpdateViewStatusBar),
      MapCommand(ID_VIEW_MATHBAR, &CMainFrame::OnViewMathBar),
      MapUpdate(ID_VIEW_MATHBAR, &CMainFrame::OnUpdateViewMathBar),
      MapCommand(ID_FORMAT_TEXT_COLOR_MENU, &CMainFrame::OnFormatTextColorMenu),
      MapCommand(ID_FORMAT_BACK_COLOR_MENU, &CMainFrame::OnFormatBackColorMenu),
      MapCommand(ID_FORMAT_HATCH_MENU, &CMainFrame::OnFormatHatchMenu),
      MapCommand(ID_FORMAT_UNDERLINE, &CMainFrame::OnFormatUnderlineMenu),
      MapCommand(ID_FORMAT_STRIKEOUT, &CMainFrame::OnFormatStrikeOutMenu),
      MapCommand(ID_FORMAT_BORDER, &CMainFrame::OnFormatFrameMenu),
      MapCommand(ID_FILE_SAVE_OTHER, &CMainFrame::OnSaveAsOtherMenu),
      MapUpdate(ID_FORMAT_TEXT_COLOR_MENU, &CMainFrame::OnUpdateAlwaysEnabled),
      MapUpdate(ID_FORMAT_BACK_COLOR_MENU, &CMainFrame::OnUpdateAlwaysEnabled),
      MapUpdate(ID_FORMAT_HATCH_MENU, &CMainFrame::OnUpdateAlwaysEnabled),
      MapUpdate(ID_FORMAT_BORDER, &CMainFrame::OnUpdateAlwaysEnabled),
      MapCommand(ID_INSERT_CHARMAP, &CMainFrame::OnInsertCharMap),
      MapUpdate(ID_INSERT_CHARMAP, &CMainFrame::OnUpdateAlwaysEnabled),
      MapCommand(ID_FORMAT_FONT_DEFAULT, &CMainFrame::OnFormatFontDefault),
      MapUpdate(ID_FORMAT_FONT_DEFAULT, &CMainFrame::OnUpdateAlwaysEnabled),
  };
  return DispatchCmdMsg<CMainFrame>(this, kMap, nID, nCode, pCmdUI);
}

BOOL CMainFrame::OnCommand(UINT nID) {
  if (!PassesEditing(nID)) return FALSE;
  CCmdUI state(nID, GetAction(nID));
  state.DoUpdate(this);
  if (!state.m_bEnabled) return FALSE;
  return OnCmdMsg(nID, CN_COMMAND, nullptr);
}

void CMainFrame::UpdateAction(QAction* pAction) {
  CCmdUI state(pAction->data().toUInt(), pAction);
  state.DoUpdate(this);
}

void CMainFrame::UpdateMenu(QMenu* pMenu) {
  for (QAction* action : pMenu->actions()) {
    if (!action->isSeparator() && !action->menu()) UpdateAction(action);
  }
}

void CMainFrame::OnEventLoopIdle() {
  if (!m_bIdleUpdateDue) return;
  m_bIdleUpdateDue = false;
  m_bInIdleUpdate = true;
  OnIdleUpdateCmdUI();
  m_bInIdleUpdate = false;
}

void CMainFrame::OnIdleUpdateCmdUI() {
  for (const auto& [nID, action] : m_actions) UpdateAction(action);
  if (!m_bPreview) {
    CPaneCmdUI page(ID_INDICATOR_PAGE, m_pStatusBar->GetPane(ID_INDICATOR_PAGE));
    page.DoUpdate(this);
  }
  m_pStatusBar->OnUpdateCmdUI();
  m_pFormatBar->OnUpdateCmdUI();
  OnUpdateFrameTitle();
}

void CMainFrame::OnUpdateFrameTitle() {
  if (!m_pHost) return;
  const QString title = m_pHost->GetDocumentTitle() + QStringLiteral("[*] - ") + m_pHost->GetAppTitle();
  if (windowTitle() != title) setWindowTitle(title);
  // Setting the mark, even to its value, rewrites the title in the window system, whose answer
  // wakes the event loop and runs this again.
  const bool bModified = m_pHost->IsDocumentModified();
  if (isWindowModified() != bModified) setWindowModified(bModified);
}

// Before a shortcut is looked up, its command's state is brought up to date, so that a
// disabled command's key does nothing.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (!m_bInIdleUpdate && MayChangeCommandStates(event)) m_bIdleUpdateDue = true;
  if (event->type() == QEvent::ShortcutOverride) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
      for (const auto& [nID, action] : m_actions) UpdateAction(action);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ApplyInitialPlacement() {
  const CRect rc = m_pHost ? m_pHost->GetInitialRect() : CRect();
  if (rc.Width() > 0 && rc.Height() > 0)
    setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
  else
    resize(DefaultSize());
  m_bPlaced = true;
}

// The default size, smaller where the screen's free area would not hold it with its frame.
QSize CMainFrame::DefaultSize() const {
  const QSize size(kDefaultWidth, kDefaultHeight);
  const QScreen* pScreen = screen();
  if (!pScreen) return size;
  return size.boundedTo(pScreen->availableGeometry().size() - QSize(kFrameRoomWidth, kFrameRoomHeight));
}

// The rectangle is the one the window has when restored; while maximized only the flag moves.
void CMainFrame::RecordPlacement() {
  if (!m_bPlaced || !m_pHost || !isVisible()) return;
  // Minimized from maximized, Qt still reports maximized: the window is not maximized now.
  const BOOL bMaximized = isMaximized() && !isMinimized() ? TRUE : FALSE;
  CRect rc = m_pHost->GetInitialRect();
  if (!bMaximized && !isMinimized() && !isFullScreen()) {
    const QRect now = geometry();
    rc = CRect(now.left(), now.top(), now.left() + now.width(), now.top() + now.height());
  }
  m_pHost->SetWindowPlacement(rc, bMaximized);
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RecordPlacement();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RecordPlacement();
}

void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) RecordPlacement();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!event->mimeData()->hasUrls()) return;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      event->acceptProposedAction();
      return;
    }
  }
}

void CMainFrame::dropEvent(QDropEvent* event) {
  if (!m_pHost) return;
  activateWindow();
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) m_pHost->OpenDroppedFile(url.toLocalFile().toStdString());
  }
  event->acceptProposedAction();
}

// The layout is saved on every close request, also one the save question then cancels.
void CMainFrame::closeEvent(QCloseEvent* event) {
  if (IsModalEditing()) {
    event->ignore();
    m_bCloseAfterEditing = true;
    m_fnEndEditing();
    return;
  }
  if (m_pHost) m_pHost->DeactivateInPlaceItem();
  SaveBarState();
  if (m_pHost && !m_pHost->CanCloseFrame()) {
    event->ignore();
    return;
  }
  event->accept();
  if (m_pHost) m_pHost->OnFrameClosed();
}

// The title as the window system shows it.
void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  qCInfo(lcFrame).noquote() << "main window shown:" << (windowHandle() ? windowHandle()->title() : windowTitle());
}

void CMainFrame::OnExportWord() {
  try {
    if (m_pHost) m_pHost->ExportToWord();
  } catch (...) {
  }
  PostClose();
}

void CMainFrame::OnExportIchitaro() {
  try {
    if (m_pHost) m_pHost->ExportToIchitaro();
  } catch (...) {
  }
  PostClose();
}

void CMainFrame::PostClose() {
  QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}
