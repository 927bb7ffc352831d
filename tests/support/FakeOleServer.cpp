/*
 * Plays a server's side of an embedding by calling the item's notifications in sequence and
 * logging each request. The dirty set links the methods: ReportChange adds an item, a saving Close
 * or LeaveInPlace takes it out and notifies the item, and Release just forgets it.
 */
#include "tests/support/FakeOleServer.h"

CFakeOleServer::CFakeOleServer(std::string className) : m_className(std::move(className)) {
  // The parameter has been moved from by now, so the member is used.
  RegisterOleServer(m_className, this);
}

CFakeOleServer::~CFakeOleServer() { RegisterOleServer(m_className, nullptr); }

BOOL CFakeOleServer::DoVerb(COleClientItem* pItem, LONG nVerb, CView*) {
  m_verbs.emplace_back(pItem, nVerb);
  // The verb is logged before it fails, so tests see failed attempts too.
  if (m_failingVerbs.count(nVerb)) return FALSE;
  if (nVerb == OLEIVERB_HIDE) {
    if (pItem->IsInPlaceActive()) pItem->OnDeactivate();
    if (m_hiddenExtent.cx > 0) {
      std::vector<BYTE> native = pItem->GetNativeData();
      if (native.empty()) native = {'n', 'e', 'w'};
      pItem->OnServerData(std::move(native), m_hiddenExtent, {});
    }
    return TRUE;
  }
  // OLEIVERB_OPEN asks for a separate window even when the server works in place.
  if (m_bInPlace && nVerb != OLEIVERB_OPEN) {
    pItem->OnActivate();
    pItem->OnActivateUI();
  } else {
    pItem->OnChange(OLE_CHANGED_STATE, COleClientItem::openState);
  }
  return TRUE;
}

void CFakeOleServer::Close(COleClientItem* pItem, OLECLOSE dwCloseOption) {
  // The erase both tests and clears the mark; with another close option it is not reached and the
  // item stays dirty.
  if (dwCloseOption == OLECLOSE_SAVEIFDIRTY && m_dirty.erase(pItem)) {
    m_saved.push_back(pItem);
    pItem->OnChange(OLE_SAVED, 0);
  }
  if (pItem->GetItemState() == COleClientItem::activeUIState) pItem->OnDeactivateUI(FALSE);
  if (pItem->IsInPlaceActive()) pItem->OnDeactivate();
  m_closed.push_back(pItem);
  pItem->OnChange(OLE_CLOSED, 0);
}

void CFakeOleServer::LeaveInPlace(COleClientItem* pItem) {
  pItem->OnDeactivateUI(FALSE);
  pItem->OnDeactivate();
  // The change is announced after deactivation and before the close, and just for an item with
  // reported changes.
  if (m_dirty.erase(pItem)) pItem->OnChange(OLE_CHANGED, DVASPECT_CONTENT);
  m_closed.push_back(pItem);
  pItem->OnChange(OLE_CLOSED, 0);
}

void CFakeOleServer::Release(COleClientItem* pItem) {
  m_dirty.erase(pItem);
  m_released.push_back(pItem);
}

void CFakeOleServer::ReportChange(COleClientItem* pItem, SIZE extent, std::vector<BYTE> native,
                                  std::vector<BYTE> picture) {
  // Marked first, so that a close made from within OnServerData already finds the item dirty.
  m_dirty.insert(pItem);
  pItem->OnServerData(std::move(native), extent, std::move(picture));
}
