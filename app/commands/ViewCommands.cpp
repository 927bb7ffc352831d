/*
 * Routes command and update messages first to the view and then to the document. OnCmdMsg looks up
 * the id and code in a static table; a match runs a handler of this class, and each handler ends
 * in the view method of the same name. What the table doesn't take goes to the view's document.
 * The handlers work through m_pView and use it without a check, so a view must be set before a
 * mapped message arrives. A new view command needs a table entry, a handler and a view method.
 */
#include "app/commands/ViewCommands.h"

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "resources/Resource.h"
#include "ui/CmdUI.h"

// nCode tells a command to run (CN_COMMAND) from a question about its state, which is answered
// through pCmdUI. The same id can therefore lead to two handlers: ID_EDIT_COPY runs OnEditCopy as
// a command but OnUpdateNeedSelection as an update. TRUE means the message was taken; FALSE means
// that neither this class nor the document took it.
BOOL CViewCommands::OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  // The table is static and constexpr, so one copy built at compile time serves all instances; it
  // holds member pointers, not objects, which is why the dispatcher is also given this. A range
  // entry goes by the numbers of its first and last id, so the ids of a group must stay together:
  // an unrelated id numbered between ID_UNDERLINE_NONE and ID_UNDERLINE_WAVE would end up in
  // OnFormatUnderlineStyle. Command and update entries are separate, and some ids have just one of
  // the two.
  static constexpr CMD_MAP_ENTRY<CViewCommands> kMap[] = {
      MapCommand(ID_EDIT_UNDO, &CViewCommands::OnEditUndo),
      MapCommand(ID_FILE_PRINT, &CViewCommands::OnFilePrint),
      MapCommand(ID_FILE_PRINT_DIRECT, &CViewCommands::OnFilePrint),
      MapCommand(ID_FILE_PRINT_PREVIEW, &CViewCommands::OnFilePrintPreview),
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
      MapCommand(ID_EDIT_KIMEIRAN, &CViewCommands::OnEditKimeiran),
      MapCommand(ID_EDIT_COPY, &CViewCommands::OnEditCopy),
      MapCommand(ID_EDIT_CUT, &CViewCommands::OnEditCut),
      MapCommand(ID_EDIT_PASTE, &CViewCommands::OnEditPaste),
      MapUpdate(ID_EDIT_PASTE, &CViewCommands::OnUpdateInsertAtCaret),
      MapCommand(ID_EDIT_TEXT_COPY, &CViewCommands::OnCopyText),
      MapCommand(ID_EDIT_OBJECT_COPY, &CViewCommands::OnCopyObject),
      MapCommand(ID_EDIT_SELECT_ALL, &CViewCommands::OnEditSelectAll),
      MapUpdate(ID_EDIT_SELECT_ALL, &CViewCommands::OnUpdateEditSelectAll),
      MapCommand(ID_INSERT_INLINE_IMAGE, &CViewCommands::OnInsertInlineImage),
      MapUpdate(ID_INSERT_INLINE_IMAGE, &CViewCommands::OnUpdateInsertInline),
      MapCommand(ID_INSERT_FLOAT_IMAGE, &CViewCommands::OnInsertFloatImage),
      MapUpdate(ID_INSERT_FLOAT_IMAGE, &CViewCommands::OnUpdateInsertFloat),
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
      MapCommand(ID_INSERT_MAJOR_QUESTION, &CViewCommands::OnInsertMajorQuestion),
      MapCommand(ID_INSERT_MINOR_QUESTION, &CViewCommands::OnInsertMinorQuestion),
      MapCommand(ID_DELETE_MAJOR_QUESTION, &CViewCommands::OnDeleteMajorQuestion),
      MapUpdate(ID_DELETE_MAJOR_QUESTION, &CViewCommands::OnUpdateDeleteMajorQuestion),
      MapCommand(ID_DELETE_MINOR_QUESTION, &CViewCommands::OnDeleteMinorQuestion),
      MapUpdate(ID_DELETE_MINOR_QUESTION, &CViewCommands::OnUpdateDeleteMinorQuestion),
      MapCommand(ID_MOVE_QUESTION_BEFORE, &CViewCommands::OnMoveQuestionBefore),
      MapUpdate(ID_MOVE_QUESTION_BEFORE, &CViewCommands::OnUpdateMoveQuestionBefore),
      MapCommand(ID_MOVE_QUESTION_AFTER, &CViewCommands::OnMoveQuestionAfter),
      MapUpdate(ID_MOVE_QUESTION_AFTER, &CViewCommands::OnUpdateMoveQuestionAfter),
      MapCommand(ID_FIELD_SIZE_MODE, &CViewCommands::OnFieldSizeMode),
      MapUpdate(ID_FIELD_SIZE_MODE, &CViewCommands::OnUpdateFieldSizeMode),
      MapCommand(ID_INSERT_DMONNO, &CViewCommands::OnInsertDmonno),
      MapUpdate(ID_INSERT_DMONNO, &CViewCommands::OnUpdateInsertDmonno),
      MapCommand(ID_INSERT_MONNO, &CViewCommands::OnInsertMonno),
      MapUpdate(ID_INSERT_MONNO, &CViewCommands::OnUpdateInsertMonno),
      MapUpdate(ID_INSERT_FORMULA_MODE, &CViewCommands::OnUpdateFormulaMode),
      MapCommand(ID_VIEW_CYUKAI, &CViewCommands::OnViewCyukai),
      MapUpdate(ID_VIEW_CYUKAI, &CViewCommands::OnUpdateViewCyukai),
      MapCommand(ID_INSERT_CYUKAI, &CViewCommands::OnInsertCyukai),
      MapUpdate(ID_INSERT_CYUKAI, &CViewCommands::OnUpdateInsertCyukai),
      MapCommand(ID_CONVERT_TO_CYUKAI, &CViewCommands::OnConvertToCyukai),
      MapUpdate(ID_CONVERT_TO_CYUKAI, &CViewCommands::OnUpdateConvertToCyukai),
      MapCommand(ID_RELEASE_CYUKAI, &CViewCommands::OnReleaseCyukai),
      MapUpdate(ID_RELEASE_CYUKAI, &CViewCommands::OnUpdateReleaseCyukai),
      MapCommand(ID_INSERT_PAGEBREAK, &CViewCommands::OnInsertPageBreak),
      MapUpdate(ID_INSERT_PAGEBREAK, &CViewCommands::OnUpdateInsertPageBreak),
      MapCommand(ID_DELETE_PAGEBREAK, &CViewCommands::OnDeletePageBreak),
      MapUpdate(ID_DELETE_PAGEBREAK, &CViewCommands::OnUpdateDeletePageBreak),
      MapCommand(ID_INSERT_KASEN_RENBAN, &CViewCommands::OnInsertKasenRenban),
      MapUpdate(ID_INSERT_KASEN_RENBAN, &CViewCommands::OnUpdateInsertKasenRenban),
      MapCommand(ID_REMOVE_KASEN_RENBAN, &CViewCommands::OnRemoveKasenRenban),
      MapUpdate(ID_REMOVE_KASEN_RENBAN, &CViewCommands::OnUpdateRemoveKasenRenban),
      MapCommand(ID_KASEN_RENBAN_SETTINGS, &CViewCommands::OnKasenRenbanSettings),
      MapCommand(ID_KASEN_RENBAN_SETTINGS_POPUP, &CViewCommands::OnKasenRenbanSettings),
      MapUpdate(ID_KASEN_RENBAN_SETTINGS_POPUP, &CViewCommands::OnUpdateKasenRenbanSettings),
      MapCommand(ID_FURIGANA, &CViewCommands::OnFurigana),
      MapUpdate(ID_FURIGANA, &CViewCommands::OnUpdateFurigana),
      MapCommand(ID_DELETE_FURIGANA, &CViewCommands::OnFuriganaDelete),
      MapUpdate(ID_DELETE_FURIGANA, &CViewCommands::OnUpdateFuriganaDelete),
      MapCommand(ID_QUESTION_SEARCH, &CViewCommands::OnQuestionSearch),
      MapUpdate(ID_QUESTION_SEARCH, &CViewCommands::OnUpdateQuestionSearch),
      MapCommand(ID_FORMAT_BOLD, &CViewCommands::OnFormatBold),
      MapUpdate(ID_FORMAT_BOLD, &CViewCommands::OnUpdateFormatBold),
      MapCommand(ID_FORMAT_ITALIC, &CViewCommands::OnFormatItalic),
      MapUpdate(ID_FORMAT_ITALIC, &CViewCommands::OnUpdateFormatItalic),
      MapCommandRange(ID_UNDERLINE_NONE, ID_UNDERLINE_WAVE, &CViewCommands::OnFormatUnderlineStyle),
      MapUpdate(ID_FORMAT_UNDERLINE, &CViewCommands::OnUpdateFormatUnderline),
      MapCommandRange(ID_STRIKEOUT_NONE, ID_STRIKEOUT_WAVE, &CViewCommands::OnFormatStrikeOutStyle),
      MapUpdate(ID_FORMAT_STRIKEOUT, &CViewCommands::OnUpdateFormatStrikeOut),
      MapCommandRange(ID_TEXT_COLOR_BLACK, ID_TEXT_COLOR_AQUA, &CViewCommands::OnFormatTextColor),
      MapCommandRange(ID_BACK_COLOR_BLACK, ID_BACK_COLOR_AQUA, &CViewCommands::OnFormatBackColor),
      MapCommandRange(ID_HATCH_NONE, ID_HATCH_VERTICAL, &CViewCommands::OnFormatHatch),
      MapCommand(ID_FORMAT_CONDENSED, &CViewCommands::OnFormatCondensed),
      MapUpdate(ID_FORMAT_CONDENSED, &CViewCommands::OnUpdateFormatCondensed),
      MapCommand(ID_FORMAT_EXPANDED, &CViewCommands::OnFormatExpanded),
      MapUpdate(ID_FORMAT_EXPANDED, &CViewCommands::OnUpdateFormatExpanded),
      MapCommand(ID_FORMAT_SUBSCRIPT, &CViewCommands::OnFormatSubscript),
      MapUpdate(ID_FORMAT_SUBSCRIPT, &CViewCommands::OnUpdateFormatSubscript),
      MapCommand(ID_FORMAT_SUPERSCRIPT, &CViewCommands::OnFormatSuperscript),
      MapUpdate(ID_FORMAT_SUPERSCRIPT, &CViewCommands::OnUpdateFormatSuperscript),
      MapCommandRange(ID_FRAMELINE_NONE, ID_FRAMELINE_WAVE, &CViewCommands::OnFormatBorderStyle),
      MapUpdate(ID_FORMAT_BORDER, &CViewCommands::OnUpdateFormatBorder),
      MapCommand(ID_ALIGN_LEFT, &CViewCommands::OnAlignLeft),
      MapCommand(ID_ALIGN_TOP, &CViewCommands::OnAlignTop),
      MapUpdate(ID_ALIGN_LEFT, &CViewCommands::OnUpdateAlignLeft),
      MapUpdate(ID_ALIGN_TOP, &CViewCommands::OnUpdateAlignLeft),
      MapCommand(ID_ALIGN_RIGHT, &CViewCommands::OnAlignRight),
      MapCommand(ID_ALIGN_BOTTOM, &CViewCommands::OnAlignBottom),
      MapUpdate(ID_ALIGN_RIGHT, &CViewCommands::OnUpdateAlignRight),
      MapUpdate(ID_ALIGN_BOTTOM, &CViewCommands::OnUpdateAlignRight),
      MapCommand(ID_ALIGN_CENTER, &CViewCommands::OnAlignCenter),
      MapUpdate(ID_ALIGN_CENTER, &CViewCommands::OnUpdateAlignCenter),
      MapCommand(ID_ALIGN_JUSTIFY, &CViewCommands::OnAlignJustify),
      MapUpdate(ID_ALIGN_JUSTIFY, &CViewCommands::OnUpdateAlignJustify),
      MapCommand(ID_ALIGN_DISTRIBUTE, &CViewCommands::OnAlignDistribute),
      MapUpdate(ID_ALIGN_DISTRIBUTE, &CViewCommands::OnUpdateAlignDistribute),
      MapCommand(ID_FORMAT_BULLET, &CViewCommands::OnFormatBullet),
      MapUpdate(ID_FORMAT_BULLET, &CViewCommands::OnUpdateFormatBullet),
      MapCommand(ID_INSERT_TABLE, &CViewCommands::OnInsertTable),
      MapUpdate(ID_INSERT_TABLE, &CViewCommands::OnUpdateInsertTable),
      MapCommand(ID_TABLE_FORMAT, &CViewCommands::OnTableFormat),
      MapUpdate(ID_TABLE_FORMAT, &CViewCommands::OnUpdateTableFormat),
      MapCommand(ID_QUESTION_NUMBER_FORMAT, &CViewCommands::OnQuestionNumberFormat),
      MapCommand(ID_OLE_INSERT_NEW, &CViewCommands::OnInsertObject),
      MapUpdate(ID_OLE_INSERT_NEW, &CViewCommands::OnUpdateInsertInline),
      MapCommand(ID_INSERT_FLOAT_OBJECT, &CViewCommands::OnInsertFloatObject),
      MapUpdate(ID_INSERT_FLOAT_OBJECT, &CViewCommands::OnUpdateInsertFloat),
      MapCommand(ID_CANCEL_EDIT, &CViewCommands::OnCancelEditCntr),
      MapCommand(ID_KUNTEN_FRAME_SETTING, &CViewCommands::OnKuntenFrameSetting),
      MapUpdate(ID_KUNTEN_FRAME_SETTING, &CViewCommands::OnUpdateKuntenFrameSetting),
      MapCommand(ID_KUNTEN_FRAME_DELETE, &CViewCommands::OnKuntenFrameDelete),
      MapUpdate(ID_KUNTEN_FRAME_DELETE, &CViewCommands::OnUpdateKuntenBlock),
      MapCommandRange(ID_ERASE_RIGHT_KANA, ID_ERASE_ALL_KUNTEN, &CViewCommands::OnKuntenErase),
      MapUpdateRange(ID_ERASE_RIGHT_KANA, ID_ERASE_ALL_KUNTEN, &CViewCommands::OnUpdateKuntenBlock),
      MapCommand(ID_KUNTEN_FRAME, &CViewCommands::OnKuntenFrame),
      MapUpdate(ID_KUNTEN_FRAME, &CViewCommands::OnUpdateKuntenFrame),
  };
  // A match ends the routing, so the document isn't asked and the layout step further down is
  // skipped. A handler that needs the whole sheet laid out must see to it itself, as the two print
  // handlers do.
  if (DispatchCmdMsg<CViewCommands>(this, kMap, nID, nCode, pCmdUI)) return TRUE;
  CVorelDoc* doc = GetDocument();
  // The document's commands (saving, exports, page setup) read the whole sheet laid out.
  if (nCode == CN_COMMAND && m_pView) m_pView->CompleteLayout();
  // The layout is finished before the document is asked, so a command that the document turns down
  // has cost the layout too; update messages skip that step. Without a document the short circuit
  // gives FALSE. Saving, for instance, finds no entry in kMap, completes the layout and then
  // reaches this call.
  return doc && doc->OnCmdMsg(nID, nCode, pCmdUI);
}

