#include <QLabel>
#include <QRadioButton>

#include <cstdlib>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/NodeTypes.h"
#include "ui/FontSizeDlg.h"
#include "ui/GlyphCombo.h"
#include "ui/KuntenEditWnd.h"
#include "ui/KuntenSettingDlg.h"

namespace {

bool IsGaijiFace(const std::string& face) { return face.find("Halvern") != std::string::npos; }

// The face of the box's first caret child, else of the box; empty without a box.
std::string FaceOf(CEditNode* pBox) {
  if (!pBox) return std::string();
  CEditNode* first = pBox->GetFirstCaretChild();
  return (first ? first : pBox)->m_lf->lfFaceName;
}

int HeightOf(CEditNode* pBox) {
  CEditNode* first = pBox ? pBox->GetFirstCaretChild() : nullptr;
  return first ? std::abs(int(first->m_lf->lfHeight)) : 0;
}

}  // namespace

// Hyphenated blocks have no punctuation nor close bracket: the kaeriten list of their own
// shows instead, beside the hyphen mark.
void CKuntenSettingDlg::ShowMarkCombos() {
  const bool bHyphen = m_nHyphen != 0;
  for (QWidget* control : {static_cast<QWidget*>(m_pKaeriten), static_cast<QWidget*>(m_pPunctuation),
                           static_cast<QWidget*>(m_pCloseBracket)})
    control->setVisible(!bHyphen);
  m_pHyphenKaeriten->setVisible(bHyphen);
  m_pHyphenMark->setVisible(bHyphen);
  m_pOpenBracket->setVisible(true);
  UpdateMarkCombos(FALSE);
}

void CKuntenSettingDlg::UpdateMarkCombos(BOOL bSave) {
  if (bSave) {
    m_nHyphen = m_pPane->GetHyphen() ? 1 : 0;
    return;
  }
  SelectMark(IDC_OPEN_BRACKET, &CKuntenEditWnd::GetOpenBracketText);
  if (m_nHyphen == 0) {
    SelectMark(IDC_CLOSE_BRACKET, &CKuntenEditWnd::GetCloseBracketText);
    SelectMark(IDC_PUNCTUATION, &CKuntenEditWnd::GetPunctuationText);
    SelectMark(IDC_KAERITEN, &CKuntenEditWnd::GetKaeritenText);
  } else {
    SelectMark(IDC_HYPHEN_KAERITEN, &CKuntenEditWnd::GetKaeritenText);
  }
}

// A text that no entry holds selects "none".
void CKuntenSettingDlg::SelectMark(UINT nID, BOOL (CKuntenEditWnd::*pfnGet)(CStringW&) const) {
  CStringW text;
  const BOOL bGaiji = (m_pPane->*pfnGet)(text);
  CGlyphCombo* combo = GetCombo(nID);
  const int index = combo->FindItem(text, bGaiji);
  combo->setCurrentIndex(index < 0 ? 0 : index);
}

CEditNode* CKuntenSettingDlg::MarkBox(UINT nID) const {
  CEditKan* block = m_pPane->GetKanbunNode();
  if (!block) return nullptr;
  switch (nID) {
    case IDC_OPEN_BRACKET: return block->GetOpenBracketBox();
    case IDC_CLOSE_BRACKET: return block->GetCloseBracketBox();
    case IDC_PUNCTUATION: return block->GetPunctuationBox();
    case IDC_KAERITEN:
    case IDC_HYPHEN_KAERITEN: return block->GetKaeritenBox();
    default: return nullptr;
  }
}

std::string CKuntenSettingDlg::PlainEntryFace(const std::string& entryFace, CEditNode* pBox) const {
  CEditKan* block = m_pPane->GetKanbunNode();
  const std::string kanjiFace = FaceOf(block ? block->GetKanjiBox() : nullptr);
  if (kanjiFace.empty()) return entryFace;
  if (!IsGaijiFace(kanjiFace)) return kanjiFace;
  const std::string boxFace = FaceOf(pBox);
  return boxFace.empty() || IsGaijiFace(boxFace) ? entryFace : boxFace;
}

