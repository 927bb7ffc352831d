#include "elements/KanbunBlockSteps.h"

#include <memory>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "model/NodeTypes.h"

CEditNode* KanjiOfBlock(const CEditKan* pBlock) {
  CEditNode* box = pBlock ? pBlock->GetKanjiBox() : nullptr;
  CEditNode* first = box && box->GetChildCount() > 0 ? box->GetEditChildAt(0) : nullptr;
  return first && !(first->m_nType & NT_LINEBREAK) ? first : nullptr;
}

CEditKan* SiblingBlock(CEditKan* pBlock, BOOL bNext) {
  for (CQVXMLNode* node = bNext ? pBlock->GetNextSibling() : pBlock->GetPrevSibling(); node;
       node = bNext ? node->GetNextSibling() : node->GetPrevSibling())
    if (node->m_nType == NTYPE_EDITKAN) return static_cast<CEditKan*>(node);
  return nullptr;
}

CEditKan* EditableBlockCopy(CEditKan* pBlock) {
  auto copy = std::make_unique<CEditKan>();
  if (!pBlock->CopyInto(copy.get())) return nullptr;
  copy->LockParts(FALSE);
  return copy.release();
}
