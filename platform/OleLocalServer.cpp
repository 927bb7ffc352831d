#include "platform/OleLocalServer.h"

#include <QBuffer>

#include "platform/OleClientItem.h"
#include "platform/OleHiddenRun.h"

BOOL COleLocalServer::DoVerb(COleClientItem* pItem, LONG nVerb, CView*) {
  m_strError.clear();
  if (!pItem || nVerb != OLEIVERB_HIDE) {
    m_strError = "the server has no window yet";
    return FALSE;
  }
  const std::vector<BYTE>& native = pItem->GetNativeData();
  OLE_SERVER_DATA data;
  COleHiddenRun run(m_strProgram, m_nTimeoutMs);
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
