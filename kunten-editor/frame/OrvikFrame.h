#pragma once
// What both frames of the kunten editor share: their menu and accelerator table, the commands
// as actions routed to the view, the frame and the application in that order, the standard
// bar, the format bar, the gaiji palette and the format bar's drop-down palettes. Command
// states are brought up to date when a menu opens, when the event loop goes idle and before
// a shortcut fires. The frame is its view's host: the view reads and sets the format bar,
// hides the palette bar and disables the frame through it, and keeps the process's settings
// in the application.

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

#include "kunten-editor/view/OrvikViewHost.h"
#include "platform/WinTypes.h"
#include "resources/Resource.h"
#include "ui/CharPaletteBar.h"
#include "ui/CmdTarget.h"
#include "ui/PaletteTarget.h"

class CCharMapLauncher;
class CCommandToolBar;
class COrvikDoc;
class COrvikView;
class COwnerDrawMenu;
class QMenu;

namespace orvik {

class CFormatToolBar;

class COrvikFrame : public QMainWindow, public CCmdTarget, public CPaletteTarget, public COrvikViewHost {
  Q_OBJECT

 public:
  ~COrvikFrame() override;

  // The view becomes the frame's middle and the first stop of the command route; the frame is
  // its host.
  void SetActiveView(COrvikView* pView);
  COrvikView* GetActiveView() const { return m_pView; }
  COrvikDoc* GetDocument() const { return m_pDoc; }

  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override;
  // Runs the command when its route leaves it enabled; FALSE otherwise.
  BOOL OnCommand(UINT nID);
  void OnIdleUpdateCmdUI();
  // The command's action; null when no menu, key or button has it.
  QAction* GetAction(UINT nID) const;
  QAction* GetOrCreateAction(UINT nID);
  // The window that carries the menu and the bars.
  QMainWindow* GetBarHost() const { return m_pBarHost; }

  CCommandToolBar* GetToolBar() const { return m_pToolBar; }
  CFormatToolBar* GetFormatBar() const { return m_pFormatBar; }

  // The view's host: this frame's bars, the application's settings.
  int GetSelectedFont(LOGFONTA* pLogFont) override;
  void SetFontName(const char* pszFace) override;
  void SetFontSize(int nHeight) override;
  BOOL GetFontSize(int* pnHeight) override;
  CCharPaletteBar* GetPaletteBar() override { return m_pPaletteBar; }
  // The frame with its menu and bars; a window the view owns, as the kunten settings dialog,
  // decides for itself.
  void EnableFrame(BOOL bEnable) override;
  QString GetProductName() const override;
  CKasenRenbanProperties& DefaultNumbering() override;
  CCharacterProperties& DefaultUnderline() override;
  int& KuntenPaletteShown() override;
  // The format bar's notifications and list choices go to the active view.
  void OnFormatBarNotify(int nCode, UINT nIDFrom);
  void OnSelChangeFontName();
  void OnSelChangeFontSize();

  // Palette characters go to the active view; 0 without one (the character is dropped).
  LRESULT OnPaletteChar(char16_t ch, const LOGFONTA* pFont) override;
  // The rest of the palette target goes to the view, as the characters do.
  BOOL IsVerticalWriting() const override { return TRUE; }
  LOGFONTA GetInputFont() const override;
  void SetInputFont(const LOGFONTA& lf) override;
  void RefreshCaret() override;

  void OnInsertGaijiPalette();
  void OnUpdateInsertGaijiPalette(CCmdUI* pCmdUI);
  void OnInsertCharMap();
  void OnViewFormatBar();
  void OnUpdateViewFormatBar(CCmdUI* pCmdUI);
  void OnViewToolBar();
  void OnUpdateViewToolBar(CCmdUI* pCmdUI);
  void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
  // The format bar's drop-down palettes under their buttons; the chosen command takes the
  // frame's route to the view.
  void OnFormatUnderlineMenu();
  void OnFormatStrikeOutMenu();
  void OnFormatFrameMenu();
  void OnFormatHatchMenu();
  void OnFormatTextColorMenu();
  void OnAppAbout();
  void OnHelpIndex();

  // Shows a drop-down palette under a button; tests replace it.
  using DropDownRunner = std::function<void(COwnerDrawMenu& menu, UINT nButton)>;
  void SetDropDownRunner(DropDownRunner runner) { m_dropDownRunner = std::move(runner); }

 signals:
  // The format bar's notifications, for the view (1025 apply, 1026 show the caret's format).
  void formatBarNotify(int nCode, UINT nIDFrom);

 protected:
  COrvikFrame(COrvikDoc* pDoc, QWidget* pParent);
  // Menu, keys and bars of the resources, the menu and bars on the host window; FALSE when
  // one is missing.
  BOOL CreateFrame(RESOURCE_ID nIDMenu, RESOURCE_ID nIDToolBar, RESOURCE_ID nIDFormatBar, int nDpi,
                   QMainWindow* pBarHost);
  // The frame's own commands beyond the shared ones.
  virtual BOOL OnOwnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI);
  bool eventFilter(QObject* watched, QEvent* event) override;

  COrvikDoc* m_pDoc;
  COrvikView* m_pView = nullptr;

 private:
  BOOL OnSharedCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI);
  void LoadMenu(RESOURCE_ID nIDMenu, QMainWindow* pBarHost);
  void LoadAccelerators(RESOURCE_ID nIDTable);
  void UpdateAction(QAction* pAction);
  void UpdateMenu(QMenu* pMenu);
  void TrackDropDown(COwnerDrawMenu* pMenu, UINT nButton);

  std::map<UINT, QAction*> m_actions;
  QMainWindow* m_pBarHost = nullptr;
  CCommandToolBar* m_pToolBar = nullptr;
  CFormatToolBar* m_pFormatBar = nullptr;
  CCharPaletteBar* m_pPaletteBar = nullptr;
  std::unique_ptr<CCharMapLauncher> m_pCharMap;
  DropDownRunner m_dropDownRunner;
};

}  // namespace orvik
