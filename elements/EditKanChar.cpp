/*
 * Gives characters inside kanbun their own node type and the vertical default font, which
 * CopyFromChar then replaces with a typed character's format.
 */
#include "elements/EditKanChar.h"

#include "model/DefaultFonts.h"

IMPLEMENT_SERIAL(CEditKanChar, CEditChar, 1)

CEditKanChar::CEditKanChar() : CEditChar(NTYPE_EDITKANCHAR) { SetKanbunFont(); }

CEditKanChar::CEditKanChar(char16_t ch) : CEditChar(ch) {
  // The base constructor used here takes no type, so it is set afterwards.
  m_nType = NTYPE_EDITKANCHAR;
  SetKanbunFont();
}

CEditKanChar::CEditKanChar(const CStringW& text) : CEditChar(text) {
  m_nType = NTYPE_EDITKANCHAR;
  SetKanbunFont();
}

CEditKanChar::CEditKanChar(DWORD nType) : CEditChar(nType) { SetKanbunFont(); }

void CEditKanChar::SetKanbunFont() {
  LOGFONTA lf;
  GetDefaultFont(&lf, TRUE);
  m_lf.AssignLikeRecent(lf);
}

void CEditKanChar::CopyFromChar(const CEditChar* pSrc) {
  if (!pSrc) return;
  m_strText = pSrc->m_strText;
  m_nHitSide = pSrc->m_nHitSide;
  CopyProperties(*pSrc);
  // Text and format have changed, so any earlier measurement is stale.
  m_bNeedsMeasure = 1;
}
