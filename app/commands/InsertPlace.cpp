#include "app/commands/InsertPlace.h"

#include "model/EditNode.h"
#include "model/NodeTypes.h"

CInsertPlace CInsertPlace::BeforeNode(CEditNode* pCaretNode) {
  return CInsertPlace(pCaretNode ? pCaretNode->GetParent() : nullptr);
}

BOOL CInsertPlace::IsInFormula() const {
  return m_pContainer && m_pContainer->FindAncestorByMask(NT_MATH, TRUE) != nullptr;
}

// A page break and a kanbun block keep nothing a command inserts.
BOOL CInsertPlace::HoldsOnlyItsOwnForm() const {
  return !m_pContainer || m_pContainer->FindAncestor(NTYPE_EDITKAIPAGE, TRUE) ||
         m_pContainer->FindAncestor(NTYPE_EDITKAN, TRUE);
}

BOOL CInsertPlace::CanHold(INSERTED what) const {
  if (HoldsOnlyItsOwnForm()) return FALSE;
  if (IsInFormula()) return what == INSERTED::Answer;
  // The floating commands make their frame a paragraph of a question part's own.
  if (what == INSERTED::Float) return m_pContainer->m_nType == NTYPE_EDITSENTENCE;
  return TRUE;
}
