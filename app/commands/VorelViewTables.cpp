// Tables, their frames and the format of all question numbers.
#include <memory>

#include "app/commands/InsertPlace.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/BangoFormatDlg.h"
#include "ui/CmdUI.h"
#include "ui/TableFormatDlg.h"
#include "ui/TableInsertDlg.h"

namespace {

// A null caret, or one outside any table cell, gives null; callers take that as no table to work
// on.
CEditNode* CellAtCaret(CEditNode* caret) {
  return caret ? dynamic_cast<CEditNode*>(caret->FindAncestor(NTYPE_EDITCELL, TRUE)) : nullptr;
}

CEditTable* TableOfCell(CEditNode* cell) {
  return cell ? dynamic_cast<CEditTable*>(cell->FindAncestor(NTYPE_EDITTABLE, FALSE)) : nullptr;
}

// The table and its cells both get their frames here, so a new style or width is never stored
// without the note that the layout has changed.
void SetBorder(CEditNode* node, LONG nStyle, LONG nWidth) {
  node->m_nBorderStyle = nStyle;
  node->m_nBorderWidth = nWidth;
  node->NoteLayoutChange();
}

}  // namespace

// The selection is deleted only after OK, in the table's own undo step.
void CVorelView::OnInsertTable() {
  // The place is tested before the dialog opens, with the same test that enables the menu item, so
  // nobody fills in a size for a table that cannot go there.
  if (!m_pDoc || !CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Table)) return;
  CTableInsertDlg dialog(this, m_pDoc->GetMessageService());
  dialog.m_nRows = 2;
  dialog.m_nColumns = 2;
  // Zero rows or columns count as a cancel. Nothing has been edited yet, so there is nothing to
  // take back.
  if (dialog.DoModal() != IDOK || dialog.m_nRows == 0 || dialog.m_nColumns == 0) return;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    DeleteSelectionInto(pUndo);
    auto table = std::make_unique<CEditTable>();
    table->CreateCells(int(dialog.m_nRows), int(dialog.m_nColumns));
    // InsertAtCaret takes over the unique_ptr; this plain pointer is the way to the table
    // afterwards and is used only once the insertion has succeeded.
    CEditTable* made = table.get();
    if (!InsertAtCaret(std::move(table), pUndo)) return FALSE;
    CEditNode* firstCell = made->GetEditChildAt(0);
    // The caret moves into the first cell only if that cell has a place for it; otherwise it stays
    // where the insertion left it.
    if (CEditNode* inside = firstCell ? firstCell->GetFirstCaretChild() : nullptr) m_caret.m_pCaretNode = inside;
    return TRUE;
  });
}

void CVorelView::OnUpdateInsertTable(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Table));
}

// Frames are not recorded for undo.
void CVorelView::OnTableFormat() {
  CEditNode* cell = CellAtCaret(m_caret.m_pCaretNode);
  CEditTable* table = TableOfCell(cell);
  if (!table || !m_pDoc) return;
  CTableFormatDlg dialog(this, m_pDoc->GetMessageService());
  // The dialog starts from the frame of the caret's cell alone. Other cells may differ, but OK
  // gives the table and its cells the same frame.
  dialog.m_bFrame = cell->m_nBorderStyle == LS_SOLID ? 1 : 0;
  dialog.m_nWidth = int(cell->m_nBorderWidth);
  if (dialog.DoModal() != IDOK) return;
  const LONG nStyle = dialog.m_bFrame ? LS_SOLID : LS_NONE;
  // Without a frame the width is stored as 0 and whatever the dialog held is dropped.
  const LONG nWidth = dialog.m_bFrame ? dialog.m_nWidth : 0;
  SetBorder(table, nStyle, nWidth);
  for (int i = 0; i < table->GetChildCount(); ++i) {
    // A child that is null or no cell is passed over and keeps its own border.
    CEditNode* child = table->GetEditChildAt(i);
    if (child && child->m_nType == NTYPE_EDITCELL) SetBorder(child, nStyle, nWidth);
  }
  m_pDoc->SetModifiedFlag();
  OnUpdate(nullptr, 0, nullptr);
}

void CVorelView::OnUpdateTableFormat(CCmdUI* pCmdUI) { pCmdUI->Enable(CellAtCaret(m_caret.m_pCaretNode) != nullptr); }

// Without numbers yet the dialog proposes the writing's usual formats. Not recorded for undo.
void CVorelView::OnQuestionNumberFormat() {
  CEditPrint* root = GetSheetRoot();
  if (!root) return;
  const BOOL bVertical = m_mapper.m_bVertical;
  const int major = root->GetMajorNumberFormat();
  const int minor = root->GetMinorNumberFormat();
  CBangoFormatDlg dialog(this);
  dialog.m_bVertical = bVertical;
  // A negative format stands for no numbers yet, while 0 is a real format and is kept. With none
  // set, a vertical sheet proposes 2 and 3, a horizontal one 0 and 1.
  dialog.m_nMajorStyle = major >= 0 ? major : (bVertical ? 2 : 0);
  dialog.m_nMinorStyle = minor >= 0 ? minor : (bVertical ? 3 : 1);
  if (dialog.DoModal() != IDOK) return;
  root->SetAllMajorNumberFormat(dialog.m_nMajorStyle);
  root->SetAllMinorNumberFormat(dialog.m_nMinorStyle);
  m_pDoc->SetModifiedFlag();
  OnUpdate(nullptr, 0, nullptr);
}
