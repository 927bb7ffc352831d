#pragma once
// The sheet keeps no size of question numbers, points and pictures: numbers and points are as
// large as their format makes them, a picture takes the font of any new node, and reading gives
// them that size.

#include "model/EditNode.h"
#include "model/NodeTypes.h"

inline bool KeepsSizeOfItsFormat(const CEditNode& node) {
  return (node.m_nType & NT_QUESTIONNUMBER) || node.m_nType == NTYPE_EDITHAITEN || node.m_nType == NTYPE_EDITGRAPHIC;
}
