#pragma once
// The view's fixture on one question part whose content is spelled by tokens: any letter a
// plain character, '\n' a line end, 'R' a ruby over "xy" reading "z", 'K' a kanbun block,
// 'M' a formula "x+1", 'A' an in-text answer "答", '#' a question number. The part's own line
// end closes it. Select(first, last) selects the children first to last.

#include <algorithm>
#include <string>
#include <vector>

#include "elements/EditCyukai.h"
#include "elements/EditDmonno.h"
#include "elements/EditKan.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "math/EditMath.h"
#include "math/EditMathChar.h"
#include "model/UndoGroup.h"
#include "tests/app/QuestionSheetView.h"
#include "ui/CmdUI.h"

class PartContentView : public QuestionSheetView {
 protected:
  void SetUp() override {
    Build("Q1", 0);
    m_part = PartNamed("Q1");
  }

  void Fill(const std::u16string& tokens) {
    m_part->DeleteAllChildren();
    for (char16_t token : tokens) m_part->AppendChild(MakeNode(token));
    m_part->AppendLineBreak();
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(m_part->GetFirstCaretChild());
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  void Select(int nFirst, int nLast) { SelectIn(m_part, nFirst, nLast); }
  void SelectIn(CEditNode* parent, int nFirst, int nLast) {
    m_view.GetCaret().m_pAnchor = parent->GetEditChildAt(nFirst);
    m_view.SetCaretNode(parent->GetEditChildAt(nLast + 1));
  }
  CEditNode* Child(int index) { return m_part->GetEditChildAt(index); }

  bool Enabled(void (CVorelView::*update)(CCmdUI*), UINT nID) {
    CCmdUI ui(nID);
    (m_view.*update)(&ui);
    return ui.m_bEnabled;
  }
  // Undo steps that can be taken back now.
  int Steps() { return m_doc.GetHistory().GetGroupCount() - std::max(m_doc.GetHistory().GetUndoIndex(), 0); }
  // The codes of the step that undo takes back next.
  std::vector<int> LastCodes() {
    std::vector<int> codes;
    if (Steps() == 0) return codes;
    const CUndoGroup* group = m_doc.GetHistory().GetGroupAt(std::max(m_doc.GetHistory().GetUndoIndex(), 0));
    for (int i = 0; i < group->GetCount(); ++i) codes.push_back(group->GetAt(i).m_nCode);
    return codes;
  }
  static LOGFONTA TextFont() {
    LOGFONTA lf{};
    GetDefaultFont(&lf, TRUE);
    lf.lfHeight = -std::abs(GetDefaultHeight());
    return lf;
  }

  CEditSentence* m_part = nullptr;

 private:
  static CEditNode* MakeChar(char16_t c) {
    auto* node = new CEditChar(c);
    node->SetLogFont(TextFont(), nullptr);
    return node;
  }
  static CEditNode* MakeRuby() {
    auto* ruby = new CEditRuby;
    auto* base = new CEditRubyBase;
    base->AppendChild(MakeChar(u'x'));
    base->AppendChild(MakeChar(u'y'));
    base->AppendChild(new CEditCR);
    auto* reading = new CEditRubyText;
    reading->AppendChild(MakeChar(u'z'));
    reading->AppendChild(new CEditCR);
    ruby->AppendChild(base);
    ruby->AppendChild(reading);
    return ruby;
  }
  static CEditNode* MakeKanbun() {
    auto* kanbun = new CEditKan;
    const LOGFONTA lf = TextFont();
    kanbun->CreatePartsFromText(CStringW(u"漢"), FALSE, &lf);
    kanbun->LockParts(TRUE);
    return kanbun;
  }
  static CEditNode* MakeFormula() {
    auto* formula = new CEditMath;
    formula->InitMath(TRUE);
    for (char16_t c : std::u16string(u"x+1"))
      formula->GetEditChildAt(formula->GetChildCount() - 1)->InsertBefore(new CEditMathChar(c));
    return formula;
  }
  static CEditNode* MakeAnswer() {
    auto* answer = new CEditCyukai;
    answer->AppendChild(MakeChar(u'答'));
    answer->AppendLineEnd();
    return answer;
  }
  static CEditNode* MakeNode(char16_t token) {
    switch (token) {
      case u'\n': return new CEditCR;
      case u'R': return MakeRuby();
      case u'K': return MakeKanbun();
      case u'M': return MakeFormula();
      case u'A': return MakeAnswer();
      case u'#': return new CEditDmonno(2);
      default: return MakeChar(token);
    }
  }
};
