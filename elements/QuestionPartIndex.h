#pragma once
// The question parts of a sheet root by their numbers, gathered in one walk of the children, so
// that a look-up by numbers costs a hash probe and not a walk of the whole sheet. It holds only
// while the root's children and their numbers stay as they were when it was built.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/EditSentence.h"

class CQuestionPartIndex {
 public:
  explicit CQuestionPartIndex(const CEditNode& root);

  // The first part in document order with the numbers and the kind (of any kind for 0).
  CEditSentence* Find(int nMajor, int nMinor, int nKind) const;
  // Every part with the numbers, in document order.
  const std::vector<CEditSentence*>& Parts(int nMajor, int nMinor) const;
  // The question parts of minor number 0.
  int MajorCount() const { return m_nMajors; }
  // The question parts of minor number other than 0 under the major, 0 when the major has no
  // question part.
  int MinorCount(int nMajor) const;

 private:
  static uint64_t Key(int nMajor, int nMinor);

  std::unordered_map<uint64_t, std::vector<CEditSentence*>> m_parts;
  std::unordered_map<int, int> m_minors;
  int m_nMajors = 0;
};
