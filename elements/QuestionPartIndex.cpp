#include "elements/QuestionPartIndex.h"

#include <algorithm>

#include "elements/QuestionParts.h"

namespace {

struct NUMBERED_PART {
  uint64_t nKey;
  CEditSentence* pPart;
};

// Merges neighbouring runs that rise in key, two by two, until one is left: a stable sort that
// costs one pass over the parts for each halving of the runs.
void MergeRisingRuns(std::vector<NUMBERED_PART>& parts) {
  const auto byKey = [](const NUMBERED_PART& a, const NUMBERED_PART& b) { return a.nKey < b.nKey; };
  std::vector<size_t> starts{0};
  for (size_t i = 1; i < parts.size(); ++i)
    if (parts[i].nKey < parts[i - 1].nKey) starts.push_back(i);
  starts.push_back(parts.size());
  const auto at = [&parts](size_t i) { return parts.begin() + std::ptrdiff_t(i); };
  while (starts.size() > 2) {
    std::vector<size_t> merged;
    size_t run = 0;
    for (; run + 2 < starts.size(); run += 2) {
      std::inplace_merge(at(starts[run]), at(starts[run + 1]), at(starts[run + 2]), byKey);
      merged.push_back(starts[run]);
    }
    if (run + 1 < starts.size()) merged.push_back(starts[run]);
    merged.push_back(parts.size());
    starts = std::move(merged);
  }
}

}  // namespace

CQuestionPartIndex::CQuestionPartIndex(const CEditNode& root) : CQuestionPartIndex(TakePartKeys(root)) {}

CQuestionPartIndex::CQuestionPartIndex(const PART_KEYS& keys) {
  std::vector<NUMBERED_PART> parts;
  parts.reserve(keys.size());
  for (const PART_KEY& key : keys) {
    parts.push_back({Key(key.nMajor, key.nMinor), key.pPart});
    if (key.nKind == CEditSentence::KindQuestion && key.nMinor == 0) ++m_nMajors;
  }
  MergeRisingRuns(parts);
  m_keys.reserve(parts.size());
  m_parts.reserve(parts.size());
  for (const NUMBERED_PART& part : parts) {
    m_keys.push_back(part.nKey);
    m_parts.push_back(part.pPart);
  }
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
