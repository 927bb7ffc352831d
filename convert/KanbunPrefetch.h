#pragma once
// The kanbun groups of a sheet, built into fragment files before the Word writer's walk, so
// that their pictures are drawn side by side (KanbunPictures.h) while the writer goes on. The
// walk is followed as the writer takes it: parts in order, invisible children passed over, a
// group taking the blocks after its first, the hanging indent set by a question number. The
// writer takes a group's fragment when it reaches the group; one built for another hanging
// indent is not given, and the writer builds that group again itself.

#include <map>
#include <utility>

#include "convert/FragmentBuilder.h"
#include "convert/KanbunPictures.h"

class CKanbunPrefetch {
 public:
  CKanbunPrefetch(CFragmentFolder& folder, CEditPrint* pSheet, BOOL bVertical) : m_builder(folder, pSheet, bVertical) {}

  // The groups among the node's children and below, the walk starting at the hanging indent.
  void Collect(CEditNode* pNode, int nIndent);
  // The group's fragment, once; FALSE when none was built for the group at that indent.
  BOOL Take(CEditContainer* pContainer, int nFirst, int nIndent, KANBUN_FRAGMENT* pFragment);

 private:
  struct BUILT {
    int nIndent = 0;
    KANBUN_FRAGMENT fragment;
  };

  // The index of the child after the group.
  int CollectGroup(CEditContainer* pContainer, int nFirst, int nIndent);

  CFragmentBuilder m_builder;
  CKanbunPictures m_pictures;
  std::map<std::pair<const CEditContainer*, int>, BUILT> m_built;
};
