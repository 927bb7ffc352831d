#pragma once
// The kunten editor's window while the object is open in a window of its own: menu 5 and
// accelerators 5, the standard bar 128, the format bar 131, the gaiji palette and the status
// bar with the kana, caps, num and scroll indicators. 更新 and Save send the passage to the
// container at once; closing the window sends it too, changed or not. New and Open stay
// disabled: they would replace the object's passage outside any undo.

#include <functional>

#include "kunten-editor/frame/OrvikFrame.h"

class CMainStatusBar;
class CMessageService;

namespace orvik {

class CMainFrame : public COrvikFrame {
  Q_OBJECT

 public:
  // nDpi 0 takes the screen's.
  explicit CMainFrame(COrvikDoc* pDoc, int nDpi = 0, QWidget* pParent = nullptr);
  BOOL IsCreated() const { return m_bCreated; }
  CMainStatusBar* GetStatusBar() const { return m_pStatusBar; }

  void OnFileUpdate();
  // Asks for a file, starting in CopyFolder, and writes the kunten text there, beside its name
  // and renamed; a copy that could not be written is said, with the reason when the passage
  // itself was refused.
  void OnFileSaveCopyAs();
  // The folder of the sheet that holds the object, as the container names it, else the user's
  // documents, else his home; never the folder the program runs in.
  static QString CopyFolder();
  // FALSE when the passage could not be stored or written. A passage larger than the sheet
  // takes is refused as 更新 refuses it, pWhy saying why: nothing could read the copy back.
  BOOL SaveCopyAs(const QString& path, CStringW* pWhy = nullptr);
  void OnAppExit();
  void OnViewStatusBar();
  void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
  void OnUpdateDisabled(CCmdUI* pCmdUI);
  // The document is sent to the container and its items notified saved, then changed.
  void OnClose();

  // Asks for the copy's path, starting in the folder given; empty cancels. Tests replace it.
  using PathAsker = std::function<QString(QWidget* pParent, const QString& folder)>;
  void SetPathAsker(PathAsker asker) { m_askPath = std::move(asker); }
  // Messages go to the service; without one they are message boxes.
  void SetMessageService(CMessageService* pMessages) { m_pMessages = pMessages; }

 signals:
  void closed();

 protected:
  BOOL OnOwnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  CMainStatusBar* m_pStatusBar = nullptr;
  BOOL m_bCreated = FALSE;
  PathAsker m_askPath;
  CMessageService* m_pMessages = nullptr;
};

}  // namespace orvik
