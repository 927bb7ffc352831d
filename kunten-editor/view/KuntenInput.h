#pragma once
// One kunten input of the kunten view: the settings dialog edits a copy of the caret's kanbun
// block in its pane while the frame takes no input; each check pass acts on the dialog's
// result code, putting the edited copy in the place of the block as one undo group when it
// closes with OK or moves to the previous or next block. The input ends as a close when the
// container ends the activation or the application quits, and nothing is freed before its
// loop has been left.

#include <QObject>

#include <memory>

#include "platform/WinTypes.h"

class CEditKan;
class COrvikKuntenDlg;
class COrvikView;
class QEventLoop;
class QWidget;

class CKuntenInput : public QObject {
 public:
  explicit CKuntenInput(COrvikView& view);
  ~CKuntenInput() override;
  CKuntenInput(const CKuntenInput&) = delete;
  CKuntenInput& operator=(const CKuntenInput&) = delete;

  // Opens the dialog on the caret's block; FALSE, with nothing changed, when there is none
  // to edit (no caret node, no block, kanji box or kanji).
  BOOL Begin();
  // Until a check pass ends the input, the input is closed or the application quits.
  void Run();
  // One check pass over the dialog's result code; TRUE when the input is to end.
  BOOL CheckPass();
  // Ends the input as a close without applying; the loop is left before anything goes.
  void RequestClose();
  // Gives the frame back, keeps the palette state and brings the view up to date.
  void End();

  // Whether the application was asked to quit during the input; the owner quits after End.
  BOOL IsQuitRequested() const { return m_bQuitRequested; }
  COrvikKuntenDlg* GetDialog() const { return m_pDialog.get(); }
  CEditKan* GetCurrentBlock() const { return m_pCurrent; }

 protected:
  // A quit request ends the input as a close; it is asked again once the input has ended.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void RequestCheck();
  void MoveTo(BOOL bNext);
  // Puts the edited copy in the place of the current block, one undo group.
  void ReplaceCurrent(CEditKan* pEdited, CEditKan* pNeighbour);

  COrvikView& m_view;
  std::unique_ptr<COrvikKuntenDlg> m_pDialog;
  CEditKan* m_pCurrent = nullptr;
  QWidget* m_pHiddenPaletteBar = nullptr;
  bool m_bCheckQueued = false;
  bool m_bEnded = false;
  BOOL m_bQuitRequested = FALSE;
  QEventLoop* m_pLoop = nullptr;
};
