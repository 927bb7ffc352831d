#include "model/EmptyFloatMemo.h"

#include "model/EditNode.h"

// A generation is never given twice, so a part that another took the place of, even at the
// same address, is searched again; 0, a part never changed since it was made, is not trusted.
CEditNode* CEmptyFloatMemo::Find(const CQVXMLNode& root) {
  const auto& children = root.m_arrChildren;
  m_parts.resize(children.size(), PART{nullptr, 0, nullptr});
  m_nPartsSearched = 0;
  CEditNode* found = nullptr;
  for (size_t i = 0; i < children.size(); ++i) {
    const CQVXMLNode* part = children[i];
    if (!part || part->m_nType != NTYPE_EDITSENTENCE) continue;
    PART& kept = m_parts[i];
    if (kept.pPart != part || kept.nGeneration != part->m_nLayoutGeneration || kept.nGeneration == 0) {
      kept = PART{part, part->m_nLayoutGeneration, FirstEmptyFloatOf(*part)};
      ++m_nPartsSearched;
    }
    if (kept.pFrame) found = kept.pFrame;
  }
  return found;
}
