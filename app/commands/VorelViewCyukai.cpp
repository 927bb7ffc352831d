#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/commands/InsertPlace.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditCyukai.h"
#include "elements/EditHaiten.h"
#include "math/EditMathCyukai.h"
#include "model/DefaultFonts.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/NodeTypes.h"
#include "model/ShowCyukai.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"

namespace {

// Text boxes and page breaks take no in-text answers.
bool InBoxOrPageBreak(CEditNode* pNode) {
  return pNode->FindAncestor(NTYPE_EDITGAI, TRUE) || pNode->FindAncestor(NTYPE_EDITKAIPAGE, TRUE);
}

// New objects of the same classes with the same content, in order; throws when one cannot be
// made, and then no copy is left.
std::vector<std::unique_ptr<CEditNode>> DeepCopies(const std::vector<CEditNode*>& nodes) {
  std::vector<std::unique_ptr<CEditNode>> copies;
  for (CEditNode* node : nodes) {
    std::unique_ptr<CObject> object(node->GetRuntimeClass()->CreateObject());
    auto* copy = dynamic_cast<CEditNode*>(object.get());
    if (!copy || !node->CopyInto(copy)) throw std::bad_alloc();
    object.release();
    // A points node keeps its record and stays shown or hidden: the file holds it so in an
    // answer too.
    if (auto* points = dynamic_cast<const CEditHaiten*>(node)) {
      static_cast<CEditHaiten*>(copy)->m_haiten = points->m_haiten;
      copy->m_bHidden = node->m_bHidden;
      copy->m_bCaretStop = node->m_bCaretStop;
    }
    copies.emplace_back(copy);
  }
  return copies;
}

// Inserts the node at the index of the parent and records it; the parent takes it over.
void InsertRecorded(CEditNode* pParent, int nIndex, std::unique_ptr<CEditNode> node, CEditNode* pNeighbour,
                    CUndoGroup* pUndo) {
  pParent->InsertChild(nIndex, node.get());
  if (!node->GetParent()) throw std::bad_alloc();
  pUndo->AddIndexAction(UNDO_INSERT_AT, node.release(), pNeighbour, nIndex, pParent, 0, 0);
}

// A new answer of text or, inside a formula, of a formula, holding its closing line end. A
// caret on a formula stands in the text before it.
std::unique_ptr<CEditNode> NewAnswer(CEditNode* pCaret, BOOL bVertical) {
  if (CInsertPlace::BeforeNode(pCaret).IsInFormula()) {
    auto answer = std::make_unique<CEditMathCyukai>();
    answer->AppendLineEnd();
    return answer;
  }
  auto answer = std::make_unique<CEditCyukai>();
  answer->AppendLineEnd();
  if (CEditNode* lineEnd = answer->GetEditChildAt(answer->GetChildCount() - 1)) {
    LOGFONTA lf;
    GetDefaultFont(&lf, bVertical);
    lf.lfHeight = -std::abs(GetDefaultHeight());
    lineEnd->SetLogFont(lf, nullptr);
  }
  return answer;
}

}  // namespace

CEditNode* CVorelView::CaretAnswer() const {
  CEditNode* caret = m_caret.m_pCaretNode;
  return caret ? dynamic_cast<CEditNode*>(caret->FindAncestorByMask(NT_ANNOTATION, TRUE)) : nullptr;
}

// Shown or hidden for the whole sheet; the sheet itself does not change.
void CVorelView::OnViewCyukai() {
  g_bShowCyukai = !g_bShowCyukai;
  OnUpdate(nullptr, 0, nullptr);
}

void CVorelView::OnUpdateViewCyukai(CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bShowCyukai ? 1 : 0); }

// Inside an answer the caret leaves it to the node that follows; elsewhere a new empty answer
// takes the place of the selection and the caret goes into it.
void CVorelView::OnInsertCyukai() {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret || InBoxOrPageBreak(caret)) return;
  if (CEditNode* answer = CaretAnswer()) {
    auto* next = dynamic_cast<CEditNode*>(answer->GetNextSibling());
    if (!next) return;
    m_caret.ClearSelection();
    SetCaretNode(next);
    UpdateCaret(TRUE);
    Invalidate();
    return;
  }
  if (!CInsertPlace::BeforeNode(caret).CanHold(INSERTED::Answer)) return;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    DeleteSelectionInto(pUndo);
    CEditNode* before = m_caret.m_pCaretNode;
    if (!before || !before->GetParent()) return FALSE;
    std::unique_ptr<CEditNode> answer = NewAnswer(before, m_mapper.m_bVertical);
    CEditNode* lineEnd = answer->GetEditChildAt(answer->GetChildCount() - 1);
    before->InsertBefore(answer.get());
    if (!answer->GetParent()) throw std::bad_alloc();
    pUndo->AddNodeAction(UNDO_INSERT_BEFORE, answer.release(), before, 0, 0);
    if (lineEnd) SetCaretNode(lineEnd);
    return TRUE;
  });
}

// An answer is left wherever it stands; a new one goes only where the sheet file keeps it.
void CVorelView::OnUpdateInsertCyukai(CCmdUI* pCmdUI) {
  CEditNode* caret = m_caret.m_pCaretNode;
  const bool bInAnswer = CaretAnswer() != nullptr;
  pCmdUI->Enable(caret && !InBoxOrPageBreak(caret) &&
                 (bInAnswer || CInsertPlace::BeforeNode(caret).CanHold(INSERTED::Answer)));
  pCmdUI->SetCheck(bInAnswer ? 1 : 0);
}

