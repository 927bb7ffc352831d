#pragma once
// What the text and formula answers written into running text share: they lay out on one line
// of their parent, centred on it by half heights, their content's lines (broken as text or as a
// formula slot breaks them) below the first; they show or hide with g_bShowCyukai, and leave to the
// left when the caret can go no further inside.

#include "elements/CaretExitLeft.h"
#include "model/EditContainer.h"

// The answer's lines are measured without line spacing, by the rules of the text or the formula
// the answer stands in.
EDIT_LAYOUT_PARAM AnswerLineParam(const EDIT_LAYOUT_PARAM* pParam);
// The answer's size from its lines, which stand one below the other.
void TakeAnswerExtent(CEditContainer& answer);
// Places each line's children side by side, the lines one below the other from the first.
void ArrangeAnswer(CEditContainer& answer, const EDIT_LAYOUT_PARAM* pParam, int bVertical);
// The container drawing of the children and, on screen, green marks at empty formula slots;
// nothing while answers are hidden.
void DrawAnswer(CEditContainer& answer, CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam);
// Every child is asked, hidden or not; then the edges of the answer's lines.
CEditNode* AnswerNodeFromPoint(const CEditContainer& answer, int x, int y, int* pAfter);

// The answer operations over the answer's own container base.
template <class Base>
class CInTextAnswer : public Base {
 public:
  CEditNode* NodeFromPoint(int x, int y, int* pAfter) override { return AnswerNodeFromPoint(*this, x, y, pAfter); }
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override {
    EDIT_LAYOUT_PARAM param = AnswerLineParam(pParam);
    Base::Measure(pDC, pMapper, &param);
    TakeAnswerExtent(*this);
  }
  void Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) override { ArrangeAnswer(*this, pParam, bVertical); }
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override {
    DrawAnswer(*this, pDC, pMapper, pParam);
  }
  CEditNode* MoveCaretLeft(CEditCaret* pCaret, BOOL bExtend) override {
    return MoveCaretLeftOrLeave(*this, pCaret, bExtend);
  }

 protected:
  explicit CInTextAnswer(DWORD nType) : Base(nType) {}
};