// The setters rebuild the part box without a record and delete the nodes it held, which the
// pane's records may point at: the history goes first, before any of them is freed.
void CKuntenSettingDlg::OnSelChangeGlyph(UINT nID) {
  CGlyphCombo* combo = GetCombo(nID);
  const int index = combo ? combo->currentIndex() : -1;
  if (index < 0) return;
  try {
    CStringW text;
    std::string face = combo->GetItem(index, text);
    if (!IsGaijiFace(face)) face = PlainEntryFace(face, MarkBox(nID));
    m_pPane->ClearUndo();
    switch (nID) {
      case IDC_OPEN_BRACKET: m_pPane->SetOpenBracketText(text, face.c_str()); break;
      case IDC_CLOSE_BRACKET: m_pPane->SetCloseBracketText(text, face.c_str()); break;
      case IDC_PUNCTUATION: m_pPane->SetPunctuationText(text, face.c_str()); break;
      default: m_pPane->SetKaeritenText(text, face.c_str()); break;
    }
    m_pPane->RecalcLayout();
    CEditNode* box = MarkBox(nID);
    if (CEditNode* first = box ? box->GetFirstCaretChild() : nullptr) {
      m_pPane->Caret().ClearSelection();
      m_pPane->Caret().m_pCaretNode = first;
      m_pPane->Caret().m_nCaretAfter = 0;
      m_pPane->UpdateCaret(TRUE);
    }
    m_pPane->update();
  } catch (...) {
  }
}

// Switching rebuilds the part boxes without a record, deleting the two that a hyphenated block
// lacks: the pane's history goes first, as for a glyph.
void CKuntenSettingDlg::OnHyphenRadio() {
  const int value = m_pHyphenOn->isChecked() ? 1 : 0;
  if (value == m_nHyphen) return;
  try {
    m_nHyphen = value;
    m_pPane->ClearUndo();
    m_pPane->SetHyphen(value);
    ShowMarkCombos();
  } catch (...) {
  }
}

// The kanji, then every mark sized from it, then the two kana boxes at their own sizes.
void CKuntenSettingDlg::OnFontSize() {
  try {
    CEditNode* caret = m_pPane->Caret().m_pCaretNode;
    auto* box = caret ? dynamic_cast<CEditNode*>(caret->GetParent()) : nullptr;
    CEditKan* block = m_pPane->GetKanbunNode();
    if (box && block && caret->FindAncestor(NTYPE_EDITKAN, TRUE) == block) {
      CFontSizeDlg dialog(this);
      dialog.m_nFocus = box == block->GetLeftKanaBox()    ? CFontSizeDlg::FocusLeft
                        : box == block->GetRightKanaBox() ? CFontSizeDlg::FocusRight
                                                          : CFontSizeDlg::FocusCenter;
      dialog.m_nCenter = HeightOf(block->GetKanjiBox());
      dialog.m_nRight = HeightOf(block->GetRightKanaBox());
      dialog.m_nLeft = HeightOf(block->GetLeftKanaBox());
      if (dialog.DoModal() == IDOK) {
        if (CEditNode* kanji = block->GetKanjiBox()) kanji->SetFontHeightRecursive(CSize(0, dialog.m_nCenter), FALSE, nullptr);
        block->UpdatePartFonts(nullptr);
        if (CEditNode* left = block->GetLeftKanaBox()) left->SetFontHeightRecursive(CSize(0, dialog.m_nLeft), FALSE, nullptr);
        if (CEditNode* right = block->GetRightKanaBox())
          right->SetFontHeightRecursive(CSize(0, dialog.m_nRight), FALSE, nullptr);
        m_pPane->SetCharHeight(dialog.m_nCenter);
        if (CEditNode* node = m_pPane->Caret().m_pCaretNode) node->SetSentenceModified(1);
        m_pPane->RecalcLayout();
        m_pPane->UpdateCaret(TRUE);
        m_pPane->update();
        update();
      }
    }
  } catch (...) {
  }
  m_pPane->setFocus();
}
