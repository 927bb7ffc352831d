#include "app/view/FormulaLineEnd.h"

#include <cstring>

#include "math/EditMath.h"
#include "math/MathMLExport.h"
#include "math/MathMLImport.h"
#include "model/EditNode.h"
#include "model/MathMLTokenElements.h"
#include "model/NodeTypes.h"

namespace {

CEditNode* OutermostFormula(const CEditNode* pNode) {
  CEditNode* formula = nullptr;
  for (CQVXMLNode* node = pNode ? pNode->GetParent() : nullptr; node; node = node->GetParent())
    if (node->m_nType == NTYPE_EDITFORMULA) formula = node->ToEditNode();
  return formula;
}

CEditNode* LineEnd(CEditNode& formula) {
  CEditNode* end = formula.GetEditChildAt(formula.GetChildCount() - 1);
  return end && end->m_nType == NTYPE_EDITMATHCR ? end : nullptr;
}

}  // namespace

void CFormulaLineEnd::KeepAsRead(const CEditNode* pCaretNode, CUndoGroup* pUndo) {
  CEditNode* formula = OutermostFormula(pCaretNode);
  CEditNode* end = formula ? LineEnd(*formula) : nullptr;
  if (!end) return;
  CMathMLMath math;
  CEditMath read;
  try {
    ExportMathSlots(formula, &math);
    ConvertMathMLFormula(&math, &read);
  } catch (...) {
    return;  // a formula the sheet cannot hold fails its save with the reason
  }
  const CEditNode* readEnd = LineEnd(read);
  if (!readEnd) return;
  TakeFormat(*end, *readEnd, pUndo);
  if (formula->m_lf->lfHeight != read.m_lf->lfHeight) {
    LOGFONTA lf = *formula->m_lf;
    lf.lfHeight = read.m_lf->lfHeight;
    formula->SetLogFont(lf, pUndo);
  }
}

// The groups a token gives the character read from it; the baseline shift is not among them.
void CFormulaLineEnd::TakeFormat(CEditNode& end, const CEditNode& read, CUndoGroup* pUndo) {
  if (std::memcmp(&*end.m_lf, &*read.m_lf, sizeof(LOGFONTA)) != 0) end.SetLogFont(*read.m_lf, pUndo);
  if (end.m_nFontStretch != read.m_nFontStretch) {
    if (read.m_nFontStretch == CEditNode::StretchCondensed)
      end.SetFontCondensed(TRUE, pUndo);
    else
      end.SetFontExpanded(read.m_nFontStretch == CEditNode::StretchExpanded, pUndo);
  }
  if (end.m_crColor != read.m_crColor) end.SetTextColor(read.m_crColor, pUndo);
  if (end.m_crBackground != read.m_crBackground) end.SetBackgroundColor(read.m_crBackground, pUndo);
  if (end.m_nBackgroundPattern != read.m_nBackgroundPattern) end.SetBackgroundPattern(read.m_nBackgroundPattern, pUndo);
  TakeLines(end, read, pUndo);
  TakeNumbering(end, read, pUndo);
}

void CFormulaLineEnd::TakeLines(CEditNode& end, const CEditNode& read, CUndoGroup* pUndo) {
  if (end.m_nUnderlineStyle != read.m_nUnderlineStyle) end.SetUnderlineStyle(read.m_nUnderlineStyle, pUndo);
  if (end.m_nUnderlineWidth != read.m_nUnderlineWidth) end.SetUnderlineWidth(read.m_nUnderlineWidth, pUndo);
  if (end.m_nLineThroughStyle != read.m_nLineThroughStyle) end.SetLineThroughStyle(read.m_nLineThroughStyle, pUndo);
  if (end.m_nLineThroughWidth != read.m_nLineThroughWidth) end.SetLineThroughWidth(read.m_nLineThroughWidth, pUndo);
  if (end.m_nBorderStyle != read.m_nBorderStyle) end.SetBorderStyle(read.m_nBorderStyle, pUndo);
  if (end.m_nBorderWidth != read.m_nBorderWidth) end.SetBorderWidth(read.m_nBorderWidth, pUndo);
  if (end.m_nBorderBeforeStyle != read.m_nBorderBeforeStyle) end.SetBorderBeforeStyle(read.m_nBorderBeforeStyle, pUndo);
  if (end.m_nBorderBeforeWidth != read.m_nBorderBeforeWidth) end.SetBorderBeforeWidth(read.m_nBorderBeforeWidth, pUndo);
  if (end.m_nBorderAfterStyle != read.m_nBorderAfterStyle) end.SetBorderAfterStyle(read.m_nBorderAfterStyle, pUndo);
  if (end.m_nBorderAfterWidth != read.m_nBorderAfterWidth) end.SetBorderAfterWidth(read.m_nBorderAfterWidth, pUndo);
}

void CFormulaLineEnd::TakeNumbering(CEditNode& end, const CEditNode& read, CUndoGroup* pUndo) {
  const KASEN_RENBAN_FIELDS& own = *end.m_kasen;
  const KASEN_RENBAN_FIELDS& kept = *read.m_kasen;
  if (own.nNumberStyle != kept.nNumberStyle) end.SetKasenNumberStyle(kept.nNumberStyle, pUndo);
  if (own.nNumberSize != kept.nNumberSize) end.SetKasenNumberFontSize(kept.nNumberSize, pUndo);
  if (own.nForcedNumber != kept.nForcedNumber) end.SetKasenForcedNumber(kept.nForcedNumber, pUndo);
  if (std::strncmp(own.szNumberFace, kept.szNumberFace, LF_FACESIZE) != 0)
    end.SetKasenNumberFontFace(kept.szNumberFace, pUndo);
  if (end.m_strKasenString.str() != read.m_strKasenString.str()) end.SetKasenNumberString(read.m_strKasenString, pUndo);
}
