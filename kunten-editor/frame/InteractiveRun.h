#pragma once
// The kunten editor's run with a window for one container item: in place (verb 0) its view
// stands over the item's place, open (verb 1) it has its own window. It is the container's end
// of the session for the document: changes go out as data lines with their files written
// beside the object's file, position requests as position lines, and the end as a closed line,
// after which the program ends. The container's lines come on the standard input; its end is
// the container's deactivation. A passage too large for the container is not sent, and the
// session stays open with it while the container is there.

#include <QObject>
#include <QString>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/OleServerDoc.h"

class CMessageService;
class CObjectFiles;
class COrvikDoc;
class COrvikView;
class CStringW;
class QSocketNotifier;

namespace orvik {

class COrvikFrame;

class CInteractiveRun : public QObject, public COleServerSite {
  Q_OBJECT

 public:
  // The container's lines come on nInputFd.
  CInteractiveRun(const std::string& path, BOOL bInPlace, std::FILE* out, int nInputFd = STDIN_FILENO);
  ~CInteractiveRun() override;

  // Messages go to the service; without one they are message boxes.
  void SetMessageService(CMessageService* pMessages) { m_pMessages = pMessages; }
  // FALSE when the folder or the object's file is refused (the cause in GetError), when the
  // container has gone by the time the object is read, or the window cannot be made. Data
  // that hold no passage show their parse message and are sent back only once the user made
  // a passage of his own.
  BOOL Start();
  const std::string& GetError() const { return m_strError; }
  // One line from the container.
  void OnContainerLine(const std::string& line);
  // The container's input ended: the activation ends as on its deactivation.
  void OnContainerGone();

  COrvikFrame* GetFrame() const { return m_pFrame.get(); }
  COrvikDoc* GetDocument() const { return m_pDoc.get(); }

  BOOL GetItemPosition(RECT* pRect) override;
  BOOL RequestPositionChange(const RECT& rect) override;
  BOOL OnItemsChanged(COleServerItem* pItem) override;
  void OnObjectClosed(BOOL bSaved) override;

 signals:
  void ended();

 private:
  void Send(const std::string& line);
  void ReadInput();
  BOOL ContainerHasGone() const;
  void EndActivation();
  void Reopen();
  void ShowFrame();
  BOOL OpenFiles();
  std::string MeasuredText();
  BOOL UserMadeAPassage();
  void ShowMessage(const CStringW& text);

  std::string m_strPath;
  BOOL m_bInPlace;
  std::FILE* m_pOut;
  int m_nInputFd;
  std::unique_ptr<COrvikDoc> m_pDoc;
  std::unique_ptr<CObjectFiles> m_pFiles;
  CMessageService* m_pMessages = nullptr;
  std::string m_strError;
  std::string m_strUnchanged;  // the empty passage shown for data that hold none
  std::unique_ptr<COrvikFrame> m_pFrame;
  COrvikView* m_pView = nullptr;
  RECT m_rcItem{0, 0, 0, 0};
  BOOL m_bHasRect = FALSE;
  BOOL m_bClosed = FALSE;
  BOOL m_bContainerGone = FALSE;
  BOOL m_bPassageRefused = FALSE;  // the last save failed on the passage itself
  BOOL m_bReopening = FALSE;
  std::unique_ptr<QSocketNotifier> m_pInput;
  std::string m_strPending;
  BOOL m_bDiscarding = FALSE;
};

}  // namespace orvik
