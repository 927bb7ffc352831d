#pragma once
// What the document needs of a view that shows it.

#include "app/doc/ContainerView.h"
#include "platform/Object.h"

class CDocView : public CContainerView {
 public:
  // Hint 0 lays the sheet out again, 1 repaints an object's node, 2 follows an emptied
  // document, 3 a page setup and 4 a zoom change.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) = 0;
  // Ends name-field editing by copying the edited field to the sheet's template and pages;
  // nothing when the view is not editing it. FALSE when the copy failed.
  virtual BOOL CommitKimeiranEdit() { return TRUE; }
  // The document is about to free the nodes its history kept out of the sheet: nothing the
  // view points at may stand on one of them then.
  virtual void LetGoOfRemovedNodes() {}
  // What reads the whole sheet (a file written of it) finds it laid out: the view finishes
  // what it left for later.
  virtual void CompleteLayout() {}
};