// Gives null instead of following a missing view, which lets OnCmdMsg end in FALSE for messages
// outside the table.
CVorelDoc* CViewCommands::GetDocument() const { return m_pView ? m_pView->GetDocument() : nullptr; }

// Undo and redo have command entries but no update entries, so no handler here decides whether
// they are enabled.
void CViewCommands::OnEditUndo() { m_pView->OnEditUndo(); }

// Serves both ID_FILE_PRINT and ID_FILE_PRINT_DIRECT, and the call doesn't tell the view which of
// them was chosen. Because kMap takes these ids, the layout step in OnCmdMsg is not reached and
// has to be done here.
void CViewCommands::OnFilePrint() {
  // Must come before printing: if part of the sheet is still waiting for layout, its pages would
  // not be ready.
  m_pView->CompleteLayout();
  m_pView->OnFilePrint();
}

// Keeps the same order as printing, layout first, because this id is also taken by kMap.
void CViewCommands::OnFilePrintPreview() {
  m_pView->CompleteLayout();
  m_pView->OnFilePrintPreview();
}

void CViewCommands::OnEditRedo() { m_pView->OnEditRedo(); }

// Unlike copy and cut, clearing is not tied to OnUpdateNeedSelection, so the view's method can be
// reached without that rule having been asked.
void CViewCommands::OnEditClear() { m_pView->OnEditClear(); }

