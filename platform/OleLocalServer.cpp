#include "platform/OleLocalServer.h"

#include <QBuffer>

#include "platform/ClassStore.h"
#include "platform/OleClientItem.h"
#include "platform/OleHiddenRun.h"

COleLocalServer COleLocalServer::OfRegisteredClass(std::string className, int nTimeoutMs) {
  COleLocalServer server(std::string(), nTimeoutMs);
  server.m_strClassName = std::move(className);
  return server;
}

std::string COleLocalServer::RegisteredProgram(const CClassStore& store, const std::string& className) {
  std::string clsid, command;
  if (!store.QueryDefaultValue(className + "\\CLSID", &clsid) || clsid.empty()) return {};
  if (!store.QueryDefaultValue("CLSID\\" + clsid + "\\LocalServer32", &command)) return {};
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

BOOL COleLocalServer::DoVerb(COleClientItem* pItem, LONG nVerb, CView*) {
  m_strError.clear();
  if (!pItem || nVerb != OLEIVERB_HIDE) {
    m_strError = "the server has no window yet";
    return FALSE;
  }
  const std::string program = Program();
  if (program.empty()) {
    m_strError = "no server is registered for the class";
    return FALSE;
  }
  const std::vector<BYTE>& native = pItem->GetNativeData();
  OLE_SERVER_DATA data;
  COleHiddenRun run(program, m_nTimeoutMs);
  if (!run.Run(std::string(native.begin(), native.end()), &data)) {
    m_strError = run.GetError();
    return FALSE;
  }
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !data.picture.save(&buffer, "PNG")) {
    m_strError = "the picture cannot be kept";
    return FALSE;
  }
  pItem->OnServerData(std::vector<BYTE>(data.native.begin(), data.native.end()), data.extent,
                      std::vector<BYTE>(png.begin(), png.end()));
  return TRUE;
}

BOOL COleLocalServer::IsBlank(const COleClientItem* pItem) { return !pItem || pItem->GetNativeData().empty(); }
