#include "model/LineStartFloats.h"

#include <algorithm>
#include <set>
#include <vector>

#include "model/EditNode.h"
#include "model/EditSentence.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"

namespace {

long long s_nChildrenLookedAt = 0;

// Turning the children in place takes no allocation, so a move never half happens. The child
// ends at index to, back toward the line's start or on past a question number.
void MoveChild(CQVXMLNode& container, int from, int to) {
  auto begin = container.m_arrChildren.begin();
  if (from > to)
    std::rotate(begin + to, begin + from, begin + from + 1);
  else
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  container.NoteLayoutChange();
}

bool IsFloat(const CQVXMLNode* child) { return child && child->m_nType == NTYPE_EDITFLOAT; }

bool IsFloatOrNone(const CQVXMLNode* child) { return !child || IsFloat(child); }

bool IsLineBreak(const CQVXMLNode* child) { return child && (child->m_nType & NT_LINEBREAK); }

bool IsNumber(const CQVXMLNode* child) { return child && (child->m_nType & NT_QUESTIONNUMBER); }

void MoveRecorded(CQVXMLNode& container, int from, int to, CUndoGroup* pUndo) {
  auto* parent = dynamic_cast<CEditNode*>(&container);
  auto* node = dynamic_cast<CEditNode*>(container.GetChildAt(from));
  if (pUndo) pUndo->AddIndexAction(UNDO_REMOVE_AT, node, nullptr, from, parent, 0, 0);
  MoveChild(container, from, to);
  if (pUndo) pUndo->AddIndexAction(UNDO_INSERT_AT, node, nullptr, to, parent, 0, 0);
}

// The lines from the one holding index from to the one holding index to - 1, as the walk over
// the whole container treats them. A line opens with its question numbers, then its floats:
// the floats met before a number that opens the line go after it.
void MoveFloatsInLines(CQVXMLNode& container, int from, int to, CUndoGroup* pUndo) {
  int numbersEnd = from;  // after the numbers opening the line
  int lineStart = from;   // where the next float of the line goes
  bool inLine = false;
  for (int i = from; i < to; ++i) {
    ++s_nChildrenLookedAt;
    CQVXMLNode* child = container.GetChildAt(i);
    if (!child) continue;
    if (child->m_nType == NTYPE_EDITFLOAT) {
      if (inLine) MoveRecorded(container, i, lineStart, pUndo);
      ++lineStart;
    } else if (child->m_nType & NT_LINEBREAK) {
      numbersEnd = lineStart = i + 1;
      inLine = false;
    } else if (IsNumber(child) && !inLine) {
      for (int k = numbersEnd; k < i && IsFloat(container.GetChildAt(numbersEnd)); ++k)
        MoveRecorded(container, numbersEnd, i, pUndo);
      ++numbersEnd;
      lineStart = i + 1;
    } else {
      inLine = true;
    }
  }
}

// Only floats and, before them, question numbers stand between the line's start and index.
bool AtLineStart(const CQVXMLNode& container, int index) {
  int i = index - 1;
  for (; i >= 0 && IsFloatOrNone(container.m_arrChildren[size_t(i)]); --i)
    ++s_nChildrenLookedAt;
  for (; i >= 0 && (IsNumber(container.m_arrChildren[size_t(i)]) || !container.m_arrChildren[size_t(i)]); --i)
    ++s_nChildrenLookedAt;
  return i < 0 || IsLineBreak(container.m_arrChildren[size_t(i)]);
}

// A float before a question number of its line belongs after it.
bool NumberFollows(const CQVXMLNode& container, int index) {
  const int count = container.GetChildCount();
  int i = index + 1;
  for (; i < count && IsFloatOrNone(container.m_arrChildren[size_t(i)]); ++i)
    ++s_nChildrenLookedAt;
  return i < count && IsNumber(container.m_arrChildren[size_t(i)]);
}

int LineStartBefore(const CQVXMLNode& container, int index) {
  while (index > 0 && !IsLineBreak(container.m_arrChildren[size_t(index - 1)])) {
    ++s_nChildrenLookedAt;
    --index;
  }
  return index;
}

int LineEndFrom(const CQVXMLNode& container, int index) {
  const int count = container.GetChildCount();
  while (index < count && !IsLineBreak(container.m_arrChildren[size_t(index)])) {
    ++s_nChildrenLookedAt;
    ++index;
  }
  return index;
}

// Outside the runs of children that came or went since its last layout a sentence's floats
// stand where the last push left them, at line starts: only a float in a run, in the numbers and
// floats just after it (a line end taken out of the run brings them into a line, and so does
// text put before the numbers opening a line), or in those just before it (a line end taken out
// puts them before the next line's question number), can be out of place.
// Such a float's line is walked whole. A sentence without floats has none to move. FALSE when the
// sentence does not know the runs.
bool MoveFloatsNearChange(CQVXMLNode& container, CUndoGroup* pUndo) {
  const auto* sentence = dynamic_cast<const CEditSentence*>(&container);
  if (!sentence) return false;
  const std::vector<CChildChangeRecord::RUN> runs = sentence->GetChangedRuns();
  if (runs.empty()) return false;
  if (sentence->GetFloatChildCount() == 0) return true;
  const int count = container.GetChildCount();
  int done = 0;
  for (const CChildChangeRecord::RUN& run : runs) {
    int end = run.nTo;
    while (end < count && (IsFloatOrNone(container.m_arrChildren[size_t(end)]) || IsNumber(container.m_arrChildren[size_t(end)]))) {
      ++s_nChildrenLookedAt;
      ++end;
    }
    int start = std::min(run.nFrom, count);
    while (start > 0 && IsFloatOrNone(container.m_arrChildren[size_t(start - 1)])) {
      ++s_nChildrenLookedAt;
      --start;
    }
    for (int i = std::max(start, done); i < end; ++i) {
      ++s_nChildrenLookedAt;
      const CQVXMLNode* child = container.m_arrChildren[size_t(i)];
      const bool misplaced = IsFloat(child) && (!AtLineStart(container, i) || NumberFollows(container, i));
      if (!misplaced && !IsNumber(child)) continue;
      const int lineEnd = LineEndFrom(container, i);
      MoveFloatsInLines(container, LineStartBefore(container, i), lineEnd, pUndo);
      i = lineEnd;
    }
    done = std::max(done, end);
  }
  return true;
}

}  // namespace

