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

namespace {

// The part boxes each erase command empties; the punctuation and the close bracket only where
// the block has them, and the last command takes the hyphen off as well.
struct KUNTEN_ERASE {
  UINT nID;
  bool bOpenBracket;
  bool bRightKana;
  bool bLeftKana;
  bool bKaeriten;
  bool bPunctuation;
  bool bCloseBracket;
  bool bHyphen;
};

constexpr KUNTEN_ERASE kEraseTable[] = {
    {ID_ERASE_RIGHT_KANA, false, true, false, false, false, false, false},
    {ID_ERASE_LEFT_KANA, false, false, true, false, false, false, false},
    {ID_ERASE_KANA_KAERITEN, false, true, true, true, false, false, false},
    {ID_ERASE_PUNCTUATION, false, false, false, false, true, false, false},
    {ID_ERASE_KAERITEN, false, false, false, true, false, false, false},
    {ID_ERASE_BRACKETS, true, false, false, false, false, true, false},
    {ID_ERASE_ALL_KUNTEN, true, true, true, true, true, true, true},
};

const KUNTEN_ERASE* FindErase(UINT nID) {
  for (const KUNTEN_ERASE& entry : kEraseTable)
    if (entry.nID == nID) return &entry;
  return nullptr;
}

// Plain characters only: no line end, nothing inside a formula, a page break, a block or a
// name field.
CEditChar* ConvertibleChar(CQVXMLNode* pNode) {
  if (!pNode || !(pNode->m_nType & NT_CHARACTER) || (pNode->m_nType & NT_LINEBREAK)) return nullptr;
  for (DWORD type : {NTYPE_EDITFORMULA, NTYPE_EDITKAIPAGE, NTYPE_EDITKAN, NTYPE_EDITKIMEIRAN})
    if (pNode->FindAncestor(type, TRUE)) return nullptr;
  return dynamic_cast<CEditChar*>(pNode);
}

// The child after the index, or the parent itself after its last child.
CEditNode* NeighbourAfter(CEditNode* pParent, int nIndex) {
  CEditNode* next = nIndex + 1 < pParent->GetChildCount() ? pParent->GetEditChildAt(nIndex + 1) : nullptr;
  return next ? next : pParent;
}

// The box keeps only its line end; each removed mark is recorded.
void EmptyPartBox(CEditNode* pBox, CEditNode* pNeighbour, CUndoGroup* pUndo) {
  if (!pBox || pBox->GetChildCount() == 0) return;
  CEditNode* lineEnd = pBox->GetEditChildAt(pBox->GetChildCount() - 1);
  if (!lineEnd) return;
  lineEnd->Detach();
  try {
    while (CEditNode* mark = pBox->GetEditChildAt(0)) {
      pUndo->AddIndexAction(UNDO_REMOVE_AT, mark, pNeighbour, 0, pBox, 0, 0);
      mark->Detach();
    }
  } catch (...) {
    pBox->AppendChild(lineEnd);
    throw;
  }
  pBox->AppendChild(lineEnd);
}

}  // namespace

void COrvikView::OnUpdateKuntenFrameSettings(CCmdUI* pCmdUI) { pCmdUI->Enable(m_caret.m_pAnchor != nullptr); }

// Each selected plain character becomes a locked block of its own; the kunten input then
// opens on the first. What was made before a failure stays recorded.
void COrvikView::OnKuntenFrameSettings() {
  CEditNode* caret = m_caret.m_pCaretNode;
  int first = 0;
  int last = 0;
  if (!caret || !m_caret.m_pAnchor || !caret->GetSelectionRange(&m_caret, &first, &last)) return;
  auto* parent = dynamic_cast<CEditNode*>(caret->GetParent());
  if (!parent) return;
  CEditKan* firstBlock = nullptr;
  auto group = std::make_unique<CUndoGroup>();
  try {
    for (int i = first; i <= last && i < parent->GetChildCount(); ++i) {
      CEditChar* source = ConvertibleChar(parent->GetChildAt(i));
      if (!source) continue;
      auto block = std::make_unique<CEditKan>();
      block->CreatePartsFromChar(source, FALSE);
      block->LockParts(TRUE);
      CEditNode* neighbour = NeighbourAfter(parent, i);
      group->AddIndexAction(UNDO_REMOVE_AT, source, neighbour, i, parent, 0, 0);
      source->Detach();
      parent->InsertChild(i, block.get());
      if (!block->GetParent()) throw std::bad_alloc();
      group->AddIndexAction(UNDO_INSERT_AT, block.get(), neighbour, i, parent, 0, 0);
      if (!firstBlock) firstBlock = block.get();
      block.release();
    }
  } catch (...) {
  }
  PushOrDelete(std::move(group));
  if (firstBlock) {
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
  if (!input.Begin()) return;
  input.Run();
  input.End();
  if (m_pDoc) m_pDoc->OnKuntenInputEnded();
  if (input.IsQuitRequested())
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void COrvikView::OnUpdateEraseKana(CCmdUI* pCmdUI) {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (m_caret.m_pAnchor)
    pCmdUI->Enable(m_caret.m_pAnchor->m_nType == NTYPE_EDITKAN);
  else
    pCmdUI->Enable(caret && caret->FindAncestor(NTYPE_EDITKAN, TRUE));
}

void COrvikView::OnEraseKana(UINT nID) {
  const KUNTEN_ERASE* erase = FindErase(nID);
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!erase || !caret || !m_pDoc) return;
  CEditNode* parent = nullptr;
  int first = 0;
  int last = 0;
  if (m_caret.m_pAnchor) {
    if (!caret->GetSelectionRange(&m_caret, &first, &last)) return;
    m_caret.ClearSelection();
    parent = dynamic_cast<CEditNode*>(caret->GetParent());
  } else {
    CQVXMLNode* block = caret->FindAncestor(NTYPE_EDITKAN, TRUE);
    parent = block ? dynamic_cast<CEditNode*>(block->GetParent()) : nullptr;
    if (parent) first = last = parent->IndexOfChild(block);
  }
  if (!parent || first < 0 || last >= parent->GetChildCount()) return;
  CEditNode* neighbour = NeighbourAfter(parent, last);
  auto group = std::make_unique<CUndoGroup>();
  try {
    for (int i = first; i <= last; ++i) {
      CQVXMLNode* child = parent->GetChildAt(i);
      if (!child || child->m_nType != NTYPE_EDITKAN) continue;
      auto* block = static_cast<CEditKan*>(child);
      if (erase->bOpenBracket) EmptyPartBox(block->GetOpenBracketBox(), neighbour, group.get());
      if (erase->bRightKana) EmptyPartBox(block->GetRightKanaBox(), neighbour, group.get());
      if (erase->bLeftKana) EmptyPartBox(block->GetLeftKanaBox(), neighbour, group.get());
      if (erase->bKaeriten) EmptyPartBox(block->GetKaeritenBox(), neighbour, group.get());
      if (!block->m_bHyphen) {
        if (erase->bPunctuation) EmptyPartBox(block->GetPunctuationBox(), neighbour, group.get());
        if (erase->bCloseBracket) EmptyPartBox(block->GetCloseBracketBox(), neighbour, group.get());
      } else if (erase->bHyphen) {
        block->SetHyphen(FALSE, &m_caret, group.get());
      }
    }
  } catch (...) {
  }
  SetCaretNode(neighbour);
  PushOrDelete(std::move(group));
  FinishCommand(TRUE);
}
