#include <gtest/gtest.h>

#include <ostream>

#include "resources/Resource.h"
#include "tests/app/QuestionSheetView.h"
#include "ui/CmdUI.h"

namespace {

constexpr char kSequence0[] = "Q1 F1 A1 E1 Q2 F2 A2 E2 Q2.1 F2.1 A2.1 E2.1 Q3 F3 A3 E3";
constexpr char kSequence1[] = "Q1 Q2 Q2.1 Q3 | F1 F2 F2.1 F3 | A1 A2 A2.1 A3 | E1 E2 E2.1 E3";

enum class Command { InsertMajor, InsertMinor, DeleteMajor, DeleteMinor };

struct QUESTION_CASE {
  const char* name;
  int sequence;
  Command command;
  const char* caret;     // the part the caret starts in
  const char* numbers;   // after the command
  const char* caretAfter;
};

void PrintTo(const QUESTION_CASE& c, std::ostream* os) { *os << c.name; }

class QuestionCommandTest : public QuestionSheetView, public ::testing::WithParamInterface<QUESTION_CASE> {
 protected:
  void Run(Command command) {
    switch (command) {
      case Command::InsertMajor: m_view.OnInsertMajorQuestion(); break;
      case Command::InsertMinor: m_view.OnInsertMinorQuestion(); break;
      case Command::DeleteMajor: m_view.OnDeleteMajorQuestion(); break;
      case Command::DeleteMinor: m_view.OnDeleteMinorQuestion(); break;
    }
  }
};

// One undo step takes the command back and redo repeats it, with the numbers in document
// order both ways.
TEST_P(QuestionCommandTest, ChangesTheSheetAsOneStepAndPlacesTheCaret) {
  const QUESTION_CASE& c = GetParam();
  Build(c.sequence == 0 ? kSequence0 : kSequence1, c.sequence);
  PutCaretIn(c.caret);
  const Bytes before = Snapshot();
  const std::string numbersBefore = Numbers();
  m_messages.m_answers = {ANSWER_YES};
  Run(c.command);
  EXPECT_EQ(Numbers(), c.numbers);
  EXPECT_EQ(CaretPart(), c.caretAfter);
  EXPECT_TRUE(m_doc.IsModified());
  ASSERT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
  const Bytes after = Snapshot();

  m_view.OnEditUndo();
  EXPECT_EQ(Numbers(), numbersBefore);
  EXPECT_EQ(Snapshot(), before);
  m_view.OnEditRedo();
  EXPECT_EQ(Numbers(), c.numbers);
  EXPECT_EQ(Snapshot(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, QuestionCommandTest,
    ::testing::Values(
        QUESTION_CASE{"InsertMajor0", 0, Command::InsertMajor, "Q2",
                      "Q1 F1 A1 E1 Q2 F2 A2 E2 Q2.1 F2.1 A2.1 E2.1 Q3 F3 A3 E3 Q4 F4 A4 E4", "Q2"},
        QUESTION_CASE{"InsertMajor1", 1, Command::InsertMajor, "F1",
                      "Q1 Q2 Q2.1 Q3 Q4 | F1 F2 F2.1 F3 F4 | A1 A2 A2.1 A3 A4 | E1 E2 E2.1 E3 E4", "F1"},
        QUESTION_CASE{"InsertMinor0", 0, Command::InsertMinor, "A2",
                      "Q1 F1 A1 E1 Q2 F2 A2 E2 Q2.1 F2.1 A2.1 E2.1 Q2.2 F2.2 A2.2 E2.2 Q3 F3 A3 E3", "A2"},
        QUESTION_CASE{"InsertMinor1", 1, Command::InsertMinor, "Q2.1",
                      "Q1 Q2 Q2.1 Q2.2 Q3 | F1 F2 F2.1 F2.2 F3 | A1 A2 A2.1 A2.2 A3 | E1 E2 E2.1 E2.2 E3", "Q2.1"},
        QUESTION_CASE{"DeleteMiddleMajor0", 0, Command::DeleteMajor, "A2", "Q1 F1 A1 E1 Q2 F2 A2 E2", "A3"},
        QUESTION_CASE{"DeleteMiddleMajor1", 1, Command::DeleteMajor, "A2", "Q1 Q2 | F1 F2 | A1 A2 | E1 E2", "A3"},
        QUESTION_CASE{"DeleteLastMajor0", 0, Command::DeleteMajor, "E3",
                      "Q1 F1 A1 E1 Q2 F2 A2 E2 Q2.1 F2.1 A2.1 E2.1", "E2"},
        QUESTION_CASE{"DeleteLastMajor1", 1, Command::DeleteMajor, "Q3",
                      "Q1 Q2 Q2.1 | F1 F2 F2.1 | A1 A2 A2.1 | E1 E2 E2.1", "Q2"},
        QUESTION_CASE{"DeleteLastMinor0", 0, Command::DeleteMinor, "F2.1", "Q1 F1 A1 E1 Q2 F2 A2 E2 Q3 F3 A3 E3",
                      "F2"},
        QUESTION_CASE{"DeleteLastMinor1", 1, Command::DeleteMinor, "E2.1",
                      "Q1 Q2 Q3 | F1 F2 F3 | A1 A2 A3 | E1 E2 E3", "E2"}),
    [](const ::testing::TestParamInfo<QUESTION_CASE>& info) { return std::string(info.param.name); });

// The two boxes ask with Yes and No, the question icon and No as the default.
TEST_F(QuestionSheetView, DeclinedDeletionsChangeNothing) {
  Build(kSequence0, 0);
  for (const char* caret : {"Q2", "Q2.1"}) {
    PutCaretIn(caret);
    const Bytes before = Snapshot();
    m_messages.m_answers = {ANSWER_NO};
    if (std::string(caret) == "Q2")
      m_view.OnDeleteMajorQuestion();
    else
      m_view.OnDeleteMinorQuestion();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 0);
    EXPECT_EQ(CaretPart(), caret);
  }
  ASSERT_EQ(m_messages.m_shown.size(), 2u);
  EXPECT_EQ(m_messages.m_shown[0].text,
            CStringW(u"選択された問題を削除すると、この問題の小問も全て削除されます。\n\nよろしいですか？"));
  EXPECT_EQ(m_messages.m_shown[1].text, CStringW(u"選択された小問を削除します。\n\nよろしいですか？"));
  for (const auto& shown : m_messages.m_shown) {
    EXPECT_EQ(shown.caption, CStringW(u"削除確認"));
    EXPECT_EQ(shown.nButtons, MB_BUTTONS_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(shown.nIcon, MB_ICON_QUESTION);
  }
}

// A sheet keeps a major question: the only one is neither asked about nor deleted.
TEST_F(QuestionSheetView, TheOnlyMajorQuestionStays) {
  Build("Q1 F1 A1 E1", 0);
  PutCaretIn("A1");
  const Bytes before = Snapshot();
  m_messages.m_answers = {ANSWER_YES};
  m_view.OnDeleteMajorQuestion();
  EXPECT_TRUE(m_messages.m_shown.empty());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(m_doc.IsModified());
}

// The major's part of the caret's kind is gone with the minor: the caret goes to the sheet's
// first caret stop, never stays on a removed node, and the deletion is laid out and marked.
TEST_F(QuestionSheetView, WithoutAPartForTheCaretItGoesToTheFirstStop) {
  Build("Q1 F1 Q2 Q2.1 F2.1", 0);
  PutCaretIn("F2.1");
  const int passes = m_view.GetLayoutPassCount();
  m_messages.m_answers = {ANSWER_YES};
  m_view.OnDeleteMinorQuestion();
  EXPECT_EQ(Names(), "Q1 F1 Q2");
  EXPECT_EQ(CaretPart(), "Q1");
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, Root().GetEditChildAt(0)->GetEditChildAt(0));
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_GT(m_view.GetLayoutPassCount(), passes);
}

TEST_F(QuestionSheetView, FirstBeforeAndLastAfterDoNothing) {
  for (int sequence : {0, 1}) {
    Build(sequence == 0 ? kSequence0 : kSequence1, sequence);
    const Bytes before = Snapshot();
    PutCaretIn("Q1");
    m_view.OnMoveQuestionBefore();
    PutCaretIn("E3");
    m_view.OnMoveQuestionAfter();
    PutCaretIn("F2.1");
    m_view.OnMoveQuestionBefore();
    m_view.OnMoveQuestionAfter();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 0);
  }
}

TEST_F(QuestionSheetView, AMoveIsUndoneAndRedone) {
  Build(kSequence1, 1);
  const Bytes before = Snapshot();
  PutCaretIn("A2");
  m_view.OnMoveQuestionAfter();
  EXPECT_EQ(Names(), "Q1 Q3 Q2 Q2.1 | F1 F3 F2 F2.1 | A1 A3 A2 A2.1 | E1 E3 E2 E2.1");
  EXPECT_EQ(Numbers(), "Q1 Q2 Q3 Q3.1 | F1 F2 F3 F3.1 | A1 A2 A3 A3.1 | E1 E2 E3 E3.1");
  EXPECT_EQ(CaretPart(), "A2");
  EXPECT_TRUE(m_doc.IsModified());
  const Bytes after = Snapshot();
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
  m_view.OnEditRedo();
  EXPECT_EQ(Snapshot(), after);
}

// Later records stay true after a move: undoing a delete that followed a move, then the move,
// gives back the original sheet.
TEST_F(QuestionSheetView, DeleteMoveUndoUndoGivesBackTheSheet) {
  for (int sequence : {0, 1}) {
    Build(sequence == 0 ? kSequence0 : kSequence1, sequence);
    const Bytes before = Snapshot();
    PutCaretIn("Q1");
    m_messages.m_answers = {ANSWER_YES};
    m_view.OnDeleteMajorQuestion();
    PutCaretIn("Q3");
    m_view.OnMoveQuestionBefore();
    EXPECT_EQ(Names().substr(0, 2), "Q3") << sequence;
    m_view.OnEditUndo();
    m_view.OnEditUndo();
    EXPECT_EQ(Snapshot(), before) << sequence;
    EXPECT_EQ(Names(), sequence == 0 ? kSequence0 : kSequence1);
  }
}

// Undoing the deletion of a major question with minor ones brings back parts numbered as before
// it, beside the later major's minor parts, which carried the same numbers meanwhile: each part
// gets its own question's numbers again, in both orders of the parts.
TEST_F(QuestionSheetView, UndoingADeletionBesideMinorsOfTheSameNumberGivesBackTheNumbers) {
  for (const char* sheet : {"Q1 F1 Q2 F2 Q2.1 F2.1 A2.1 Q3 F3 Q3.1 F3.1 A3.1",
                            "Q1 Q2 Q2.1 Q3 Q3.1 | F1 F2 F2.1 F3 F3.1 | A1 A2 A2.1 A3 A3.1"}) {
    const int sequence = std::string(sheet).find('|') == std::string::npos ? 0 : 1;
    Build(sheet, sequence);
    const Bytes before = Snapshot();
    PutCaretIn("Q2");
    m_messages.m_answers = {ANSWER_YES};
    m_view.OnDeleteMajorQuestion();
    const Bytes deleted = Snapshot();
    m_view.OnEditUndo();
    EXPECT_EQ(Numbers(), sheet);
    EXPECT_EQ(Snapshot(), before) << sheet;
    m_view.OnEditRedo();
    EXPECT_EQ(Snapshot(), deleted) << sheet;
  }
}

TEST_F(QuestionSheetView, MinorQuestionsMoveWithinTheirMajor) {
  Build("Q1 F1 Q1.1 F1.1 Q1.2 F1.2 Q2 F2", 0);
  PutCaretIn("F1.2");
  m_view.OnMoveQuestionBefore();
  EXPECT_EQ(Names(), "Q1 F1 Q1.2 F1.2 Q1.1 F1.1 Q2 F2");
  EXPECT_EQ(Numbers(), "Q1 F1 Q1.1 F1.1 Q1.2 F1.2 Q2 F2");
  m_view.OnMoveQuestionBefore();
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
  m_view.OnEditUndo();
  EXPECT_EQ(Names(), "Q1 F1 Q1.1 F1.1 Q1.2 F1.2 Q2 F2");
  EXPECT_EQ(Numbers(), "Q1 F1 Q1.1 F1.1 Q1.2 F1.2 Q2 F2");
}

TEST_F(QuestionSheetView, FieldSizeModeToggles) {
  Build(kSequence0, 0);
  PutCaretIn("F2");
  CCmdUI ui(ID_FIELD_SIZE_MODE);
  m_view.OnUpdateFieldSizeMode(&ui);
  EXPECT_TRUE(ui.m_bEnabled);
  m_view.OnFieldSizeMode();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_FIELD);
  EXPECT_EQ(m_view.GetCurrentField(), PartNamed("F2"));
  EXPECT_EQ(m_view.GetSelectedFields(), std::vector<CEditNode*>{PartNamed("F2")});
  m_view.OnFieldSizeMode();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_EQ(m_view.GetCurrentField(), nullptr);
  EXPECT_TRUE(m_view.GetSelectedFields().empty());
  EXPECT_FALSE(m_doc.IsModified());
}

