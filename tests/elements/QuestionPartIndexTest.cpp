/*
 * Tests two things that must keep up with the parts of a sheet: the index that looks parts up by
 * number, and the indent answers share with their question. The index is compared with direct
 * walks of the same unchanged sheet. The indent tests lay a sheet out, change or renumber its
 * parts, lay it out again, and then compare each answer with the question that now has its number.
 * Both build their sheets from short strings through the shared fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/EditDmonno.h"
#include "elements/QuestionPartIndex.h"
#include "elements/QuestionParts.h"
#include "model/CoordMapper.h"
#include "tests/elements/QuestionSheetFixture.h"
#include "tests/support/RecordingBackend.h"

namespace {

// The index answers every look-up as the walks of the sheet do, on sheets with minors, parts
// out of their question's place, repeated numbers, text boxes and page breaks.
class QuestionPartIndexTest : public QuestionSheetTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::vector<CEditSentence*> WalkedParts(int nMajor, int nMinor) {
    return CollectParts(Sheet(),
                        [&](const CEditSentence& part) { return part.m_nMajor == nMajor && part.m_nMinor == nMinor; });
  }
};

TEST_P(QuestionPartIndexTest, AgreesWithTheWalksOfTheSheet) {
  Build(GetParam());
  // The index is built after the sheet is complete, and nothing is edited afterwards, so both
  // sides describe the same parts.
  const CQuestionPartIndex index(Sheet());
  EXPECT_EQ(index.MajorCount(), Sheet().GetMajorQuestionCount());
  // The ranges reach past the numbers on the sheets, so look-ups that find nothing must agree too.
  // They start at -1 because one sheet has a question numbered -1.
  for (int major = -1; major <= 5; ++major) {
    EXPECT_EQ(index.MinorCount(major), Sheet().GetMinorQuestionCount(major)) << "major " << major;
    for (int minor = 0; minor <= 3; ++minor) {
      const auto parts = index.Parts(major, minor);
      // Comparing vectors of pointers checks the order and identity of the parts, not just how
      // many there are.
      EXPECT_EQ(std::vector<CEditSentence*>(parts.begin(), parts.end()), WalkedParts(major, minor)) << major << "." << minor;
      for (int kind = 0; kind <= CEditSentence::KindExplanation; ++kind)
        EXPECT_EQ(index.Find(major, minor, kind), Sheet().FindMinorPart(major, minor, kind))
            << major << "." << minor << " kind " << kind;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, QuestionPartIndexTest,
                         ::testing::Values("Q1 F1 A1 E1 Q2 F2", "Q1 Q1.1 Q1.2 F1.2 Q2 T | Q3 A3.1",
                                           "Q1 Q2 Q3 F1 F2 F3 A1 A2 A3", "Q1 F1 F1 Q1 A2.1 Q2", "T | T",
                                           "F1 A1 Q2.1 Q2.2", "Q-1 Q0 Q1 F0.2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The sheet strings contain spaces and dots, which test names may not,
                           // so the position in the list serves as the name.
                           return "Sheet" + std::to_string(info.index);
                         });

// Every answer part hangs under its question's number, however the questions were moved and
// renumbered since the last layout pass.
class SharedIndentTest : public QuestionSheetTest {
 protected:
  void LayOut() {
    EDIT_LAYOUT_PARAM param{};
    Sheet().Measure(&m_dc, &m_mapper, &param);
  }

  void ExpectAnswersHangUnderTheirQuestions() {
    const auto isAnswer = [](const CEditSentence& part) { return part.m_nKind != CEditSentence::KindQuestion; };
    for (CEditSentence* answer : CollectParts(Sheet(), isAnswer)) {
      // The question is looked up by the number the answer has now, so a stale indent shows up
      // after renumbering. A failed ASSERT here leaves this helper alone, and the calling test
      // goes on.
      const CEditSentence* question = Sheet().FindMinorPart(answer->m_nMajor, 0, CEditSentence::KindQuestion);
      ASSERT_NE(question, nullptr);
      EXPECT_EQ(answer->m_nSharedIndent, question->m_nSharedIndent) << "answer " << answer->m_nMajor;
    }
  }

  CRecordingDC m_dc;
  CCoordMapper m_mapper;
};

// What the last renumbering found of the parts stands in for a walk of the sheet only while no
// part came or took other numbers since.
TEST_F(SharedIndentTest, FollowsAPartAddedOrRenumberedSinceTheLastRenumbering) {
  const struct {
    const char* name;
    void (*change)(CEditPrint&);
  } cases[] = {
      {"added",
       [](CEditPrint& sheet) {
         // The field is numbered before it joins, while it has no parent, so the append is the
         // only change made to the sheet.
         auto* field = new CEditSentence;
         field->m_nKind = CEditSentence::KindAnswerField;
         field->m_nMajor = 10;
         field->AppendLineBreak();
         sheet.AppendChild(field);
       }},
      {"renumbered", [](CEditPrint& sheet) { static_cast<CEditSentence*>(sheet.GetChildAt(11))->SetMajor(10); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh sheet, so the field added by the first does not shift the indexes
    // used by the second.
    m_root = std::make_unique<CEditPrint>();
    Build("Q1 Q2 Q3 Q4 Q5 Q6 Q7 Q8 Q9 Q10 Q11 F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11", 1);
    for (int i = 0; i < 11; ++i) Part(i)->InsertChild(0, new CEditDmonno(0));
    LayOut();
    Sheet().RenumberQuestions();
    // The change must follow the renumbering: only then is what the renumbering found out of date
    // when the next layout runs.
    c.change(Sheet());
    Sheet().SetNeedsMeasure(TRUE);
    LayOut();
    ExpectAnswersHangUnderTheirQuestions();
  }
}

TEST_F(SharedIndentTest, FollowsTheQuestionAfterMovesAndRenumbering) {
  Build("Q1 Q2 Q3 Q4 Q5 Q6 Q7 Q8 Q9 Q10 Q11 F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11", 1);
  for (int i = 0; i < 11; ++i) Part(i)->InsertChild(0, new CEditDmonno(0));
  LayOut();
  // Unless the two indents differ, the later comparisons could pass with an answer under the wrong
  // question.
  ASSERT_NE(Part(0)->m_nSharedIndent, Part(10)->m_nSharedIndent);  // one digit against two
  ExpectAnswersHangUnderTheirQuestions();

  // Question 11 goes in front of the one-digit questions, so after renumbering the indents of the
  // first layout no longer fit the numbers.
  MoveChildTo(Sheet(), Part(10), 0);
  Sheet().RenumberQuestions();
  Sheet().SetNeedsMeasure(TRUE);
  LayOut();
  ExpectAnswersHangUnderTheirQuestions();

  // The deletion works on the sheet as the move left it, so indents from two earlier layouts must
  // give way.
  Sheet().DeleteMajorQuestion(1, nullptr, nullptr);
  Sheet().RenumberQuestions();
  Sheet().SetNeedsMeasure(TRUE);
  LayOut();
  ExpectAnswersHangUnderTheirQuestions();
}

}  // namespace
