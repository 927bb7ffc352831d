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

enum class LOCAL { Kept, Moved, Unknown };

bool TookPoints(const CUndoGroup& undo) {
  for (int i = 0; i < undo.GetCount(); ++i) {
    const CUndoAction& action = undo.GetAt(i);
    if ((action.m_nCode & UNDO_REMOVAL_BIT) && IsHiddenPointsNode(action.m_pNode)) return true;
  }
  return false;
}

// Outside the runs of children that came or went since its last layout, a sentence stands as
// the last push left it, its hidden points node (if any) just before its first line end (if
// any), and holds the line ends that layout saw. The runs are looked at, and the line ends of
// that layout: the first line end is the first in a run or kept outside them, and the points
// node is in a run or where the layout saw it, before the first line end it saw.
LOCAL KeepBeforeFirstLineEndNearChange(CEditSentence& sentence, CEditNode* pCaretNode, CUndoGroup& undo) {
  const std::vector<CChildChangeRecord::RUN> runs = sentence.GetChangedRuns();
  if (runs.empty()) return LOCAL::Unknown;
  const auto& children = sentence.m_arrChildren;
  int runLineEnd = -1, runPoints = -1;
  for (const CChildChangeRecord::RUN& run : runs)
    for (int i = run.nFrom; i < run.nTo; ++i) {
      ++s_nChildrenLookedAt;
      if (runLineEnd < 0 && IsLineBreak(children[size_t(i)])) runLineEnd = i;
      if (runPoints < 0 && IsHiddenPointsNode(children[size_t(i)])) runPoints = i;
    }
  if (runPoints < 0 && TookPoints(undo)) return LOCAL::Unknown;
  const int keptLineEnd = sentence.FirstKeptLineEndOutsideChange();
  const int firstKept = sentence.FirstKeptLineEnd();
  if (keptLineEnd < -1 || firstKept < 0) return LOCAL::Unknown;
  const int keptPoints = sentence.TodayIndexOfKept(firstKept - 1);
  const bool pointsKept = keptPoints >= 0 && IsHiddenPointsNode(children[size_t(keptPoints)]);
  if (pointsKept && runPoints >= 0) return LOCAL::Unknown;
  const int points = pointsKept ? keptPoints : runPoints;
  const int lineEnd = runLineEnd < 0 || keptLineEnd < 0 ? std::max(runLineEnd, keptLineEnd)
                                                        : std::min(runLineEnd, keptLineEnd);
  s_nChildrenLookedAt += 2;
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
      KeepBeforeFirstLineEndNearChange(*static_cast<CEditSentence*>(parent), pCaretNode, *pUndo) != LOCAL::Unknown)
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
    // The sheet root holds parts only, never a line end or a points node of its own.
    if (!container || container->m_nType == NTYPE_EDITPRINT) continue;
    if (came.count(parent))
      KeepBeforeFirstLineEndWhole(*container, nullptr, &group);
    else
      KeepHiddenPointsBeforeFirstLineEnd(parent, nullptr, &group);
  }
}

long long HiddenPointsChildrenLookedAt() { return s_nChildrenLookedAt; }
