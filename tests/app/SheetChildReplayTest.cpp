#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "elements/EditHaiten.h"
#include "model/UndoGroup.h"
#include "tests/app/QuestionSheetView.h"
#include "tests/support/NodeTreeLines.h"

namespace {

enum class Command { InsertTextBox, DeleteTextBox, InsertPageBreak, DeletePageBreak };

struct CHILD_CASE {
  const char* name;
  const char* sheet;
  Command command;
  int caretChild;  // the child of the sheet the caret starts in
};

void PrintTo(const CHILD_CASE& c, std::ostream* os) { *os << c.name; }

// Commands that put text boxes and page breaks into the sheet or take them out, and leave the
// question numbers as they are, on sheets whose files hold numbers that renumbering would change.
class SheetChildReplayTest : public QuestionSheetView, public ::testing::WithParamInterface<CHILD_CASE> {
 protected:
  void Start(const CHILD_CASE& c) {
    Build(c.sheet, 0);
    CEditHaiten::GiveMissingParts(Root(), m_given);
    m_view.SetCaretNode(Root().GetEditChildAt(c.caretChild)->GetFirstCaretChild());
    m_view.OnUpdate(nullptr, 0, nullptr);
  }

  void Run(Command command) {
    switch (command) {
      case Command::InsertTextBox: m_view.OnInsertTextBox(); break;
      case Command::DeleteTextBox: m_view.OnDeleteTextBox(); break;
      case Command::InsertPageBreak: m_view.OnInsertPageBreak(); break;
      case Command::DeletePageBreak: m_view.OnDeletePageBreak(); break;
    }
  }

  std::vector<std::string> Tree() { return node_tree_lines::NodeTreeLines(Root()); }

  // The sheet as opened: reading gives every question's own part its points node.
  CUndoGroup m_given;
};

TEST_P(SheetChildReplayTest, UndoAndRedoGiveBackTheTreesTheyLeft) {
  Start(GetParam());
  ASSERT_FALSE(Root().IsNumberedInOrder());
  const std::vector<std::string> before = Tree();
  const std::string numbersBefore = Numbers();
  Run(GetParam().command);
  ASSERT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
  const std::vector<std::string> after = Tree();
  const std::string numbersAfter = Numbers();
  for (int round = 0; round < 2; ++round) {
    m_view.OnEditUndo();
    EXPECT_EQ(Numbers(), numbersBefore) << "undo " << round;
    EXPECT_TRUE(Tree() == before) << "undo " << round;
    m_view.OnEditRedo();
    EXPECT_EQ(Numbers(), numbersAfter) << "redo " << round;
    EXPECT_TRUE(Tree() == after) << "redo " << round;
  }
}

TEST_P(SheetChildReplayTest, SessionHoldsWhatItsFileReopensTo) {
  Start(GetParam());
  ExpectReopensAsItStandsThroughUndoAndRedo([this] { Run(GetParam().command); });
}

std::string CaseName(const ::testing::TestParamInfo<CHILD_CASE>& info) { return info.param.name; }

// The answer fields stand in the other order: the first part numbered 2 is an answer field.
constexpr char kFieldsSwapped[] = "Q1 F2 Q2 F1";
constexpr char kBoxBetween[] = "Q1 F2 T Q2 F1";
constexpr char kBreakBetween[] = "Q1 F2 | Q2 F1";

INSTANTIATE_TEST_SUITE_P(Sheets, SheetChildReplayTest,
                         ::testing::Values(CHILD_CASE{"InsertTextBox", kFieldsSwapped, Command::InsertTextBox, 2},
                                           CHILD_CASE{"DeleteTextBox", kBoxBetween, Command::DeleteTextBox, 2},
                                           CHILD_CASE{"InsertPageBreak", kFieldsSwapped, Command::InsertPageBreak, 2},
                                           CHILD_CASE{"DeletePageBreak", kBreakBetween, Command::DeletePageBreak, 2}),
                         CaseName);

}  // namespace
