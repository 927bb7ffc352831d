#pragma once
// The selection that numbered underlines apply to: siblings under one parent, with the caret
// outside the places that refuse numbering (text boxes, page breaks, in-text answers, numbered
// side lines, the name field, formulas at the caret or the anchor). The side line of a node
// lies by its kind: a kanbun block's border-before, a ruby's or another box's border-after
// (with the underline of a ruby's base characters), a character's underline.

#include <utility>

class CEditCaret;
class CEditNode;
class CUndoGroup;

class CKasenSelection {
 public:
  static bool IsExcluded(const CEditCaret& caret);
  // The exclusion at a caret node alone, with no selection.
  static bool IsExcludedAt(CEditNode* pCaretNode);

  // False under the exclusion or without a selection of siblings.
  bool Find(CEditCaret& caret);
  // The selected siblings, whatever holds the caret.
  bool FindRange(CEditCaret& caret);
  // No selected line end but a last one after the parent's first child.
  bool CanNumber() const;
  // Some selected node, a trailing line end aside, is numbered.
  bool HasNumbered() const;
  // The first selected node, or the last one when the first is not numbered.
  CEditNode* Sample() const;
  // The selected node at the index; throws when it is no editor node.
  CEditNode* At(int index) const;

  // bBoxes: containers and formulas take their border-after too.
  // Whether the sheet keeps a numbering on the node: characters, rubies, kanbun blocks and
  // formulas.
  static bool KeepsNumbering(const CEditNode& node);
  static void SetSideLine(CEditNode& node, int nStyle, int nWidth, CUndoGroup* pUndo, bool bBoxes = true);
  static std::pair<int, int> SideLineOf(const CEditNode& node);

  CEditNode* m_pParent = nullptr;
  int m_nFirst = 0;
  int m_nLast = -1;
};
