/*
 * Walks the nodes ahead of the writer and builds a fragment for each kanbun group it reaches,
 * passing valid files to m_pictures so that drawing can start. The results wait in m_built under
 * container and first child index until Take moves them out.
 */
#include "convert/KanbunPrefetch.h"

#include "model/EditContainer.h"
#include "model/NodeTypes.h"

void CKanbunPrefetch::Collect(CEditNode* pNode, int nIndent) {
  if (!pNode || !pNode->IsVisible()) return;
  auto* container = dynamic_cast<CEditContainer*>(pNode);
  for (int i = 0; i < pNode->GetChildCount();) {
    CEditNode* child = pNode->GetEditChildAt(i);
    if (!child) return;
    if (!child->IsVisible() || (child->m_nType & (NT_CHARACTER | NT_MATH))) {
      ++i;
    } else if (child->m_nType == NTYPE_EDITDMONNO || child->m_nType == NTYPE_EDITMONNO) {
      // nIndent is this call's own copy: the new width holds for later siblings and what lies
      // below them, not for the caller's level.
      nIndent = child->m_nWidth;
      ++i;
    } else if (child->m_nType == NTYPE_EDITKAN && container) {
      i = CollectGroup(container, i, nIndent);
    } else {
      Collect(child, nIndent);
      ++i;
    }
  }
}

int CKanbunPrefetch::CollectGroup(CEditContainer* pContainer, int nFirst, int nIndent) {
  BUILT built{nIndent, m_builder.BuildKanbunFragment(pContainer, nFirst, nIndent)};
  // Read here because built is moved from below.
  const int nNext = built.fragment.nNext;
  if (built.fragment.file.IsValid()) m_pictures.Add(built.fragment.file.GetPath());
  m_built[{pContainer, nFirst}] = std::move(built);
  return nNext;
}

BOOL CKanbunPrefetch::Take(CEditContainer* pContainer, int nFirst, int nIndent, KANBUN_FRAGMENT* pFragment) {
  const auto built = m_built.find({pContainer, nFirst});
  if (built == m_built.end()) return FALSE;
  const BOOL bSameIndent = built->second.nIndent == nIndent;
  if (bSameIndent) *pFragment = std::move(built->second.fragment);
  // Erased whether or not the indent fits: a fragment built at 800 and asked for at 0 is dropped.
  m_built.erase(built);
  return bSameIndent;
}
