/*
 * Turns the caret's anchor and caret node into a range of sibling indices and deletes, inverts or
 * restyles the children in it. GetSelectionRange is the gate for the other three: they do nothing
 * when it answers FALSE, as it does for a missing anchor or for ends under different parents. The
 * range is held as indices, so DeleteSelection has to allow for the child list shrinking under it.
 */
#include <algorithm>

#include "model/CoordMapper.h"
#include "model/EditCaret.h"
#include "model/EditNode.h"
#include "model/HiddenPointsNode.h"
#include "model/UndoGroup.h"
#include "platform/DC.h"
#include "platform/StockObjects.h"

namespace {

// Line ends that close the slots of formulas and kunten boxes stay through a selection delete.
BOOL IsProtectedInSelection(const CQVXMLNode* node, const CQVXMLNode* parent) {
  return (node->m_nType & NT_LINEBREAK) &&
         ((parent->m_nType & NT_MATH) || parent->m_nType == NTYPE_EDITKUNTEN);
}

}  // namespace

CEditNode* CEditNode::GetCaretNodeInTree(const CEditCaret* pCaret) {
  if (!pCaret || !pCaret->m_pCaretNode || !pCaret->m_pCaretNode->GetParent()) return nullptr;
  return pCaret->m_pCaretNode;
}

BOOL CEditNode::GetSelectionRange(CEditCaret* pCaret, int* pFirst, int* pLast) {
  if (!pCaret || !pCaret->m_pAnchor || !pCaret->m_pCaretNode || !pFirst || !pLast) return FALSE;
  CQVXMLNode* parent = pCaret->m_pCaretNode->GetParent();
  if (!parent || pCaret->m_pAnchor->GetParent() != parent) return FALSE;
  int first = parent->IndexOfChild(pCaret->m_pAnchor);
  int last = parent->IndexOfChild(pCaret->m_pCaretNode);
  if (first < 0 || last < 0) return FALSE;
  if (first > last) std::swap(first, last);
  // The later end is exclusive: anchor 3 and caret 6, in either direction, give 3..5. With both on
  // one node the range is that node.
  if (first < last) --last;
  *pFirst = first;
  *pLast = last;
  return TRUE;
}

BOOL CEditNode::DeleteSelection(CEditCaret* pCaret, CUndoGroup* pUndo) {
  int first = 0, last = 0;
  if (!GetSelectionRange(pCaret, &first, &last)) return FALSE;
  pCaret->ClearSelection();
  try {
    CQVXMLNode* parent = pCaret->m_pCaretNode->GetParent();
    // The parent's last child stays: with 6 children the range ends at 4 at the latest, and with
    // one child the loop does not run.
    last = std::min(last, parent->GetChildCount() - 2);
    // Taken before the loop, while the index still fits; the caret goes here afterwards.
    CQVXMLNode* follow = parent->GetChildAt(last + 1);
    if (!follow) follow = parent;
    int at = first;
    // pass counts the nodes of the range, at is where the next one stands. A removal moves the
    // next node into at, so only kept hidden points advance it: for 2..4 with hidden points at 3,
    // at runs 2, 2, 3.
    for (int pass = first; pass <= last; ++pass) {
      CQVXMLNode* node = parent->GetChildAt(at);
      if (!node || IsProtectedInSelection(node, parent)) break;
      if (IsHiddenPointsNode(node)) {
        ++at;
        continue;
      }
      auto* editNode = dynamic_cast<CEditNode*>(node);
      if (pUndo && editNode) {
        // The sibling is read before Detach takes the node out of the list. The node is detached,
        // not deleted, because the undo action refers to it.
        CQVXMLNode* next = node->GetNextSibling();
        pUndo->AddNodeAction(UNDO_REMOVE_SELECTED, editNode, dynamic_cast<CEditNode*>(next ? next : follow), 0, 0);
        node->Detach();
      } else {
        node->Delete();
      }
    }
    if (CEditNode* past = PastHiddenPoints(follow)) follow = past;
    pCaret->m_pCaretNode = dynamic_cast<CEditNode*>(follow);
    KeepHiddenPointsBeforeFirstLineEnd(parent, pCaret->m_pCaretNode, pUndo);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

void CEditNode::DrawSelection(CDC* pDC, CCoordMapper* pMapper, CEditCaret* pCaret) {
  int first = 0, last = 0;
  if (!pDC || !pMapper || !GetSelectionRange(pCaret, &first, &last)) return;
  CQVXMLNode* parent = pCaret->m_pCaretNode->GetParent();
  for (int i = first; i <= last; ++i) {
    auto* node = dynamic_cast<CEditNode*>(parent->GetChildAt(i));
    if (!node) continue;
    RECT rect = node->m_rcHit;
    pMapper->LPtoDPRect(&rect);
    CGdiObject* oldBrush = pDC->SelectStockObject(BLACK_BRUSH);
    // R2_NOT inverts the pixels, so drawing the same range a second time takes the highlight off
    // again.
    int oldRop = pDC->SetROP2(R2_NOT);
    pDC->Rectangle(&rect);
    pDC->SetROP2(oldRop);
    pDC->SelectObject(oldBrush);
  }
}

void CEditNode::ApplyFontToSelection(CEditCaret* pCaret, const LOGFONTA& lf) {
  int first = 0, last = 0;
  if (!GetSelectionRange(pCaret, &first, &last)) return;
  CQVXMLNode* parent = pCaret->m_pCaretNode->GetParent();
  for (int i = first; i <= last; ++i)
    if (auto* node = dynamic_cast<CEditNode*>(parent->GetChildAt(i))) node->SetLogFont(lf, nullptr);
}
