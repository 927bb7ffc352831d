/*
 * Routes menu, toolbar and status-line commands to the editing view. OnCmdMsg looks the message up
 * in a static map; a match calls a one-line handler here, which passes it on to the view's method
 * of the same name. What the map does not handle goes to the document the view shows. The class
 * holds no state but the view pointer, so what a command does, and when it is enabled, is decided
 * in the view or document.
 */
#include "app/ViewCommands.h"

#include "app/VorelDoc.h"
#include "app/VorelView.h"
#include "resources/Resource.h"
#include "ui/CmdUI.h"

// Returns TRUE as soon as one target has handled the message and FALSE when neither the map nor
// the document did. ID_FILE_SAVE, for example, has no entry here, so it falls through to the
// document's own map and ends in DoSave(FALSE).
BOOL CViewCommands::OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  // A command and its enabled state are separate entries under the same ID. An ID with a
  // MapCommand entry alone, such as ID_EDIT_PASTE, has its state query passed on to the document,
  // which has no entry for it either. A new command whose state can change therefore needs both
  // entries.
  static constexpr CMD_MAP_ENTRY<CViewCommands> kMap[] = {
      MapCommand(ID_EDIT_UNDO, &CViewCommands::OnEditUndo),
      MapCommand(ID_EDIT_REDO, &CViewCommands::OnEditRedo),
      MapCommand(ID_EDIT_CLEAR, &CViewCommands::OnEditClear),
      MapCommand(ID_VIEW_LINE_ENDS, &CViewCommands::OnViewLineEnds),
      MapUpdate(ID_VIEW_LINE_ENDS, &CViewCommands::OnUpdateViewLineEnds),
      MapCommand(ID_VIEW_ZOOM, &CViewCommands::OnViewZoom),
      MapCommand(ID_FORMAT_FONT, &CViewCommands::OnFormatFont),
      MapUpdate(ID_FORMAT_FONT, &CViewCommands::OnUpdateNeedSelection),
      MapUpdate(ID_EDIT_COPY, &CViewCommands::OnUpdateNeedSelection),
      MapUpdate(ID_EDIT_CUT, &CViewCommands::OnUpdateNeedSelection),
      MapUpdate(ID_EDIT_TEXT_COPY, &CViewCommands::OnUpdateNeedSelection),
      MapUpdate(ID_EDIT_OBJECT_COPY, &CViewCommands::OnUpdateNeedSelection),
      MapUpdate(ID_INDICATOR_PAGE, &CViewCommands::OnUpdatePagePane),
      MapCommand(ID_EDIT_COPY, &CViewCommands::OnEditCopy),
      MapCommand(ID_EDIT_CUT, &CViewCommands::OnEditCut),
      MapCommand(ID_EDIT_PASTE, &CViewCommands::OnEditPaste),
      MapCommand(ID_EDIT_TEXT_COPY, &CViewCommands::OnCopyText),
      MapCommand(ID_EDIT_OBJECT_COPY, &CViewCommands::OnCopyObject),
      MapCommand(ID_EDIT_SELECT_ALL, &CViewCommands::OnEditSelectAll),
      MapUpdate(ID_EDIT_SELECT_ALL, &CViewCommands::OnUpdateEditSelectAll),
      MapCommand(ID_INSERT_INLINE_IMAGE, &CViewCommands::OnInsertInlineImage),
      MapCommand(ID_INSERT_FLOAT_IMAGE, &CViewCommands::OnInsertFloatImage),
      MapCommand(ID_IMAGE_SIZE_MODE, &CViewCommands::OnImageSizeMode),
      MapUpdate(ID_IMAGE_SIZE_MODE, &CViewCommands::OnUpdateImageSizeMode),
      MapCommand(ID_FLOAT_LEFT, &CViewCommands::OnFloatLeft),
      MapUpdate(ID_FLOAT_LEFT, &CViewCommands::OnUpdateFloatLeft),
      MapCommand(ID_FLOAT_RIGHT, &CViewCommands::OnFloatRight),
      MapUpdate(ID_FLOAT_RIGHT, &CViewCommands::OnUpdateFloatRight),
      MapCommand(ID_INSERT_TEXT_BOX, &CViewCommands::OnInsertTextBox),
      MapUpdate(ID_INSERT_TEXT_BOX, &CViewCommands::OnUpdateInsertTextBox),
      MapCommand(ID_DELETE_TEXT_BOX, &CViewCommands::OnDeleteTextBox),
      MapUpdate(ID_DELETE_TEXT_BOX, &CViewCommands::OnUpdateDeleteTextBox),
      MapCommand(ID_SET_POINTS, &CViewCommands::OnSetPoints),
  };
  // The view's map is tried first, so an ID listed in both maps would be taken here and the
  // document would not see it.
  if (DispatchCmdMsg<CViewCommands>(this, kMap, nID, nCode, pCmdUI)) return TRUE;
  CVorelDoc* doc = GetDocument();
  // Without a view or a document the route ends here and the message counts as not handled.
  return doc && doc->OnCmdMsg(nID, nCode, pCmdUI);
}

