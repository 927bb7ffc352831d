#pragma once
// A list of nodes as the class library's object list archives it: the element count, then
// each node as a class-tagged object record. The clipboard's node lists are these bytes.

#include <memory>
#include <vector>

#include "platform/WinTypes.h"

class CEditNode;

class CNodeListArchive {
 public:
  static std::vector<BYTE> Store(const std::vector<CEditNode*>& nodes);
  // The nodes of the bytes, owned by the caller; FALSE, and nothing loaded, for damaged data
  // or a class this program does not build.
  static BOOL Load(const std::vector<BYTE>& bytes, std::vector<std::unique_ptr<CEditNode>>* pNodes);
};
