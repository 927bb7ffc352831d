// Numbered underlines: the selected nodes take a running number and a side line.
#include <memory>

#include "elements/KasenSelection.h"
#include "kunten-editor/view/OrvikView.h"
#include "kunten-editor/view/OrvikViewHost.h"
#include "model/CharacterProperties.h"
#include "model/EditNode.h"
#include "model/KasenRenbanProperties.h"
#include "model/KasenRuns.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"
#include "ui/KasenRenbanDlg.h"

namespace {

// The style whose label is a string carried by the numbering itself; SetNumbering stores the
// string for this style alone, and KasenRenbanSettings keeps it out of the defaults.
constexpr int kOwnTextStyle = CKasenRenbanProperties::NumberString;

void SetNumbering(CEditNode& node, const CKasenRenbanProperties& numbering, CUndoGroup* pUndo) {
  const KASEN_RENBAN_FIELDS& kasen = *numbering.m_kasen;
  node.SetKasenNumberStyle(kasen.nNumberStyle, pUndo);
  node.SetKasenNumberFontSize(kasen.nNumberSize, pUndo);
  node.SetKasenNumberFontFace(kasen.szNumberFace, pUndo);
  node.SetKasenForcedNumber(kasen.nForcedNumber, pUndo);
  // The style is read back from the node, so this must follow the style's setter above. Other
  // styles store an empty string, which clears a text left from an earlier numbering.
  const bool bOwnText = node.m_kasen->nNumberStyle == kOwnTextStyle;
  node.SetKasenNumberString(bOwnText ? numbering.m_strKasenString : CStringW(), pUndo);
}

}  // namespace

// Text boxes, page breaks, annotations and side-line boxes keep their own numbering.
BOOL COrvikView::IsKasenExcluded() const {
  CEditNode* node = m_caret.m_pCaretNode;
  // No caret counts as excluded, so the insert and remove commands do nothing then.
  if (!node) return TRUE;
  for (DWORD type : {NTYPE_EDITGAI, NTYPE_EDITKAIPAGE, NTYPE_EDITKASEN})
    if (node->FindAncestor(type, TRUE)) return TRUE;
  return node->FindAncestorByMask(NT_ANNOTATION, TRUE) ? TRUE : FALSE;
}

// A null argument stands for the host's default of that record. The range is found first, then
// each node in it except line breaks gets the numbering and the side line, all in one undo group.
void COrvikView::InsertKasenRenban(const CKasenRenbanProperties* pNumbering, const CCharacterProperties* pUnderline) {
  CKasenSelection selection;
  if (IsKasenExcluded() || !selection.FindRange(m_caret) || !m_pDoc) return;
  CKasenRenbanProperties numbering;
  numbering.Copy(pNumbering ? *pNumbering : GetHost().DefaultNumbering());
  // Only a numbering passed in can bring a forced number to the nodes; the defaults go in with -1.
  if (!pNumbering) numbering.m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) { k.nForcedNumber = -1; });
  CCharacterProperties line;
  line.Copy(pUnderline ? *pUnderline : GetHost().DefaultUnderline());
  // The range was read from the caret's selection, so the selection may be cleared only after
  // FindRange.
  m_caret.ClearSelection();
  auto group = std::make_unique<CUndoGroup>();
  try {
    for (int i = selection.m_nFirst; i <= selection.m_nLast; ++i) {
      CEditNode* node = selection.At(i);
      // Set before the line break test, so line breaks in the range are measured again too,
      // although they take no number.
      node->m_bNeedsMeasure = 1;
      if (node->m_nType & NT_LINEBREAK) continue;
      SetNumbering(*node, numbering, group.get());
      CKasenSelection::SetSideLine(*node, line.m_nUnderlineStyle, line.m_nUnderlineWidth, group.get(), false);
    }
  } catch (...) {
  }
  // After an exception the nodes already changed are still recorded, so they can be undone; an
  // empty group is dropped.
  PushOrDelete(std::move(group));
  FinishCommand(TRUE);
}

void COrvikView::OnInsertKasenRenban() { InsertKasenRenban(nullptr, nullptr); }

void COrvikView::OnUpdateInsertKasenRenban(CCmdUI* pCmdUI) {
  CKasenSelection selection;
  pCmdUI->Enable(selection.FindRange(m_caret) && selection.CanNumber());
}

