#include "elements/QuestionPartIndex.h"

#include "elements/QuestionParts.h"

// Built on every layout pass: the table is sized once for the children.
CQuestionPartIndex::CQuestionPartIndex(const CEditNode& root) {
  m_parts.reserve(root.m_arrChildren.size());
  for (CQVXMLNode* child : root.m_arrChildren) {
    CEditSentence* part = AsQuestionPart(child);
    if (!part) continue;
    m_parts[Key(part->m_nMajor, part->m_nMinor)].push_back(part);
    if (part->m_nKind != CEditSentence::KindQuestion) continue;
    if (part->m_nMinor == 0)
      ++m_nMajors;
    else
      ++m_minors[part->m_nMajor];
  }
}

uint64_t CQuestionPartIndex::Key(int nMajor, int nMinor) { return uint64_t(uint32_t(nMajor)) << 32 | uint32_t(nMinor); }

CEditSentence* CQuestionPartIndex::Find(int nMajor, int nMinor, int nKind) const {
  for (CEditSentence* part : Parts(nMajor, nMinor))
    if (nKind == 0 || part->m_nKind == nKind) return part;
  return nullptr;
}

const std::vector<CEditSentence*>& CQuestionPartIndex::Parts(int nMajor, int nMinor) const {
  static const std::vector<CEditSentence*> none;
  const auto found = m_parts.find(Key(nMajor, nMinor));
  return found == m_parts.end() ? none : found->second;
}

int CQuestionPartIndex::MinorCount(int nMajor) const {
  if (!Find(nMajor, 0, CEditSentence::KindQuestion)) return 0;
  const auto found = m_minors.find(nMajor);
  return found == m_minors.end() ? 0 : found->second;
}
