// Numbered underlines: the selected nodes take a running number and a side line.
#include "elements/KasenSelection.h"
#include "app/commands/InsertPlace.h"
#include "app/desktop/VorelAppSettings.h"
#include "app/view/VorelView.h"
#include "model/EditNode.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"

namespace {

// Each setter gets the same undo group, so the five changes to a node are recorded together with
// the side line set after them.
void SetNumbering(CEditNode& node, const CKasenRenbanProperties& style, CUndoGroup* pUndo) {
  const KASEN_RENBAN_FIELDS& kasen = *style.m_kasen;
  node.SetKasenNumberStyle(kasen.nNumberStyle, pUndo);
  node.SetKasenNumberFontSize(kasen.nNumberSize, pUndo);
  node.SetKasenNumberFontFace(kasen.szNumberFace, pUndo);
  node.SetKasenForcedNumber(kasen.nForcedNumber, pUndo);
  // Read back from the node, not from the record, so the number style has to be set first. Under a
  // style other than NumberString the node's text is replaced by an empty string.
  const bool bOwnText = node.m_kasen->nNumberStyle == CKasenRenbanProperties::NumberString;
  node.SetKasenNumberString(bOwnText ? style.m_strKasenString : CStringW(), pUndo);
}

}  // namespace

// Without records the application's defaults number the selection, counted from 1.
void CVorelView::InsertKasenRenban(const CKasenRenbanProperties* pStyle, const CCharacterProperties* pUnderline) {
  CKasenSelection selection;
  // Both tests come before anything is touched, so a refusal leaves the selection standing.
  if (!CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Numbering) || !selection.Find(m_caret)) return;
  CKasenRenbanProperties style;
  style.Copy(pStyle ? *pStyle : m_pSettings->m_DefaultBango);
  // Changed in the local style only, and only for the defaults: a caller's record keeps its own
  // forced number.
  if (!pStyle) style.m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) { k.nForcedNumber = -1; });
  CCharacterProperties line;
  // Falls back separately from the numbering, so a given style can go with the default underline.
  line.Copy(pUnderline ? *pUnderline : m_pSettings->m_DefaultUnderline);
  // Find has already taken the range from the caret, and the loop needs only those indexes.
  m_caret.ClearSelection();
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    // Both ends count: 2 to 4 visits three nodes. Nothing is inserted or removed, so the indexes
    // hold throughout.
    for (int i = selection.m_nFirst; i <= selection.m_nLast; ++i) {
      CEditNode* node = selection.At(i);
      // Ahead of the line-end test, so line ends are measured again too, though they take no
      // format.
      node->RequestMeasure();
      if (node->m_nType & NT_LINEBREAK) continue;
      // A node that fails this test still gets the side line.
      if (CKasenSelection::KeepsNumbering(*node)) SetNumbering(*node, style, pUndo);
      CKasenSelection::SetSideLine(*node, line.m_nUnderlineStyle, line.m_nUnderlineWidth, pUndo);
    }
    return TRUE;
  });
}

void CVorelView::OnInsertKasenRenban() { InsertKasenRenban(nullptr, nullptr); }

void CVorelView::OnUpdateInsertKasenRenban(CCmdUI* pCmdUI) {
  CKasenSelection selection;
  // CanNumber is asked last because it needs the range that Find fills in.
  pCmdUI->Enable(CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Numbering) &&
                 selection.Find(m_caret) && selection.CanNumber());
}

// The number's face, size, start and text stay on the nodes.
void CVorelView::OnRemoveKasenRenban() {
  CKasenSelection selection;
  if (!selection.Find(m_caret)) return;
  m_caret.ClearSelection();
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    for (int i = selection.m_nFirst; i <= selection.m_nLast; ++i) {
      CEditNode* node = selection.At(i);
      node->RequestMeasure();
      if (node->m_nType & NT_LINEBREAK) continue;
      // No KeepsNumbering test here: whatever is not a line end loses its number style and its
      // side line.
      node->SetKasenNumberStyle(CKasenRenbanProperties::NumberNone, pUndo);
      CKasenSelection::SetSideLine(*node, 0, 0, pUndo);
    }
    return TRUE;
  });
}

void CVorelView::OnUpdateRemoveKasenRenban(CCmdUI* pCmdUI) {
  CKasenSelection selection;
  pCmdUI->Enable(selection.Find(m_caret) && selection.HasNumbered());
}

void CVorelView::OnUpdateKasenRenbanSettings(CCmdUI* pCmdUI) { OnUpdateInsertKasenRenban(pCmdUI); }
