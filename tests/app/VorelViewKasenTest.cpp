#include <gtest/gtest.h>

#include <functional>

#include "elements/EditGai.h"
#include "elements/EditKasen.h"
#include "resources/Resource.h"
#include "tests/app/PartContentView.h"

namespace {

class VorelViewKasenTest : public PartContentView {
 protected:
  bool CanNumber() { return Enabled(&CVorelView::OnUpdateInsertKasenRenban, ID_INSERT_KASEN_RENBAN); }
  bool CanRemove() { return Enabled(&CVorelView::OnUpdateRemoveKasenRenban, ID_REMOVE_KASEN_RENBAN); }
  bool CanOpenOnSelection() {
    return Enabled(&CVorelView::OnUpdateKasenRenbanSettings, ID_KASEN_RENBAN_SETTINGS_POPUP);
  }

  // The last step's codes in groups: N the five numbering values, U underline, B border-before,
  // A border-after; anything else by its number.
  std::string Setters() {
    const std::vector<int> codes = LastCodes();
    std::string out;
    for (size_t i = 0; i < codes.size();) {
      std::string token = std::to_string(codes[i]);
      size_t length = 1;
      if (codes[i] == UNDO_KASEN_STYLE && Follows(codes, i, {514, 515, 516, 517})) {
        token = "N";
        length = 5;
      }
      const std::pair<int, const char*> lines[] = {{UNDO_UNDERLINE_STYLE, "U"}, {UNDO_BORDER_BEFORE_STYLE, "B"},
                                                   {UNDO_BORDER_AFTER_STYLE, "A"}};
      for (auto [code, name] : lines)
        if (codes[i] == code && Follows(codes, i, {code + 1})) {
          token = name;
          length = 2;
        }
      out += (out.empty() ? "" : " ") + token;
      i += length;
    }
    return out;
  }

 private:
  static bool Follows(const std::vector<int>& codes, size_t at, std::initializer_list<int> next) {
    size_t i = at + 1;
    for (int code : next)
      if (i >= codes.size() || codes[i++] != code) return false;
    return true;
  }
};

// Each kind of node takes its side line where it draws it; line ends only get measured again.
TEST_F(VorelViewKasenTest, NumberingSetsTheSideLineOfEachKind) {
  struct ROW {
    const char16_t* content;
    int nFirst, nLast;
    bool bEnabled;
    const char* setters;  // null: the command is not run
  };
  const ROW rows[] = {
      {u"abc", 0, 2, true, "N U N U N U"},
      {u"aRb", 1, 1, true, "N A U U"},
      {u"aKb", 1, 1, true, "N B"},
      {u"aMb", 1, 1, true, "N A"},
      {u"ab\ncd", 0, 2, true, "N U N U"},
      {u"ab\ncd", 2, 3, false, nullptr},
      {u"\nab", 0, 0, false, nullptr},
      {u"a\nb", 0, 2, false, nullptr},
      {u"a#b", 0, 2, true, "N U N U"},  // the sheet keeps no numbering on a question number
  };
  for (const ROW& row : rows) {
    const std::string name = QString::fromStdU16String(row.content).toStdString() + " " + std::to_string(row.nFirst);
    Fill(row.content);
    Select(row.nFirst, row.nLast);
    EXPECT_EQ(CanNumber(), row.bEnabled) << name;
    EXPECT_EQ(CanOpenOnSelection(), row.bEnabled) << name;
    if (!row.setters) continue;
    const int steps = Steps();
    const Bytes before = Snapshot();
    m_view.OnInsertKasenRenban();
    EXPECT_EQ(Steps(), steps + 1) << name;
    EXPECT_EQ(Setters(), row.setters) << name;
    EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr) << name;
    m_view.OnEditUndo();
    EXPECT_EQ(Snapshot(), before) << name;
  }
}

// The defaults give style, face and size, counted from 1 in the default line.
TEST_F(VorelViewKasenTest, WithoutRecordsTheDefaultsNumber) {
  CKasenRenbanProperties& defaults = m_settings.m_DefaultBango;
  defaults.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
    k.nNumberStyle = CKasenRenbanProperties::NumberKatakana;
    k.nForcedNumber = 4;
    k.nNumberSize = 250;
  });
  m_settings.m_DefaultUnderline.m_nUnderlineStyle = 3;
  Fill(u"ab");
  Select(0, 1);
  m_view.OnInsertKasenRenban();
  for (int i : {0, 1}) {
    const CEditNode* node = Child(i);
    EXPECT_EQ(node->m_kasen->nNumberStyle, CKasenRenbanProperties::NumberKatakana);
    EXPECT_EQ(node->m_kasen->nForcedNumber, -1);
    EXPECT_EQ(node->m_kasen->nNumberSize, 250);
    EXPECT_STREQ(node->m_kasen->szNumberFace, defaults.m_kasen->szNumberFace);
    EXPECT_EQ(node->m_nUnderlineStyle, 3);
    EXPECT_EQ(node->m_nUnderlineWidth, 1);
  }
  EXPECT_TRUE(m_doc.IsModified());
}

