#include <algorithm>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "elements/QuestionParts.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"
#include "ui/MessageService.h"

namespace {

constexpr char16_t kDeleteCaption[] = u"削除確認";
constexpr char16_t kDeleteMajorText[] = u"選択された問題を削除すると、この問題の小問も全て削除されます。\n\nよろしいですか？";
constexpr char16_t kDeleteMinorText[] = u"選択された小問を削除します。\n\nよろしいですか？";

CEditSentence* EnclosingSentence(CEditNode* pNode) {
  CQVXMLNode* sentence = pNode ? pNode->FindAncestor(NTYPE_EDITSENTENCE, TRUE) : nullptr;
  return dynamic_cast<CEditSentence*>(sentence);
}

// The first part in document order of the major's own parts, of the kind (of any kind for 0).
CEditSentence* FirstMajorPart(const PART_KEYS& keys, int nMajor, int nKind) {
  for (const PART_KEY& key : keys)
    if (key.nMajor == nMajor && key.nMinor == 0 && (nKind == 0 || key.nKind == nKind)) return key.pPart;
  return nullptr;
}

// Where the caret goes after a major question was deleted: the nearest major at or before
// the deleted number with a part of the caret's kind, else with any part. The keys are those of
// the sheet as renumbered.
CEditSentence* PartAfterMajorDelete(const PART_KEYS& keys, int nMajor, int nKind) {
  for (int n = nMajor; n >= 1; --n)
    if (CEditSentence* part = FirstMajorPart(keys, n, nKind)) return part;
  for (int n = nMajor; n >= 1; --n)
    if (CEditSentence* part = FirstMajorPart(keys, n, 0)) return part;
  return nullptr;
}

// After a minor question was deleted: the nearest minor of the major, else the major's own
// part of the caret's kind.
CEditSentence* PartAfterMinorDelete(const CEditPrint& root, int nMajor, int nMinor, int nKind) {
  if (root.GetMinorQuestionCount(nMajor) <= 0) return root.FindMajorPart(nMajor, nKind);
  for (int n = nMinor; n >= 1; --n)
    if (CEditSentence* part = root.FindMinorPart(nMajor, n, nKind)) return part;
  for (int n = nMinor; n >= 1; --n)
    if (CEditSentence* part = root.FindMinorPart(nMajor, n, 0)) return part;
  return nullptr;
}

// Every part the edit renumbered, put in or took out, with its numbers before and after: replaying
// the group then gives back the numbers each side had, and numbers nothing anew.
void RecordNumbers(PART_KEYS before, PART_KEYS after, CUndoGroup& group) {
  const auto byPart = [](const PART_KEY& a, const PART_KEY& b) { return a.pPart < b.pPart; };
  std::sort(before.begin(), before.end(), byPart);
  std::sort(after.begin(), after.end(), byPart);
  for (const PART_KEY& now : after) {
    const auto was = std::lower_bound(before.begin(), before.end(), now, byPart);
    const bool bKept = was != before.end() && was->pPart == now.pPart;
    const CSize numbers(now.nMajor, now.nMinor);
    if (!bKept || was->nMajor != now.nMajor || was->nMinor != now.nMinor)
      group.AddSizeAction(UNDO_QUESTION_NUMBERS, now.pPart, bKept ? CSize(was->nMajor, was->nMinor) : numbers, numbers);
  }
  for (const PART_KEY& was : before)
    if (!std::binary_search(after.begin(), after.end(), was, byPart))
      group.AddSizeAction(UNDO_QUESTION_NUMBERS, was.pPart, CSize(was.nMajor, was.nMinor), CSize(was.nMajor, was.nMinor));
}

}  // namespace

// An edit that puts question parts in, takes them out or moves them and numbers the sheet anew:
// the group keeps the numbers that undo and redo could not give back, and the points nodes follow
// the parts that are a question's own part, as reading gives them.
// The parts are walked once before the edit; the edit answers the keys it left, which renumbering
// took anyway; the numbers and the points nodes are decided from both.
BOOL CVorelView::RunQuestionEdit(CEditPrint& root, const std::function<PART_KEYS(CUndoGroup*)>& edit) {
  bool bInOrderAfter = false;
  return RunEdit(
      [&](CUndoGroup* pUndo, BOOL*) {
        const PART_KEYS before = TakePartKeys(root);
        const std::vector<CEditSentence*> owners = CEditHaiten::OwnParts(before);
        const bool bInOrderBefore = CEditPrint::IsNumberedInOrder(before);
        const PART_KEYS after = edit(pUndo);
        bInOrderAfter = CEditPrint::IsNumberedInOrder(after);
        // Renumbering the order a replay restores gives back the numbers of a sheet numbered in
        // order: only a sheet numbered otherwise on either side needs them kept.
        if (!bInOrderBefore || !bInOrderAfter) RecordNumbers(before, after, *pUndo);
        CEditHaiten::FollowOwnParts(root, owners, CEditHaiten::OwnParts(after), *pUndo);
        return pUndo->GetCount() > 0;
      },
      &bInOrderAfter);
}

void CVorelView::OnInsertMajorQuestion() {
  CEditPrint* root = GetSheetRoot();
  if (!root) return;
  RunQuestionEdit(*root, [&](CUndoGroup* pUndo) { return root->InsertMajorQuestion(&m_caret, pUndo); });
}

