#include "elements/QuestionParts.h"

#include <algorithm>
#include <typeinfo>

#include "model/UndoGroup.h"

// Every walk of a sheet's children asks this of each child: a part of the sentence class
// itself is told by its type, cheaper than a cast through the class tree.
CEditSentence* AsQuestionPart(CQVXMLNode* pNode) {
  if (!pNode || pNode->m_nType != NTYPE_EDITSENTENCE) return nullptr;
  if (typeid(*pNode) == typeid(CEditSentence)) return static_cast<CEditSentence*>(pNode);
  return dynamic_cast<CEditSentence*>(pNode);
}

std::vector<CEditSentence*> CollectParts(const CEditNode& root, const PART_FILTER& filter) {
  std::vector<CEditSentence*> parts;
  const CNodeArray& children = root.m_arrChildren;
  for (size_t i = 0; i < children.size(); ++i) {
    FetchPartAhead(children, i);
    CEditSentence* part = AsQuestionPart(children[i]);
    if (part && (!filter || filter(*part))) parts.push_back(part);
  }
  return parts;
}

PART_KEYS TakePartKeys(const CEditNode& root) {
  PART_KEYS keys;
  keys.reserve(root.m_arrChildren.size());
  const CNodeArray& children = root.m_arrChildren;
  for (size_t i = 0; i < children.size(); ++i) {
    FetchPartAhead(children, i);
    if (CEditSentence* part = AsQuestionPart(children[i])) keys.push_back({part, part->m_nKind, part->m_nMajor, part->m_nMinor});
  }
  return keys;
}

int IndexAfterLastPart(const CEditNode& root, const PART_FILTER& filter) {
  for (int i = root.GetChildCount() - 1; i >= 0; --i) {
    const CEditSentence* part = AsQuestionPart(root.m_arrChildren[size_t(i)]);
    if (part && filter(*part)) return i + 1;
  }
  return std::min(1, root.GetChildCount());
}

int EffectiveFieldSequence(int nStored) { return nStored >= 1 && nStored <= 3 ? nStored : 0; }

std::vector<std::vector<int>> AnswerKindGroups(int nSequence) {
  switch (EffectiveFieldSequence(nSequence)) {
    case 1: return {{CEditSentence::KindAnswerField}, {CEditSentence::KindAnswer}, {CEditSentence::KindExplanation}};
    case 2: return {{CEditSentence::KindAnswerField}, {CEditSentence::KindAnswer, CEditSentence::KindExplanation}};
    case 3: return {{CEditSentence::KindAnswerField, CEditSentence::KindAnswer, CEditSentence::KindExplanation}};
    default: return {};
  }
}

namespace {

// Inserting right after a detach never needs more room in the child array, so it cannot fail.
// The removal is recorded before the node leaves, so a failed record changes nothing.
void MoveChild(CEditNode& root, CQVXMLNode* pNode, int nIndex, CUndoGroup* pUndo) {
  const int from = root.IndexOfChild(pNode);
  auto* node = pNode->ToEditNode();
  const bool bRecord = pUndo && node && from != nIndex;
  if (bRecord) pUndo->AddIndexAction(UNDO_REMOVE_AT, node, nullptr, from, &root, 0, 0);
  pNode->Detach();
  const int to = std::clamp(nIndex, 0, root.GetChildCount());
  root.InsertChild(to, pNode);
  if (bRecord) pUndo->AddIndexAction(UNDO_INSERT_AT, node, nullptr, to, &root, 0, 0);
}

}  // namespace

void MoveChildTo(CEditNode& root, CQVXMLNode* pNode, int nIndex, CUndoGroup* pUndo) {
  if (!pNode || pNode->m_pParent != &root) return;
  MoveChild(root, pNode, nIndex, pUndo);
}

void MoveChildBefore(CEditNode& root, CQVXMLNode* pNode, CQVXMLNode* pNext, CUndoGroup* pUndo) {
  if (!pNode || pNode->m_pParent != &root || pNode == pNext) return;
  const int from = root.IndexOfChild(pNode);
  int index = pNext && pNext->m_pParent == &root ? root.IndexOfChild(pNext) : root.GetChildCount();
  if (index > from) --index;  // the index among the children that remain after the detach
  MoveChild(root, pNode, index, pUndo);
}