// The null check covers the way to the document only. The handlers below use m_pView directly, so
// a view must be set whenever a mapped command can arrive.
CVorelDoc* CViewCommands::GetDocument() const { return m_pView ? m_pView->GetDocument() : nullptr; }

void CViewCommands::OnEditUndo() { m_pView->OnEditUndo(); }

void CViewCommands::OnEditRedo() { m_pView->OnEditRedo(); }

void CViewCommands::OnEditClear() { m_pView->OnEditClear(); }

void CViewCommands::OnViewLineEnds() { m_pView->OnViewLineEnds(); }

void CViewCommands::OnUpdateViewLineEnds(CCmdUI* pCmdUI) { m_pView->OnUpdateViewLineEnds(pCmdUI); }

void CViewCommands::OnViewZoom() { m_pView->OnViewZoom(); }

void CViewCommands::OnFormatFont() { m_pView->OnFormatFont(); }

// Shared by five IDs: the font command and the four copy and cut commands. A change to the view's
// method changes the state of all five.
void CViewCommands::OnUpdateNeedSelection(CCmdUI* pCmdUI) { m_pView->OnUpdateNeedSelection(pCmdUI); }

// Has an update entry but no command entry, because the page indicator is refreshed and not
// chosen.
void CViewCommands::OnUpdatePagePane(CCmdUI* pCmdUI) { m_pView->OnUpdatePagePane(pCmdUI); }

void CViewCommands::OnEditCopy() { m_pView->OnEditCopy(); }
void CViewCommands::OnEditCut() { m_pView->OnEditCut(); }
void CViewCommands::OnEditPaste() { m_pView->OnEditPaste(); }
void CViewCommands::OnCopyText() { m_pView->OnCopyText(); }
void CViewCommands::OnCopyObject() { m_pView->OnCopyObject(); }
void CViewCommands::OnEditSelectAll() { m_pView->OnEditSelectAll(); }
void CViewCommands::OnUpdateEditSelectAll(CCmdUI* pCmdUI) { m_pView->OnUpdateEditSelectAll(pCmdUI); }
void CViewCommands::OnInsertInlineImage() { m_pView->OnInsertInlineImage(); }
void CViewCommands::OnInsertFloatImage() { m_pView->OnInsertFloatImage(); }
void CViewCommands::OnImageSizeMode() { m_pView->OnImageSizeMode(); }
void CViewCommands::OnUpdateImageSizeMode(CCmdUI* pCmdUI) { m_pView->OnUpdateImageSizeMode(pCmdUI); }
void CViewCommands::OnFloatLeft() { m_pView->OnFloatLeft(); }
void CViewCommands::OnUpdateFloatLeft(CCmdUI* pCmdUI) { m_pView->OnUpdateFloatLeft(pCmdUI); }
void CViewCommands::OnFloatRight() { m_pView->OnFloatRight(); }
void CViewCommands::OnUpdateFloatRight(CCmdUI* pCmdUI) { m_pView->OnUpdateFloatRight(pCmdUI); }
void CViewCommands::OnInsertTextBox() { m_pView->OnInsertTextBox(); }
void CViewCommands::OnUpdateInsertTextBox(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertTextBox(pCmdUI); }
void CViewCommands::OnDeleteTextBox() { m_pView->OnDeleteTextBox(); }
void CViewCommands::OnUpdateDeleteTextBox(CCmdUI* pCmdUI) { m_pView->OnUpdateDeleteTextBox(pCmdUI); }
void CViewCommands::OnSetPoints() { m_pView->OnSetPoints(); }
