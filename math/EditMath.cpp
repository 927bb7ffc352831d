#include "math/EditMath.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "model/Units.h"
#include "math/EditMathCR.h"
#include "math/MathMLExport.h"
#include "math/MathMLImport.h"
#include "model/DefaultFonts.h"
#include "model/EditBox.h"
#include "model/MathMLTokenElements.h"

namespace {

// Every format the node tree holds of a character, recorded; what is alike is left alone.
void TakeFormatOf(CEditNode& node, const CEditNode& source, CUndoGroup* pUndo) {
  if (std::memcmp(&*node.m_lf, &*source.m_lf, sizeof(LOGFONTA)) != 0) node.SetLogFont(*source.m_lf, pUndo);
  auto take = [&](LONG value, LONG had, auto set) {
    if (value != had) (node.*set)(int(value), pUndo);
  };
  take(source.m_nUnderlineStyle, node.m_nUnderlineStyle, &CEditNode::SetUnderlineStyle);
  take(source.m_nUnderlineWidth, node.m_nUnderlineWidth, &CEditNode::SetUnderlineWidth);
  take(source.m_nLineThroughStyle, node.m_nLineThroughStyle, &CEditNode::SetLineThroughStyle);
  take(source.m_nLineThroughWidth, node.m_nLineThroughWidth, &CEditNode::SetLineThroughWidth);
  take(source.m_nBorderStyle, node.m_nBorderStyle, &CEditNode::SetBorderStyle);
  take(source.m_nBorderWidth, node.m_nBorderWidth, &CEditNode::SetBorderWidth);
  take(source.m_nBorderBeforeStyle, node.m_nBorderBeforeStyle, &CEditNode::SetBorderBeforeStyle);
  take(source.m_nBorderBeforeWidth, node.m_nBorderBeforeWidth, &CEditNode::SetBorderBeforeWidth);
  take(source.m_nBorderAfterStyle, node.m_nBorderAfterStyle, &CEditNode::SetBorderAfterStyle);
  take(source.m_nBorderAfterWidth, node.m_nBorderAfterWidth, &CEditNode::SetBorderAfterWidth);
  take(source.m_nBackgroundPattern, node.m_nBackgroundPattern, &CEditNode::SetBackgroundPattern);
  if (source.m_crColor != node.m_crColor) node.SetTextColor(source.m_crColor, pUndo);
  if (source.m_crBackground != node.m_crBackground) node.SetBackgroundColor(source.m_crBackground, pUndo);
  if (source.m_nFontStretch != node.m_nFontStretch) {
    if (source.m_nFontStretch == CFontProperties::StretchExpanded)
      node.SetFontExpanded(TRUE, pUndo);
    else
      node.SetFontCondensed(source.m_nFontStretch == CFontProperties::StretchCondensed, pUndo);
  }
  if (source.m_nBaselineShift != node.m_nBaselineShift) {
    if (source.m_nBaselineShift == CAreaAlignmentProperties::ShiftSuper)
      node.SetSuperscript(TRUE, pUndo);
    else
      node.SetSubscript(source.m_nBaselineShift == CAreaAlignmentProperties::ShiftSub, pUndo);
  }
  const KASEN_RENBAN_FIELDS& kasen = *source.m_kasen;
  take(kasen.nNumberStyle, node.m_kasen->nNumberStyle, &CEditNode::SetKasenNumberStyle);
  take(kasen.nForcedNumber, node.m_kasen->nForcedNumber, &CEditNode::SetKasenForcedNumber);
  take(kasen.nNumberSize, node.m_kasen->nNumberSize, &CEditNode::SetKasenNumberFontSize);
  if (std::strncmp(kasen.szNumberFace, node.m_kasen->szNumberFace, LF_FACESIZE) != 0)
    node.SetKasenNumberFontFace(std::string(kasen.szNumberFace, strnlen(kasen.szNumberFace, LF_FACESIZE)).c_str(), pUndo);
  const CStringW& text = source.m_strKasenString;
  if (!(text == static_cast<const CStringW&>(node.m_strKasenString))) node.SetKasenNumberString(text, pUndo);
}

}  // namespace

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
  TakeFormatOf(*end, *readEnd, pUndo);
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