// A selection of siblings without line ends, outside text boxes, page breaks and answers, where
// the sheet file keeps a text answer and its parentheses.
BOOL CVorelView::CanConvertToCyukai(int* pFirst, int* pLast) {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret || !m_caret.m_pAnchor || InBoxOrPageBreak(caret) || CaretAnswer()) return FALSE;
  if (!CInsertPlace::BeforeNode(caret).CanHold(INSERTED::TextAnswer)) return FALSE;
  if (!caret->GetSelectionRange(&m_caret, pFirst, pLast)) return FALSE;
  const CQVXMLNode* parent = caret->GetParent();
  if (!parent || *pFirst < 0 || *pLast >= parent->GetChildCount() || *pFirst > *pLast) return FALSE;
  // An answer inside an answer would not be laid out, nor does the file keep a formula's answer
  // there: a selection holding an answer of either kind is not converted.
  for (int i = *pFirst; i <= *pLast; ++i) {
    CQVXMLNode* child = parent->GetChildAt(i);
    if ((child->m_nType & (NT_LINEBREAK | NT_ANNOTATION)) || child->FindDescendantByMask(NT_ANNOTATION)) return FALSE;
  }
  return TRUE;
}

// The selection becomes "(", an answer holding copies of the selected nodes, ")"; undo puts
// the very nodes back.
void CVorelView::OnConvertToCyukai() {
  int first = 0;
  int last = 0;
  if (!CanConvertToCyukai(&first, &last)) return;
  m_caret.ClearSelection();
  auto* parent = dynamic_cast<CEditNode*>(m_caret.m_pCaretNode->GetParent());
  if (!parent) return;
  std::vector<CEditNode*> selected;
  for (int i = first; i <= last; ++i) selected.push_back(parent->GetEditChildAt(i));
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    std::vector<std::unique_ptr<CEditNode>> copies = DeepCopies(selected);
    auto answer = std::make_unique<CEditCyukai>();
    for (std::unique_ptr<CEditNode>& copy : copies)
      if (answer->AppendChild(copy.get()) >= 0) copy.release();
    if (answer->GetChildCount() != int(selected.size())) throw std::bad_alloc();
    auto lineEnd = std::make_unique<CEditCR>();
    if (answer->AppendChild(lineEnd.get()) < 0) throw std::bad_alloc();
    lineEnd.release();
    CEditNode* firstCopy = answer->GetEditChildAt(0);

    CEditNode* neighbour = last + 1 < parent->GetChildCount() ? parent->GetEditChildAt(last + 1) : parent;
    InsertRecorded(parent, first, std::make_unique<CEditChar>(u'('), neighbour, pUndo);
    InsertRecorded(parent, last + 2, std::make_unique<CEditChar>(u')'), neighbour, pUndo);
    for (CEditNode* node : selected) {
      pUndo->AddIndexAction(UNDO_REMOVE_AT, node, neighbour, first + 1, parent, 0, 0);
      node->Detach();
    }
    InsertRecorded(parent, first + 1, std::move(answer), neighbour, pUndo);
    SetCaretNode(firstCopy);
    return TRUE;
  });
}

void CVorelView::OnUpdateConvertToCyukai(CCmdUI* pCmdUI) {
  int first = 0;
  int last = 0;
  pCmdUI->Enable(CanConvertToCyukai(&first, &last));
}

// The answer's text stays in place as copies of its nodes; the answer and its line end go.
void CVorelView::OnReleaseCyukai() {
  if (!m_caret.m_pCaretNode) return;
  m_caret.ClearSelection();
  CEditNode* answer = CaretAnswer();
  auto* parent = answer ? dynamic_cast<CEditNode*>(answer->GetParent()) : nullptr;
  auto* next = answer ? dynamic_cast<CEditNode*>(answer->GetNextSibling()) : nullptr;
  if (!parent || !next) return;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    std::vector<CEditNode*> taken;
    for (int i = 0; i + 1 < answer->GetChildCount(); ++i) {
      CEditNode* child = answer->GetEditChildAt(i);
      if (!child || (child->m_nType & NT_LINEBREAK)) break;
      taken.push_back(child);
    }
    std::vector<std::unique_ptr<CEditNode>> copies = DeepCopies(taken);
    for (CEditNode* child : taken) {
      pUndo->AddNodeAction(UNDO_REMOVE_BEFORE, child, dynamic_cast<CEditNode*>(child->GetNextSibling()), 0, 0);
      child->Detach();
    }
    for (std::unique_ptr<CEditNode>& copy : copies) {
      answer->InsertBefore(copy.get());
      if (!copy->GetParent()) throw std::bad_alloc();
      pUndo->AddNodeAction(UNDO_INSERT_BEFORE, copy.release(), next, 0, 0);
    }
    const int index = parent->IndexOfChild(answer);
    pUndo->AddIndexAction(UNDO_REMOVE_AT, answer, next, index, parent, 0, 0);
    answer->Detach();
    SetCaretNode(next);
    return TRUE;
  });
}

void CVorelView::OnUpdateReleaseCyukai(CCmdUI* pCmdUI) { pCmdUI->Enable(CaretAnswer() != nullptr); }
