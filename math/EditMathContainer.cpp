/*
 * Draws, resizes and searches a container of formula slots. A new height travels from
 * ApplyFontSize through ApplyHeightTo into the ApplyFontSize of nested formula containers. A
 * missing child is thrown by ChildOrThrow and caught by the method that runs the loop, so children
 * handled before the gap keep their new height.
 */
#include "math/EditMathContainer.h"

#include "model/SlotMarks.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CEditMathContainer, CEditContainer, 1)

CEditMathContainer::CEditMathContainer() = default;

CEditMathContainer::CEditMathContainer(DWORD nType) : CEditContainer(nType) {}

CEditMathContainer::~CEditMathContainer() = default;

void CEditMathContainer::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (!pDC || !IsVisible()) return;
  CEditContainer::Draw(pDC, pMapper, pParam);
  try {
    if (m_nBorderAfterStyle != LS_NONE) DrawBorderAfter(pDC, pMapper);
  } catch (...) {
  }
}

void CEditMathContainer::ApplyDefaultFontHeight(const DEFAULT_FONTS& fonts, CUndoGroup* pUndo) {
  try {
    CEditNode::ApplyDefaultFontHeight(fonts, pUndo);
  } catch (...) {
  }
}

void CEditMathContainer::ApplyFontSize(CUndoGroup* pUndo) {
  try {
    for (int i = 0; i < GetChildCount(); ++i) ApplyHeightTo(ChildOrThrow(i), m_lf->lfHeight, pUndo);
  } catch (...) {
  }
}

void CEditMathContainer::ApplyHeightTo(CEditNode* pChild, LONG lfHeight, CUndoGroup* pUndo) {
  // Calls itself for the content, so an answer inside an answer is reached too; here a missing
  // child is skipped, not thrown.
  if (pChild->m_nType == NTYPE_EDITMATHCYUKAI) {
    for (int i = 0; i < pChild->GetChildCount(); ++i)
      if (CEditNode* content = pChild->GetEditChildAt(i)) ApplyHeightTo(content, lfHeight, pUndo);
    return;
  }
  // The child's own height comes first, because its ApplyFontSize hands on the height it finds in
  // its log font.
  pChild->SetFontSize(CSize(0, lfHeight), pUndo);
  if (IsFormulaContainer(pChild->m_nType)) pChild->ApplyFontSize(pUndo);
}

CEditNode* CEditMathContainer::GetFirstSlotEnd() {
  try {
    for (int i = 0; i < GetChildCount(); ++i) {
      CEditNode* child = ChildOrThrow(i);
      if (child->m_nType & NT_LINEBREAK) return child;
    }
  } catch (...) {
  }
  return nullptr;
}

CEditNode* CEditMathContainer::ChildOrThrow(int index) const {
  CEditNode* child = GetEditChildAt(index);
  if (!child) throw kMissingPiece;
  return child;
}

void CEditMathContainer::DrawSlotMarks(CDC* pDC, CCoordMapper* pMapper) { DrawEmptySlotMarks(*this, pDC, pMapper); }
