/*
 * Turns a formula or a run of kanbun nodes into a fragment file. Each build lends the nodes to a
 * temporary holder, builds an FO tree from them under a root sized from the layout box, lets the
 * holder go and then writes the tree to a new file. The inner functions report failure by an int
 * exception, a null root or a write result other than 1, and the two public builds turn these into
 * a result without a file.
 */
#include "convert/FragmentBuilder.h"

#include <memory>
#include <new>

#include "convert/FragmentFolder.h"
#include "convert/FragmentHolder.h"
#include "model/EditBox.h"
#include "model/EditContainer.h"
#include "model/FoBlockContainer.h"
#include "model/NodeTypes.h"
#include "xmlformat/FoTreeBuilder.h"
#include "xmlformat/FragmentWriter.h"

namespace {

// Puts a formula's context code back when the build is over.
struct CONTEXT_GUARD {
  CEditNode* pNode;
  int nSaved;
  ~CONTEXT_GUARD() { pNode->m_nContext = nSaved; }
};

CEditNode* EditChild(CEditContainer* pContainer, int index) {
  auto* child = dynamic_cast<CEditNode*>(pContainer->GetChildAt(index));
  if (!child) throw 1;
  return child;
}

}  // namespace

struct CFragmentBuilder::GROUP {
  CFragmentHolder holder;
  int nBox = 0;
  int nNext = 0;
  BOOL bTakeNext = FALSE;
  BOOL bEndsWithLineEnd = FALSE;
};

CFragmentFile CFragmentBuilder::BuildMathFragment(CEditContainer* pContainer, CEditNode* pFormula, int nIndent) {
  try {
    std::unique_ptr<CFoBlockContainer> root;
    {
      // Declared before the holder so that it is destroyed after it: the formula has its parent
      // back before its context is restored, also when BuildRoot raises. The ancestor search has
      // to run before Append, which puts the formula under another parent.
      CONTEXT_GUARD guard{pFormula, pFormula->m_nContext};
      if (pFormula->FindAncestor(NTYPE_EDITCYUKAI, TRUE)) pFormula->m_nContext = 2;
      CFragmentHolder holder;
      holder.Append(pFormula);
      root = BuildRoot(pContainer, pFormula->m_nBox, nIndent, holder.GetHolder());
    }
    return Write(root.get(), "QVI", ".QVI", TRUE);
  } catch (int) {
  } catch (const std::bad_alloc&) {
  }
  return CFragmentFile();
}

KANBUN_FRAGMENT CFragmentBuilder::BuildKanbunFragment(CEditContainer* pContainer, int nFirst, int nIndent) {
  KANBUN_FRAGMENT result;
  // Set ahead of anything that can raise, so that the caller still moves past the first block.
  result.nNext = nFirst + 1;
  try {
    std::unique_ptr<CFoBlockContainer> root;
    {
      GROUP group;
      CollectKanbunGroup(pContainer, nFirst, group);
      // Copied before BuildRoot, so that a failed build still consumes the whole group and keeps
      // its line end.
      result.nNext = group.nNext;
      result.bTakeNext = group.bTakeNext;
      result.bEndsWithLineEnd = group.bEndsWithLineEnd;
      root = BuildRoot(pContainer, group.nBox, nIndent, group.holder.GetHolder());
    }
    result.file = Write(root.get(), "QVH", ".QVH", FALSE);
  } catch (int) {
  } catch (const std::bad_alloc&) {
  }
  return result;
}

// Blocks and line ends of the first block's layout box; an invisible points node is passed
// over, anything else ends the group.
void CFragmentBuilder::CollectKanbunGroup(CEditContainer* pContainer, int nFirst, GROUP& group) {
  CEditNode* first = EditChild(pContainer, nFirst);
  group.nBox = first->m_nBox;
  group.holder.Append(first);
  const int count = pContainer->GetChildCount();
  CEditNode* previous = first;
  int i = nFirst + 1;
  for (; i < count; ++i) {
    CEditNode* child = EditChild(pContainer, i);
    if (child->m_nBox != group.nBox) break;
    if (child->m_nType == NTYPE_EDITKAN || (child->m_nType & NT_LINEBREAK)) {
      group.holder.Append(child);
      // A line end with fewer than two children after it sets the flag: with 5 children, one at
      // index 3 leaves 1 and sets it, one at index 2 leaves 2 and does not.
      if ((child->m_nType & NT_LINEBREAK) && count - (i + 1) < 2) group.bEndsWithLineEnd = TRUE;
    } else if (child->m_nType == NTYPE_EDITHAITEN && !child->IsVisible()) {
    } else {
      // The flag is also set when a CR stands directly before the child that ends the group; an
      // invisible points node between them has become previous and prevents it.
      if (child->m_nType != NTYPE_EDITHAITEN && previous->m_nType == NTYPE_EDITCR) group.bEndsWithLineEnd = TRUE;
      break;
    }
    previous = child;
  }
  group.nNext = i;
  group.bTakeNext = i < count;
}

// Null when the build failed.
std::unique_ptr<CFoBlockContainer> CFragmentBuilder::BuildRoot(CEditContainer* pContainer, int nBox, int nIndent,
                                                               CEditNode* pHolder) {
  const CEditBox* box = pContainer->GetBox(nBox);
  if (!box) throw 1;
  auto root = std::make_unique<CFoBlockContainer>();
  root->m_nWidth = box->m_props.m_nWidth - nIndent;
  root->m_nHeight = box->m_props.m_nHeight;
  if (!BuildTree(pHolder, root.get())) return nullptr;
  return root;
}

CFragmentFile CFragmentBuilder::Write(CFoBlockContainer* pRoot, const char* pszPrefix, const char* pszExt, BOOL bMath) {
  if (!pRoot) return CFragmentFile();
  // NewName has already created the file, and it is owned from here on, so that a write that
  // raises removes it as well.
  CFragmentFile file(m_folder.NewName(pszPrefix, pszExt));
  if (WriteFragment(pRoot, file.GetPath(), bMath) != 1) file.Remove();
  return file;
}

BOOL CFragmentBuilder::BuildTree(CEditNode* pHolder, CFoBlockContainer* pRoot) {
  CFoTreeBuilder builder(m_pSheet);
  return builder.BuildFoTree(pHolder, pRoot) && CFoTreeBuilder::ApplyGaijiFont(pRoot, m_bVertical);
}

int CFragmentBuilder::WriteFragment(CFoBlockContainer* pRoot, const std::string& path, BOOL bMath) {
  return bMath ? WriteMathFragment(pRoot, path.c_str()) : WriteKuntenFragment(pRoot, path.c_str());
}
