#include "model/NodeListArchive.h"

#include <map>

#include "model/EditNode.h"
#include "platform/Archive.h"
#include "platform/File.h"

namespace {

// The editors tell a node's class by its type: a node of a type its class never makes, which
// only damaged or foreign data holds, would be taken for another class.
bool TypesMatchClasses(const CQVXMLNode& node, std::map<const CRuntimeClass*, DWORD>* pMade) {
  const CRuntimeClass* cls = node.GetRuntimeClass();
  auto made = pMade->find(cls);
  if (made == pMade->end()) {
    std::unique_ptr<CObject> fresh(cls->CreateObject());
    const auto* freshNode = dynamic_cast<const CQVXMLNode*>(fresh.get());
    if (!freshNode) return false;
    made = pMade->emplace(cls, freshNode->m_nType).first;
  }
  if (node.m_nType != made->second) return false;
  for (const CQVXMLNode* child : node.m_arrChildren)
    if (!child || !TypesMatchClasses(*child, pMade)) return false;
  return true;
}

}  // namespace

std::vector<BYTE> CNodeListArchive::Store(const std::vector<CEditNode*>& nodes) {
  CMemFile file(4096);
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteCount(DWORD(nodes.size()));
    for (const CEditNode* node : nodes) ar.WriteObject(node);
  }
  return file.Data();
}

BOOL CNodeListArchive::Load(const std::vector<BYTE>& bytes, std::vector<std::unique_ptr<CEditNode>>* pNodes) {
  std::vector<std::unique_ptr<CEditNode>> nodes;
  try {
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    const DWORD count = ar.ReadCount();
    // Every record takes at least two bytes: a count beyond that is damage.
    ar.EnsureAvailable(uint64_t(count) * 2);
    for (DWORD i = 0; i < count; ++i) {
      CObject* object = ar.ReadNewObject(RUNTIME_CLASS(CEditNode));
      nodes.emplace_back(static_cast<CEditNode*>(object));
    }
    std::map<const CRuntimeClass*, DWORD> made;
    for (const auto& node : nodes)
      if (!TypesMatchClasses(*node, &made)) return FALSE;
  } catch (...) {
    return FALSE;
  }
  *pNodes = std::move(nodes);
  return TRUE;
}
