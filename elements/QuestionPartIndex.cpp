#include "elements/QuestionPartIndex.h"

#include <algorithm>
#include <numeric>

#include "elements/QuestionParts.h"

CQuestionPartIndex::CQuestionPartIndex(const CEditNode& root) {
  const PART_KEYS found = TakePartKeys(root);
  m_keys.reserve(found.size());
  m_parts.reserve(found.size());
  for (const PART_KEY& key : found) {
    m_keys.push_back(Key(key.nMajor, key.nMinor));
    m_parts.push_back(key.pPart);
    if (key.nKind == CEditSentence::KindQuestion && key.nMinor == 0) ++m_nMajors;
  }
  if (std::is_sorted(m_keys.begin(), m_keys.end())) return;
  std::vector<uint32_t> order(m_keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return m_keys[a] < m_keys[b]; });
  std::vector<uint64_t> keys(order.size());
  std::vector<CEditSentence*> parts(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    keys[i] = m_keys[order[i]];
    parts[i] = m_parts[order[i]];
  }
  m_keys = std::move(keys);
  m_parts = std::move(parts);
}

uint64_t CQuestionPartIndex::Key(int nMajor, int nMinor) { return uint64_t(uint32_t(nMajor)) << 32 | uint32_t(nMinor); }

std::span<CEditSentence* const> CQuestionPartIndex::Range(uint64_t first, uint64_t last) const {
  const auto from = std::lower_bound(m_keys.begin(), m_keys.end(), first);
  const auto to = std::upper_bound(from, m_keys.end(), last);
  return {m_parts.data() + (from - m_keys.begin()), size_t(to - from)};
}

CEditSentence* CQuestionPartIndex::Find(int nMajor, int nMinor, int nKind) const {
  for (CEditSentence* part : Parts(nMajor, nMinor))
    if (nKind == 0 || part->m_nKind == nKind) return part;
  return nullptr;
}

std::span<CEditSentence* const> CQuestionPartIndex::Parts(int nMajor, int nMinor) const {
  const uint64_t key = Key(nMajor, nMinor);
  return Range(key, key);
}

// Every minor number other than 0 of the major: the keys from minor 1 up to the largest
// unsigned low half, where the negative ones sort.
int CQuestionPartIndex::MinorCount(int nMajor) const {
  if (!Find(nMajor, 0, CEditSentence::KindQuestion)) return 0;
  const auto minors = Range(Key(nMajor, 1), Key(nMajor, -1));
  return int(std::count_if(minors.begin(), minors.end(),
                           [](const CEditSentence* part) { return part->m_nKind == CEditSentence::KindQuestion; }));
}