void CViewCommands::OnViewLineEnds() { m_pView->OnViewLineEnds(); }

void CViewCommands::OnUpdateViewLineEnds(CCmdUI* pCmdUI) { m_pView->OnUpdateViewLineEnds(pCmdUI); }

void CViewCommands::OnViewZoom() { m_pView->OnViewZoom(); }

void CViewCommands::OnFormatFont() { m_pView->OnFormatFont(); }

// Shared by five ids: font, copy, cut, text copy and object copy. A change to the view's rule
// changes all five, so an id that needs another rule must get its own update entry.
void CViewCommands::OnUpdateNeedSelection(CCmdUI* pCmdUI) { m_pView->OnUpdateNeedSelection(pCmdUI); }

// ID_INDICATOR_PAGE has an update entry and no command entry: there is nothing to run, and the
// view is just asked to bring the pane up to date.
void CViewCommands::OnUpdatePagePane(CCmdUI* pCmdUI) { m_pView->OnUpdatePagePane(pCmdUI); }

void CViewCommands::OnEditKimeiran() { m_pView->OnEditKimeiran(); }
void CViewCommands::OnEditCopy() { m_pView->OnEditCopy(); }
void CViewCommands::OnEditCut() { m_pView->OnEditCut(); }
void CViewCommands::OnEditPaste() { m_pView->OnEditPaste(); }
// ID_EDIT_TEXT_COPY and ID_EDIT_OBJECT_COPY are commands of their own beside the plain copy, so
// what to copy is settled by the method called and not by an argument.
void CViewCommands::OnCopyText() { m_pView->OnCopyText(); }
void CViewCommands::OnCopyObject() { m_pView->OnCopyObject(); }
// Select all has its own update handler, since OnUpdateNeedSelection would ask for the very
// selection that this command makes.
void CViewCommands::OnEditSelectAll() { m_pView->OnEditSelectAll(); }
void CViewCommands::OnUpdateEditSelectAll(CCmdUI* pCmdUI) { m_pView->OnUpdateEditSelectAll(pCmdUI); }
void CViewCommands::OnInsertInlineImage() { m_pView->OnInsertInlineImage(); }
void CViewCommands::OnInsertFloatImage() { m_pView->OnInsertFloatImage(); }
// Answers for ID_EDIT_PASTE alone, in spite of the general name; the image, text box and table
// inserts use other update handlers.
void CViewCommands::OnUpdateInsertAtCaret(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertAtCaret(pCmdUI); }
// Answers for both ID_INSERT_INLINE_IMAGE and ID_OLE_INSERT_NEW, so an inline image and a new
// object follow one rule.
void CViewCommands::OnUpdateInsertInline(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertInline(pCmdUI); }
// The floating counterpart, shared by ID_INSERT_FLOAT_IMAGE and ID_INSERT_FLOAT_OBJECT. As it is
// separate from the inline rule, the view can allow one way of inserting and refuse the other.
void CViewCommands::OnUpdateInsertFloat(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertFloat(pCmdUI); }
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
// Setting points and inserting a major or minor question have no update entries, while deleting
// and moving questions do. If one of these three can't be done at the moment, the view's method
// has to deal with it when called.
void CViewCommands::OnSetPoints() { m_pView->OnSetPoints(); }
void CViewCommands::OnInsertMajorQuestion() { m_pView->OnInsertMajorQuestion(); }

