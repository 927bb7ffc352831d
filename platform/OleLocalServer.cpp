/*
 * Turns verbs on an embedded item into work by an external server program. DoVerb either blocks on
 * one hidden run and hands its result to the item, or starts a session that lives on in m_sessions
 * under the item's address. Close only asks the session to deactivate; its finished signal later
 * removes it from the map, while Release drops it at once.
 */
#include "platform/OleLocalServer.h"

#include "platform/ClassStore.h"
#include "platform/OleClientItem.h"
#include "platform/OleHiddenRun.h"
#include "platform/OleHiddenRuns.h"
#include "platform/OleServerSession.h"

COleLocalServer::COleLocalServer(std::string program, int nTimeoutMs)
    : m_strProgram(std::move(program)), m_nTimeoutMs(nTimeoutMs) {}

COleLocalServer::COleLocalServer(std::string program, int nTimeoutMs, std::string className)
    : m_strProgram(std::move(program)), m_strClassName(std::move(className)), m_nTimeoutMs(nTimeoutMs) {}

COleLocalServer::~COleLocalServer() = default;

COleLocalServer COleLocalServer::OfRegisteredClass(std::string className, int nTimeoutMs) {
  return COleLocalServer(std::string(), nTimeoutMs, std::move(className));
}

std::string COleLocalServer::RegisteredProgram(const CClassStore& store, const std::string& className) {
  std::string clsid, command;
  if (!store.QueryDefaultValue(className + "\\CLSID", &clsid) || clsid.empty()) return {};
  if (!store.QueryDefaultValue("CLSID\\" + clsid + "\\LocalServer32", &command)) return {};
  // A quoted path may hold spaces: "/opt/my app/srv" /x gives /opt/my app/srv, and a missing end
  // quote gives an empty name. Without quotes the path ends at the first space, or is the whole
  // command if there is none.
  if (!command.empty() && command.front() == '"') {
    const size_t end = command.find('"', 1);
    return end == std::string::npos ? std::string() : command.substr(1, end - 1);
  }
  return command.substr(0, command.find(' '));
}

std::string COleLocalServer::Program() const {
  if (m_strClassName.empty()) return m_strProgram;
  return RegisteredProgram(CClassStore(), m_strClassName);
}

std::unique_ptr<COleHiddenRuns> COleLocalServer::NewHiddenRuns(int nParallel) const {
  const std::string program = Program();
  if (program.empty()) return nullptr;
  return std::make_unique<COleHiddenRuns>(program, nParallel, m_nTimeoutMs);
}

BOOL COleLocalServer::DoVerb(COleClientItem* pItem, LONG nVerb, CView* pView) {
  m_strError.clear();
  // Set before the checks so that both early returns report it; it becomes none once a program is
  // known.
  m_failure = OLE_RUN_FAILURE::notStarted;
  if (!pItem) return FALSE;
  if (Program().empty()) {
    m_strError = "no server is registered for the class";
    return FALSE;
  }
  m_failure = OLE_RUN_FAILURE::none;
  // Tested before the session lookup, so a hidden run is made even for an item whose session is
  // running.
  if (nVerb == OLEIVERB_HIDE) return RunHidden(pItem);
  if (COleServerSession* session = FindSession(pItem)) {
    session->BringForward();
    return TRUE;
  }
  switch (nVerb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_UIACTIVATE:
    case OLEIVERB_INPLACEACTIVATE:
      return StartSession(pItem, pView, TRUE);
    case 1:
    case OLEIVERB_OPEN:
      return StartSession(pItem, pView, FALSE);
    default:
      m_strError = "the server has no such verb";
      m_failure = OLE_RUN_FAILURE::notStarted;
      return FALSE;
  }
}

BOOL COleLocalServer::RunHidden(COleClientItem* pItem) {
  const std::vector<BYTE>& native = pItem->GetNativeData();
  OLE_SERVER_DATA data;
  COleHiddenRun run(Program(), m_nTimeoutMs);
  if (!run.Run(std::string(native.begin(), native.end()), &data)) {
    m_strError = run.GetError();
    m_failure = run.GetFailure();
    return FALSE;
  }
  // The item is touched only here, after a successful run, so a failed one leaves its data and
  // picture as they were.
  pItem->OnServerData(std::vector<BYTE>(data.native.begin(), data.native.end()), data.extent,
                      std::vector<BYTE>(data.pictureBytes.begin(), data.pictureBytes.end()));
  return TRUE;
}

BOOL COleLocalServer::StartSession(COleClientItem* pItem, CView* pView, BOOL bInPlace) {
  auto session = std::make_unique<COleServerSession>(Program(), pItem, pView, bInPlace);
  COleServerSession* running = session.get();
  m_sessions[pItem] = std::move(session);
  // The session is deleted after the event that ended it.
  QObject::connect(running, &COleServerSession::finished, running, [this, pItem] {
    auto it = m_sessions.find(pItem);
    // The slot runs in an event of the session itself, so ownership passes to deleteLater instead
    // of deleting it here.
    if (it != m_sessions.end()) it->second.release()->deleteLater();
    m_sessions.erase(pItem);
  }, Qt::QueuedConnection);
  if (running->Start()) return TRUE;
  // The error is copied before the erase, which deletes the session that holds it.
  m_strError = running->GetError();
  m_failure = OLE_RUN_FAILURE::notStarted;
  m_sessions.erase(pItem);
  return FALSE;
}

COleServerSession* COleLocalServer::FindSession(const COleClientItem* pItem) const {
  auto it = m_sessions.find(pItem);
  return it == m_sessions.end() ? nullptr : it->second.get();
}

void COleLocalServer::Close(COleClientItem* pItem, OLECLOSE) {
  if (COleServerSession* session = FindSession(pItem)) session->Deactivate();
}

// The item is going: its session ends, and nothing reaches the item any more.
void COleLocalServer::Release(COleClientItem* pItem) {
  auto it = m_sessions.find(pItem);
  if (it == m_sessions.end()) return;
  // The session leaves the map before it is destroyed at the end of the function, so a lookup made
  // meanwhile finds no session for the item.
  std::unique_ptr<COleServerSession> session = std::move(it->second);
  m_sessions.erase(it);
}

BOOL COleLocalServer::IsBlank(const COleClientItem* pItem) { return !pItem || pItem->GetNativeData().empty(); }
