#pragma once
// The server side of an embedded object: the document a server program edits for one
// container item. The container's end of the session is a COleServerSite (in the server
// program, the channel to the container); the document asks it where the item stands and
// tells it when the object changed or closed. UpdateAllItems reports at most once per pass of
// the event loop, however often it is called within one.

#include <memory>

#include "platform/GdiTypes.h"
#include "platform/OleTypes.h"

class COleServerItem;
class QObject;

class COleServerSite {
 public:
  virtual ~COleServerSite() = default;
  // The item's rectangle in the container, in pixels; FALSE when the container has none.
  virtual BOOL GetItemPosition(RECT* pRect) = 0;
  // Asks the container for another rectangle; FALSE when refused.
  virtual BOOL RequestPositionChange(const RECT& rect) = 0;
  // The object's data, extent and picture changed: the site takes them from the item. FALSE
  // when it could not (the item could not make its data): the container keeps what it had.
  virtual BOOL OnItemsChanged(COleServerItem* pItem) = 0;
  // The object closed; bSaved says whether its data went to the container first.
  virtual void OnObjectClosed(BOOL bSaved) = 0;
};

class COleServerDoc {
 public:
  COleServerDoc();
  virtual ~COleServerDoc();
  COleServerDoc(const COleServerDoc&) = delete;
  COleServerDoc& operator=(const COleServerDoc&) = delete;

  void SetSite(COleServerSite* pSite) { m_pSite = pSite; }
  COleServerSite* GetSite() const { return m_pSite; }

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
  virtual void DeleteContents() {}
  // DeleteContents, then a clean document.
  virtual BOOL OnNewDocument();
  virtual void UpdateAllViews(LPARAM /*lHint*/) {}
  virtual void OnShowViews(BOOL /*bVisible*/) {}
  // The container placed or resized the in-place object.
  virtual void OnSetItemRects(const RECT* /*pPosRect*/, const RECT* /*pClipRect*/) {}
  virtual void OnDeactivateUI(BOOL /*bUndoable*/) {}
  // Ends in-place activation.
  virtual void OnDeactivate();
  virtual COleServerItem* OnGetEmbeddedItem() = 0;

  // The document's one embedded item, made on first use and owned by the document.
  COleServerItem* GetEmbeddedItem();
  // Reports the change to the site once, at the next pass of the event loop.
  void UpdateAllItems(DVASPECT nAspect = DVASPECT_CONTENT);
  // Reports the change to the site at once; FALSE when the site took nothing.
  BOOL NotifyAllItems();
  // Saves into the container: the site takes the item's data now. FALSE when it took nothing;
  // the document then stays modified.
  BOOL OnUpdateDocument();
  // Closes the object; a modified one saves first with OLECLOSE_SAVEIFDIRTY.
  void OnClose(OLECLOSE dwCloseOption);

  BOOL GetItemPosition(RECT* pRect);
  BOOL RequestPositionChange(const RECT& rect);
  BOOL IsInPlaceActive() const { return m_bInPlaceActive; }
  void SetInPlaceActive(BOOL bActive) { m_bInPlaceActive = bActive; }
  BOOL HasPendingUpdate() const { return m_bUpdatePending; }
  // Whether the report now made is the save into the container (OnUpdateDocument).
  BOOL IsSaving() const { return m_bSaving; }

 private:
  COleServerSite* m_pSite = nullptr;
  std::unique_ptr<COleServerItem> m_pEmbeddedItem;
  std::unique_ptr<QObject> m_pUpdateContext;  // cancels a pending report when the document goes
  BOOL m_bModified = FALSE;
  BOOL m_bInPlaceActive = FALSE;
  BOOL m_bUpdatePending = FALSE;
  BOOL m_bSaving = FALSE;
};
