#include <cstring>
#include <cwctype>
#include <memory>

#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/DefaultFonts.h"
#include "model/EditNode.h"
#include "model/FontList.h"
#include "model/GaijiCode.h"
#include "model/UndoGroup.h"
#include "platform/AnsiCodePage.h"
#include "platform/Utf16.h"

namespace {

constexpr char kGaijiFace[] = "@Halvern Gaiji";

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Puts the caret's font back when it goes out of scope, on every path.
class CKeepFont {
 public:
  explicit CKeepFont(LOGFONTA& lf) : m_lf(lf), m_saved(lf) {}
  ~CKeepFont() { m_lf = m_saved; }
  CKeepFont(const CKeepFont&) = delete;
  CKeepFont& operator=(const CKeepFont&) = delete;

 private:
  LOGFONTA& m_lf;
  LOGFONTA m_saved;
};

// The face, also one that the font list does not hold, such as the gaiji face.
void SetFace(LOGFONTA* lf, const char* face) {
  SetLogFontFace(lf, face);
  if (std::strcmp(lf->lfFaceName, face) != 0) CopyFaceName(lf->lfFaceName, face);
}

}  // namespace

// The face of a new character comes from the vertical default formats by its class; its size
// and weight stay the caret's.
void COrvikView::TakeInputFontOf(char16_t c, LOGFONTA* pFont) {
  LOGFONTA lf{};
  int italic = 0;
  if (c < 0x80 && std::iswdigit(c)) {
    GetNumericFont(&lf, TRUE);
    italic = GetNumericItalic(TRUE);
  } else if (c < 0x80) {
    GetHankakuFont(&lf, TRUE);
    italic = GetHankakuItalic(TRUE);
  } else {
    GetDefaultFont(&lf, TRUE);
    italic = GetDefaultItalic(TRUE);
    WORD unit = 0;
    if (ToGaijiChar(WORD(c), &unit)) CopyFaceName(lf.lfFaceName, kGaijiFace);
  }
  SetFace(pFont, lf.lfFaceName);
  pFont->lfItalic = BYTE(italic);
}

void COrvikView::ChooseInputFont(char16_t c) { TakeInputFontOf(c, &m_caret.m_lfNew); }

void COrvikView::OnChar(UINT nChar) {
  if (m_caret.m_pCaretNode) {
    TypeChar(nChar);
    ScrollCaretIntoView();
  }
}

// Characters arrive as bytes of the ANSI code page, a lead byte waiting for its trail byte,
// or as UTF-16 units above 0xFF.
void COrvikView::TypeChar(UINT nChar) {
  switch (nChar) {
    case 8: DoBackspace(); m_caret.m_bKeepX = 0; return;
    case 13: DoNewLine(); m_caret.m_bKeepX = 0; return;
    default: break;
  }
  if (nChar > 0xFF) {
    m_bLeadByteHeld = false;
    if (!IsControl(nChar)) TypeText(CStringW(std::u16string(1, char16_t(nChar))));
    return;
  }
  const auto byte = static_cast<unsigned char>(nChar);
  std::string bytes;
  if (m_bLeadByteHeld) {
    bytes = {char(m_nLeadByte), char(byte)};
    m_bLeadByteHeld = false;
  } else if (byte < 0x20 || byte == 0x7F) {
    return;
  } else if (IsAnsiLeadByte(byte)) {
    m_nLeadByte = byte;
    m_bLeadByteHeld = true;
    return;
  } else {
    bytes = std::string(1, char(byte));
  }
  if (!m_caret.m_pCaretNode) return;
  m_caret.m_bKeepX = 0;
  TypeText(CStringW(AnsiToWide(bytes)));
}

void COrvikView::DeleteSelectionInto(CUndoGroup* pUndo) {
  if (!m_caret.m_pAnchor || !m_caret.m_pCaretNode) return;
  if (m_caret.m_pCaretNode->DeleteSelection(&m_caret, pUndo)) {
    RecalcLayout();
    UpdateCaret(TRUE);
    Invalidate();
  }
  m_caret.ClearSelection();
}