void MoveFloatsToLineStarts(CQVXMLNode* pContainer, CUndoGroup* pUndo) {
  if (pContainer) MoveFloatsInLines(*pContainer, 0, pContainer->GetChildCount(), pUndo);
}

// Walked without recursion: a tree read from a file may nest deep.
void MoveFloatsToLineStartsBelow(CQVXMLNode* pNode) {
  std::vector<CQVXMLNode*> pending{pNode};
  while (!pending.empty()) {
    CQVXMLNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    MoveFloatsToLineStarts(node, nullptr);
    pending.insert(pending.end(), node->m_arrChildren.begin(), node->m_arrChildren.end());
  }
}

void KeepFloatsAtLineStarts(CUndoGroup& group) {
  std::set<CQVXMLNode*> touched;
  std::set<CQVXMLNode*> came;
  auto add = [&touched](CQVXMLNode* node) {
    if (node) touched.insert(node);
  };
  for (int i = 0; i < group.GetCount(); ++i) {
    const CUndoAction& action = group.GetAt(i);
    if (!(action.m_nCode & (UNDO_INSERTION_BIT | UNDO_REMOVAL_BIT))) continue;
    if (action.m_pNode) add(action.m_pNode->GetParent());
    if (action.m_pNeighbour) add(action.m_pNeighbour->GetParent());
    add(action.m_pParent);
    // A box that came may hold a float inside one of its lines, as a pasted answer does.
    if ((action.m_nCode & UNDO_INSERTION_BIT) && action.m_pNode && (action.m_pNode->m_nType & NT_CONTAINER)) {
      add(action.m_pNode);
      came.insert(action.m_pNode);
    }
  }
  for (CQVXMLNode* container : touched) {
    // The sheet root holds parts only, never a float or a line end of its own.
    if (container->m_nType == NTYPE_EDITPRINT) continue;
    if (came.count(container) || !MoveFloatsNearChange(*container, &group)) MoveFloatsToLineStarts(container, &group);
  }
}

long long FloatsChildrenLookedAt() { return s_nChildrenLookedAt; }
