#pragma once
// The temporary parent of a fragment's nodes while their FO tree is built. The nodes stay in
// their own parent's child list; the holder gives each its parent back, in order, when it is
// done, whatever happened, so that discarding the holder never destroys the sheet's nodes.

#include <vector>

#include "model/EditSentence.h"

class CQVXMLNode;

class CFragmentHolder {
 public:
  CFragmentHolder() = default;
  ~CFragmentHolder() { GiveBack(); }
  CFragmentHolder(const CFragmentHolder&) = delete;
  CFragmentHolder& operator=(const CFragmentHolder&) = delete;

  // Raises an int when the node cannot be appended.
  void Append(CQVXMLNode* pNode);
  void GiveBack() noexcept;
  CEditSentence* GetHolder() { return &m_holder; }

 private:
  CEditSentence m_holder;
  std::vector<CQVXMLNode*> m_parents;
};
