#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "model/UndoGroup.h"
#include "tests/app/QuestionSheetView.h"
#include "tests/support/NodeTreeLines.h"

namespace {

enum class Command { InsertMajor, InsertMinor, DeleteMajor, DeleteMinor, MoveBefore, MoveAfter };

struct LOCAL_PASS_CASE {
  const char* name;
  const char* sheet;
  int sequence;
  Command command;
  const char* caret;  // the part the caret starts in
};

void PrintTo(const LOCAL_PASS_CASE& c, std::ostream* os) { *os << c.name; }

// Inserting and deleting questions gives points nodes only to the parts that can have become
// a question's own part, never looking at every part, and leaves nothing for the pass over the
// whole sheet to give, after the command, its undo and its redo.
class LocalPointsPassTest : public QuestionSheetView, public ::testing::WithParamInterface<LOCAL_PASS_CASE> {
 protected:
  void Run(Command command) {
    m_messages.m_answers = {ANSWER_YES};
    switch (command) {
      case Command::InsertMajor: m_view.OnInsertMajorQuestion(); break;
      case Command::InsertMinor: m_view.OnInsertMinorQuestion(); break;
      case Command::DeleteMajor: m_view.OnDeleteMajorQuestion(); break;
      case Command::DeleteMinor: m_view.OnDeleteMinorQuestion(); break;
      case Command::MoveBefore: m_view.OnMoveQuestionBefore(); break;
      case Command::MoveAfter: m_view.OnMoveQuestionAfter(); break;
    }
  }

  void Start(const LOCAL_PASS_CASE& c) {
    Build(c.sheet, c.sequence);
    CEditHaiten::GiveMissingParts(Root(), m_given);
    PutCaretIn(c.caret);
  }

  std::vector<std::string> Tree() { return node_tree_lines::NodeTreeLines(Root()); }

  // What the pass over the whole sheet would still give, taken back at once.
  int LeftForTheWholePass() {
    CUndoGroup group;
    CEditHaiten::GiveMissingParts(Root(), group);
    const int left = group.GetCount();
    for (int i = left - 1; i >= 0; --i)
      if (CEditNode* points = group.GetAt(i).m_pNode) points->Delete();
    return left;
  }

