/*
 * Compares a line end with the node it takes its format from and calls a setter for each
 * difference, handing on the undo group. Take goes through font, stretch and colours itself, then
 * leaves lines, shift and numbering to its helpers; the source is not changed.
 */
#include "model/LineEndFormat.h"

#include <cstring>
#include <string>

#include "model/EditNode.h"

void CLineEndFormat::Take(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo) {
  // Compares the whole LOGFONTA byte by byte: bytes behind the face name's terminator count too,
  // so two fonts that read alike may still lead to a set.
  if (std::memcmp(&*end.m_lf, &*source.m_lf, sizeof(LOGFONTA)) != 0) end.SetLogFont(*source.m_lf, pUndo);
  if (end.m_nFontStretch != source.m_nFontStretch) {
    // Three states go through two switches: a source neither condensed nor expanded ends in
    // SetFontExpanded with FALSE.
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
  // The same scheme as for the stretch: a source with neither shift ends in SetSuperscript with
  // FALSE.
  if (source.m_nBaselineShift == CEditNode::ShiftSub)
    end.SetSubscript(TRUE, pUndo);
  else
    end.SetSuperscript(source.m_nBaselineShift == CEditNode::ShiftSuper, pUndo);
}

namespace {

// A line's style or width, with the setter that records its change.
struct LINE_FIELD {
  LONG CEditNode::*field;
  void (CEditNode::*set)(int, CUndoGroup*);
};

// Each row must pair a field with its own setter, as TakeLines compares through the one and writes
// through the other; a further line field needs its row here.
constexpr LINE_FIELD kLineFields[] = {
    {&CEditNode::m_nUnderlineStyle, &CEditNode::SetUnderlineStyle},
    {&CEditNode::m_nUnderlineWidth, &CEditNode::SetUnderlineWidth},
    {&CEditNode::m_nLineThroughStyle, &CEditNode::SetLineThroughStyle},
    {&CEditNode::m_nLineThroughWidth, &CEditNode::SetLineThroughWidth},
    {&CEditNode::m_nBorderStyle, &CEditNode::SetBorderStyle},
    {&CEditNode::m_nBorderWidth, &CEditNode::SetBorderWidth},
    {&CEditNode::m_nBorderBeforeStyle, &CEditNode::SetBorderBeforeStyle},
    {&CEditNode::m_nBorderBeforeWidth, &CEditNode::SetBorderBeforeWidth},
    {&CEditNode::m_nBorderAfterStyle, &CEditNode::SetBorderAfterStyle},
    {&CEditNode::m_nBorderAfterWidth, &CEditNode::SetBorderAfterWidth},
};

}  // namespace

void CLineEndFormat::TakeLines(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo) {
  for (const LINE_FIELD& line : kLineFields)
    if (end.*line.field != source.*line.field) (end.*line.set)(source.*line.field, pUndo);
}

void CLineEndFormat::TakeNumbering(CEditNode& end, const CEditNode& source, CUndoGroup* pUndo) {
  // Copies: each change points the line end at another shared record, freeing the last one.
  const KASEN_RENBAN_FIELDS own = *end.m_kasen;
  const KASEN_RENBAN_FIELDS kept = *source.m_kasen;
  if (own.nNumberStyle != kept.nNumberStyle) end.SetKasenNumberStyle(kept.nNumberStyle, pUndo);
  if (own.nNumberSize != kept.nNumberSize) end.SetKasenNumberFontSize(kept.nNumberSize, pUndo);
  if (own.nForcedNumber != kept.nForcedNumber) end.SetKasenForcedNumber(kept.nForcedNumber, pUndo);
  // Compares up to the terminator only. A face filling all 32 bytes has none, so strnlen bounds
  // the copy and the string adds the terminator that c_str gives.
  if (std::strncmp(own.szNumberFace, kept.szNumberFace, LF_FACESIZE) != 0)
    end.SetKasenNumberFontFace(std::string(kept.szNumberFace, strnlen(kept.szNumberFace, LF_FACESIZE)).c_str(), pUndo);
  if (end.m_strKasenString.str() != source.m_strKasenString.str())
    end.SetKasenNumberString(source.m_strKasenString, pUndo);
}