void CViewCommands::OnInsertMinorQuestion() { m_pView->OnInsertMinorQuestion(); }

void CViewCommands::OnDeleteMajorQuestion() { m_pView->OnDeleteMajorQuestion(); }

void CViewCommands::OnUpdateDeleteMajorQuestion(CCmdUI* pCmdUI) { m_pView->OnUpdateDeleteMajorQuestion(pCmdUI); }

void CViewCommands::OnDeleteMinorQuestion() { m_pView->OnDeleteMinorQuestion(); }

void CViewCommands::OnUpdateDeleteMinorQuestion(CCmdUI* pCmdUI) { m_pView->OnUpdateDeleteMinorQuestion(pCmdUI); }

void CViewCommands::OnMoveQuestionBefore() { m_pView->OnMoveQuestionBefore(); }

void CViewCommands::OnUpdateMoveQuestionBefore(CCmdUI* pCmdUI) { m_pView->OnUpdateMoveQuestionBefore(pCmdUI); }

void CViewCommands::OnMoveQuestionAfter() { m_pView->OnMoveQuestionAfter(); }

void CViewCommands::OnUpdateMoveQuestionAfter(CCmdUI* pCmdUI) { m_pView->OnUpdateMoveQuestionAfter(pCmdUI); }

void CViewCommands::OnFieldSizeMode() { m_pView->OnFieldSizeMode(); }

