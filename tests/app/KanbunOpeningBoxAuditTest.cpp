// A kanbun block right after text whose opening-bracket box holds a bracket or any other
// character: the character draws inside its block, not over the text before it, on sheets of
// both writing directions.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "model/GdiCache.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/RealisticSheet.h"
#include "xmlformat/SheetReader.h"

namespace {

// The writing direction, and what the opening-bracket box holds, in the kanji's font as typing
// puts it there.
class KanbunOpeningBoxAuditTest : public ::testing::TestWithParam<std::tuple<bool, const char16_t*>> {
 protected:
  void SetUp() override { g_bVerticalWriting = Vertical(); }
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }
  bool Vertical() const { return std::get<0>(GetParam()); }
  const int m_bSavedVertical = g_bVerticalWriting;
};

TEST_P(KanbunOpeningBoxAuditTest, ItsCharacterDrawsInsideTheBlock) {
  auto sheet = std::make_unique<CEditPrint>();
  ASSERT_TRUE(CSheetReader().LoadDefaultPrint(sheet.get(), Vertical()));
  sheet->DeleteAllChildren();
  CEditSentence* question = realistic_sheet::MakePart(1, 0, CEditSentence::KindQuestion, 0);
  realistic_sheet::AppendText(*question, 12);
  CEditKan* kan = realistic_sheet::MakeKanbun();
  kan->LockParts(FALSE);
  const LOGFONTA kanjiFont = *kan->GetKanjiBox()->GetEditChildAt(0)->m_lf;
  kan->SetOpenBracketText(CStringW(std::get<1>(GetParam())), &kanjiFont);
  kan->LockParts(TRUE);
  question->AppendChild(kan);
  realistic_sheet::AppendText(*question, 12);
  question->AppendChild(new CEditCR);
  sheet->AppendChild(question);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");
  // The box is an element of its own, which the audit keeps its character inside: the block
  // holds the box's ink, the half toward the kanji of an opening bracket's, and the text before
  // it ends where the block starts.
  const CEditNode* box = kan->GetOpenBracketBox();
  const auto* before = dynamic_cast<const CEditNode*>(kan->GetPrevSibling());
  ASSERT_TRUE(box && before);
  const bool bBracket = std::u16string_view(u"「（").find(std::get<1>(GetParam())[0]) != std::u16string_view::npos;
  const LONG inkStart = box->m_rcInk.left + (bBracket ? (box->m_rcInk.right - box->m_rcInk.left) / 2 : 0);
  EXPECT_GE(inkStart + CLayoutAudit::kTolerance, kan->m_rcInk.left);
  EXPECT_GE(kan->m_rcInk.left + CLayoutAudit::kTolerance, before->m_rcInk.right);
}

// One character or several: two brackets, a bracket before other text, two kanji.
constexpr const char16_t* kBoxTexts[] = {u"「", u"（", u"漢", u"ア", u"A", u"・", u"」", u"「「", u"（「", u"「漢", u"漢字", u"AB"};

INSTANTIATE_TEST_SUITE_P(BothDirections, KanbunOpeningBoxAuditTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kBoxTexts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  std::to_string(info.index % std::size(kBoxTexts));
                         });

}  // namespace
