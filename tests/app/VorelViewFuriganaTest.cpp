#include <gtest/gtest.h>

#include "resources/Resource.h"
#include "tests/app/PartContentView.h"

namespace {

class VorelViewFuriganaTest : public PartContentView {
 protected:
  bool CanMake() { return Enabled(&CVorelView::OnUpdateFurigana, ID_FURIGANA); }
  bool CanDelete() { return Enabled(&CVorelView::OnUpdateFuriganaDelete, ID_DELETE_FURIGANA); }
  std::u16string Text(CQVXMLNode* node) {
    CStringW text;
    node->GetText(text);
    return text.str();
  }
  std::u16string Types() {
    std::u16string out;
    for (CQVXMLNode* child : m_part->m_arrChildren) {
      switch (child->m_nType) {
        case NTYPE_EDITRUBY: out += u'R'; break;
        case NTYPE_EDITFORMULA: out += u'M'; break;
        case NTYPE_EDITKAN: out += u'K'; break;
        case NTYPE_EDITCR: out += u'\n'; break;
        case NTYPE_EDITCYUKAI: out += u'A'; break;
        case NTYPE_EDITDMONNO: out += u'#'; break;
        default: out += Text(child);
      }
    }
    return out;
  }
};

// The characters go into the base as copies; the reading is empty at half height and takes the
// caret; one undo brings back the very nodes, and redo the ruby.
TEST_F(VorelViewFuriganaTest, SelectedCharactersBecomeOneRuby) {
  Fill(u"abcd");
  Child(1)->SetBold(TRUE, nullptr);
  m_view.OnUpdate(nullptr, 0, nullptr);
  CEditNode* taken[] = {Child(0), Child(1), Child(2)};
  EXPECT_FALSE(CanMake());
  Select(0, 2);
  EXPECT_TRUE(CanMake());
  const Bytes before = Snapshot();
  m_view.OnFurigana();
  ASSERT_EQ(Types(), u"Rd\n");
  auto* ruby = dynamic_cast<CEditRuby*>(Child(0));
  ASSERT_TRUE(ruby && ruby->GetBase());
  CEditNode* base = ruby->GetBase();
  ASSERT_EQ(base->GetChildCount(), 4);
  for (int i = 0; i < 3; ++i) {
    auto* copy = dynamic_cast<CEditChar*>(base->GetEditChildAt(i));
    ASSERT_TRUE(copy) << i;
    EXPECT_NE(copy, taken[i]);
    EXPECT_TRUE(copy->IsSameFormat(*taken[i])) << i;
    EXPECT_EQ(Text(copy), Text(taken[i])) << i;
  }
  EXPECT_EQ(base->GetChildAt(3)->m_nType, NTYPE_EDITCR);
  CEditNode* reading = ruby->GetEditChildAt(1);
  ASSERT_EQ(reading->m_nType, NTYPE_EDITRUBYTEXT);
  ASSERT_EQ(reading->GetChildCount(), 1);
  EXPECT_EQ(reading->m_lf->lfHeight, CEditRubyText().m_lf->lfHeight / 2);
  EXPECT_EQ(reading->GetEditChildAt(0)->m_lf->lfHeight, CEditCR().m_lf->lfHeight / 2);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, reading->GetChildAt(0));
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(m_doc.IsModified());
  const Bytes after = Snapshot();
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Child(i), taken[i]);
  m_view.OnEditRedo();
  EXPECT_EQ(Snapshot(), after);
}

// Only plain characters from the first selected node on go in: a line end or a question
// number first makes none; formulas and kanbun blocks are passed over and stay.
TEST_F(VorelViewFuriganaTest, WhatTheRubyTakes) {
  struct ROW {
    const char16_t* content;
    int nFirst, nLast;
    const char16_t* after;
    const char16_t* base;
  };
  const ROW rows[] = {{u"\nab", 0, 1, u"\nab\n", nullptr},   {u"#ab", 0, 1, u"#ab\n", nullptr},
                      {u"aMbKc", 0, 4, u"RMK\n", u"abc\r\n"}, {u"ab\ncd", 0, 3, u"R\ncd\n", u"ab\r\n"},
                      {u"aAb", 0, 2, u"RAb\n", u"a\r\n"},     {u"MK", 0, 1, u"MK\n", nullptr}};
  for (const ROW& row : rows) {
    const std::string name = QString::fromStdU16String(row.content).toStdString();
    Fill(row.content);
    const size_t at = std::u16string(row.content).find(u'M');
    CEditNode* formula = at == std::u16string::npos ? nullptr : Child(int(at));
    const int steps = Steps();
    Select(row.nFirst, row.nLast);
    m_view.OnFurigana();
    EXPECT_EQ(Steps(), steps + (row.base ? 1 : 0)) << name;
    EXPECT_EQ(Types(), row.after) << name;
    if (row.base) {
      EXPECT_EQ(Text(Child(0)->GetChildAt(0)), row.base) << name;
    }
    if (formula) {
      EXPECT_TRUE(m_part->IsChild(formula)) << name;
    }
  }
}

