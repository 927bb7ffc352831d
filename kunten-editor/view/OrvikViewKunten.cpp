// Kanbun blocks from selected characters, the kunten input and the erasing of marks.
#include <QCoreApplication>

#include <memory>
#include <new>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/KuntenInput.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/EditChar.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"
#include "ui/KuntenErase.h"

namespace {

// Plain characters only: no line end, nothing inside a formula, a page break, a block or a
// name field.
CEditChar* ConvertibleChar(CQVXMLNode* pNode) {
  if (!pNode || !(pNode->m_nType & NT_CHARACTER) || (pNode->m_nType & NT_LINEBREAK)) return nullptr;
  for (DWORD type : {NTYPE_EDITFORMULA, NTYPE_EDITKAIPAGE, NTYPE_EDITKAN, NTYPE_EDITKIMEIRAN})
    if (pNode->FindAncestor(type, TRUE)) return nullptr;
  // A node flagged as a character that is not a CEditChar gives null here, so the caller skips it
  // like any other unsuitable child.
  return dynamic_cast<CEditChar*>(pNode);
}

// The child after the index, or the parent itself after its last child.
CEditNode* NeighbourAfter(CEditNode* pParent, int nIndex) {
  CEditNode* next = nIndex + 1 < pParent->GetChildCount() ? pParent->GetEditChildAt(nIndex + 1) : nullptr;
  return next ? next : pParent;
}

}  // namespace

void COrvikView::OnUpdateKuntenFrameSettings(CCmdUI* pCmdUI) { pCmdUI->Enable(m_caret.m_pAnchor != nullptr); }

// Each selected plain character becomes a locked block of its own; the kunten input then
// opens on the first. What was made before a failure stays recorded.
void COrvikView::OnKuntenFrameSettings() {
  CEditNode* caret = m_caret.m_pCaretNode;
  int first = 0;
  int last = 0;
  // The two indices count children of the caret's parent, which is why the parent is fetched from
  // the caret below.
  if (!caret || !m_caret.m_pAnchor || !caret->GetSelectionRange(&m_caret, &first, &last)) return;
  auto* parent = dynamic_cast<CEditNode*>(caret->GetParent());
  if (!parent) return;
  CEditKan* firstBlock = nullptr;
  auto group = std::make_unique<CUndoGroup>();
  try {
    // One block goes in for each character taken out, so the indices stay valid: with 2 to 4
    // selected, replacing child 2 leaves the next character at 3.
    for (int i = first; i <= last && i < parent->GetChildCount(); ++i) {
      CEditChar* source = ConvertibleChar(parent->GetChildAt(i));
      if (!source) continue;
      auto block = std::make_unique<CEditKan>();
      // The parts are built while the source is still in the passage; a failure here leaves that
      // character untouched.
      block->CreatePartsFromChar(source, FALSE);
      block->LockParts(TRUE);
      CEditNode* neighbour = NeighbourAfter(parent, i);
      // The removal is recorded before the character is detached and the insertion only once it
      // has succeeded, so the group matches the tree step by step. Both records use the neighbour
      // found before the change.
      group->AddIndexAction(UNDO_REMOVE_AT, source, neighbour, i, parent, 0, 0);
      source->Detach();
      parent->InsertChild(i, block.get());
      // A block without a parent was not inserted. The throw ends the loop, and the unique_ptr
      // still owns the block and deletes it.
      if (!block->GetParent()) throw std::bad_alloc();
      group->AddIndexAction(UNDO_INSERT_AT, block.get(), neighbour, i, parent, 0, 0);
      if (!firstBlock) firstBlock = block.get();
      // From here the tree owns the block.
      block.release();
    }
  } catch (...) {
  }
  PushOrDelete(std::move(group));
  if (firstBlock) {
    // The anchor may still point at a character that was just detached, so the selection goes
    // before the caret moves to the new block.
    m_caret.ClearSelection();
    CEditNode* start = firstBlock->GetFirstCaretChild();
    SetCaretNode(start ? start : firstBlock);
    PostCommand(ID_KUNTEN_FRAME);
  }
  FinishCommand(TRUE);
}

void COrvikView::OnUpdateKuntenFrame(CCmdUI* pCmdUI) { pCmdUI->Enable(m_caret.m_pCaretNode != nullptr); }

void COrvikView::OnKuntenFrame() {
  CKuntenInput input(*this);
  // When Begin refuses, neither Run nor End is called and the document is not told of an end.
  if (!input.Begin()) return;
  input.Run();
  input.End();
  if (m_pDoc) m_pDoc->OnKuntenInputEnded();
  // A quit asked for during the input is queued, so it takes effect after this handler has ended
  // the input and returned.
  if (input.IsQuitRequested())
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void COrvikView::OnUpdateEraseKana(CCmdUI* pCmdUI) {
  CEditNode* caret = m_caret.m_pCaretNode;
  // With a selection the anchor alone decides: one that starts on a plain character leaves the
  // command disabled even if it reaches a block.
  if (m_caret.m_pAnchor)
    pCmdUI->Enable(m_caret.m_pAnchor->m_nType == NTYPE_EDITKAN);
  else
    pCmdUI->Enable(caret && caret->FindAncestor(NTYPE_EDITKAN, TRUE));
}

void COrvikView::OnEraseKana(UINT nID) {
  const KUNTEN_ERASE* erase = FindKuntenErase(nID);
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!erase || !caret || !m_pDoc) return;
  CEditNode* parent = nullptr;
  int first = 0;
  int last = 0;
  if (m_caret.m_pAnchor) {
    // The range depends on the anchor and must be read before the selection is cleared.
    if (!caret->GetSelectionRange(&m_caret, &first, &last)) return;
    m_caret.ClearSelection();
    parent = dynamic_cast<CEditNode*>(caret->GetParent());
  } else {
    CQVXMLNode* block = caret->FindAncestor(NTYPE_EDITKAN, TRUE);
    parent = block ? dynamic_cast<CEditNode*>(block->GetParent()) : nullptr;
    // Without a selection the range is the single block around the caret.
    if (parent) first = last = parent->IndexOfChild(block);
  }
  if (!parent || first < 0 || last >= parent->GetChildCount()) return;
  // Taken after the last index, so it lies outside the range being erased. With 2 to 4 selected
  // among five children there is no child 5, and the parent itself is used.
  CEditNode* neighbour = NeighbourAfter(parent, last);
  auto group = std::make_unique<CUndoGroup>();
  try {
    for (int i = first; i <= last; ++i) {
      CQVXMLNode* child = parent->GetChildAt(i);
      // Other nodes in the range are passed over; the type test is also what permits the
      // static_cast below.
      if (!child || child->m_nType != NTYPE_EDITKAN) continue;
      auto* block = static_cast<CEditKan*>(child);
      EraseKuntenMarks(block, *erase, neighbour, &m_caret, group.get());
    }
  } catch (...) {
  }
  SetCaretNode(neighbour);
  PushOrDelete(std::move(group));
  FinishCommand(TRUE);
}
