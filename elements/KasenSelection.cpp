/*
 * Finds the run of siblings a selection covers and reads or writes the side line of a single node.
 * Find or FindRange fills the parent and the inclusive index range, and CanNumber, HasNumbered,
 * Sample and At then work on those fields, so a successful search has to come first. The side line
 * functions are static and need no search; they choose the border or underline fields by the kind
 * that KindOf gives the node.
 */
#include "elements/KasenSelection.h"

#include <initializer_list>

#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "model/EditCaret.h"
#include "model/EditNode.h"
#include "model/NodeTypes.h"

namespace {

enum class KasenKind { LineEnd, Kanbun, Ruby, Character, Box, Other };

// The first match wins, so the order matters: a line break that also carries the character bit is
// a LineEnd and gets no underline, and a kanbun block or ruby is told by its exact type before the
// broader masks are tried.
KasenKind KindOf(const CEditNode& node) {
  const DWORD type = node.m_nType;
  if (type & NT_LINEBREAK) return KasenKind::LineEnd;
  if (type == NTYPE_EDITKAN) return KasenKind::Kanbun;
  if (type == NTYPE_EDITRUBY) return KasenKind::Ruby;
  if (type & NT_CHARACTER) return KasenKind::Character;
  if (type & (NT_CONTAINER | NT_MATH)) return KasenKind::Box;
  return KasenKind::Other;
}

void SetUnderline(CEditNode& node, int nStyle, int nWidth, CUndoGroup* pUndo) {
  node.SetUnderlineStyle(nStyle, pUndo);
  node.SetUnderlineWidth(nWidth, pUndo);
}

void SetBorderAfter(CEditNode& node, int nStyle, int nWidth, CUndoGroup* pUndo) {
  node.SetBorderAfterStyle(nStyle, pUndo);
  node.SetBorderAfterWidth(nWidth, pUndo);
}

// The characters of a ruby's base, without its line end.
void UnderlineBase(CEditNode& ruby, int nStyle, int nWidth, CUndoGroup* pUndo) {
  auto* rubyNode = dynamic_cast<CEditRuby*>(&ruby);
  CEditRubyBase* base = rubyNode ? rubyNode->GetBase() : nullptr;
  // The null test sits in the loop condition, so a ruby without a base is passed over.
  for (int i = 0; base && i < base->GetChildCount(); ++i) {
    CEditNode* child = base->GetEditChildAt(i);
    if (child && KindOf(*child) == KasenKind::Character) SetUnderline(*child, nStyle, nWidth, pUndo);
  }
}

bool IsLineEnd(const CEditNode* node) { return node && (node->m_nType & NT_LINEBREAK); }

}  // namespace

bool CKasenSelection::IsExcluded(const CEditCaret& caret) {
  if (IsExcludedAt(caret.m_pCaretNode)) return true;
  // The caret node was tested above with every excluded type; the anchor is tested for formulas
  // alone.
  return caret.m_pAnchor && caret.m_pAnchor->FindAncestorByMask(NT_MATH, FALSE);
}

bool CKasenSelection::IsExcludedAt(CEditNode* pCaretNode) {
  if (!pCaretNode) return true;
  for (DWORD type : {NTYPE_EDITGAI, NTYPE_EDITKAIPAGE, NTYPE_EDITKASEN, NTYPE_EDITKIMEIRAN})
    if (pCaretNode->FindAncestor(type, FALSE)) return true;
  return pCaretNode->FindAncestorByMask(NT_ANNOTATION | NT_MATH, FALSE) != nullptr;
}

bool CKasenSelection::Find(CEditCaret& caret) { return !IsExcluded(caret) && FindRange(caret); }

bool CKasenSelection::FindRange(CEditCaret& caret) {
  if (!caret.m_pCaretNode || !caret.m_pAnchor) return false;
  if (!caret.m_pCaretNode->GetSelectionRange(&caret, &m_nFirst, &m_nLast)) return false;
  m_pParent = dynamic_cast<CEditNode*>(caret.m_pCaretNode->GetParent());
  // The range is checked against the parent's child count here because the loops below index
  // children without checking again. On failure the fields may already have been overwritten, so
  // they mean nothing after a false result.
  return m_pParent && m_nFirst >= 0 && m_nFirst <= m_nLast && m_nLast < m_pParent->GetChildCount();
}

bool CKasenSelection::CanNumber() const {
  for (int i = m_nFirst; i <= m_nLast; ++i)
    if (m_pParent->GetChildAt(i)->m_nType & NT_LINEBREAK) {
      // A line break passes only as the last selected node and not as child 0. With the range 2 to
      // 4, a break at 4 is accepted and one at 3 refused; with the range 0 to 0, a lone break is
      // refused.
      if (i != m_nLast || i == 0) return false;
    }
  return true;
}

bool CKasenSelection::HasNumbered() const {
  for (int i = m_nFirst; i <= m_nLast; ++i) {
    const CEditNode* node = m_pParent->GetEditChildAt(i);
    // Only a line end in the last place is skipped; one earlier in the range is still looked at.
    if (node && !(i == m_nLast && IsLineEnd(node)) && node->m_kasen->nNumberStyle > 0) return true;
  }
  return false;
}

CEditNode* CKasenSelection::Sample() const {
  CEditNode* first = m_pParent->GetEditChildAt(m_nFirst);
  // The node returned from the line below may be unnumbered or null, so a caller has to check it.
  if (first && first->m_kasen->nNumberStyle > 0) return first;
  return m_pParent->GetEditChildAt(m_nLast);
}

CEditNode* CKasenSelection::At(int index) const {
  CEditNode* node = m_pParent->GetEditChildAt(index);
  if (!node) throw 0;
  return node;
}

bool CKasenSelection::KeepsNumbering(const CEditNode& node) {
  switch (KindOf(node)) {
    case KasenKind::Kanbun:
    case KasenKind::Ruby:
    case KasenKind::Character: return true;
    // Formulas share the Box kind with plain containers, so the mask is tested again to let only
    // the formulas through.
    default: return (node.m_nType & NT_MATH) != 0;
  }
}

// A float keeps no line after it in the sheet.
void CKasenSelection::SetSideLine(CEditNode& node, int nStyle, int nWidth, CUndoGroup* pUndo, bool bBoxes) {
  switch (KindOf(node)) {
    case KasenKind::Kanbun:
      node.SetBorderBeforeStyle(nStyle, pUndo);
      node.SetBorderBeforeWidth(nWidth, pUndo);
      break;
    case KasenKind::Ruby:
      SetBorderAfter(node, nStyle, nWidth, pUndo);
      UnderlineBase(node, nStyle, nWidth, pUndo);
      break;
    case KasenKind::Character: SetUnderline(node, nStyle, nWidth, pUndo); break;
    case KasenKind::Box:
      if (bBoxes && node.m_nType != NTYPE_EDITFLOAT) SetBorderAfter(node, nStyle, nWidth, pUndo);
      break;
    default: break;
  }
}

// The pair is style first, then width. A ruby answers from its own border, not from the underlines
// of its base characters. Line ends and other nodes answer their underline fields, although
// SetSideLine writes nothing to them.
std::pair<int, int> CKasenSelection::SideLineOf(const CEditNode& node) {
  switch (KindOf(node)) {
    case KasenKind::Kanbun: return {node.m_nBorderBeforeStyle, node.m_nBorderBeforeWidth};
    case KasenKind::Ruby:
    case KasenKind::Box: return {node.m_nBorderAfterStyle, node.m_nBorderAfterWidth};
    default: return {node.m_nUnderlineStyle, node.m_nUnderlineWidth};
  }
}
