#include "app/doc/SheetSize.h"

#include <vector>

#include "model/NodeTypes.h"

// Walked without recursion: a sheet may nest deeper than the stack allows.
long CountSheetCharacters(const CQVXMLNode& root) {
  long count = 0;
  std::vector<const CQVXMLNode*> pending{&root};
  while (!pending.empty()) {
    const CQVXMLNode* node = pending.back();
    pending.pop_back();
    if ((node->m_nType & NT_CHARACTER) && !(node->m_nType & NT_LINEBREAK)) ++count;
    for (const CQVXMLNode* child : node->m_arrChildren)
      if (child) pending.push_back(child);
  }
  return count;
}