// Removal takes the number style and the side line; face, size, start and own text stay.
TEST_F(VorelViewKasenTest, RemovalKeepsFaceSizeStartAndText) {
  Fill(u"aRKMb");
  CKasenRenbanProperties style;
  style.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
    k.nNumberStyle = CKasenRenbanProperties::NumberString;
    k.nForcedNumber = 3;
    k.nNumberSize = 300;
  });
  style.m_strKasenString = CStringW(u"問");
  CCharacterProperties line;
  line.m_nUnderlineStyle = 2;
  line.m_nUnderlineWidth = 1;
  Select(0, 4);
  EXPECT_FALSE(CanRemove());
  m_view.InsertKasenRenban(&style, &line);
  Select(0, 4);
  EXPECT_TRUE(CanRemove());
  const Bytes numbered = Snapshot();
  m_view.OnRemoveKasenRenban();
  EXPECT_EQ(Setters(), "513 U 513 A U U 513 B 513 A 513 U");
  for (int i = 0; i <= 4; ++i) {
    const CEditNode* node = Child(i);
    EXPECT_EQ(node->m_kasen->nNumberStyle, 0) << i;
    EXPECT_EQ(node->m_kasen->nForcedNumber, 3) << i;
    EXPECT_EQ(node->m_kasen->nNumberSize, 300) << i;
    EXPECT_EQ(node->m_strKasenString, CStringW(u"問")) << i;
  }
  EXPECT_EQ(Child(0)->m_nUnderlineStyle, 0);
  EXPECT_EQ(Child(1)->m_nBorderAfterStyle, 0);
  EXPECT_EQ(Child(1)->GetEditChildAt(0)->GetEditChildAt(0)->m_nUnderlineStyle, 0);
  EXPECT_EQ(Child(2)->m_nBorderBeforeStyle, 0);
  EXPECT_EQ(Child(3)->m_nBorderAfterStyle, 0);
  Select(0, 4);
  EXPECT_FALSE(CanRemove());
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), numbered);
}

// A caret in a text box, a page break, an in-text answer, a numbered side line, the name
// field or a formula refuses numbering, its removal and the dialog on the selection.
TEST_F(VorelViewKasenTest, ExcludedPlacesRefuseNumbering) {
  Build("Q1 T |", 0);
  m_part = PartNamed("Q1");
  auto* answer = new CEditCyukai;
  answer->AppendLineEnd();
  auto* kasen = new CEditKasen;
  kasen->AppendChild(new CEditCR);
  m_part->InsertChild(0, answer);
  m_part->InsertChild(0, kasen);
  auto* formula = new CEditMath;
  formula->InitMath(TRUE);
  m_part->InsertChild(0, formula);
  CEditNode* nameCell = Root().m_kimeiran.GetEditChildAt(0)->GetEditChildAt(0);
  CEditNode* formulaSlot = dynamic_cast<CEditNode*>(formula->GetFirstCaretChild()->GetParent());
  CEditNode* places[] = {Root().GetEditChildAt(1), Root().GetEditChildAt(2), answer, kasen, nameCell, formulaSlot};
  for (CEditNode* place : places) {
    auto* numbered = new CEditChar(u'x');
    numbered->m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = 1; });
    place->InsertChild(0, numbered);
    place->InsertChild(1, new CEditChar(u'y'));
  }
  m_view.OnUpdate(nullptr, 0, nullptr);
  for (CEditNode* place : places) {
    SelectIn(place, 0, 0);
    const std::string name = std::to_string(place->m_nType);
    EXPECT_FALSE(CanNumber()) << name;
    EXPECT_FALSE(CanRemove()) << name;
    EXPECT_FALSE(CanOpenOnSelection()) << name;
    m_view.OnInsertKasenRenban();
    m_view.OnRemoveKasenRenban();
    EXPECT_EQ(Steps(), 0) << name;
    EXPECT_EQ(place->GetEditChildAt(0)->m_kasen->nNumberStyle, 1) << name;
    EXPECT_EQ(place->GetEditChildAt(1)->m_kasen->nNumberStyle, 0) << name;
  }
  // The same characters in the part itself are numbered, also right before a numbered side
  // line, where the caret rests on the side line and not in it.
  m_part->InsertChild(0, new CEditChar(u'x'));
  m_part->InsertChild(1, new CEditChar(u'y'));
  Select(0, 0);
  EXPECT_TRUE(CanNumber());
  const int beforeKasen = m_part->IndexOfChild(kasen);
  m_part->InsertChild(beforeKasen, new CEditChar(u'v'));
  Select(beforeKasen, beforeKasen);
  ASSERT_EQ(m_view.GetCaret().m_pCaretNode, kasen);
  EXPECT_TRUE(CanNumber());
}

// A failure half-way keeps what was set before it undoable, and the sheet is laid out anew.
TEST_F(VorelViewKasenTest, ValuesSetBeforeAFailureAreOneUndoStep) {
  Fill(u"abc");
  m_part->InsertChild(1, new CQVXMLNode(0));
  Select(0, 2);
  const int passes = m_view.GetLayoutPassCount();
  m_view.OnInsertKasenRenban();
  ASSERT_EQ(Steps(), 1);
  EXPECT_EQ(Setters(), "N U");
  EXPECT_EQ(Child(0)->m_kasen->nNumberStyle, 1);
  EXPECT_GT(m_view.GetLayoutPassCount(), passes);
  m_view.OnEditUndo();
  EXPECT_EQ(Child(0)->m_kasen->nNumberStyle, 0);
  EXPECT_EQ(Child(0)->m_nUnderlineStyle, 0);
  m_part->DeleteChildAt(1);
}

}  // namespace
