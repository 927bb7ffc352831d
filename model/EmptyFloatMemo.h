#pragma once
// The search for an empty float under a sheet root, kept for each question part with the
// part's layout generation: a part unchanged since it was last searched gives the same
// answer, so a deletion searches again only the parts it changed.

#include <vector>

#include "platform/WinTypes.h"

class CEditNode;
class CQVXMLNode;

class CEmptyFloatMemo {
 public:
  // As FindEmptyFloat(&root).
  CEditNode* Find(const CQVXMLNode& root);
  // How many parts the last search looked through.
  int PartsSearched() const { return m_nPartsSearched; }

 private:
  struct PART {
    const CQVXMLNode* pPart;
    DWORD nGeneration;
    CEditNode* pFrame;
  };

  std::vector<PART> m_parts;  // by the index of the part under the root
  int m_nPartsSearched = 0;
};
