#pragma once
// One interactive session of an object server: the server runs with a window of its own for
// one item, in place (over the item's place) or open (a full window), until it reports that
// the object closed. The item's native data go into a private folder (0700); every data line
// the server sends brings the item new data, extent and picture; a position line moves the
// item in its view, and the item's new rectangle goes back to the server. The native data the
// server sent are kept even when their picture cannot be used. Malformed lines, unreadable
// data and a server that ends without its closing line end the session; whatever goes wrong
// reaches the item as one fault (COleClientItem::OnServerFault) with its cause. The folder is
// locked while in use (FolderLock.h); at the end the server's input closes and the server is
// given time to end by itself and remove what it made.

#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "platform/GdiTypes.h"

class CFolderLock;
class COleClientItem;
class CPrivateFolder;
class CView;

class COleServerSession : public QObject {
  Q_OBJECT

 public:
  COleServerSession(std::string program, COleClientItem* pItem, CView* pView, BOOL bInPlace);
  ~COleServerSession() override;

  // FALSE when the folder cannot be made or the server does not start.
  BOOL Start();
  BOOL IsInPlace() const { return m_bInPlace; }
  BOOL IsRunning() const { return m_pProcess->state() != QProcess::NotRunning; }
  const std::string& GetError() const { return m_strError; }

  // The server's window comes forward.
  void BringForward();
  // The container ends the activation: the server saves and closes.
  void Deactivate();
  // Ends the session without waiting for the server's data, and without a fault.
  void Kill();

 signals:
  // The session is over; the link deletes it later.
  void finished();

 private:
  void OnReadyRead();
  void OnLine(const std::string& line);
  void OnData(const std::string& line);
  void OnPosition(const std::string& line);
  void End(BOOL bSaved);
  void SendLine(const std::string& line);
  void SendItemRect();
  void GiveViewTheInput();
  BOOL Fail(const char* why);
  void Abort(const std::string& why);
  void Report(const std::string& why);

  std::string m_strProgram;
  COleClientItem* m_pItem;
  CView* m_pView;
  BOOL m_bInPlace;
  std::unique_ptr<QTemporaryDir> m_pFolder;
  std::unique_ptr<CFolderLock> m_pLock;
  std::unique_ptr<CPrivateFolder> m_pFiles;
  std::unique_ptr<QProcess> m_pProcess;
  BOOL m_bHello = FALSE;
  BOOL m_bEnded = FALSE;
  BOOL m_bGotData = FALSE;
  BOOL m_bKilled = FALSE;
  BOOL m_bReported = FALSE;
  std::string m_strError;
};
