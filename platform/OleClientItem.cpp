/*
 * Runs the life of an embedded item between its document, its cached data and the server link.
 * Calls such as DoVerb and Close go out to the link found by class name; the link's answers come
 * back through OnServerData and the On... notifications, which move m_nItemState. The states are
 * ordered, so a comparison with openState tells whether a session is running. Native data is
 * copied when editing begins, to measure later changes against.
 */
#include "platform/OleClientItem.h"

#include <utility>

#include "platform/OleDocument.h"
#include "platform/OleServerLink.h"

IMPLEMENT_SERIAL(COleClientItem, CObject, 1)

COleClientItem::COleClientItem(COleDocument* pContainerDoc) : m_pDocument(pContainerDoc) {
  if (m_pDocument) m_pDocument->AddItem(this);
}

COleClientItem::~COleClientItem() {
  if (m_nItemState >= openState)
    if (COleServerLink* link = GetLink()) link->Release(this);
  if (m_pDocument) m_pDocument->RemoveItem(this);
}

// Clearing m_foreign turns a foreign item into one of ours. The drawing aspect is left alone, so a
// loader sets it separately.
void COleClientItem::CreateFromData(std::string className, std::vector<BYTE> native, SIZE extent,
                                    std::vector<BYTE> picture) {
  m_strClassName = std::move(className);
  m_native = std::move(native);
  m_sizeExtent = extent;
  m_picture = std::move(picture);
  m_foreign.clear();
  m_bImageDecoded = false;
  m_nItemState = loadedState;
}

BOOL COleClientItem::GetExtent(SIZE* pSize, DVASPECT) const {
  // Both sides must be positive; otherwise *pSize stays untouched.
  if (!pSize || m_sizeExtent.cx <= 0 || m_sizeExtent.cy <= 0) return FALSE;
  *pSize = m_sizeExtent;
  return TRUE;
}

COleServerLink* COleClientItem::GetLink() const {
  return IsForeign() ? nullptr : FindOleServer(m_strClassName);
}

BOOL COleClientItem::DoVerb(LONG nVerb, CView* pView) {
  COleServerLink* link = GetLink();
  if (!link || m_nItemState == emptyState) return FALSE;
  // Set before the call, so that a notification arriving during the verb already finds the view.
  m_pView = pView;
  return link->DoVerb(this, nVerb, pView);
}

void COleClientItem::Close(OLECLOSE dwCloseOption) {
  if (m_nItemState < openState) return;
  // The state is not changed here: OnChange does that on OLE_CLOSED.
  if (COleServerLink* link = GetLink()) link->Close(this, dwCloseOption);
}

void COleClientItem::Release() {
  if (m_nItemState >= openState) {
    if (COleServerLink* link = GetLink()) link->Release(this);
    m_nItemState = loadedState;
  }
  m_pView = nullptr;
  m_bEditing = FALSE;
  m_nativeAtEditStart.clear();
}

// After Release and the cleared document pointer, the destructor has neither a session to end nor
// a list to leave. With bAutoDelete the item must come from new and must not be touched
// afterwards.
void COleClientItem::Delete(BOOL bAutoDelete) {
  Release();
  if (m_pDocument) m_pDocument->RemoveItem(this);
  m_pDocument = nullptr;
  if (bAutoDelete) delete this;
}

DWORD COleClientItem::GetMiscStatus(DVASPECT nAspect) const {
  COleServerLink* link = GetLink();
  return link ? link->GetMiscStatus(m_strClassName, nAspect) : 0;
}

BOOL COleClientItem::IsBlank() const {
  if (IsForeign()) return FALSE;
  // An open item may be ahead of its cache, so the link is asked; a closed one is blank when it
  // holds no native data.
  COleServerLink* link = m_nItemState >= openState ? GetLink() : nullptr;
  return link ? link->IsBlank(this) : m_native.empty();
}

// Interim reports of a session may bring the final data before the save does: the session's
// change is measured from where its editing began.
void COleClientItem::OnServerData(std::vector<BYTE> native, SIZE extent, std::vector<BYTE> picture) {
  // Compared before the move below overwrites m_native. If editing began with A and two reports
  // both bring B, the second still counts as a change.
  m_bNativeChanged = native != (m_bEditing ? m_nativeAtEditStart : m_native);
  m_native = std::move(native);
  m_sizeExtent = extent;
  m_picture = std::move(picture);
  m_bImageDecoded = false;
  OnChange(OLE_CHANGED, DVASPECT_CONTENT);
}

void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) {
  // A parameter above activeUIState is ignored.
  if (nCode == OLE_CHANGED_STATE && dwParam <= activeUIState) {
    if (dwParam >= openState) BeginEditing();
    m_nItemState = dwParam;
  }
  if (nCode == OLE_CLOSED) {
    // An item that never received data stays empty.
    if (m_nItemState != emptyState) m_nItemState = loadedState;
    m_pView = nullptr;
    m_bEditing = FALSE;
    m_nativeAtEditStart.clear();
  }
}

void COleClientItem::BeginEditing() {
  // Opening and then activating both lead here; the first copy must survive, or the change would
  // be measured from a later point.
  if (m_bEditing) return;
  m_bEditing = TRUE;
  m_nativeAtEditStart = m_native;
}

void COleClientItem::OnActivate() {
  BeginEditing();
  m_nItemState = activeState;
}

void COleClientItem::OnActivateUI() { m_nItemState = activeUIState; }

void COleClientItem::OnDeactivateUI(BOOL) {
  // Steps down from activeUIState alone, so a late call cannot reactivate a loaded item.
  if (m_nItemState == activeUIState) m_nItemState = activeState;
}

void COleClientItem::OnDeactivate() {
  m_nItemState = loadedState;
  m_pView = nullptr;
}

BOOL COleClientItem::OnChangeItemPosition(const CRect&) { return IsInPlaceActive(); }

void COleClientItem::OnGetItemPosition(CRect&) {}