// A typed character or a commit of the input method: one group for all its characters. The
// caret's font is put back after each, also when the insertion is refused.
BOOL COrvikView::TypeText(const CStringW& text, BOOL bImeResult) {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (text.IsEmpty() || !caret || !caret->GetParent()) return FALSE;
  m_caret.m_bKeepX = 0;
  auto group = std::make_unique<CUndoGroup>();
  int inserted = 0;
  try {
    DeleteSelectionInto(group.get());
    const std::u16string_view units(text.str());
    for (size_t i = 0; i < units.size() && m_caret.m_pCaretNode;) {
      size_t length = 1;
      const char32_t c = CodePointAt(units, i, &length);
      const CStringW one(units.substr(i, length));
      i += length;
      if (IsControl(c)) continue;
      CKeepFont keep(m_caret.m_lfNew);
      ChooseInputFont(one[0]);
      if (m_caret.m_pCaretNode->InsertNode(&m_caret, one, group.get())) ++inserted;
    }
  } catch (...) {
  }
  // The input method's result is recorded before the view is drawn again.
  if (bImeResult) PushOrDelete(std::move(group));
  if (inserted > 0 || (group && group->GetCount() > 0)) CompleteEdit(TRUE);
  if (group) PushOrDelete(std::move(group));
  return inserted > 0;
}

// The document marked, the passage laid out, the caret placed, and the container and the
// views told, once for the whole change.
void COrvikView::CompleteEdit(BOOL bPickFont) {
  if (!m_pDoc) return;
  m_pDoc->SetModifiedFlag(TRUE);
  if (m_caret.m_pCaretNode) m_caret.m_pCaretNode->SetSentenceModified(1);
  RecalcLayout();
  UpdateCaret(bPickFont);
  Invalidate();
  ReportChange();
}

// This view takes its own share of hint 0 without a second layout pass.
void COrvikView::ReportChange() {
  m_pDoc->SetModifiedFlag(TRUE);
  m_pDoc->UpdateAllItems(DVASPECT_CONTENT);
  m_pDoc->UpdateAllViews(this, COrvikDoc::kHintEverything, nullptr);
  UpdateScrollSizes();
  AdjustInPlaceItem();
}

void COrvikView::PushOrDelete(std::unique_ptr<CUndoGroup> group) {
  if (m_pDoc && group && group->GetCount() > 0) m_pDoc->GetHistory().PushUndo(group.release());
}

BOOL COrvikView::RunCaretEdit(BOOL (CEditNode::*pfnEdit)(CEditCaret*, CUndoGroup*)) {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret || !m_pDoc) return FALSE;
  auto group = std::make_unique<CUndoGroup>();
  BOOL ok = FALSE;
  try {
    ok = (caret->*pfnEdit)(&m_caret, group.get());
  } catch (...) {
    ok = FALSE;
  }
  // What changed is recorded and shown, also when the edit failed half way.
  if (ok || group->GetCount() > 0) CompleteEdit(TRUE);
  PushOrDelete(std::move(group));
  return ok;
}

BOOL COrvikView::DoBackspace() { return RunCaretEdit(&CEditNode::DeleteBackward); }

BOOL COrvikView::DoNewLine() { return RunCaretEdit(&CEditNode::InsertLineBreak); }

BOOL COrvikView::OnEditClear() { return RunCaretEdit(&CEditNode::DeleteForward); }

// A palette's font lends its face at normal weight, without italic, underline or strike-out;
// a character of the gaiji table enters as its slot in the gaiji face.
LRESULT COrvikView::OnPaletteChar(char16_t ch, const LOGFONTA* pFont) {
  if (!m_caret.m_pCaretNode || !m_pDoc) return 0;
  m_caret.m_bKeepX = 0;
  auto group = std::make_unique<CUndoGroup>();
  try {
    DeleteSelectionInto(group.get());
    CKeepFont keep(m_caret.m_lfNew);
    if (pFont) {
      m_caret.SetFaceName(pFont->lfFaceName);
      m_caret.m_lfNew.lfWeight = FW_NORMAL;
      m_caret.m_lfNew.lfItalic = 0;
      m_caret.m_lfNew.lfUnderline = 0;
      m_caret.m_lfNew.lfStrikeOut = 0;
    }
    WORD unit = ch;
    if (ToGaijiChar(WORD(ch), &unit)) SetFace(&m_caret.m_lfNew, kGaijiFace);
    CEditNode* caret = m_caret.m_pCaretNode;
    if (caret && caret->InsertNode(&m_caret, CStringW(std::u16string(1, char16_t(unit))), group.get()))
      CompleteEdit(FALSE);
  } catch (...) {
  }
  PushOrDelete(std::move(group));
  return 0;
}
