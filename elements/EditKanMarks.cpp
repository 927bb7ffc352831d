/*
 * Reads and replaces the text of the mark boxes, and keeps each line end in the format it will
 * have when the sheet is read back. A setter rebuilds its box, adjusts faces and sizes, and only
 * then copies the first character's format to the line end. That copy leaves no undo record,
 * whereas the KeepLineEndsAsRead pair passes the undo group on, for changes made to blocks already
 * in the sheet.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/DefaultFonts.h"
#include "model/LineEndFormat.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"

namespace {

constexpr char kGaijiFace[] = "@Halvern Gaiji";
constexpr char16_t kReturnMark = u'レ';
constexpr char16_t kCircle = u'○';

// A mark box's line end after a first character of its own; null without one.
CEditNode* MarkLineEnd(CEditNode* pBox) {
  CEditNode* first = pBox ? pBox->GetEditChildAt(0) : nullptr;
  CEditNode* lineEnd = pBox ? pBox->GetEditChildAt(pBox->GetChildCount() - 1) : nullptr;
  // A box holding only its line end gives null, since there is no character to take a format from.
  return first && lineEnd && first != lineEnd && (lineEnd->m_nType & NT_LINEBREAK) ? lineEnd : nullptr;
}

void KeepMarkLineEndFormat(CEditNode* pBox, CUndoGroup* pUndo) {
  if (CEditNode* lineEnd = MarkLineEnd(pBox)) CLineEndFormat::Take(*lineEnd, *pBox->GetEditChildAt(0), pUndo);
}

// A kana line is written in runs of one format, its line end joined to the last: reading gives
// the line end the format of that run's first character.
void KeepKanaLineEndFormats(CEditNode* pBox, CUndoGroup* pUndo) {
  // In a line with characters of formats A, A, B, B the run start moves to the first B, and the
  // line end takes that one's format.
  const CEditChar* runFirst = nullptr;
  for (int i = 0; pBox && i < pBox->GetChildCount(); ++i) {
    auto* c = dynamic_cast<CEditChar*>(pBox->GetChildAt(i));
    if (!c) {
      runFirst = nullptr;
    } else if (c->m_nType & NT_LINEBREAK) {
      // A line end with no run before it, as in an empty kana line, keeps its own format.
      if (runFirst) CLineEndFormat::Take(*c, *runFirst, pUndo);
      runFirst = nullptr;
    } else if (!runFirst || !runFirst->IsSameFormat(*c)) {
      runFirst = c;
    }
  }
}

// A substring test, so the face matches with or without the @ that marks a vertical font.
BOOL IsGaiji(const CEditNode& node) { return std::strstr(node.m_lf->lfFaceName, "Halvern Gaiji") != nullptr; }

// FALSE has two meanings: without a box out is untouched, while with one out holds the text and
// none of it is gaiji.
BOOL GetMarkText(const CEditKunten* pBox, CStringW& out) {
  if (!pBox) return FALSE;
  out.Empty();
  BOOL bGaiji = FALSE;
  try {
    for (int i = 0; i < pBox->GetChildCount(); ++i) {
      const CEditNode* c = pBox->GetEditChildAt(i);
      if (!c) continue;
      if (c->m_nType & NT_LINEBREAK) break;
      out += c->m_strText;
      if (IsGaiji(*c)) bGaiji = TRUE;
    }
  } catch (...) {
  }
  return bGaiji;
}

}  // namespace

BOOL CEditKan::GetOpenBracketText(CStringW& out) const { return GetMarkText(GetOpenBracketBox(), out); }
BOOL CEditKan::GetCloseBracketText(CStringW& out) const { return GetMarkText(GetCloseBracketBox(), out); }
BOOL CEditKan::GetPunctuationText(CStringW& out) const { return GetMarkText(GetPunctuationBox(), out); }
BOOL CEditKan::GetKaeritenText(CStringW& out) const { return GetMarkText(GetKaeritenBox(), out); }

void CEditKan::SetOpenBracketText(const CStringW& text, const LOGFONTA* pFont) {
  RebuildMarkBox(GetOpenBracketBox(), text, pFont);
  KeepLineEndAsRead(GetOpenBracketBox());
}

void CEditKan::SetCloseBracketText(const CStringW& text, const LOGFONTA* pFont) {
  RebuildMarkBox(GetCloseBracketBox(), text, pFont);
  KeepLineEndAsRead(GetCloseBracketBox());
}

// The punctuation is sized from the kanji, so the block needs one.
void CEditKan::SetPunctuationText(const CStringW& text, const LOGFONTA* pFont) {
  CEditKunten* box = GetPunctuationBox();
  const CEditNode* kanji = KanjiChar();
  if (!box || !kanji) return;
  const LOGFONTA kanjiFont = *kanji->m_lf;
  RebuildMarkBox(box, text, pFont);
  // Rebuilding gives the new characters the old first child's height, so sizing has to come after
  // it.
  SizePunctuation(*box, kanjiFont);
  // Last, because it copies the face and height that sizing has just set.
  KeepLineEndAsRead(box);
}

void CEditKan::SetKaeritenText(const CStringW& text, const LOGFONTA* pFont) {
  CEditKunten* box = GetKaeritenBox();
  RebuildMarkBox(box, text, pFont);
  // RebuildMarkBox accepts null, so the test is needed only from here on.
  if (!box) return;
  for (int i = 0; i < box->GetChildCount(); ++i)
    if (CEditNode* c = box->GetEditChildAt(i); c && c->m_strText == CStringW(kReturnMark)) c->SetFontFace(kGaijiFace, nullptr);
  KeepLineEndAsRead(box);
}

void CEditKan::KeepLineEndAsRead(CEditKunten* pBox) {
  // The line end is found only in a box that exists, so pBox can be used without another test.
  auto* lineEnd = dynamic_cast<CEditChar*>(MarkLineEnd(pBox));
  if (lineEnd && dynamic_cast<CEditChar*>(pBox->GetChildAt(0))) lineEnd->CopyProperties(*pBox->GetEditChildAt(0));
}

void CEditKan::SizePunctuation(CEditKunten& box, const LOGFONTA& kanji) {
  for (int i = 0; i < box.GetChildCount(); ++i) {
    CEditNode* c = box.GetEditChildAt(i);
    if (!c || (c->m_nType & NT_LINEBREAK)) continue;
    if (c->m_strText == CStringW(kReturnMark)) c->SetFontFace(kGaijiFace, nullptr);
    // For a kanji height of 420 a lone circle gets 140 and any other mark 210. The whole text is
    // compared here, not just its first character.
    const LONG height = c->m_strText == CStringW(kCircle) ? kanji.lfHeight / 3 : kanji.lfHeight / 2;
    c->SetLogFontHeight(height);
  }
}

// The box's first child lends its format to the new characters and the new line end.
void CEditKan::RebuildMarkBox(CEditKunten* pBox, const CStringW& text, const LOGFONTA* pFont) {
  if (!pBox) return;
  try {
    LOGFONTA lf;
    GetDefaultFont(&lf, TRUE);
    // The first child is taken out of the box before the rest is deleted, so that its format can
    // still be copied; it is freed when the function ends.
    std::unique_ptr<CEditNode> format(pBox->GetFirstCaretChild());
    if (format)
      format->Detach();
    else
      format = std::make_unique<CEditKanChar>();
    pBox->DeleteAllChildren();
    // Only the face of pFont is used; size and the other properties come from the old first child.
    // A null pFont means the vertical default face.
    const char* face = pFont ? pFont->lfFaceName : lf.lfFaceName;
    for (int i = 0; i < text.GetLength(); ++i) {
      auto c = std::make_unique<CEditKanChar>(text[i]);
      c->CopyProperties(*format);
      c->SetFontFace(face, nullptr);
      // A character that cannot be appended is freed, and the loop goes on with the next.
      if (pBox->AppendChild(c.get()) >= 0) c.release();
    }
    auto lineEnd = std::make_unique<CEditKanCR>();
    lineEnd->CopyProperties(*format);
    // With empty text the line end keeps this default face, because KeepLineEndAsRead needs a
    // character before it.
    lineEnd->SetFontFace(lf.lfFaceName, nullptr);
    if (pBox->AppendChild(lineEnd.get()) >= 0) lineEnd.release();
  } catch (...) {
  }
}

void CEditKan::ApplyDefaultFonts(const DEFAULT_FONTS& fonts, CUndoGroup* pUndo) {
  // The characters must have their new fonts first, as the line ends copy from them.
  CEditContainer::ApplyDefaultFonts(fonts, pUndo);
  KeepLineEndsAsRead(pUndo);
}

void CEditKan::KeepLineEndsAsRead(CUndoGroup* pUndo) {
  // In hyphen mode two of these are null, which the helper accepts.
  for (CEditKunten* box : {GetOpenBracketBox(), GetKanjiBox(), GetPunctuationBox(), GetKaeritenBox(),
                           GetCloseBracketBox()})
    KeepMarkLineEndFormat(box, pUndo);
  KeepKanaLineEndFormats(GetRightKanaBox(), pUndo);
  KeepKanaLineEndFormats(GetLeftKanaBox(), pUndo);
}

// A node taken out of the sheet is found in its block through the parent or the neighbour the
// group keeps for putting it back.
void CEditKan::KeepChangedLineEndsAsRead(CUndoGroup* pUndo) {
  if (!pUndo) return;
  // Blocks are gathered before any is changed, because the changes are recorded in the same group
  // this loop walks through. Each block is listed once, however many actions touch it.
  std::vector<CEditKan*> blocks;
  for (int i = 0; i < pUndo->GetCount(); ++i) {
    const CUndoAction& action = pUndo->GetAt(i);
    for (CEditNode* node : {action.m_pNode, action.m_pParent, action.m_pNeighbour}) {
      auto* block = node ? dynamic_cast<CEditKan*>(node->FindAncestor(NTYPE_EDITKAN, FALSE)) : nullptr;
      if (block && std::find(blocks.begin(), blocks.end(), block) == blocks.end()) blocks.push_back(block);
    }
  }
  for (CEditKan* block : blocks) block->KeepLineEndsAsRead(pUndo);
}