// Outside any question the major number is -1 and nothing is added.
void CVorelView::OnInsertMinorQuestion() {
  CEditPrint* root = GetSheetRoot();
  if (!root || !m_caret.m_pCaretNode) return;
  const int major = m_caret.m_pCaretNode->GetMajorQuestionNo();
  RunQuestionEdit(*root, [&](CUndoGroup* pUndo) { return root->InsertMinorQuestion(major, &m_caret, pUndo); });
}

BOOL CVorelView::AskDeleteQuestion(const char16_t* pszText) {
  CMessageService* messages = m_pDoc ? m_pDoc->GetMessageService() : nullptr;
  if (!messages) return FALSE;
  return messages->ShowMessage(pszText, kDeleteCaption, MB_BUTTONS_YESNO | MB_DEFBUTTON2, MB_ICON_QUESTION) ==
         ANSWER_YES;
}

// Without a part the caret goes to the sheet's first caret stop, never stays on a removed node.
void CVorelView::PlaceCaretInPart(CEditNode* pPart) {
  m_caret.ClearSelection();
  CEditNode* target = pPart ? pPart->GetFirstCaretChild() : nullptr;
  if (target) SetCaretNode(target);
  KeepCaretInSheet();
}

// A sheet keeps at least one major question: the only one is not deleted, and not asked about.
void CVorelView::OnDeleteMajorQuestion() {
  CEditPrint* root = GetSheetRoot();
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!root || !caret) return;
  const int major = caret->GetMajorQuestionNo();
  const int kind = caret->GetSentenceKind();
  if (!root->HasMajorQuestions(2)) return;
  if (!AskDeleteQuestion(kDeleteMajorText)) return;
  RunQuestionEdit(*root, [&](CUndoGroup* pUndo) {
    root->DeleteMajorQuestion(major, &m_caret, pUndo);
    PART_KEYS keys = root->RenumberQuestions();
    PlaceCaretInPart(PartAfterMajorDelete(keys, major, kind));
    return keys;
  });
}

void CVorelView::OnUpdateDeleteMajorQuestion(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_caret.m_pCaretNode && m_caret.m_pCaretNode->GetMinorQuestionNo() == 0);
}

// Minor number 0 would name the major's own parts: only a minor question is deleted here.
void CVorelView::OnDeleteMinorQuestion() {
  CEditPrint* root = GetSheetRoot();
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!root || !caret) return;
  const int major = caret->GetMajorQuestionNo();
  const int minor = caret->GetMinorQuestionNo();
  const int kind = caret->GetSentenceKind();
  if (minor <= 0) return;
  if (!AskDeleteQuestion(kDeleteMinorText)) return;
  RunQuestionEdit(*root, [&](CUndoGroup* pUndo) {
    root->DeleteMinorQuestion(major, minor, &m_caret, pUndo);
    root->RenumberMinorQuestions(major);
    PlaceCaretInPart(PartAfterMinorDelete(*root, major, minor, kind));
    return TakePartKeys(*root);
  });
}

void CVorelView::OnUpdateDeleteMinorQuestion(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_caret.m_pCaretNode && m_caret.m_pCaretNode->GetMinorQuestionNo() > 0);
}

// The question of the caret changes places with its neighbour; the caret moves with its node.
BOOL CVorelView::MoveQuestion(bool bAfter) {
  CEditPrint* root = GetSheetRoot();
  const CEditSentence* sentence = EnclosingSentence(m_caret.m_pCaretNode);
  if (!root || !sentence) return FALSE;
  const int m = sentence->m_nMajor;
  const int k = sentence->m_nMinor;
  return RunQuestionEdit(*root, [&](CUndoGroup* pUndo) {
    if (!bAfter && k <= 0 && m - 1 > 0) root->SwapMajorQuestions(m - 1, m, pUndo);
    if (!bAfter && k > 0 && k - 1 > 0) root->SwapMinorQuestions(m, k - 1, k, pUndo);
    if (bAfter && k <= 0 && root->FindMajorPart(m + 1, 0)) root->SwapMajorQuestions(m, m + 1, pUndo);
    if (bAfter && k > 0 && root->FindMinorPart(m, k + 1, 0)) root->SwapMinorQuestions(m, k, k + 1, pUndo);
    return TakePartKeys(*root);
  });
}

void CVorelView::OnMoveQuestionBefore() { MoveQuestion(false); }

void CVorelView::OnUpdateMoveQuestionBefore(CCmdUI* pCmdUI) {
  pCmdUI->Enable(EnclosingSentence(m_caret.m_pCaretNode) != nullptr);
}

void CVorelView::OnMoveQuestionAfter() { MoveQuestion(true); }

void CVorelView::OnUpdateMoveQuestionAfter(CCmdUI* pCmdUI) { OnUpdateMoveQuestionBefore(pCmdUI); }

// Switches between typing and sizing the answer field that holds the caret.
void CVorelView::OnFieldSizeMode() {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret) return;
  m_listFields.clear();
  if (m_nViewMode != VIEWMODE_FIELD) {
    m_nViewMode = VIEWMODE_FIELD;
    m_pCurField = dynamic_cast<CEditNode*>(caret->GetParent());
    if (m_pCurField) m_listFields.push_back(m_pCurField);
  } else {
    m_nViewMode = VIEWMODE_TEXT;
    m_pCurField = nullptr;
  }
  OnUpdate(nullptr, 0, nullptr);
}

void CVorelView::OnUpdateFieldSizeMode(CCmdUI* pCmdUI) {
  const CQVXMLNode* parent = m_caret.m_pCaretNode ? m_caret.m_pCaretNode->GetParent() : nullptr;
  pCmdUI->Enable(parent && parent->m_nType == NTYPE_EDITSENTENCE);
}