// The number's face, size, start and text stay on the nodes.
void COrvikView::OnRemoveKasenRenban() {
  CKasenSelection selection;
  if (IsKasenExcluded() || !selection.FindRange(m_caret) || !m_pDoc) return;
  m_caret.ClearSelection();
  auto group = std::make_unique<CUndoGroup>();
  try {
    for (int i = selection.m_nFirst; i <= selection.m_nLast; ++i) {
      CEditNode* node = selection.At(i);
      node->m_bNeedsMeasure = 1;
      if (node->m_nType & NT_LINEBREAK) continue;
      node->SetKasenNumberStyle(CKasenRenbanProperties::NumberNone, group.get());
      // Style 0 and width 0 take the side line away together with the number.
      CKasenSelection::SetSideLine(*node, 0, 0, group.get(), false);
    }
  } catch (...) {
  }
  PushOrDelete(std::move(group));
  FinishCommand(TRUE);
}

void COrvikView::OnUpdateRemoveKasenRenban(CCmdUI* pCmdUI) {
  CKasenSelection selection;
  pCmdUI->Enable(selection.FindRange(m_caret) && selection.HasNumbered());
}

void COrvikView::OnUpdateKasenRenbanSettings(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// Both records are input and output: the dialog starts from them and writes them back on IDOK
// alone, so a cancelled dialog leaves them as they were. Neither pointer may be null.
int COrvikView::RunKasenRenbanDlg(int bDefaultsOnly, CKasenRenbanProperties* pNumbering,
                                  CCharacterProperties* pUnderline) {
  CKasenRenbanDlg dialog(this, m_pMessages);
  dialog.m_bDisable = bDefaultsOnly;
  dialog.TakeRecords(*pNumbering, *pUnderline);
  // A handler set in m_kasenDialog runs in place of the modal loop, and its result is treated the
  // same way.
  const int result = m_kasenDialog ? m_kasenDialog(dialog) : dialog.DoModal();
  if (result == IDOK) dialog.GiveRecords(*pNumbering, *pUnderline);
  return result;
}

// Opens on the selection's numbering when it has some, else on the defaults, which alone are
// edited without a selection; a confirmed style also becomes the default, unless it is a text
// of the user's own.
int COrvikView::KasenRenbanSettings() {
  CKasenSelection selection;
  CEditNode* supplier = nullptr;
  // Stays null without an anchor, in an excluded place or when no range is found; the dialog then
  // opens for the defaults only.
  if (m_caret.m_pAnchor && !IsKasenExcluded() && selection.FindRange(m_caret)) supplier = selection.Sample();
  CKasenRenbanProperties numbering;
  CCharacterProperties line;
  numbering.Copy(GetHost().DefaultNumbering());
  line.Copy(GetHost().DefaultUnderline());
  // A sample without a number leaves the defaults in the dialog, but the supplier is still set, so
  // the dialog is not limited to the defaults.
  if (supplier && supplier->m_kasen->nNumberStyle > 0) {
    numbering.m_kasen = supplier->m_kasen;
    numbering.m_strKasenString = supplier->m_strKasenString;
    const auto [nStyle, nWidth] = KasenLineOf(*supplier);
    line.m_nUnderlineStyle = nStyle;
    line.m_nUnderlineWidth = nWidth;
  }
  const int result = RunKasenRenbanDlg(supplier ? 0 : 1, &numbering, &line);
  if (result != IDOK) return result;
  // The place and range are checked again inside; where numbering is excluded the nodes stay as
  // they are and only the defaults below change. Passed explicitly, the numbering keeps its forced
  // number.
  InsertKasenRenban(&numbering, &line);
  // Returns before both records, so the line chosen along with such a text does not become the
  // default either.
  if (numbering.m_kasen->nNumberStyle == kOwnTextStyle) return result;
  GetHost().DefaultNumbering().Copy(numbering);
  // The forced number and the text belong to this one selection; the nodes already have them, and
  // later insertions from the defaults start without them.
  GetHost().DefaultNumbering().m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) { k.nForcedNumber = -1; });
  GetHost().DefaultNumbering().m_strKasenString = CStringW();
  GetHost().DefaultUnderline().Copy(line);
  return result;
}
