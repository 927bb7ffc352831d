/*
 * Tracks changes to a server document and reports them to its site. Update requests merge into one
 * zero-delay timer call, while a save reports at once and clears the pending flag, so the timer
 * then does nothing. Without a site a report gives FALSE.
 */
#include "platform/OleServerDoc.h"

#include <QObject>
#include <QTimer>

#include "platform/OleServerItem.h"

COleServerDoc::COleServerDoc() : m_pUpdateContext(std::make_unique<QObject>()) {}

COleServerDoc::~COleServerDoc() = default;

BOOL COleServerDoc::OnNewDocument() {
  DeleteContents();
  m_bModified = FALSE;
  return TRUE;
}

void COleServerDoc::OnDeactivate() { m_bInPlaceActive = FALSE; }

COleServerItem* COleServerDoc::GetEmbeddedItem() {
  if (!m_pEmbeddedItem) m_pEmbeddedItem.reset(OnGetEmbeddedItem());
  return m_pEmbeddedItem.get();
}

void COleServerDoc::UpdateAllItems(DVASPECT) {
  if (m_bUpdatePending) return;
  m_bUpdatePending = TRUE;
  QTimer::singleShot(0, m_pUpdateContext.get(), [this] {
    if (!m_bUpdatePending) return;  // a save reported it already
    m_bUpdatePending = FALSE;
    NotifyAllItems();
  });
}

BOOL COleServerDoc::NotifyAllItems() {
  COleServerItem* item = GetEmbeddedItem();
  return m_pSite && item && m_pSite->OnItemsChanged(item);
}

BOOL COleServerDoc::OnUpdateDocument() {
  m_bUpdatePending = FALSE;
  // Set only around the report, so the site can ask IsSaving to tell a save from a plain update.
  m_bSaving = TRUE;
  const BOOL taken = NotifyAllItems();
  m_bSaving = FALSE;
  if (!taken) return FALSE;
  m_bModified = FALSE;
  return TRUE;
}

void COleServerDoc::OnClose(OLECLOSE dwCloseOption) {
  BOOL saved = FALSE;
  if (dwCloseOption == OLECLOSE_SAVEIFDIRTY && IsModified()) saved = OnUpdateDocument();
  m_bInPlaceActive = FALSE;
  // The site hears of the close even when the save failed; FALSE also stands for an unmodified
  // document.
  if (m_pSite) m_pSite->OnObjectClosed(saved);
}

BOOL COleServerDoc::GetItemPosition(RECT* pRect) { return m_pSite && pRect && m_pSite->GetItemPosition(pRect); }

BOOL COleServerDoc::RequestPositionChange(const RECT& rect) {
  return m_pSite && m_pSite->RequestPositionChange(rect);
}
