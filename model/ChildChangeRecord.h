#pragma once
// Which children of a node changed since its last layout: one run of children in today's
// indices, outside of which every child is the one the layout saw, only moved on by the
// count added less the count removed. A change it cannot place makes it tell nothing.

#include <cstddef>
#include <vector>

class CQVXMLNode;

class CChildChangeRecord {
 public:
  // Nothing changed since now.
  void Clear();
  // Something changed that the record cannot place.
  void ForgetAll() { m_bAll = true; }
  // Told while the removed children are still in parent.
  void NoteReplaced(const CQVXMLNode& parent, int nIndex, int nRemoved, int nAdded);
  void NoteChild(const CQVXMLNode* pChild);

  bool IsKnown() const { return !m_bAll; }
  bool IsEmpty() const { return !m_bAll && !m_bAny && m_arrChanged.empty(); }
  // Takes the changed children into the run: FALSE when one is not found near where the layout
  // saw it. nOldIndex answers where that was, from what the layout stamped on the child.
  template <typename OldIndex>
  bool Resolve(const CQVXMLNode& parent, OldIndex nOldIndex);
  int From() const { return m_nFrom; }
  int To() const { return m_nTo; }
  int Shift() const { return m_nShift; }
  bool HasRun() const { return m_bAny; }

 private:
  void Widen(int nFrom, int nTo);
  void ForgetRemoved(const CQVXMLNode& parent, int nIndex, int nRemoved);
  int Locate(const CQVXMLNode& parent, const CQVXMLNode* pChild, int nGuess) const;

  static constexpr size_t kMaxChanged = 64;

  bool m_bAll = true;
  bool m_bAny = false;
  int m_nFrom = 0;
  int m_nTo = 0;
  int m_nShift = 0;
  std::vector<const CQVXMLNode*> m_arrChanged;  // children changed inside, not yet placed
};

template <typename OldIndex>
bool CChildChangeRecord::Resolve(const CQVXMLNode& parent, OldIndex nOldIndex) {
  if (m_bAll) return false;
  for (const CQVXMLNode* child : m_arrChanged) {
    const int old = nOldIndex(child);
    const int guess = !m_bAny || old < m_nFrom ? old : old + m_nShift;
    const int index = Locate(parent, child, guess);
    if (index < 0) return false;
    Widen(index, index + 1);
  }
  m_arrChanged.clear();
  return true;
}
