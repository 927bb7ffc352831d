#pragma once
// Which children of a node changed since its last layout: a few runs of children in today's
// indices, outside of which every child is the one the layout saw, only moved on by the count
// added less the count removed in the runs before it. A change it cannot place makes it tell
// nothing. Too many runs are merged, the nearest first.

#include <cstddef>
#include <vector>

class CQVXMLNode;

class CChildChangeRecord {
 public:
  struct RUN {
    int nFrom;
    int nTo;
    int nDelta;  // the children the run holds now less those it held
  };

  // Nothing changed since now.
  void Clear();
  // Something changed that the record cannot place.
  void ForgetAll() { m_bAll = true; }
  // Told while the removed children are still in parent.
  void NoteReplaced(const CQVXMLNode& parent, int nIndex, int nRemoved, int nAdded);
  void NoteChild(const CQVXMLNode* pChild);

  bool IsKnown() const { return !m_bAll; }
  bool IsEmpty() const { return !m_bAll && m_arrRuns.empty() && m_arrChanged.empty(); }
  // Takes the changed children into the runs: FALSE when one is not found near where the layout
  // saw it. nOldIndex answers where that was, from what the layout stamped on the child.
  template <typename OldIndex>
  bool Resolve(const CQVXMLNode& parent, OldIndex nOldIndex);
  // The first run's start, the last run's end, and the count added less the count removed.
  int From() const { return m_arrRuns.empty() ? 0 : m_arrRuns.front().nFrom; }
  int To() const { return m_arrRuns.empty() ? 0 : m_arrRuns.back().nTo; }
  int Shift() const;
  bool HasRun() const { return !m_arrRuns.empty(); }
  // In order, apart from each other.
  const std::vector<RUN>& Runs() const { return m_arrRuns; }
  // Today's index of a child the layout saw at nOld outside the runs; -1 for one in a run.
  int TodayIndexOf(int nOld) const;

 private:
  void Widen(int nFrom, int nTo);
  void MergeNearest();
  void ForgetRemoved(const CQVXMLNode& parent, int nIndex, int nRemoved);
  int Locate(const CQVXMLNode& parent, const CQVXMLNode* pChild, int nGuess) const;

  static constexpr size_t kMaxChanged = 64;
  static constexpr size_t kMaxRuns = 8;

  bool m_bAll = true;
  std::vector<RUN> m_arrRuns;
  std::vector<const CQVXMLNode*> m_arrChanged;  // children changed inside, not yet placed
};

template <typename OldIndex>
bool CChildChangeRecord::Resolve(const CQVXMLNode& parent, OldIndex nOldIndex) {
  if (m_bAll) return false;
  for (const CQVXMLNode* child : m_arrChanged) {
    const int old = nOldIndex(child);
    const int today = TodayIndexOf(old);
    const int index = Locate(parent, child, today < 0 ? old + Shift() : today);
    if (index < 0) return false;
    Widen(index, index + 1);
  }
  m_arrChanged.clear();
  return true;
}
