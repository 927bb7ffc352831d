#pragma once
// The kunten editor's run with a window for one container item: in place (verb 0) its view
// stands over the item's place, open (verb 1) it has its own window. It is the container's end
// of the session for the document: changes go out as data lines with their files written
// beside the object's file, position requests as position lines, and the end as a closed line,
// after which the program ends. The container's lines come on the standard input; its end is
// the container's deactivation.

#include <QObject>
#include <QString>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/OleServerDoc.h"

class COrvikDoc;
class COrvikView;
class QSocketNotifier;

namespace orvik {

class COrvikFrame;

class CInteractiveRun : public QObject, public COleServerSite {
  Q_OBJECT

 public:
  // The container's lines come on nInputFd.
  CInteractiveRun(const std::string& path, BOOL bInPlace, std::FILE* out, int nInputFd = STDIN_FILENO);
  ~CInteractiveRun() override;

  // FALSE when the object's file cannot be read or the window cannot be made.
  BOOL Start();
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
  void EndActivation();

  std::string m_strPath;
  BOOL m_bInPlace;
  std::FILE* m_pOut;
  int m_nInputFd;
  std::unique_ptr<COrvikDoc> m_pDoc;
  std::unique_ptr<COrvikFrame> m_pFrame;
  COrvikView* m_pView = nullptr;
  RECT m_rcItem{0, 0, 0, 0};
  BOOL m_bHasRect = FALSE;
  BOOL m_bClosed = FALSE;
  std::unique_ptr<QSocketNotifier> m_pInput;
  std::string m_strPending;
};

}  // namespace orvik