// Delete major only at a major's part, delete minor only at a minor's, moves in any part.
TEST_F(QuestionSheetView, CommandStatesFollowTheCaretsQuestion) {
  Build(kSequence0, 0);
  struct ROW {
    const char* caret;
    bool deleteMajor;
    bool deleteMinor;
  } rows[] = {{"A2", true, false}, {"F2.1", false, true}};
  for (const ROW& row : rows) {
    PutCaretIn(row.caret);
    CCmdUI major(ID_DELETE_MAJOR_QUESTION), minor(ID_DELETE_MINOR_QUESTION), move(ID_MOVE_QUESTION_BEFORE);
    m_view.OnUpdateDeleteMajorQuestion(&major);
    m_view.OnUpdateDeleteMinorQuestion(&minor);
    m_view.OnUpdateMoveQuestionBefore(&move);
    EXPECT_EQ(bool(major.m_bEnabled), row.deleteMajor) << row.caret;
    EXPECT_EQ(bool(minor.m_bEnabled), row.deleteMinor) << row.caret;
    EXPECT_TRUE(move.m_bEnabled) << row.caret;
  }
}

struct SAVED_STEPS_CASE {
  const char* name;
  const char* layout;
  const char* caret;
  const char* steps;  // m insert minor, M insert major, b move before, p page break, t text box, u undo, r redo
  const char* numbers;  // at the end
};

