/*
 * Routes the editing and print commands to the view's handlers and sets the state of their menu
 * items. OnCmdMsg looks in the table here first and passes on to OnKuntenCmdMsg only what that
 * table does not take.
 */
#include <QPrintDialog>
#include <QPrinter>

#include "kunten-editor/view/OrvikView.h"
#include "ui/CmdUI.h"

namespace {

using Entry = CMD_MAP_ENTRY<COrvikView>;

// Cut shares copy's update handler, as both need a selection. Paste, clear and print have no
// update entry.
constexpr Entry kCommandMap[] = {
    MapCommand<COrvikView>(ID_EDIT_COPY, &COrvikView::OnEditCopy),
    MapUpdate<COrvikView>(ID_EDIT_COPY, &COrvikView::OnUpdateEditCopy),
    MapCommand<COrvikView>(ID_EDIT_CUT, &COrvikView::OnEditCut),
    MapUpdate<COrvikView>(ID_EDIT_CUT, &COrvikView::OnUpdateEditCopy),
    MapCommand<COrvikView>(ID_EDIT_PASTE, &COrvikView::OnEditPaste),
    MapCommand<COrvikView>(ID_EDIT_SELECT_ALL, &COrvikView::OnEditSelectAll),
    MapUpdate<COrvikView>(ID_EDIT_SELECT_ALL, &COrvikView::OnUpdateEditSelectAll),
    MapCommand<COrvikView>(ID_EDIT_UNDO, &COrvikView::OnEditUndo),
    MapUpdate<COrvikView>(ID_EDIT_UNDO, &COrvikView::OnUpdateAlwaysEnabled),
    MapCommand<COrvikView>(ID_EDIT_REDO, &COrvikView::OnEditRedo),
    MapUpdate<COrvikView>(ID_EDIT_REDO, &COrvikView::OnUpdateAlwaysEnabled),
    MapCommand<COrvikView>(ID_EDIT_CLEAR, &COrvikView::OnEditClearCommand),
    MapCommand<COrvikView>(ID_FILE_PRINT, &COrvikView::OnFilePrint),
};

}  // namespace

// The editing commands, then formatting, numbering and kunten.
BOOL COrvikView::OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  return DispatchCmdMsg<COrvikView>(this, kCommandMap, nID, nCode, pCmdUI) || OnKuntenCmdMsg(nID, nCode, pCmdUI);
}

// The same anchor test opens OnEditCopy and OnEditCut.
void COrvikView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(m_caret.m_pAnchor != nullptr); }

void COrvikView::OnUpdateEditSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_caret.m_pCaretNode != nullptr); }

// Undo and redo stay enabled even with nothing to undo, which leaves that case to their handlers.
void COrvikView::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void COrvikView::OnFilePrint() {
  QPrinter printer(QPrinter::HighResolution);
  // A callable in m_printDialog replaces the system dialog; either one can set up the printer
  // before PrintPassage uses it, and a refusal prints nothing.
  const bool accepted = m_printDialog ? m_printDialog(printer) : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
  if (accepted) PrintPassage(&printer);
}
