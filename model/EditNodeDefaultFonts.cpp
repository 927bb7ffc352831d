/*
 * Gives a node and what lies below it the fonts of a DEFAULT_FONTS table, in two separate passes:
 * one for face and italics, one for height. Both judge a character with text by whether its direct
 * parent is a formula node, and both change fonts through setters that take the undo group.
 */
#include <cstring>

#include "model/OperatorChars.h"
#include "model/DefaultFonts.h"
#include "model/EditNode.h"
#include "model/FormatSizedNode.h"

namespace {

bool IsAscii(char16_t c) { return c < 0x80; }

// Needs text that is not empty, which the caller has checked. "x" gives MathDefault and "7"
// MathNumericDefault; an ASCII operator also starts with the numeric entry, until the test on its
// full-width copy replaces it. Non-ASCII text ends at MathOperatorDefault either way.
DEFAULT_FONTS::Index MathEntryFor(const CStringW& text) {
  DEFAULT_FONTS::Index entry = DEFAULT_FONTS::MathOperatorDefault;
  if (IsAscii(text[0])) entry = text.IsLetterOrPrime() ? DEFAULT_FONTS::MathDefault : DEFAULT_FONTS::MathNumericDefault;
  CStringW operatorForm = text;
  MakeOperatorFullWidth(operatorForm);
  return IsMathOperatorChar(operatorForm) ? DEFAULT_FONTS::MathOperatorDefault : entry;
}

// Running text takes the horizontal entries in either writing direction.
DEFAULT_FONTS::Index TextEntryFor(char16_t c) {
  if (!IsAscii(c)) return DEFAULT_FONTS::Default;
  return c >= u'0' && c <= u'9' ? DEFAULT_FONTS::NumericDefault : DEFAULT_FONTS::HankakuDefault;
}

}  // namespace

void CEditNode::ApplyDefaultFonts(const DEFAULT_FONTS& fonts, CUndoGroup* pUndo) {
  if (!(m_nType & NT_CHARACTER) || m_strText.IsEmpty()) {
    for (int i = 0; i < GetChildCount(); ++i)
      if (CEditNode* child = GetEditChildAt(i)) child->ApplyDefaultFonts(fonts, pUndo);
    return;
  }
  // Returns before the setters, so a character in such a face keeps both its face and its italics.
  if (std::strstr(m_lf->lfFaceName, "Halvern Gaiji")) return;
  const bool inFormula = m_pParent && (m_pParent->m_nType & NT_MATH);
  const DEFAULT_FONT& entry = fonts.entries[inFormula ? MathEntryFor(m_strText) : TextEntryFor(m_strText[0])];
  SetFontFace(entry.lf.lfFaceName, pUndo);
  SetItalic(entry.bItalic, pUndo);
}

namespace {

int HeightOfKind(const DEFAULT_FONTS& fonts, BOOL bMath) {
  return fonts.entries[bMath ? DEFAULT_FONTS::MathDefault : DEFAULT_FONTS::Default].nCharHeight;
}

}  // namespace

void CEditNode::ApplyDefaultFontHeight(const DEFAULT_FONTS& fonts, CUndoGroup* pUndo) {
  if (KeepsSizeOfItsFormat(*this)) return;
  if ((m_nType & NT_CHARACTER) && !m_strText.IsEmpty()) {
    const BOOL inFormula = m_pParent && (m_pParent->m_nType & NT_MATH);
    SetFontSize(CSize(0, HeightOfKind(fonts, inFormula)), pUndo);
    return;
  }
  SetFontSize(CSize(0, HeightOfKind(fonts, m_nType & NT_MATH)), pUndo);
  for (int i = 0; i < GetChildCount(); ++i) {
    CEditNode* child = GetEditChildAt(i);
    if (!child || KeepsSizeOfItsFormat(*child)) continue;
    // Each child takes the height of its own kind, and so does what lies below it.
    const CSize size(0, HeightOfKind(fonts, child->m_nType & NT_MATH));
    if (IsFormulaContainer(child->m_nType)) {
      // The container's own height must be set first, because ApplyFontSize takes the sizes of the
      // slots from it.
      child->SetFontSize(size, pUndo);
      child->ApplyFontSize(pUndo);
    } else {
      child->SetFontHeightRecursiveMath(size, TRUE, pUndo);
    }
  }
}