// A ruby gives way to copies of its base characters, formats and all, before the node that
// followed it; the caret lands there. Several rubies go in one undo step.
TEST_F(VorelViewFuriganaTest, RemovalRestoresTheBaseCharacters) {
  Fill(u"aRb");
  CEditNode* base = Child(1)->GetEditChildAt(0);
  base->GetEditChildAt(0)->SetTextColor(RGB(255, 0, 0), nullptr);
  base->GetEditChildAt(1)->SetBold(TRUE, nullptr);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(Child(1)->GetEditChildAt(1)->GetEditChildAt(0));
  EXPECT_TRUE(CanDelete());
  const Bytes before = Snapshot();
  CEditNode* ruby = Child(1);
  CEditNode* next = Child(2);
  m_view.OnFuriganaDelete();
  EXPECT_EQ(Types(), u"axyb\n");
  for (int i : {0, 1}) {
    EXPECT_TRUE(static_cast<CEditChar*>(Child(1 + i))->IsSameFormat(*base->GetEditChildAt(i))) << i;
    EXPECT_NE(Child(1 + i), base->GetEditChildAt(i)) << i;
  }
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, next);
  EXPECT_TRUE(m_doc.GetHistory().IsPending(ruby));
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Child(1), ruby);

  Fill(u"RaR");
  const Bytes two = Snapshot();
  const int steps = Steps();
  Select(0, 2);
  EXPECT_TRUE(CanDelete());
  m_view.OnFuriganaDelete();
  EXPECT_EQ(Types(), u"xyaxy\n");
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), two);
}

// A base holding more than characters, as a sheet from elsewhere may, keeps all of it.
TEST_F(VorelViewFuriganaTest, RemovalKeepsAFormulaInTheBase) {
  Fill(u"RM");
  CEditNode* base = Child(0)->GetEditChildAt(0);
  CEditNode* formula = Child(1);
  formula->Detach();
  base->InsertChild(1, formula);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(base->GetEditChildAt(0));
  m_view.OnFuriganaDelete();
  EXPECT_EQ(Types(), u"xMy\n");
  EXPECT_EQ(Text(Child(1)), Text(formula));
}

// Removal is offered with the caret or the anchor in a ruby, never without a caret.
TEST_F(VorelViewFuriganaTest, RemovalIsOfferedInARuby) {
  Fill(u"abRc");
  EXPECT_FALSE(CanDelete());
  Select(0, 0);
  EXPECT_FALSE(CanDelete());
  Select(2, 2);
  EXPECT_TRUE(CanDelete());
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(Child(2)->GetEditChildAt(0)->GetEditChildAt(1));
  EXPECT_TRUE(CanDelete());
  m_view.SetCaretNode(nullptr);
  EXPECT_FALSE(CanDelete());
  m_view.OnFuriganaDelete();
  EXPECT_EQ(Steps(), 0);
}

// Either half of a ruby holds one line, as typing a new line there shows: pasted line ends stay
// out, the characters go in.
TEST_F(VorelViewFuriganaTest, PastedLineEndsStayOutOfARuby) {
  for (int half : {0, 1}) {
    Fill(u"a\nbR");
    Select(0, 2);
    m_view.OnEditCopy();
    m_view.GetCaret().ClearSelection();
    auto* ruby = dynamic_cast<CEditRuby*>(Child(3));
    ASSERT_TRUE(ruby);
    CEditNode* box = half == 0 ? ruby->GetBase() : ruby->GetEditChildAt(1);
    m_view.SetCaretNode(box->GetEditChildAt(0));
    m_view.OnEditPaste();
    EXPECT_EQ(box->CountLineBreaks(), 1) << half;
    EXPECT_EQ(Text(box).substr(0, 2), u"ab") << half;
  }
}

}  // namespace
