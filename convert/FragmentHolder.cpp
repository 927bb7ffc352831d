#include "convert/FragmentHolder.h"

void CFragmentHolder::Append(CQVXMLNode* pNode) {
  CQVXMLNode* parent = pNode->m_pParent;
  m_parents.reserve(m_parents.size() + 1);
  if (m_holder.AppendChild(pNode) < 0) {
    pNode->m_pParent = parent;
    throw 1;
  }
  m_parents.push_back(parent);
}

// One at a time from the front, as they were appended.
void CFragmentHolder::GiveBack() noexcept {
  for (CQVXMLNode* parent : m_parents) {
    CQVXMLNode* node = m_holder.GetChildAt(0);
    m_holder.RemoveChildren(0, 1);
    if (node) node->m_pParent = parent;
  }
  m_parents.clear();
}
