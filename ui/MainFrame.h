#pragma once
// The main window: the product name and the sheet's title, the view in its middle, menu 128
// with accelerator table 128, and a status bar. Every command is a QAction routed to the
// active view, the document, the frame and the application; their states are brought up to
// date when a menu opens, when the event loop goes idle after an event that may change them
// (input, queued calls, a server's output; not the caret's blink) and before a shortcut fires. The
// window keeps the application's saved placement current, opens files dropped on it and
// closes through the save question.

#include <QImage>
#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

#include "resources/Resource.h"
#include "ui/CmdTarget.h"
#include "ui/PaletteTarget.h"

class CCharMapLauncher;
class CCharPaletteBar;
class CCommandToolBar;
class CFormatToolBar;
class CFrameHost;
class CMainStatusBar;
class CMathToolBar;
class CMenuIconTable;
class CMondaiToolBar;
class COwnerDrawMenu;
class CStandardToolBar;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow, public CCmdTarget, public CPaletteTarget {
  Q_OBJECT

 public:
  explicit CMainFrame(CFrameHost* pHost);
  ~CMainFrame() override;
  // FALSE when a bar or the menu could not be made: the frame is unusable.
  BOOL IsCreated() const { return m_bCreated; }

  // The view becomes the frame's middle; pViewTarget is its place on the command route (the
  // view's commands, then its document's). pViewPalette, the view as the frame reaches it, takes
  // the palette's characters and serves the default-font command.
  void SetActiveView(QWidget* pView, CCmdTarget* pViewTarget, CPaletteTarget* pViewPalette = nullptr);

  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override;
  // Runs the command when its route leaves it enabled; FALSE otherwise.
  BOOL OnCommand(UINT nID);
  // Every command's state and the title.
  void OnIdleUpdateCmdUI();
  // The update pass runs when the loop next goes idle, for a change that came without an event
  // the frame watches (the idle layout moving the caret's page).
  void RequestIdleUpdate() { m_bIdleUpdateDue = true; }
  void OnUpdateFrameTitle();

  // For bars added by others: a command's action (null for an unknown id), and a pane at the
  // right end of the status bar. Toolbars go in with addToolBar.
  QAction* GetAction(UINT nID) const;
  // The command's action, made for a command no menu has; its state follows the update pass.
  QAction* GetOrCreateAction(UINT nID);
  void AddStatusPane(QWidget* pPane);
  CStandardToolBar* GetStandardToolBar() const { return m_pStandardBar; }
  CFormatToolBar* GetFormatToolBar() const { return m_pFormatBar; }
  CMondaiToolBar* GetMondaiToolBar() const { return m_pMondaiBar; }
  CMathToolBar* GetMathToolBar() const { return m_pMathBar; }
  CMainStatusBar* GetMainStatusBar() const { return m_pStatusBar; }
  // The icons the frame's popups show beside their commands.
  CMenuIconTable& GetMenuIconTable() const { return *m_pMenuIcons; }
  // A palette's chosen command runs through OnCommand.
  void AttachPalette(COwnerDrawMenu* pPalette);
  // The page pane's text, which the view's update handler gives it.
  QString GetPageText() const;
  // The bars follow the sheet's writing direction.
  void SetWritingMode(BOOL bVertical);
  BOOL GetWritingMode() const { return m_bVertical; }
  void SetPaletteButtonMode(BOOL bVertical);
  // The bars' docking and the status bar's visibility, kept by the host under "Bars\Layout".
  // Loading skips what it does not know; damaged data leaves the default docking.
  void SaveBarState();
  // Print preview hides the rulers that show and empties the page pane, which idle updates
  // leave empty until it ends; leaving it shows again the rulers that were visible before.
  void OnSetPreviewMode(BOOL bPreview);
  void LoadBarState();
  void HideOtherRuler(BOOL bVertical);
  // A popup of the menu bar by its title, null when there is none.
  QMenu* FindPopup(const QString& title) const;
  QWidget* GetHorzRuler() const { return m_pHorzRuler; }
  QWidget* GetVertRuler() const { return m_pVertRuler; }

  // The format bar's drop-down palettes and the save-as drop-down, under their buttons.
  void OnFormatTextColorMenu();
  void OnFormatBackColorMenu();
  void OnFormatHatchMenu();
  void OnFormatUnderlineMenu();
  void OnFormatStrikeOutMenu();
  void OnFormatFrameMenu();
  void OnSaveAsOtherMenu();
  void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
  // The desktop's character map; a failed start is only logged.
  void OnInsertCharMap();

