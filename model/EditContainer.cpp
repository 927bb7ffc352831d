/*
 * Saves and restores a container, owns its layout boxes and answers searches among its children.
 * Storing and loading keep one order: margin block, paragraph block, box count, the boxes, then
 * the CEditNode part. The searches walk m_arrChildren in child order and give up at a null child
 * instead of skipping it.
 */
#include "model/EditContainer.h"

#include <memory>

#include "model/EditBox.h"
#include "model/HiddenPointsNode.h"
#include "model/PropertyBlock.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CEditContainer, CEditNode, 1)

namespace {

// The smallest stored box: its line count alone.
constexpr uint64_t kMinBoxRecord = 2;

}  // namespace

CEditContainer::CEditContainer() = default;

CEditContainer::CEditContainer(DWORD nType) : CEditNode(nType) {}

CEditContainer::~CEditContainer() { RemoveAllBoxes(); }

void CEditContainer::RemoveAllBoxes() {
  for (CEditBox* box : m_arrBoxes) delete box;
  // The array is emptied after the deletes, so a second call, such as the destructor's, finds
  // nothing to free twice.
  m_arrBoxes.clear();
}

CEditBox* CEditContainer::GetBox(int index) const {
  if (index < 0 || index >= GetBoxCount()) return nullptr;
  return m_arrBoxes[size_t(index)];
}

void CEditContainer::Serialize(CArchive& ar) {
  auto* margins = static_cast<CBlockMarginProperties*>(this);
  auto* paragraph = static_cast<CBlockLineRelatedProperties*>(this);
  if (ar.IsStoring()) {
    WritePropertyBlock(ar, margins, sizeof(CBlockMarginProperties));
    WritePropertyBlock(ar, paragraph, sizeof(CBlockLineRelatedProperties));
    ar << LONG(GetBoxCount());
    for (CEditBox* box : m_arrBoxes) box->Serialize(ar);
  } else {
    ReadPropertyBlock(ar, margins, sizeof(CBlockMarginProperties));
    ReadPropertyBlock(ar, paragraph, sizeof(CBlockLineRelatedProperties));
    LoadBoxes(ar);
  }
  CEditNode::Serialize(ar);
}

void CEditContainer::LoadBoxes(CArchive& ar) {
  LONG count = 0;
  ar >> count;
  if (count < 0) throw CArchiveException(CArchiveException::genericException);
  // The record minimum bounds the count before the old boxes go and room is reserved: 1000 boxes
  // ask for at least 2000 bytes.
  ar.EnsureAvailable(uint64_t(count) * kMinBoxRecord);
  RemoveAllBoxes();
  m_arrBoxes.reserve(size_t(count));
  for (LONG i = 0; i < count; ++i) {
    // The box joins the array before it reads itself, so if the read throws the container already
    // owns it and frees it later.
    m_arrBoxes.push_back(new CEditBox);
    m_arrBoxes.back()->Serialize(ar);
  }
}

CEditNode* CEditContainer::GetFirstLineBreak() {
  for (CQVXMLNode* child : m_arrChildren) {
    if (!child) return nullptr;
    if (child->m_nType & NT_LINEBREAK) return dynamic_cast<CEditNode*>(child);
  }
  return nullptr;
}

CEditNode* CEditContainer::FindLineBreakFrom(CEditNode* pChild) {
  const int start = pChild ? IndexOfChild(pChild) : -1;
  // A null child gives -1 and ends here; otherwise the search starts at pChild itself, so a line
  // end passed in is its own answer.
  if (start < 0) return nullptr;
  for (int i = start; i < GetChildCount(); ++i) {
    CQVXMLNode* child = m_arrChildren[size_t(i)];
    if (!child) return nullptr;
    if (child->m_nType & NT_LINEBREAK) return dynamic_cast<CEditNode*>(child);
  }
  return nullptr;
}

CEditNode* CEditContainer::GetFirstCaretChild() {
  for (CQVXMLNode* child : m_arrChildren) {
    if (!child) return nullptr;
    // The caret never rests on a hidden points node.
    if ((child->m_nType & NT_EDITNODE) && !IsHiddenPointsNode(child)) return dynamic_cast<CEditNode*>(child);
  }
  return nullptr;
}

CEditNode* CEditContainer::NodeFromPoint(int x, int y, int* pAfter) {
  try {
    for (CQVXMLNode* child : m_arrChildren) {
      if (!child) return nullptr;
      auto* node = dynamic_cast<CEditNode*>(child);
      if (!node || !node->IsVisible()) continue;
      if (CEditNode* hit = node->NodeFromPoint(x, y, pAfter)) return hit;
    }
  } catch (...) {
  }
  return nullptr;
}
