#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "model/HiddenPointsNode.h"
#include "model/LineStartFloats.h"
#include "model/UndoGroup.h"
#include "tests/app/QuestionSheetView.h"
#include "tests/support/NodeTreeLines.h"

namespace {

enum class Command { InsertMajor, DeleteMajor };

struct PUSH_CASE {
  const char* name;
  int sequence;
  Command command;
  int caretMajor;  // 0 for the last major question
};

void PrintTo(const PUSH_CASE& c, std::ostream* os) { *os << c.name; }

// A question command's push keeps hidden points nodes and floats in place in the parts that came
// or went, never walking the parts beside them: what it looks at does not grow with the sheet,
// and its undo and redo still give back the sheets the session held, numbers and points nodes
// included.
class QuestionEditPushTest : public QuestionSheetView, public ::testing::WithParamInterface<PUSH_CASE> {
 protected:
  // Q1 F1 Q2 F2 ... with sequence 0, Q1 Q2 ... | F1 F2 ... with sequence 1.
  void BuildMajors(int nMajors) {
    const PUSH_CASE& c = GetParam();
    std::string questions, fields;
    for (int m = 1; m <= nMajors; ++m) {
      const std::string q = "Q" + std::to_string(m) + " ", f = "F" + std::to_string(m) + " ";
      questions += c.sequence == 0 ? q + f : q;
      fields += f;
    }
    Build(c.sequence == 0 ? questions : questions + "| " + fields, c.sequence);
    CUndoGroup given;
    CEditHaiten::GiveMissingParts(Root(), given);
    PutCaretIn("Q" + std::to_string(c.caretMajor > 0 ? c.caretMajor : nMajors));
  }

  void Run() {
    m_messages.m_answers = {ANSWER_YES};
    if (GetParam().command == Command::InsertMajor)
      m_view.OnInsertMajorQuestion();
    else
      m_view.OnDeleteMajorQuestion();
  }

  // The children the command's push looked at for hidden points nodes and floats.
  long long LookedAtByCommand() {
    const long long before = HiddenPointsChildrenLookedAt() + FloatsChildrenLookedAt();
    Run();
    return HiddenPointsChildrenLookedAt() + FloatsChildrenLookedAt() - before;
  }

  std::vector<std::string> Tree() { return node_tree_lines::NodeTreeLines(Root()); }
};

TEST_P(QuestionEditPushTest, LooksAtWhatChangedAndUndoesExactly) {
  BuildMajors(4);
  const long long small = LookedAtByCommand();
  BuildMajors(60);
  const std::vector<std::string> before = Tree();
  const std::string numbersBefore = Numbers();
  EXPECT_EQ(LookedAtByCommand(), small);
  ASSERT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
  const std::vector<std::string> after = Tree();
  const std::string numbersAfter = Numbers();
  ASSERT_NE(numbersAfter, numbersBefore);
  for (int round = 0; round < 2; ++round) {
    m_view.OnEditUndo();
    EXPECT_EQ(Tree(), before) << "undo " << round;
    EXPECT_EQ(Numbers(), numbersBefore) << "undo " << round;
    m_view.OnEditRedo();
    EXPECT_EQ(Tree(), after) << "redo " << round;
    EXPECT_EQ(Numbers(), numbersAfter) << "redo " << round;
  }
}

std::string CaseName(const ::testing::TestParamInfo<PUSH_CASE>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Sheets, QuestionEditPushTest,
    ::testing::Values(PUSH_CASE{"InsertAtTheEnd", 0, Command::InsertMajor, 1},
                      PUSH_CASE{"InsertBetweenRuns", 1, Command::InsertMajor, 2},
                      PUSH_CASE{"DeleteFirst", 0, Command::DeleteMajor, 1},
                      PUSH_CASE{"DeleteMiddle", 0, Command::DeleteMajor, 3},
                      PUSH_CASE{"DeleteLast", 0, Command::DeleteMajor, 0},
                      PUSH_CASE{"DeleteFirstOfRuns", 1, Command::DeleteMajor, 1},
                      PUSH_CASE{"DeleteMiddleOfRuns", 1, Command::DeleteMajor, 3},
                      PUSH_CASE{"DeleteLastOfRuns", 1, Command::DeleteMajor, 0}),
    CaseName);

}  // namespace
