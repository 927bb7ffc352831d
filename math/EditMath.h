#pragma once
// The formula object: stands in running text like a character and holds one formula line,
// closed by its slot end.

#include "math/EditMathContainer.h"
#include "math/MathNodeTypes.h"

class CEditMath : public CEditMathContainer {
  DECLARE_SERIAL(CEditMath)

 public:
  CEditMath();
  ~CEditMath() override;

  // Appends the closing slot end: in the default math font and height when bDefaultFont,
  // else at 10.5 points.
  void InitMath(BOOL bDefaultFont);
  // The sheet keeps the formula's own line end only as reading makes it: in the format of the
  // line's last token (or of a new line end as high as the node before it), the formula as
  // high as that end; an element as high as its first full slot. The end, the formula and its
  // elements take that, recorded into the group.
  void TakeLineEndAsRead(CUndoGroup* pUndo);
  // The same for every formula of the part that holds the node (its ancestor just under the
  // sheet root), the node's own formulas included.
  static void TakeLineEndsAsReadAround(CQVXMLNode* pNode, CUndoGroup* pUndo);
  // The same for every outermost formula below the node.
  static void TakeLineEndsAsRead(CQVXMLNode* pNode, CUndoGroup* pUndo);
  // The same for the outermost formula holding the node alone; nothing outside formulas.
  static void TakeLineEndAsReadOfFormulaHolding(const CQVXMLNode* pNode, CUndoGroup* pUndo);

  CEditNode* NodeFromPoint(int x, int y, int* pAfter) override;
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  void Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;

 private:
  void TakeOverhangs();
};