  // The sheet as opened: reading gives every question's own part its node.
  CUndoGroup m_given;
};

TEST_P(LocalPointsPassTest, LeavesNothingForTheWholePass) {
  const LOCAL_PASS_CASE& c = GetParam();
  Start(c);
  const int passes = Root().WholePointsPasses();
  Run(c.command);
  ASSERT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
  EXPECT_EQ(Root().WholePointsPasses(), passes);
  EXPECT_EQ(LeftForTheWholePass(), 0) << Numbers();
  m_view.OnEditUndo();
  EXPECT_EQ(LeftForTheWholePass(), 0) << Numbers();
  m_view.OnEditRedo();
  EXPECT_EQ(LeftForTheWholePass(), 0) << Numbers();
}

// Undo gives back the sheet as it was, numbers and points nodes, however it was numbered, and
// redo the sheet the command left: each state of the history is one the session held.
TEST_P(LocalPointsPassTest, UndoAndRedoGiveBackTheTreesTheyLeft) {
  Start(GetParam());
  const std::vector<std::string> before = Tree();
  Run(GetParam().command);
  const std::vector<std::string> after = Tree();
  for (int round = 0; round < 2; ++round) {
    m_view.OnEditUndo();
    EXPECT_EQ(Tree(), before) << "undo " << round << ": " << Numbers();
    m_view.OnEditRedo();
    EXPECT_EQ(Tree(), after) << "redo " << round << ": " << Numbers();
  }
}

std::string CaseName(const ::testing::TestParamInfo<LOCAL_PASS_CASE>& info) { return info.param.name; }

constexpr char kSequence0[] = "Q1 F1 A1 E1 Q2 F2 A2 E2 Q2.1 F2.1 A2.1 E2.1 Q3 F3 A3 E3";
constexpr char kSequence1[] = "Q1 Q2 Q2.1 Q3 | F1 F2 F2.1 F3 | A1 A2 A2.1 A3 | E1 E2 E2.1 E3";
constexpr char kTwoMinors[] = "Q1 F1 Q2 F2 Q2.1 F2.1 Q2.2 F2.2 Q3 F3";
// Parts whose numbers no question carries: renumbering turns them into questions' own parts
// far from the parts that came or went.
constexpr char kStray[] = "Q1 F1 Q2 F5 A7 Q3 F3 Q9.2 F2.4";
// Parts sharing their numbers: the first with them is the own part.
constexpr char kShared[] = "Q1 F1 F1 Q2 F2 Q2.1 F2.1 F2.1 Q3 F3";

INSTANTIATE_TEST_SUITE_P(
    Sheets, LocalPointsPassTest,
    ::testing::Values(LOCAL_PASS_CASE{"InsertMajorFromFirst", kSequence0, 0, Command::InsertMajor, "Q1"},
                      LOCAL_PASS_CASE{"InsertMajorFromLast", kSequence1, 1, Command::InsertMajor, "E3"},
                      LOCAL_PASS_CASE{"InsertMajorBetweenRuns", kSequence1, 1, Command::InsertMajor, "F2"},
                      LOCAL_PASS_CASE{"InsertMinor", kSequence1, 1, Command::InsertMinor, "Q2.1"},
                      LOCAL_PASS_CASE{"DeleteFirstMajor", kSequence0, 0, Command::DeleteMajor, "Q1"},
                      LOCAL_PASS_CASE{"DeleteMiddleMajor", kSequence1, 1, Command::DeleteMajor, "A2"},
                      LOCAL_PASS_CASE{"DeleteLastMajor", kSequence1, 1, Command::DeleteMajor, "Q3"},
                      LOCAL_PASS_CASE{"DeleteMinor", kSequence0, 0, Command::DeleteMinor, "F2.1"},
                      LOCAL_PASS_CASE{"MoveMajorBefore", kSequence1, 1, Command::MoveBefore, "Q2"},
                      LOCAL_PASS_CASE{"MoveMajorAfter", kSequence0, 0, Command::MoveAfter, "A1"},
                      LOCAL_PASS_CASE{"MoveMinorBefore", kTwoMinors, 0, Command::MoveBefore, "F2.2"},
                      LOCAL_PASS_CASE{"MoveAmongStrays", kStray, 0, Command::MoveAfter, "Q2"},
                      LOCAL_PASS_CASE{"DeleteFirstBeforeStrays", kStray, 0, Command::DeleteMajor, "Q1"},
                      LOCAL_PASS_CASE{"InsertBeforeStrays", kStray, 0, Command::InsertMajor, "Q2"},
                      LOCAL_PASS_CASE{"DeleteMiddleOfStrays", kStray, 0, Command::DeleteMajor, "Q2"},
                      LOCAL_PASS_CASE{"DeleteFirstShared", kShared, 0, Command::DeleteMajor, "F1"},
                      LOCAL_PASS_CASE{"DeleteMinorShared", kShared, 0, Command::DeleteMinor, "Q2.1"}),
    CaseName);

// A sheet numbered in order gets its numbers back from renumbering the order a replay
// restores: its question edits keep none in their undo step, however many parts they renumber.
TEST_P(LocalPointsPassTest, KeepsNumbersOnlyOfASheetNumberedOutOfOrder) {
  const LOCAL_PASS_CASE& c = GetParam();
  Start(c);
  Run(c.command);
  ASSERT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
  const CUndoGroup* group = m_doc.GetHistory().GetGroupAt(0);
  int kept = 0;
  for (int i = 0; i < group->GetCount(); ++i) kept += group->GetAt(i).m_nCode == UNDO_QUESTION_NUMBERS;
  const bool outOfOrder = c.sheet == kStray || c.sheet == kShared;
  EXPECT_EQ(kept > 0, outOfOrder) << kept;
}

// Sheets their files hold, numbered out of order: renumbering gives a question's own part
// to another of its parts. After the command, its undo and its redo the session holds what
// its file reopens to.
class ReopenedAfterQuestionUndoTest : public LocalPointsPassTest {};

TEST_P(ReopenedAfterQuestionUndoTest, SessionHoldsWhatItsFileReopensTo) {
  Start(GetParam());
  ExpectReopensAsItStandsThroughUndoAndRedo([this] { Run(GetParam().command); });
}

// A hidden points node with points keeps them in its file wherever its part stands: a part
// that stops being its question's own part keeps its node.
TEST_P(ReopenedAfterQuestionUndoTest, HiddenPointsWithAValueStayInTheirPart) {
  Start(GetParam());
  std::vector<std::pair<CEditSentence*, CEditNode*>> held;
  for (CEditSentence* part : CEditHaiten::OwnParts(Root())) {
    auto* points = dynamic_cast<CEditHaiten*>(part->FindDescendant(NTYPE_EDITHAITEN));
    ASSERT_TRUE(points && points->m_bHidden);
    points->m_haiten.m_nForm = HAITEN_INFO::FormPlain;
    points->m_haiten.m_nTotal = 5;
    part->m_haiten = points->m_haiten;
    held.emplace_back(part, points);
  }
  Run(GetParam().command);
  for (const auto& [part, points] : held) {
    if (part->GetParent() != &Root()) continue;
    EXPECT_EQ(points->GetParent(), part) << Names();
  }
}

// The answer fields stand in the other order: the first part numbered 2 is an answer field.
constexpr char kFieldsSwapped[] = "Q1 F2 Q2 F1";
constexpr char kFieldsSwappedThree[] = "Q1 F2 Q2 F1 Q3 F3";

INSTANTIATE_TEST_SUITE_P(
    Sheets, ReopenedAfterQuestionUndoTest,
    ::testing::Values(LOCAL_PASS_CASE{"InsertMajor", kFieldsSwapped, 0, Command::InsertMajor, "Q1"},
                      LOCAL_PASS_CASE{"MoveMajorAfter", kFieldsSwapped, 0, Command::MoveAfter, "Q1"},
                      LOCAL_PASS_CASE{"DeleteLastMajor", kFieldsSwappedThree, 0, Command::DeleteMajor, "Q3"},
                      LOCAL_PASS_CASE{"DeleteFirstMajor", kFieldsSwappedThree, 1, Command::DeleteMajor, "Q1"}),
    CaseName);

}  // namespace