  // Bar toggles, checked while the bar shows.
  void OnViewFormatBar();
  void OnUpdateViewFormatBar(CCmdUI* pCmdUI);
  void OnViewQuestionBar();
  void OnUpdateViewQuestionBar(CCmdUI* pCmdUI);
  void OnViewToolBar();
  void OnUpdateViewToolBar(CCmdUI* pCmdUI);
  void OnViewStatusBar();
  void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
  void OnViewMathBar();
  void OnUpdateViewMathBar(CCmdUI* pCmdUI);

  // The palette bar, made hidden and floating with the frame, and its toggle (32774, and 433
  // in vertical writing). Palette characters go on to the active view; 0 without one.
  CCharPaletteBar* GetPaletteBar() const { return m_pPaletteBar; }
  void OnInsertGaijiPalette();
  void OnUpdateInsertGaijiPalette(CCmdUI* pCmdUI);
  // Esc hides a shown palette before it reaches the view; FALSE when the palette is hidden.
  BOOL HidePaletteOnEscape();
  LRESULT OnPaletteChar(char16_t ch, const LOGFONTA* pFont) override;
  // The active view's; without one the frame's writing direction and the default format.
  BOOL IsVerticalWriting() const override;
  LOGFONTA GetInputFont() const override;
  void SetInputFont(const LOGFONTA& lf) override;
  void RefreshCaret() override;

  // The default-font sheet for the active view's writing direction; after OK the program's
  // defaults, the format bar and the view's input font take the choice.
  void OnFormatFontDefault();

  // Posted by the application for a command-line conversion: convert, then close.
  void OnExportWord();
  void OnExportIchitaro();

  // While an editing of the view's runs in a loop of its own (the kunten editing), no command
  // of the frame reaches the view, the document or the frame; only the application's exit
  // passes. A request to close asks the editing to end as closed, and the frame closes once
  // the editing has ended.
  void BeginModalEditing(std::function<void()> fnEndAsClosed);
  void EndModalEditing();
  BOOL IsModalEditing() const { return m_fnEndEditing != nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadMenu(RESOURCE_ID nIDMenu);
  void LoadAccelerators(RESOURCE_ID nIDTable);
  QAction* CreateAction(QMenu* pMenu, UINT nID, const QString& text);
  void CreateBars();
  void UpdateAction(QAction* pAction);
  void UpdateMenu(QMenu* pMenu);
  // The update pass runs when the loop goes idle after an event that may change a command's state.
  void OnEventLoopIdle();
  void ApplyInitialPlacement();
  QSize DefaultSize() const;
  void RecordPlacement();
  void PostClose();
  // The frame's own commands, between the view's and the application's.
  BOOL OnFrameCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI);
  BOOL CreatePaletteBar();
  // The creation steps in their order; FALSE fails the frame.
  BOOL OnCreate();
  BOOL CreateRulers();
  BOOL FillMenuIcons();
  BOOL AppendBarIcons(CCommandToolBar* pBar, UINT nIDBitmap);
  void TrimMenus();
  void TrackDropDown(COwnerDrawMenu* pMenu, QToolBar* pBar, UINT nButton);
  void RemoveMenuItem(const QString& popup, UINT nID);
  void RemoveButton(CCommandToolBar* pBar, UINT nID);
  // The menu item and the bar's button of nOldID take the command nNewID with its text.
  void ReplaceCommand(CCommandToolBar* pBar, UINT nOldID, UINT nNewID, const QString& text);

  CFrameHost* m_pHost;
  std::unique_ptr<CMenuIconTable> m_pMenuIcons;
  CCmdTarget* m_pViewTarget = nullptr;
  std::map<UINT, QAction*> m_actions;
  QLabel* m_pIdleMessage = nullptr;
  CStandardToolBar* m_pStandardBar = nullptr;
  CMainStatusBar* m_pStatusBar = nullptr;
  CFormatToolBar* m_pFormatBar = nullptr;
  CMondaiToolBar* m_pMondaiBar = nullptr;
  CMathToolBar* m_pMathBar = nullptr;
  BOOL m_bVertical = TRUE;
  CCharPaletteBar* m_pPaletteBar = nullptr;
  CPaletteTarget* m_pViewPalette = nullptr;
  bool m_bPlaced = false;
  bool m_bIdleUpdateDue = true;
  bool m_bInIdleUpdate = false;
  // While print preview shows, the page pane stays empty.
  bool m_bPreview = false;
  BOOL m_bCreated = FALSE;
  QWidget* m_pHorzRuler = nullptr;
  QWidget* m_pVertRuler = nullptr;
  // The horizontal icons of the commands whose icon turns in vertical writing.
  std::map<UINT, QImage> m_turnedIcons;
  std::unique_ptr<CCharMapLauncher> m_pCharMap;
  std::function<void()> m_fnEndEditing;
  bool m_bCloseAfterEditing = false;
  // Whether the command may pass while an editing runs.
  BOOL PassesEditing(UINT nID) const;
};
