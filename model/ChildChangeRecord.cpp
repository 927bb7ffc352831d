#include "model/ChildChangeRecord.h"

#include <algorithm>
#include <climits>

#include "model/QVXMLNode.h"

namespace {

// How far from where the layout saw it a changed child is looked for.
constexpr int kSearchReach = 4096;
// A longer run removed at once makes the record tell nothing rather than be searched.
constexpr int kMaxRemovedLookedAt = 1024;

}  // namespace

void CChildChangeRecord::Clear() {
  m_bAll = false;
  m_arrRuns.clear();
  m_arrChanged.clear();
}

int CChildChangeRecord::Shift() const {
  int shift = 0;
  for (const RUN& run : m_arrRuns) shift += run.nDelta;
  return shift;
}

int CChildChangeRecord::TodayIndexOf(int nOld) const {
  int shift = 0;
  for (const RUN& run : m_arrRuns) {
    if (nOld + shift < run.nFrom) return nOld + shift;
    if (nOld + shift < run.nTo - run.nDelta) return -1;
    shift += run.nDelta;
  }
  return nOld + shift;
}

// A changed child in place: the runs it meets take it in, no child coming or going.
void CChildChangeRecord::Widen(int nFrom, int nTo) {
  RUN merged{nFrom, nTo, 0};
  auto first = m_arrRuns.begin();
  while (first != m_arrRuns.end() && first->nTo < nFrom) ++first;
  auto last = first;
  for (; last != m_arrRuns.end() && last->nFrom <= nTo; ++last) {
    merged.nFrom = std::min(merged.nFrom, last->nFrom);
    merged.nTo = std::max(merged.nTo, last->nTo);
    merged.nDelta += last->nDelta;
  }
  m_arrRuns.insert(m_arrRuns.erase(first, last), merged);
  if (m_arrRuns.size() > kMaxRuns) MergeNearest();
}

// The two runs with the fewest children between them become one.
void CChildChangeRecord::MergeNearest() {
  size_t best = 0;
  int gap = INT_MAX;
  for (size_t k = 0; k + 1 < m_arrRuns.size(); ++k) {
    if (m_arrRuns[k + 1].nFrom - m_arrRuns[k].nTo >= gap) continue;
    gap = m_arrRuns[k + 1].nFrom - m_arrRuns[k].nTo;
    best = k;
  }
  m_arrRuns[best].nTo = m_arrRuns[best + 1].nTo;
  m_arrRuns[best].nDelta += m_arrRuns[best + 1].nDelta;
  m_arrRuns.erase(m_arrRuns.begin() + std::ptrdiff_t(best) + 1);
}

void CChildChangeRecord::NoteReplaced(const CQVXMLNode& parent, int nIndex, int nRemoved, int nAdded) {
  if (m_bAll) return;
  if (nRemoved > 0 && !m_arrChanged.empty()) ForgetRemoved(parent, nIndex, nRemoved);
  if (m_bAll) return;
  const int delta = nAdded - nRemoved;
  const int removedEnd = nIndex + nRemoved;
  RUN merged{nIndex, nIndex + nAdded, delta};
  auto first = m_arrRuns.begin();
  while (first != m_arrRuns.end() && first->nTo < nIndex) ++first;
  auto last = first;
  for (; last != m_arrRuns.end() && last->nFrom <= removedEnd; ++last) {
    merged.nFrom = std::min(merged.nFrom, last->nFrom);
    merged.nTo = std::max(merged.nTo, last->nTo >= removedEnd ? last->nTo + delta : nIndex + nAdded);
    merged.nDelta += last->nDelta;
  }
  for (auto later = last; later != m_arrRuns.end(); ++later) {
    later->nFrom += delta;
    later->nTo += delta;
  }
  m_arrRuns.insert(m_arrRuns.erase(first, last), merged);
  if (m_arrRuns.size() > kMaxRuns) MergeNearest();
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
  for (const RUN& run : m_arrRuns)
    for (int i = std::max(run.nFrom, 0); i < std::min(run.nTo, count); ++i)
      if (parent.m_arrChildren[size_t(i)] == pChild) return i;
  nGuess = std::clamp(nGuess, 0, std::max(count - 1, 0));
  for (int d = 0; d <= kSearchReach; ++d) {
    if (nGuess + d < count && parent.m_arrChildren[size_t(nGuess + d)] == pChild) return nGuess + d;
    if (d > 0 && nGuess - d >= 0 && parent.m_arrChildren[size_t(nGuess - d)] == pChild) return nGuess - d;
    if (nGuess + d >= count && nGuess - d < 0) break;
  }
  return -1;
}
