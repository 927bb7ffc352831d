#pragma once
// Makes the fragment files through which formulas (".QVI") and groups of kanbun blocks
// (".QVH") reach the word processors as embedded objects. The chosen nodes are built into an
// FO tree on a temporary holder, sized by the layout box that holds them less the walk's
// hanging indent, and written into the export's private folder. Any failure ends only that
// fragment: no file is left, the nodes are back with their parent, and a formula has its
// context code again.

#include <memory>
#include <string>

#include "convert/FragmentFile.h"
#include "platform/WinTypes.h"

class CEditContainer;
class CEditNode;
class CEditPrint;
class CFoBlockContainer;
class CFragmentFolder;

struct KANBUN_FRAGMENT {
  CFragmentFile file;             // no file when the group failed
  int nNext = 0;                  // the group's children are consumed, also on failure
  BOOL bTakeNext = FALSE;         // the walk goes on with child nNext
  BOOL bEndsWithLineEnd = FALSE;  // the writer ends the paragraph after the object
};

class CFragmentBuilder {
 public:
  CFragmentBuilder(CFragmentFolder& folder, CEditPrint* pSheet, BOOL bVertical)
      : m_folder(folder), m_pSheet(pSheet), m_bVertical(bVertical) {}
  virtual ~CFragmentBuilder() = default;

  CFragmentFile BuildMathFragment(CEditContainer* pContainer, CEditNode* pFormula, int nIndent);
  // From the kanbun block at nFirst: the following blocks and line ends of its layout box.
  KANBUN_FRAGMENT BuildKanbunFragment(CEditContainer* pContainer, int nFirst, int nIndent);

 protected:
  // The holder's children as FO nodes under the root, with their gaiji characters.
  virtual BOOL BuildTree(CEditNode* pHolder, CFoBlockContainer* pRoot);
  // 1 when the fragment was written.
  virtual int WriteFragment(CFoBlockContainer* pRoot, const std::string& path, BOOL bMath);

 private:
  struct GROUP;

  void CollectKanbunGroup(CEditContainer* pContainer, int nFirst, GROUP& group);
  std::unique_ptr<CFoBlockContainer> BuildRoot(CEditContainer* pContainer, int nBox, int nIndent, CEditNode* pHolder);
  // The written file, or none.
  CFragmentFile Write(CFoBlockContainer* pRoot, const char* pszPrefix, const char* pszExt, BOOL bMath);

  CFragmentFolder& m_folder;
  CEditPrint* m_pSheet;
  BOOL m_bVertical;
};
