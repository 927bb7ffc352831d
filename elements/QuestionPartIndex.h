#pragma once
// The question parts of a sheet root by their numbers, gathered in one walk of the children, so
// that a look-up by numbers costs a hash probe and not a walk of the whole sheet. It holds only
// while the root's children and their numbers stay as they were when it was built.

#include <cstdint>
#include <span>
#include <vector>

#include "model/EditSentence.h"

class CQuestionPartIndex {
 public:
  explicit CQuestionPartIndex(const CEditNode& root);

  // The first part in document order with the numbers and the kind (of any kind for 0).
  CEditSentence* Find(int nMajor, int nMinor, int nKind) const;
  // Every part with the numbers, in document order.
  std::span<CEditSentence* const> Parts(int nMajor, int nMinor) const;
  // The question parts of minor number 0.
  int MajorCount() const { return m_nMajors; }
  // The question parts of minor number other than 0 under the major, 0 when the major has no
  // question part.
  int MinorCount(int nMajor) const;

 private:
  // The parts of one pair of numbers: a run of m_parts, and for minor 0 the question parts of
  // other minor numbers under the major.
  struct NUMBERS {
    uint64_t key = 0;
    uint32_t begin = 0;
    uint32_t count = 0;
    int minors = 0;
  };

  static uint64_t Key(int nMajor, int nMinor);
  // The entry of the key, added when bAdd; null when absent and not added.
  NUMBERS* Entry(uint64_t key, bool bAdd);
  const NUMBERS* Entry(uint64_t key) const;
  size_t Slot(uint64_t key) const;

  // Open addressing with linear probing: entry index + 1, 0 for a free slot. Built in a few
  // allocations, not one per pair of numbers: the index is made anew on many layout passes.
  std::vector<uint32_t> m_slots;
  std::vector<NUMBERS> m_entries;
  std::vector<CEditSentence*> m_parts;
  int m_nMajors = 0;
};
