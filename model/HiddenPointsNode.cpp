#include "model/HiddenPointsNode.h"

#include <new>
#include <set>

#include "model/EditContainer.h"
#include "model/EditSentence.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"

namespace {

long long s_nChildrenLookedAt = 0;

bool IsLineBreak(const CQVXMLNode* child) { return child && (child->m_nType & NT_LINEBREAK); }

int FindHiddenPoints(const CQVXMLNode& parent) {
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    ++s_nChildrenLookedAt;
    if (IsHiddenPointsNode(parent.m_arrChildren[size_t(i)])) return i;
  }
  return -1;
}

int FindFirstLineBreak(const CQVXMLNode& part) {
  for (int i = 0; i < part.GetChildCount(); ++i) {
    ++s_nChildrenLookedAt;
    CQVXMLNode* child = part.m_arrChildren[size_t(i)];
    if (!child) return -1;
    if (IsLineBreak(child)) return i;
  }
  return -1;
}

// Puts the points node at index nPoints of pParent just before the line end at nLineEnd of part.
void MovePoints(CEditContainer& parent, int nPoints, CEditContainer& part, int nLineEnd, CEditNode* pCaretNode,
                CUndoGroup* pUndo) {
  auto* points = static_cast<CEditNode*>(parent.m_arrChildren[size_t(nPoints)]);
  if (pUndo) pUndo->AddIndexAction(UNDO_REMOVE_AT, points, pCaretNode, nPoints, &parent, 0, 0);
  // Taking it out leaves the children's room, so putting it back takes no allocation.
  parent.RemoveChildren(nPoints, 1);
  if (&parent == &part && nPoints < nLineEnd) --nLineEnd;
  part.InsertChild(nLineEnd, points);
  if (!points->GetParent()) throw std::bad_alloc();
  if (pUndo) pUndo->AddIndexAction(UNDO_INSERT_AT, points, pCaretNode, nLineEnd, &part, 0, 0);
}

void KeepBeforeFirstLineEndWhole(CEditContainer& parent, CEditNode* pCaretNode, CUndoGroup* pUndo) {
  const int points = FindHiddenPoints(parent);
  if (points < 0) return;
  auto* part = parent.m_nType == NTYPE_EDITSENTENCE
                   ? &parent
                   : dynamic_cast<CEditContainer*>(parent.FindAncestor(NTYPE_EDITSENTENCE, FALSE));
  const int lineEnd = part ? FindFirstLineBreak(*part) : -1;
  if (lineEnd < 0 || (part == &parent && lineEnd == points + 1)) return;
  MovePoints(parent, points, *part, lineEnd, pCaretNode, pUndo);
}

// Whether the group took a line end or a hidden points node out of the sentence, or out of a
// container it cannot tell.
bool TookLineEndOrPoints(const CQVXMLNode& sentence, const CUndoGroup& undo) {
  for (int i = 0; i < undo.GetCount(); ++i) {
    const CUndoAction& action = undo.GetAt(i);
    if (!(action.m_nCode & UNDO_REMOVAL_BIT) || !action.m_pNode) continue;
    if (!IsLineBreak(action.m_pNode) && !IsHiddenPointsNode(action.m_pNode)) continue;
    const CQVXMLNode* from = action.m_pParent ? action.m_pParent
                             : action.m_pNeighbour ? action.m_pNeighbour->GetParent()
                                                   : nullptr;
    if (!from || from == &sentence) return true;
  }
  return false;
}

enum class LOCAL { Kept, Moved, Unknown };