void PrintTo(const SAVED_STEPS_CASE& c, std::ostream* os) { *os << c.name; }

class SavedStepsTest : public QuestionSheetView, public ::testing::WithParamInterface<SAVED_STEPS_CASE> {
 protected:
  void Step(char step) {
    switch (step) {
      case 'm': m_view.OnInsertMinorQuestion(); break;
      case 'M': m_view.OnInsertMajorQuestion(); break;
      case 'b': m_view.OnMoveQuestionBefore(); break;
      case 'p': m_view.OnInsertPageBreak(); break;
      case 't': m_view.OnInsertTextBox(); break;
      case 'u': m_view.OnEditUndo(); break;
      case 'r': m_view.OnEditRedo(); break;
      default: FAIL() << step;
    }
  }
};

// A minor part whose kind has no major part before it keeps its numbers when undo or redo
// renumbers the sheet, so that every state on the way can be saved.
TEST_P(SavedStepsTest, EveryStateOnTheWayCanBeSaved) {
  const SAVED_STEPS_CASE& c = GetParam();
  Build(c.layout, 0);
  PutCaretIn(c.caret);
  const std::string path = (m_dir.path() + QStringLiteral("/steps.qvp")).toStdString();
  for (const char* step = c.steps; *step; ++step) {
    Step(*step);
    CStringW message, reason;
    EXPECT_TRUE(WriteSheetXml(&Root(), path.c_str(), &message, &reason))
        << "after step " << step - c.steps << ": " << Numbers() << " "
        << QString::fromStdU16String(reason.str()).toStdString();
  }
  EXPECT_EQ(Numbers(), c.numbers);
}

