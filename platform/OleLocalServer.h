#pragma once
// The link to an object server program registered for a class. OLEIVERB_HIDE is a hidden run
// of the program (OleHiddenRun.h) whose data then go to the item. The primary verb, SHOW,
// UIACTIVATE and INPLACEACTIVATE start a session in place, verb 1 and OPEN one in the
// server's own window (OleServerSession.h); a verb on an item whose session runs brings its
// window forward. One session per item, one process per session. The program is given, or it
// is the class's local server in the class store, looked up at each request.

#include <map>
#include <memory>
#include <string>

#include "platform/OleHiddenRun.h"
#include "platform/OleServerLink.h"

class CClassStore;
class COleHiddenRuns;
class COleServerSession;

class COleLocalServer : public COleServerLink {
 public:
  // How long the program's hidden run may take before it is killed and its data refused: the
  // largest passage the kunten editor hands over draws in some 5 s on a quiet machine and in
  // some 35 s on one loaded three times over, and is not to be refused for that.
  static constexpr int kTimeoutMs = 120000;

  explicit COleLocalServer(std::string program, int nTimeoutMs = kTimeoutMs);
  ~COleLocalServer() override;
  // Runs the local server that the shared class store registers for the class.
  static COleLocalServer OfRegisteredClass(std::string className, int nTimeoutMs = kTimeoutMs);

  // The program of the class's "LocalServer32", found through its "CLSID", without quotes or
  // arguments; empty when the class is not registered.
  static std::string RegisteredProgram(const CClassStore& store, const std::string& className);

  BOOL DoVerb(COleClientItem* pItem, LONG nVerb, CView* pView) override;
  // The session's server saves (with OLECLOSE_SAVEIFDIRTY) and closes.
  void Close(COleClientItem* pItem, OLECLOSE dwCloseOption) override;
  void Release(COleClientItem* pItem) override;
  DWORD GetMiscStatus(const std::string&, DVASPECT) override { return 0; }
  BOOL IsBlank(const COleClientItem* pItem) override;

  // Hidden runs of the program side by side; null when no program serves the class.
  std::unique_ptr<COleHiddenRuns> NewHiddenRuns(int nParallel) const;

  const std::string& GetLastError() const { return m_strError; }
  // The kind of the last failure; notStarted too when no program serves the class or a
  // session cannot start.
  OLE_RUN_FAILURE GetLastFailure() const { return m_failure; }
  // The item's running session, null when none runs.
  COleServerSession* FindSession(const COleClientItem* pItem) const;

 private:
  COleLocalServer(std::string program, int nTimeoutMs, std::string className);
  std::string Program() const;
  BOOL RunHidden(COleClientItem* pItem);
  BOOL StartSession(COleClientItem* pItem, CView* pView, BOOL bInPlace);
  void ForgetSession(COleClientItem* pItem);

  std::string m_strProgram;
  std::string m_strClassName;  // looked up in the class store when no program is given
  int m_nTimeoutMs;
  std::string m_strError;
  OLE_RUN_FAILURE m_failure = OLE_RUN_FAILURE::none;
  std::map<const COleClientItem*, std::unique_ptr<COleServerSession>> m_sessions;
};
