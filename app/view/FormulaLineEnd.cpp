/*
 * Finds the formula around the caret and has it renew its line end, passing the undo group along.
 */
#include "app/view/FormulaLineEnd.h"

#include "math/EditMath.h"
#include "model/EditNode.h"
#include "model/NodeTypes.h"

namespace {

CEditMath* OutermostFormula(const CEditNode* pNode) {
  CEditMath* formula = nullptr;
  // The walk goes on up to the root without stopping, so the last match, the outermost, wins.
  for (CQVXMLNode* node = pNode ? pNode->GetParent() : nullptr; node; node = node->GetParent())
    if (node->m_nType == NTYPE_EDITFORMULA) formula = dynamic_cast<CEditMath*>(node);
  return formula;
}

}  // namespace

void CFormulaLineEnd::KeepAsRead(const CEditNode* pCaretNode, CUndoGroup* pUndo) {
  if (CEditMath* formula = OutermostFormula(pCaretNode)) formula->TakeLineEndAsRead(pUndo);
}
