#pragma once
// One kunten editing of the view: the settings dialog edits a copy of the caret's kanbun block
// in its pane while the main frame takes no input and no command; each check pass acts on the
// dialog's result code, putting the edited copy back into the sheet as one undo group when
// asked to apply, close or move to the previous or next block.

#include <QObject>

#include <memory>

#include "platform/WinTypes.h"

class CEditKan;
class CKuntenSettingDlg;
class CMainFrame;
class CVorelView;
class QEventLoop;

class CKuntenEditing : public QObject {
 public:
  explicit CKuntenEditing(CVorelView& view);
  ~CKuntenEditing() override;
  CKuntenEditing(const CKuntenEditing&) = delete;
  CKuntenEditing& operator=(const CKuntenEditing&) = delete;

  // Opens the dialog on the caret's block; FALSE, with nothing changed, when there is none
  // to edit (horizontal writing, no caret node, no block, kanji box or kanji).
  BOOL Begin();
  // Until a check pass ends the editing or the application quits.
  void Run();
  // One check pass over the dialog's result code; TRUE when the editing is to end.
  BOOL CheckPass();
  // Closes the dialog, gives the frame back and brings the view up to date.
  void End();

  CKuntenSettingDlg* GetDialog() const { return m_pDialog.get(); }
  CEditKan* GetCurrentBlock() const { return m_pCurrent; }
  // Whether an editing runs in this process.
  static BOOL IsRunning() { return s_bRunning; }

 private:
  CMainFrame* Frame() const;
  void RequestCheck();
  // Puts the edited copy in the place of the current block, one undo group.
  void ReplaceCurrent(CEditKan* pEdited, CEditKan* pNeighbour);
  void MoveTo(BOOL bNext);

  CVorelView& m_view;
  std::unique_ptr<CKuntenSettingDlg> m_pDialog;
  CEditKan* m_pCurrent = nullptr;
  bool m_bHidPaletteBar = false;
  bool m_bCheckQueued = false;
  bool m_bEnded = false;
  QEventLoop* m_pLoop = nullptr;
  static BOOL s_bRunning;
};