void CViewCommands::OnUpdateFieldSizeMode(CCmdUI* pCmdUI) { m_pView->OnUpdateFieldSizeMode(pCmdUI); }

void CViewCommands::OnInsertDmonno() { m_pView->OnInsertDmonno(); }

void CViewCommands::OnUpdateInsertDmonno(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertDmonno(pCmdUI); }

void CViewCommands::OnInsertMonno() { m_pView->OnInsertMonno(); }

void CViewCommands::OnUpdateInsertMonno(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertMonno(pCmdUI); }

// Update entry only: kMap has no command entry for ID_INSERT_FORMULA_MODE, so a command message
// with this id goes past the table and on to the document.
void CViewCommands::OnUpdateFormulaMode(CCmdUI* pCmdUI) { m_pView->OnUpdateFormulaMode(pCmdUI); }

void CViewCommands::OnViewCyukai() { m_pView->OnViewCyukai(); }

void CViewCommands::OnUpdateViewCyukai(CCmdUI* pCmdUI) { m_pView->OnUpdateViewCyukai(pCmdUI); }

void CViewCommands::OnInsertCyukai() { m_pView->OnInsertCyukai(); }

void CViewCommands::OnUpdateInsertCyukai(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertCyukai(pCmdUI); }

void CViewCommands::OnConvertToCyukai() { m_pView->OnConvertToCyukai(); }

