#include "elements/QuestionPartIndex.h"

#include <bit>

#include "elements/QuestionParts.h"

CQuestionPartIndex::CQuestionPartIndex(const CEditNode& root) {
  std::vector<CEditSentence*> parts;
  parts.reserve(root.m_arrChildren.size());
  const CNodeArray& children = root.m_arrChildren;
  for (size_t i = 0; i < children.size(); ++i) {
    FetchPartAhead(children, i);
    if (CEditSentence* part = AsQuestionPart(children[i])) parts.push_back(part);
  }
  // At most two pairs of numbers per part (its own and its major's): the table stays half free.
  m_slots.assign(std::bit_ceil(4 * parts.size() + 4), 0);
  m_entries.reserve(2 * parts.size());
  std::vector<uint32_t> entryOf(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    const CEditSentence& part = *parts[i];
    NUMBERS* entry = Entry(Key(part.m_nMajor, part.m_nMinor), true);
    ++entry->count;
    entryOf[i] = uint32_t(entry - m_entries.data());
    if (part.m_nKind != CEditSentence::KindQuestion) continue;
    if (part.m_nMinor == 0)
      ++m_nMajors;
    else
      ++Entry(Key(part.m_nMajor, 0), true)->minors;
  }
  uint32_t begin = 0;
  for (NUMBERS& entry : m_entries) {
    entry.begin = begin;
    begin += entry.count;
    entry.count = 0;
  }
  m_parts.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    NUMBERS& entry = m_entries[entryOf[i]];
    m_parts[entry.begin + entry.count++] = parts[i];
  }
}

uint64_t CQuestionPartIndex::Key(int nMajor, int nMinor) { return uint64_t(uint32_t(nMajor)) << 32 | uint32_t(nMinor); }

size_t CQuestionPartIndex::Slot(uint64_t key) const {
  const uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
  return size_t(mixed >> 32 ^ mixed) & (m_slots.size() - 1);
}

CQuestionPartIndex::NUMBERS* CQuestionPartIndex::Entry(uint64_t key, bool bAdd) {
  for (size_t slot = Slot(key);; slot = (slot + 1) & (m_slots.size() - 1)) {
    if (const uint32_t at = m_slots[slot]) {
      if (m_entries[at - 1].key == key) return &m_entries[at - 1];
      continue;
    }
    if (!bAdd) return nullptr;
    m_entries.push_back(NUMBERS{key});
    m_slots[slot] = uint32_t(m_entries.size());
    return &m_entries.back();
  }
}

const CQuestionPartIndex::NUMBERS* CQuestionPartIndex::Entry(uint64_t key) const {
  return const_cast<CQuestionPartIndex*>(this)->Entry(key, false);
}

CEditSentence* CQuestionPartIndex::Find(int nMajor, int nMinor, int nKind) const {
  for (CEditSentence* part : Parts(nMajor, nMinor))
    if (nKind == 0 || part->m_nKind == nKind) return part;
  return nullptr;
}

std::span<CEditSentence* const> CQuestionPartIndex::Parts(int nMajor, int nMinor) const {
  const NUMBERS* entry = Entry(Key(nMajor, nMinor));
  if (!entry) return {};
  return {m_parts.data() + entry->begin, entry->count};
}

int CQuestionPartIndex::MinorCount(int nMajor) const {
  if (!Find(nMajor, 0, CEditSentence::KindQuestion)) return 0;
  return Entry(Key(nMajor, 0))->minors;
}