INSTANTIATE_TEST_SUITE_P(
    UndoAndRedo, SavedStepsTest,
    ::testing::Values(
        SAVED_STEPS_CASE{"InsertMinor", "Q1 Q1.1 Q2", "Q1.1", "mur", "Q1 Q1.1 Q1.2 F1.2 A1.2 E1.2 Q2"},
        SAVED_STEPS_CASE{"PageBreak", "Q1 Q1.1 F1.1 Q2", "Q2", "pu", "Q1 Q1.1 F1.1 Q2"},
        SAVED_STEPS_CASE{"InsertMajor", "Q1 Q1.1 F1.1 Q2", "Q2", "Mur", "Q1 Q1.1 F1.1 Q2 Q3 F1 A1 E1"},
        SAVED_STEPS_CASE{"MoveBefore", "Q1 Q1.1 F1.1 Q2", "Q2", "bur", "Q1 Q2 Q2.1 F2.1"},
        SAVED_STEPS_CASE{"TextBox", "Q1 Q1.1 F1.1 Q2", "Q1.1", "tur", "T Q1 Q1.1 F1.1 Q2"}),
    [](const ::testing::TestParamInfo<SAVED_STEPS_CASE>& info) { return std::string(info.param.name); });

// A sheet the writer refuses says why in the message the user reads.
TEST_F(QuestionSheetView, ARefusedSheetSaysWhy) {
  Build("Q1 Q1.1 F1.1 Q2", 0);
  PartNamed("F1.1")->m_nMajor = 5;
  const std::string path = (m_dir.path() + QStringLiteral("/refused.qvp")).toStdString();
  EXPECT_FALSE(m_doc.OnSaveDocument(path));
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  const std::string text = QString::fromStdU16String(m_messages.m_shown[0].text.str()).toStdString();
  EXPECT_EQ(text.find("ファイルの保存に失敗しました。\n" + path + "（"), 0u) << text;
  EXPECT_NE(text.find("5"), std::string::npos) << text;
}

}  // namespace
