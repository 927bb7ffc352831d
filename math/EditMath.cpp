#include "math/EditMath.h"

#include <cstdlib>
#include <memory>

#include "model/Units.h"
#include "math/EditMathCR.h"
#include "math/EditMathElement.h"
#include "math/MathMLExport.h"
#include "math/MathMLImport.h"
#include "model/DefaultFonts.h"
#include "model/EditBox.h"
#include "model/LineEndFormat.h"
#include "model/MathMLTokenElements.h"

IMPLEMENT_SERIAL(CEditMath, CEditMathContainer, 1)

CEditMath::CEditMath() : CEditMathContainer(NTYPE_EDITMATH) {}

CEditMath::~CEditMath() = default;

void CEditMath::InitMath(BOOL bDefaultFont) {
  try {
    auto end = std::make_unique<CEditMathCR>();
    if (bDefaultFont) {
      LOGFONTA lf;
      GetMathFont(&lf);
      lf.lfHeight = -std::abs(GetMathHeight());
      lf.lfWidth = 0;
      end->SetLogFont(lf, nullptr);
    } else {
      end->SetLogFontHeight(-PointsToHimetric(10, 5));
    }
    AppendChild(end.release());
  } catch (...) {
  }
}

namespace {

// Reading gives an element the height of its first full slot: the elements of the session
// take the heights of their counterparts in the formula read back, where the two trees agree.
// Slot ends take the formats reading gives them: one after a token keeps its own through an
// empty token written after it, one after elements alone is read as a new one.
void TakeElementHeightsAsRead(CEditNode& node, const CEditNode& read, CUndoGroup* pUndo) {
  const int count = node.GetChildCount();
  if (count != read.GetChildCount()) return;
  for (int i = 0; i < count; ++i) {
    CEditNode* child = node.GetEditChildAt(i);
    const CEditNode* readChild = read.GetEditChildAt(i);
    if (!child || !readChild || child->m_nType != readChild->m_nType) continue;
    if (dynamic_cast<CEditMathElement*>(child) && child->m_lf->lfHeight != readChild->m_lf->lfHeight)
      child->SetFontSize(CSize(child->m_lf->lfWidth, readChild->m_lf->lfHeight), pUndo);
    if (child->m_nType == NTYPE_EDITMATHCR) CLineEndFormat::Take(*child, *readChild, pUndo);
    TakeElementHeightsAsRead(*child, *readChild, pUndo);
  }
}

}  // namespace

// The formula as its sheet writes it, read back apart. A formula the sheet cannot hold is left
// alone: its save fails with the reason.
void CEditMath::TakeLineEndAsRead(CUndoGroup* pUndo) {
  CEditNode* end = GetChildCount() > 0 ? GetEditChildAt(GetChildCount() - 1) : nullptr;
  if (!end || end->m_nType != NTYPE_EDITMATHCR) return;
  CMathMLMath math;
  CEditMath read;
  try {
    ExportMathSlots(this, &math);
    ConvertMathMLFormula(&math, &read);
  } catch (...) {
    return;
  }
  CEditNode* readEnd = read.GetChildCount() > 0 ? read.GetEditChildAt(read.GetChildCount() - 1) : nullptr;
  if (!readEnd) return;
  TakeElementHeightsAsRead(*this, read, pUndo);
  CLineEndFormat::Take(*end, *readEnd, pUndo);
  if (read.m_lf->lfHeight != m_lf->lfHeight) SetFontSize(CSize(m_lf->lfWidth, read.m_lf->lfHeight), pUndo);
}

void CEditMath::TakeLineEndsAsRead(CQVXMLNode* pNode, CUndoGroup* pUndo) {
  if (!pNode) return;
  for (CQVXMLNode* child : pNode->m_arrChildren) {
    // A formula within a formula is written as part of its line.
    if (auto* formula = dynamic_cast<CEditMath*>(child); formula && child->m_nType == NTYPE_EDITFORMULA)
      formula->TakeLineEndAsRead(pUndo);
    else if (child)
      TakeLineEndsAsRead(child, pUndo);
  }
}

void CEditMath::TakeLineEndAsReadOfFormulaHolding(const CQVXMLNode* pNode, CUndoGroup* pUndo) {
  CEditMath* outermost = nullptr;
  for (CQVXMLNode* node = pNode ? pNode->GetParent() : nullptr; node; node = node->GetParent())
    if (node->m_nType == NTYPE_EDITFORMULA) outermost = dynamic_cast<CEditMath*>(node);
  if (outermost) outermost->TakeLineEndAsRead(pUndo);
}

void CEditMath::TakeLineEndsAsReadAround(CQVXMLNode* pNode, CUndoGroup* pUndo) {
  while (pNode && pNode->GetParent() && pNode->GetParent()->GetParent()) pNode = pNode->GetParent();
  TakeLineEndsAsRead(pNode, pUndo);
}

CEditNode* CEditMath::NodeFromPoint(int x, int y, int* pAfter) {
  try {
    for (int i = 0; i < GetChildCount(); ++i)
      if (CEditNode* hit = ChildOrThrow(i)->NodeFromPoint(x, y, pAfter)) return hit;
  } catch (...) {
  }
  return nullptr;
}

// A formula that cannot be measured keeps no sizes from its record.
void CEditMath::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  m_nWidth = 0;
  m_nHeight = 0;
  m_nAscent = 0;
  m_nCenter = 0;
  RemoveAllBoxes();
  try {
    if (GetChildCount() == 0) throw kMissingPiece;
    MeasureSlots(pDC, pMapper, pParam ? *pParam : EDIT_LAYOUT_PARAM{}, SLOT_RULES{FALSE, FALSE});
    TakeOverhangs();
  } catch (...) {
  }
}

// The formula leans out as far as its first item and the last item of its line.
void CEditMath::TakeOverhangs() {
  m_nOverhangLeft = 0;
  m_nOverhangRight = 0;
  m_nOverhangLeft = ChildOrThrow(0)->m_nOverhangLeft;
  CEditNode* end = GetFirstSlotEnd();
  const int index = end ? IndexOfChild(end) : -1;
  if (index > 0) m_nOverhangRight = ChildOrThrow(index - 1)->m_nOverhangRight;
}

void CEditMath::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam) return;
  const int x = pParam->nX;
  const int top = pParam->nY + pParam->nLineAscent - m_nAscent;
  m_rcInk = RECT{x, top, x + m_nWidth, top + m_nHeight};
  try {
    if (GetChildCount() == 0 || !GetBox(0)) throw kMissingPiece;
    PlaceLinesFrom(x, top, bVertical, nullptr);
  } catch (...) {
  }
}

void CEditMath::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  CEditMathContainer::Draw(pDC, pMapper, pParam);
  try {
    DrawSlotMarks(pDC, pMapper);
  } catch (...) {
  }
}
