#include "model/ChildChangeRecord.h"

#include <algorithm>

#include "model/QVXMLNode.h"

namespace {

// How far from where the layout saw it a changed child is looked for.
constexpr int kSearchReach = 4096;
// A longer run removed at once makes the record tell nothing rather than be searched.
constexpr int kMaxRemovedLookedAt = 1024;

}  // namespace

void CChildChangeRecord::Clear() {
  m_bAll = false;
  m_bAny = false;
  m_nFrom = m_nTo = m_nShift = 0;
  m_arrChanged.clear();
}

void CChildChangeRecord::Widen(int nFrom, int nTo) {
  if (!m_bAny) {
    m_bAny = true;
    m_nFrom = nFrom;
    m_nTo = nTo;
    return;
  }
  m_nFrom = std::min(m_nFrom, nFrom);
  m_nTo = std::max(m_nTo, nTo);
}

void CChildChangeRecord::NoteReplaced(const CQVXMLNode& parent, int nIndex, int nRemoved, int nAdded) {
  if (m_bAll) return;
  if (nRemoved > 0 && !m_arrChanged.empty()) ForgetRemoved(parent, nIndex, nRemoved);
  const int delta = nAdded - nRemoved;
  if (!m_bAny) {
    m_bAny = true;
    m_nFrom = nIndex;
    m_nTo = nIndex + nAdded;
    m_nShift = delta;
    return;
  }
  int to = m_nTo;
  if (to > nIndex) to = to >= nIndex + nRemoved ? to + delta : nIndex + nAdded;
  m_nFrom = std::min(m_nFrom, nIndex);
  m_nTo = std::max(to, nIndex + nAdded);
  m_nShift += delta;
}

// A removed child may be deleted next: it is dropped while it can still be compared.
void CChildChangeRecord::ForgetRemoved(const CQVXMLNode& parent, int nIndex, int nRemoved) {
  if (nRemoved > kMaxRemovedLookedAt) {
    m_bAll = true;
    return;
  }
  const auto first = parent.m_arrChildren.begin() + nIndex;
  std::erase_if(m_arrChanged, [&](const CQVXMLNode* p) { return std::find(first, first + nRemoved, p) != first + nRemoved; });
}

void CChildChangeRecord::NoteChild(const CQVXMLNode* pChild) {
  if (m_bAll) return;
  if (std::find(m_arrChanged.begin(), m_arrChanged.end(), pChild) != m_arrChanged.end()) return;
  if (m_arrChanged.size() >= kMaxChanged) {
    m_bAll = true;
    return;
  }
  m_arrChanged.push_back(pChild);
}

// -1 for one not found within reach.
int CChildChangeRecord::Locate(const CQVXMLNode& parent, const CQVXMLNode* pChild, int nGuess) const {
  const int count = parent.GetChildCount();
  if (m_bAny)
    for (int i = std::max(m_nFrom, 0); i < std::min(m_nTo, count); ++i)
      if (parent.m_arrChildren[size_t(i)] == pChild) return i;
  nGuess = std::clamp(nGuess, 0, std::max(count - 1, 0));
  for (int d = 0; d <= kSearchReach; ++d) {
    if (nGuess + d < count && parent.m_arrChildren[size_t(nGuess + d)] == pChild) return nGuess + d;
    if (d > 0 && nGuess - d >= 0 && parent.m_arrChildren[size_t(nGuess - d)] == pChild) return nGuess - d;
    if (nGuess + d >= count && nGuess - d < 0) break;
  }
  return -1;
}
