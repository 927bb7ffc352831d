#pragma once
// Walks and moves of the question parts of a sheet root: the children whose type word is
// exactly the sentence's (text boxes, page breaks and name fields are never parts).

#include <functional>
#include <vector>

#include "model/EditSentence.h"

class CUndoGroup;

using PART_FILTER = std::function<bool(const CEditSentence&)>;

CEditSentence* AsQuestionPart(CQVXMLNode* pNode);
// A walk of a large sheet's children would wait on memory for each child in turn: the child
// some steps ahead is fetched meanwhile, and a part's numbers once its type is in.
inline void FetchPartAhead(const CNodeArray& children, size_t i) {
  constexpr size_t kNodeAhead = 16;
  constexpr size_t kPartAhead = 8;
  if (i + kNodeAhead < children.size()) __builtin_prefetch(children[i + kNodeAhead]);
  if (i + kPartAhead < children.size())
    if (const CEditSentence* part = AsQuestionPart(children[i + kPartAhead])) __builtin_prefetch(&part->m_nMajor);
}
// The parts the filter accepts (every part without one), in document order.
std::vector<CEditSentence*> CollectParts(const CEditNode& root, const PART_FILTER& filter = nullptr);
// The index after the last part the filter accepts; 1 when there is none, but never beyond
// the children.
int IndexAfterLastPart(const CEditNode& root, const PART_FILTER& filter);

// A part with its kind and numbers as one walk of the children found them: what numbering and
// the points nodes decide from, looked at again without visiting the parts.
struct PART_KEY {
  CEditSentence* pPart;
  int nKind;
  int nMajor;
  int nMinor;
};
using PART_KEYS = std::vector<PART_KEY>;
// Every part of the root, in document order.
PART_KEYS TakePartKeys(const CEditNode& root);

// 1 to 3 as stored; every other stored value lays the sheet out as 0.
int EffectiveFieldSequence(int nStored);
// The kinds of the answer parts that each sequence lays out together, group by group after
// the questions; empty for sequence 0.
std::vector<std::vector<int>> AnswerKindGroups(int nSequence);

// Detaches the node and inserts it at the index, clamped to the children that remain. With a
// group, a move that changes the node's index is recorded as its removal and its insertion.
void MoveChildTo(CEditNode& root, CQVXMLNode* pNode, int nIndex, CUndoGroup* pUndo = nullptr);
// Detaches the node and inserts it before pNext, or appends it when pNext is null or no
// longer a child of the root; recorded as MoveChildTo records.
void MoveChildBefore(CEditNode& root, CQVXMLNode* pNode, CQVXMLNode* pNext, CUndoGroup* pUndo = nullptr);