void CViewCommands::OnUpdateConvertToCyukai(CCmdUI* pCmdUI) { m_pView->OnUpdateConvertToCyukai(pCmdUI); }

void CViewCommands::OnReleaseCyukai() { m_pView->OnReleaseCyukai(); }

void CViewCommands::OnUpdateReleaseCyukai(CCmdUI* pCmdUI) { m_pView->OnUpdateReleaseCyukai(pCmdUI); }

void CViewCommands::OnInsertPageBreak() { m_pView->OnInsertPageBreak(); }
void CViewCommands::OnUpdateInsertPageBreak(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertPageBreak(pCmdUI); }
void CViewCommands::OnDeletePageBreak() { m_pView->OnDeletePageBreak(); }
void CViewCommands::OnUpdateDeletePageBreak(CCmdUI* pCmdUI) { m_pView->OnUpdateDeletePageBreak(pCmdUI); }
void CViewCommands::OnInsertKasenRenban() { m_pView->OnInsertKasenRenban(); }
void CViewCommands::OnUpdateInsertKasenRenban(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertKasenRenban(pCmdUI); }
void CViewCommands::OnRemoveKasenRenban() { m_pView->OnRemoveKasenRenban(); }
void CViewCommands::OnUpdateRemoveKasenRenban(CCmdUI* pCmdUI) { m_pView->OnUpdateRemoveKasenRenban(pCmdUI); }
// Reached from two ids, ID_KASEN_RENBAN_SETTINGS and ID_KASEN_RENBAN_SETTINGS_POPUP, with the same
// call to the view for both.
void CViewCommands::OnKasenRenbanSettings() { m_pView->OnKasenRenbanSettings(); }
// Mapped for ID_KASEN_RENBAN_SETTINGS_POPUP alone. The other settings id has a command entry
// without an update entry, so a rule added to the view's method doesn't reach it.
void CViewCommands::OnUpdateKasenRenbanSettings(CCmdUI* pCmdUI) { m_pView->OnUpdateKasenRenbanSettings(pCmdUI); }
void CViewCommands::OnFurigana() { m_pView->OnFurigana(); }
void CViewCommands::OnUpdateFurigana(CCmdUI* pCmdUI) { m_pView->OnUpdateFurigana(pCmdUI); }
// The id for this is ID_DELETE_FURIGANA, with the words the other way round, which matters when
// searching from the resource side.
void CViewCommands::OnFuriganaDelete() { m_pView->OnFuriganaDelete(); }
void CViewCommands::OnUpdateFuriganaDelete(CCmdUI* pCmdUI) { m_pView->OnUpdateFuriganaDelete(pCmdUI); }

