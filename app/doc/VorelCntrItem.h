#pragma once
// The document's container item of an embedded object. It keeps the rectangle of the object
// node that holds it equal to the object's extent, or, while the object is active in place,
// to the server's window, and keeps at most one object of the document active in place in a
// view.

#include "elements/EditObjectItem.h"
#include "model/StringW.h"

class CVorelCntrItem : public CEditObjectItem {
  DECLARE_SERIAL(CVorelCntrItem)

 public:
  explicit CVorelCntrItem(COleDocument* pContainerDoc = nullptr);

  // Gives the rectangle the object's extent, keeping its left and top; FALSE when there is
  // no extent or the size is already the extent.
  BOOL FitRectToExtent(RECT* pRect);
  // The node has the box an insertion gives a new object, no size of the user's: the object's
  // first session gives it the server's extent.
  void SetBoxOfInsertion() { m_bBoxOfInsertion = TRUE; }

  void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
  BOOL OnChangeItemPosition(const CRect& rectPos) override;
  void OnGetItemPosition(CRect& rPosition) override;
  void OnActivate() override;
  void OnDeactivateUI(BOOL bUndoable) override;
  void OnServerFault(const std::string& why) override;
  // Logs what the object's server said of its last failure, after the words given.
  void LogServerError(const char* pszWhat) const;
  // What the user reads when the object could not be made: the cause of the server's last
  // failure, or that no server could be started for the class.
  CStringW CreateFailureText() const;

 private:
  // The cached extent, width and height exchanged on a vertical sheet; FALSE without one.
  BOOL GetTurnedExtent(SIZE* pExtent);
  // Whether the node has the size the sheet stores for the cached extent.
  BOOL BoxHasTheExtent();
  // Takes the extent into the node unless the object is active in place, or the node has the
  // size the sheet stores for the extent. TRUE when the node took a new extent (and the
  // document was marked).
  BOOL FollowExtent();
  void KeepBoxOfActivation();
  void OnHiddenRunFailed();
  void ShowWarning(const CStringW& text);
  // Hint 0 lays the sheet out again, hint 1 repaints the object's node.
  void UpdateViews(LPARAM lHint);
  void MarkForLayout();
  void MarkModified();

  SIZE m_sizeBoxOfActivation{0, 0};  // the node's size when the object was last activated in place
  BOOL m_bHasBoxOfActivation = FALSE;
  BOOL m_bUsersBox = FALSE;  // that size was not the extent's: the user gave it
  BOOL m_bBoxOfInsertion = FALSE;
};
