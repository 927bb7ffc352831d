#include "model/LineEndFormat.h"

#include <cstring>
#include <string>

#include "model/EditNode.h"

void CLineEndFormat::Take(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo) {
  if (std::memcmp(&*end.m_lf, &*source.m_lf, sizeof(LOGFONTA)) != 0) end.SetLogFont(*source.m_lf, pUndo);
  if (end.m_nFontStretch != source.m_nFontStretch) {
    if (source.m_nFontStretch == CEditNode::StretchCondensed)
      end.SetFontCondensed(TRUE, pUndo);
    else
      end.SetFontExpanded(source.m_nFontStretch == CEditNode::StretchExpanded, pUndo);
  }
  if (end.m_crColor != source.m_crColor) end.SetTextColor(source.m_crColor, pUndo);
  if (end.m_crBackground != source.m_crBackground) end.SetBackgroundColor(source.m_crBackground, pUndo);
  if (end.m_nBackgroundPattern != source.m_nBackgroundPattern)
    end.SetBackgroundPattern(source.m_nBackgroundPattern, pUndo);
  TakeLines(end, source, pUndo);
  TakeShift(end, source, pUndo);
  TakeNumbering(end, source, pUndo);
}

void CLineEndFormat::TakeShift(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo) {
  if (end.m_nBaselineShift == source.m_nBaselineShift) return;
  if (source.m_nBaselineShift == CEditNode::ShiftSub)
    end.SetSubscript(TRUE, pUndo);
  else
    end.SetSuperscript(source.m_nBaselineShift == CEditNode::ShiftSuper, pUndo);
}

void CLineEndFormat::TakeLines(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo) {
  if (end.m_nUnderlineStyle != source.m_nUnderlineStyle) end.SetUnderlineStyle(source.m_nUnderlineStyle, pUndo);
  if (end.m_nUnderlineWidth != source.m_nUnderlineWidth) end.SetUnderlineWidth(source.m_nUnderlineWidth, pUndo);
  if (end.m_nLineThroughStyle != source.m_nLineThroughStyle)
    end.SetLineThroughStyle(source.m_nLineThroughStyle, pUndo);
  if (end.m_nLineThroughWidth != source.m_nLineThroughWidth)
    end.SetLineThroughWidth(source.m_nLineThroughWidth, pUndo);
  if (end.m_nBorderStyle != source.m_nBorderStyle) end.SetBorderStyle(source.m_nBorderStyle, pUndo);
  if (end.m_nBorderWidth != source.m_nBorderWidth) end.SetBorderWidth(source.m_nBorderWidth, pUndo);
  if (end.m_nBorderBeforeStyle != source.m_nBorderBeforeStyle)
    end.SetBorderBeforeStyle(source.m_nBorderBeforeStyle, pUndo);
  if (end.m_nBorderBeforeWidth != source.m_nBorderBeforeWidth)
    end.SetBorderBeforeWidth(source.m_nBorderBeforeWidth, pUndo);
  if (end.m_nBorderAfterStyle != source.m_nBorderAfterStyle) end.SetBorderAfterStyle(source.m_nBorderAfterStyle, pUndo);
  if (end.m_nBorderAfterWidth != source.m_nBorderAfterWidth) end.SetBorderAfterWidth(source.m_nBorderAfterWidth, pUndo);
}

void CLineEndFormat::TakeNumbering(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo) {
  // Copies: each change points the line end at another shared record, freeing the last one.
  const KASEN_RENBAN_FIELDS own = *end.m_kasen;
  const KASEN_RENBAN_FIELDS kept = *source.m_kasen;
  if (own.nNumberStyle != kept.nNumberStyle) end.SetKasenNumberStyle(kept.nNumberStyle, pUndo);
  if (own.nNumberSize != kept.nNumberSize) end.SetKasenNumberFontSize(kept.nNumberSize, pUndo);
  if (own.nForcedNumber != kept.nForcedNumber) end.SetKasenForcedNumber(kept.nForcedNumber, pUndo);
  if (std::strncmp(own.szNumberFace, kept.szNumberFace, LF_FACESIZE) != 0)
    end.SetKasenNumberFontFace(std::string(kept.szNumberFace, strnlen(kept.szNumberFace, LF_FACESIZE)).c_str(), pUndo);
  if (end.m_strKasenString.str() != source.m_strKasenString.str())
    end.SetKasenNumberString(source.m_strKasenString, pUndo);
}