// Goes to the view without completing the layout first, unlike printing, so a step that needs
// laid-out pages has to ask for them itself.
void CViewCommands::OnQuestionSearch() { m_pView->OnQuestionSearch(); }

void CViewCommands::OnUpdateQuestionSearch(CCmdUI* pCmdUI) { m_pView->OnUpdateQuestionSearch(pCmdUI); }

// Character and paragraph formatting.
void CViewCommands::OnFormatBold() { m_pView->OnFormatBold(); }
void CViewCommands::OnFormatItalic() { m_pView->OnFormatItalic(); }
void CViewCommands::OnFormatCondensed() { m_pView->OnFormatCondensed(); }
void CViewCommands::OnFormatExpanded() { m_pView->OnFormatExpanded(); }
void CViewCommands::OnFormatSubscript() { m_pView->OnFormatSubscript(); }
void CViewCommands::OnFormatSuperscript() { m_pView->OnFormatSuperscript(); }
// Left and top are separate commands although they share one update handler, OnUpdateAlignLeft;
// right and bottom do the same with OnUpdateAlignRight. The view learns which one was chosen from
// the method called.
void CViewCommands::OnAlignLeft() { m_pView->OnAlignLeft(); }
void CViewCommands::OnAlignTop() { m_pView->OnAlignTop(); }
void CViewCommands::OnAlignRight() { m_pView->OnAlignRight(); }
void CViewCommands::OnAlignBottom() { m_pView->OnAlignBottom(); }
void CViewCommands::OnAlignCenter() { m_pView->OnAlignCenter(); }
void CViewCommands::OnAlignJustify() { m_pView->OnAlignJustify(); }
void CViewCommands::OnAlignDistribute() { m_pView->OnAlignDistribute(); }
void CViewCommands::OnFormatBullet() { m_pView->OnFormatBullet(); }
// One handler serves the whole range, so the id must be passed on for the view to tell the styles
// apart. ID_UNDERLINE_NONE begins the range, so the choice of no underline arrives here as well.
void CViewCommands::OnFormatUnderlineStyle(UINT nID) { m_pView->OnFormatUnderlineStyle(nID); }
void CViewCommands::OnFormatStrikeOutStyle(UINT nID) { m_pView->OnFormatStrikeOutStyle(nID); }
// The ranges for text colour, back colour and hatch have no update entries, so no handler here
// shows which choice is current. As with the line styles, the id is the only thing that tells the
// view what was picked.
void CViewCommands::OnFormatTextColor(UINT nID) { m_pView->OnFormatTextColor(nID); }
void CViewCommands::OnFormatBackColor(UINT nID) { m_pView->OnFormatBackColor(nID); }
void CViewCommands::OnFormatHatch(UINT nID) { m_pView->OnFormatHatch(nID); }
void CViewCommands::OnFormatBorderStyle(UINT nID) { m_pView->OnFormatBorderStyle(nID); }
void CViewCommands::OnUpdateFormatBold(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatBold(pCmdUI); }
void CViewCommands::OnUpdateFormatItalic(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatItalic(pCmdUI); }
// State is asked for under the single id ID_FORMAT_UNDERLINE and not for the style ids of the
// range, so one answer stands for the group. Strikeout and border work the same way, through
// ID_FORMAT_STRIKEOUT and ID_FORMAT_BORDER.
void CViewCommands::OnUpdateFormatUnderline(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatUnderline(pCmdUI); }
void CViewCommands::OnUpdateFormatStrikeOut(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatStrikeOut(pCmdUI); }
void CViewCommands::OnUpdateFormatCondensed(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatCondensed(pCmdUI); }
void CViewCommands::OnUpdateFormatExpanded(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatExpanded(pCmdUI); }
void CViewCommands::OnUpdateFormatSubscript(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatSubscript(pCmdUI); }
void CViewCommands::OnUpdateFormatSuperscript(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatSuperscript(pCmdUI); }
void CViewCommands::OnUpdateFormatBorder(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatBorder(pCmdUI); }
void CViewCommands::OnUpdateAlignLeft(CCmdUI* pCmdUI) { m_pView->OnUpdateAlignLeft(pCmdUI); }
void CViewCommands::OnUpdateAlignRight(CCmdUI* pCmdUI) { m_pView->OnUpdateAlignRight(pCmdUI); }
void CViewCommands::OnUpdateAlignCenter(CCmdUI* pCmdUI) { m_pView->OnUpdateAlignCenter(pCmdUI); }
void CViewCommands::OnUpdateAlignJustify(CCmdUI* pCmdUI) { m_pView->OnUpdateAlignJustify(pCmdUI); }
void CViewCommands::OnUpdateAlignDistribute(CCmdUI* pCmdUI) { m_pView->OnUpdateAlignDistribute(pCmdUI); }
void CViewCommands::OnUpdateFormatBullet(CCmdUI* pCmdUI) { m_pView->OnUpdateFormatBullet(pCmdUI); }
void CViewCommands::OnInsertTable() { m_pView->OnInsertTable(); }
void CViewCommands::OnUpdateInsertTable(CCmdUI* pCmdUI) { m_pView->OnUpdateInsertTable(pCmdUI); }
void CViewCommands::OnTableFormat() { m_pView->OnTableFormat(); }
void CViewCommands::OnUpdateTableFormat(CCmdUI* pCmdUI) { m_pView->OnUpdateTableFormat(pCmdUI); }
void CViewCommands::OnQuestionNumberFormat() { m_pView->OnQuestionNumberFormat(); }
void CViewCommands::OnInsertObject() { m_pView->OnInsertObject(); }
void CViewCommands::OnInsertFloatObject() { m_pView->OnInsertFloatObject(); }
void CViewCommands::OnCancelEditCntr() { m_pView->OnCancelEditCntr(); }
void CViewCommands::OnKuntenFrameSetting() { m_pView->OnKuntenFrameSetting(); }
void CViewCommands::OnUpdateKuntenFrameSetting(CCmdUI* pCmdUI) { m_pView->OnUpdateKuntenFrameSetting(pCmdUI); }
void CViewCommands::OnKuntenFrameDelete() { m_pView->OnKuntenFrameDelete(); }
// Covers ID_KUNTEN_FRAME_DELETE and, through a range entry, the erase commands, so deleting the
// frame and erasing follow one rule. ID_KUNTEN_FRAME_SETTING and ID_KUNTEN_FRAME have update
// handlers of their own.
void CViewCommands::OnUpdateKuntenBlock(CCmdUI* pCmdUI) { m_pView->OnUpdateKuntenBlock(pCmdUI); }
// nID is one of the ids from ID_ERASE_RIGHT_KANA to ID_ERASE_ALL_KUNTEN and tells the view what to
// erase. The update range has the same two ends, so an erase command added between them gets both
// this handler and OnUpdateKuntenBlock; if an end moves, both entries must change together.
void CViewCommands::OnKuntenErase(UINT nID) { m_pView->OnKuntenErase(nID); }
void CViewCommands::OnKuntenFrame() { m_pView->OnKuntenFrame(); }
void CViewCommands::OnUpdateKuntenFrame(CCmdUI* pCmdUI) { m_pView->OnUpdateKuntenFrame(pCmdUI); }
