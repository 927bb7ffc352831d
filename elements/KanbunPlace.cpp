/*
 * Fits a pasted node to the parent it will stand in, then links it in front of the caret node and
 * records the insertion. The node is owned by a unique_ptr until it is linked, so one that has no
 * form for that parent is destroyed with the tree and the undo group left untouched.
 */
#include "elements/KanbunPlace.h"

#include "elements/EditKan.h"
#include "elements/EditKanChar.h"
#include "model/EditChar.h"
#include "model/EditNode.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"

namespace {

std::unique_ptr<CEditNode> NodeToPlace(std::unique_ptr<CEditNode> node, DWORD parentType, const LOGFONTA& lf) {
  const bool bCharacter = (node->m_nType & NT_CHARACTER) && !(node->m_nType & NT_LINEBREAK);
  if (!(parentType & NT_KANBUN) || parentType == NTYPE_EDITKANSENTENCE) {
    // A character with empty text makes no block and falls through to the null below.
    if (bCharacter && !node->m_strText.IsEmpty()) {
      auto block = std::make_unique<CEditKan>();
      block->CreatePartsFromText(node->m_strText, FALSE, &lf);
      block->LockParts(TRUE);
      block->UpdatePartFonts(nullptr);
      return block;
    }
    if (node->m_nType == NTYPE_EDITKAN && parentType == NTYPE_EDITKANSENTENCE) return node;
    return nullptr;
  }
  if (bCharacter && (node->m_nType & NT_KANBUN)) return node;
  auto* plain = bCharacter ? dynamic_cast<CEditChar*>(node.get()) : nullptr;
  if (!plain) return nullptr;
  auto kanbun = std::make_unique<CEditKanChar>();
  kanbun->CopyFromChar(plain);
  return kanbun;
}

}  // namespace

void PlaceKanbunNode(std::unique_ptr<CEditNode> node, CEditNode* pCaretNode, const LOGFONTA& lf,
                     CUndoGroup* pUndo) {
  CQVXMLNode* parent = pCaretNode ? pCaretNode->GetParent() : nullptr;
  if (!parent || !node) return;
  std::unique_ptr<CEditNode> placed = NodeToPlace(std::move(node), parent->m_nType, lf);
  if (!placed) return;
  // The tree links the raw pointer first; release() then gives up ownership, or the linked node
  // would be deleted on return.
  pCaretNode->InsertBefore(placed.get());
  CEditNode* inserted = placed.release();
  pUndo->AddNodeAction(UNDO_INSERT_BEFORE, inserted, pCaretNode, 0, 0);
}