// Outside the run of children that came or went since its last layout, a sentence stands as the
// last push left it, its hidden points node (if any) just before its first line end (if any).
// Only a line end or points node in the run, or one taken out, can move either; then the
// sentence is looked at from the line end before the run to the first one after it.
LOCAL KeepBeforeFirstLineEndNearChange(CEditContainer& sentence, CEditNode* pCaretNode, CUndoGroup& undo) {
  int from = 0, to = 0;
  if (!static_cast<const CEditSentence&>(sentence).GetChangedRun(&from, &to)) return LOCAL::Unknown;
  const auto& children = sentence.m_arrChildren;
  int runLineEnd = -1, runPoints = -1;
  for (int i = from; i < to; ++i) {
    ++s_nChildrenLookedAt;
    if (runLineEnd < 0 && IsLineBreak(children[size_t(i)])) runLineEnd = i;
    if (runPoints < 0 && IsHiddenPointsNode(children[size_t(i)])) runPoints = i;
  }
  const bool took = TookLineEndOrPoints(sentence, undo);
  if (runLineEnd < 0 && runPoints < 0 && !took) {
    // Something came right after the points node, before its line end.
    if (to > from && from > 0 && IsHiddenPointsNode(children[size_t(from - 1)])) return LOCAL::Unknown;
    return LOCAL::Kept;
  }
  if (took) {
    for (int i = 0; i < undo.GetCount(); ++i) {
      const CUndoAction& action = undo.GetAt(i);
      if ((action.m_nCode & UNDO_REMOVAL_BIT) && IsHiddenPointsNode(action.m_pNode)) return LOCAL::Unknown;
    }
  }
  int points = -1;
  for (int i = from - 1; i >= 0; --i) {
    ++s_nChildrenLookedAt;
    if (IsLineBreak(children[size_t(i)])) return runPoints < 0 ? LOCAL::Kept : LOCAL::Unknown;
    if (IsHiddenPointsNode(children[size_t(i)])) points = i;
  }
  // No line end before the run: the first is in it or the first after it, and the points node
  // stood before the first line end the sentence had.
  if (points < 0) points = runPoints;
  int lineEnd = runLineEnd;
  for (int i = to; i < sentence.GetChildCount(); ++i) {
    ++s_nChildrenLookedAt;
    if (IsLineBreak(children[size_t(i)])) {
      if (lineEnd < 0) lineEnd = i;
      break;
    }
    if (points < 0 && IsHiddenPointsNode(children[size_t(i)])) points = i;
  }
  if (points < 0 || lineEnd < 0 || lineEnd == points + 1) return LOCAL::Kept;
  MovePoints(sentence, points, sentence, lineEnd, pCaretNode, &undo);
  return LOCAL::Moved;
}

}  // namespace

// A hidden node taken into a box inside its part, as an answer made of the part's text takes
// it, goes back to the part: reading gives the part its node there. Without a record of the
// edit (a shown node just hidden) the near walk cannot tell what moved: the whole is walked.
void KeepHiddenPointsBeforeFirstLineEnd(CQVXMLNode* pParent, CEditNode* pCaretNode, CUndoGroup* pUndo) {
  auto* parent = dynamic_cast<CEditContainer*>(pParent);
  if (!parent) return;
  if (pUndo && parent->m_nType == NTYPE_EDITSENTENCE && dynamic_cast<CEditSentence*>(parent) &&
      KeepBeforeFirstLineEndNearChange(*parent, pCaretNode, *pUndo) != LOCAL::Unknown)
    return;
  KeepBeforeFirstLineEndWhole(*parent, pCaretNode, pUndo);
}

void KeepHiddenPointsInPlace(CUndoGroup& group) {
  std::set<CQVXMLNode*> touched;
  std::set<CQVXMLNode*> came;
  auto add = [&touched](const CQVXMLNode* node) {
    if (node && node->GetParent()) touched.insert(node->GetParent());
  };
  for (int i = 0; i < group.GetCount(); ++i) {
    const CUndoAction& action = group.GetAt(i);
    // Only nodes that came or went move line ends.
    if (!(action.m_nCode & (UNDO_INSERTION_BIT | UNDO_REMOVAL_BIT))) continue;
    add(action.m_pNode);
    add(action.m_pNeighbour);
    if (action.m_pParent) touched.insert(action.m_pParent);
    // A box that came may hold what it was made of, as an answer made of a part's text.
    if ((action.m_nCode & UNDO_INSERTION_BIT) && action.m_pNode && (action.m_pNode->m_nType & NT_CONTAINER)) {
      touched.insert(action.m_pNode);
      came.insert(action.m_pNode);
    }
  }
  for (CQVXMLNode* parent : touched) {
    auto* container = dynamic_cast<CEditContainer*>(parent);
    if (!container) continue;
    if (came.count(parent))
      KeepBeforeFirstLineEndWhole(*container, nullptr, &group);
    else
      KeepHiddenPointsBeforeFirstLineEnd(parent, nullptr, &group);
  }
}

long long HiddenPointsChildrenLookedAt() { return s_nChildrenLookedAt; }
