#pragma once
// The question parts of a sheet root by their numbers, gathered in one walk of the children, so
// that a look-up by numbers costs a binary search and not a walk of the whole sheet. It holds only
// while the root's children and their numbers stay as they were when it was built.

#include <cstdint>
#include <span>
#include <vector>

#include "elements/QuestionParts.h"
#include "model/EditSentence.h"

class CQuestionPartIndex {
 public:
  explicit CQuestionPartIndex(const CEditNode& root);
  // From the keys of every part of a root in document order, as a walk of its children takes them.
  explicit CQuestionPartIndex(const PART_KEYS& keys);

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
  static uint64_t Key(int nMajor, int nMinor);
  // The run of m_parts whose keys lie from first to last, both included.
  std::span<CEditSentence* const> Range(uint64_t first, uint64_t last) const;

  // The parts sorted by their numbers, in document order among equal numbers: a sheet numbered
  // in order has them sorted already, and one with the kinds in runs of their own has a sorted
  // run for each, so the index is most often made in one pass or a few merges.
  std::vector<uint64_t> m_keys;
  std::vector<CEditSentence*> m_parts;
  int m_nMajors = 0;
};
