#pragma once
// The view on a vertical sheet whose first part holds characters and locked kanbun blocks; a
// target records the commands the view posts to itself.

#include <QCoreApplication>

#include <string>
#include <vector>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/UndoGroup.h"
#include "resources/Resource.h"
#include "tests/app/QuestionSheetView.h"
#include "ui/CmdTarget.h"
#include "ui/CmdUI.h"

class CPostedCommands : public CCmdTarget {
 public:
  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI*) override {
    if (nCode == CN_COMMAND) ids.push_back(nID);
    return nCode != CN_UPDATE_COMMAND_UI;
  }
  std::vector<UINT> ids;
};

class KanbunSheetView : public QuestionSheetView {
 protected:
  void SetUp() override { Build("Q1", 0, m_bVertical); }

  // A block of the kanji with the marks given, locked as in the sheet.
  static CEditKan* MakeBlock(char16_t kanji, const char16_t* kaeriten, const char16_t* kana, bool bHyphen = false) {
    auto* block = new CEditKan;
    block->CreatePartsFromText(CStringW(std::u16string(1, kanji)), bHyphen, &TextFont());
    block->m_bHyphen = bHyphen ? 1 : 0;
    block->SetOpenBracketText(u"「", nullptr);
    if (!bHyphen) {
      block->SetCloseBracketText(u"」", nullptr);
      block->SetPunctuationText(u"。", nullptr);
    }
    block->SetKaeritenText(kaeriten, nullptr);
    for (CEditOkurigana* box : {block->GetRightKanaBox(), block->GetLeftKanaBox()})
      for (const char16_t* c = kana; *c; ++c) box->InsertChild(box->GetChildCount() - 1, new CEditKanChar(*c));
    block->UpdatePartFonts(nullptr);
    block->LockParts(TRUE);
    return block;
  }

  // The part's content: one character per letter, "K", "L" and "M" blocks of 漢, 詩 and 文,
  // "H" a hyphenated block of 字, "\n" a line end; the part's own line end follows.
  std::vector<CEditNode*> SetPart(const std::u16string& layout) {
    m_part = PartNamed("Q1");
    m_part->DeleteAllChildren();
    std::vector<CEditNode*> nodes;
    for (char16_t c : layout) {
      CEditNode* node = nullptr;
      if (c == u'K')
        node = MakeBlock(u'漢', u"レ", u"ハ");
      else if (c == u'L')
        node = MakeBlock(u'詩', u"一", u"フ");
      else if (c == u'M')
        node = MakeBlock(u'文', u"二", u"ヘ");
      else if (c == u'H')
        node = MakeBlock(u'字', u"二", u"ヒ", true);
      else if (c == u'\n')
        node = new CEditCR;
      else
        node = new CEditChar(c);
      if (node->m_nType & NT_CHARACTER) node->SetLogFont(TextFont(), nullptr);
      m_part->AppendChild(node);
      nodes.push_back(node);
    }
    m_part->AppendLineBreak();
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(m_part->GetFirstCaretChild());
    m_view.OnUpdate(nullptr, 0, nullptr);
    m_view.SetCommandTarget(&m_posted);
    m_doc.SetModifiedFlag(FALSE);
    return nodes;
  }

  void Select(CEditNode* pAnchor, CEditNode* pCaret) {
    m_view.GetCaret().m_pAnchor = pAnchor;
    m_view.SetCaretNode(pCaret);
  }
  std::vector<UINT> Posted() {
    QCoreApplication::processEvents();
    return m_posted.ids;
  }
  bool Enabled(void (CVorelView::*update)(CCmdUI*), UINT nID) {
    CCmdUI ui(nID);
    (m_view.*update)(&ui);
    return ui.m_bEnabled;
  }
  static std::u16string BoxText(CEditNode* box) {
    std::u16string text;
    if (!box) return u"(none)";
    for (CQVXMLNode* child : box->m_arrChildren)
      if (!(child->m_nType & NT_LINEBREAK)) text += child->m_strText.str();
    return text;
  }
  static const LOGFONTA& TextFont() {
    static const LOGFONTA lf = [] {
      LOGFONTA font{};
      GetDefaultFont(&font, TRUE);
      font.lfHeight = -std::abs(GetDefaultHeight());
      return font;
    }();
    return lf;
  }

  bool m_bVertical = true;
  CEditSentence* m_part = nullptr;
  CPostedCommands m_posted;
};
