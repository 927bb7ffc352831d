#include "model/NodeListArchive.h"

#include "model/EditNode.h"
#include "platform/Archive.h"
#include "platform/File.h"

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
  } catch (...) {
    return FALSE;
  }
  *pNodes = std::move(nodes);
  return TRUE;
}
