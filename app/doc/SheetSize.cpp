#include "app/doc/SheetSize.h"

#include <vector>

#include "model/NodeTypes.h"

namespace {

// Each node under the root, the root too, walked without recursion: a sheet may nest deeper
// than the stack allows.
template <class VISIT>
void VisitNodes(const CQVXMLNode& root, VISIT visit) {
  std::vector<const CQVXMLNode*> pending{&root};
  while (!pending.empty()) {
    const CQVXMLNode* node = pending.back();
    pending.pop_back();
    visit(*node);
    for (const CQVXMLNode* child : node->m_arrChildren)
      if (child) pending.push_back(child);
  }
}

}  // namespace

long CountSheetCharacters(const CQVXMLNode& root) {
  long count = 0;
  VisitNodes(root, [&count](const CQVXMLNode& node) {
    if ((node.m_nType & NT_CHARACTER) && !(node.m_nType & NT_LINEBREAK)) ++count;
  });
  return count;
}

long CountNodes(const CQVXMLNode& root) {
  long count = 0;
  VisitNodes(root, [&count](const CQVXMLNode&) { ++count; });
  return count;
}
