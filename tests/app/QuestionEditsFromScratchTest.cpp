// Question edits and their undo, with the caret in the first, a middle or the last major question
// of a sheet with minor questions: the numbers, the points nodes and the layout the edit leaves
// are those of the same sheet numbered, given its points and laid out from scratch, and what the
// edit's pass left for later is done before the file or the layout is read.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <ostream>
#include <string>

#include "elements/EditHaiten.h"
#include "model/UndoGroup.h"
#include "tests/app/QuestionSheetView.h"

namespace {

enum class Edit { InsertMajor, DeleteMajor, PasteLines, UndoInsertMajor, UndoDeleteMajor, UndoPasteLines };
enum class Place { First, Middle, Last };

struct FROM_SCRATCH_CASE {
  Edit edit;
  Place place;
  int sequence;
};

void PrintTo(const FROM_SCRATCH_CASE& c, std::ostream* os) {
  *os << "edit " << int(c.edit) << " place " << int(c.place) << " sequence " << c.sequence;
}

constexpr int kMajors = 9;

// Majors of two minors each: sequence 0 keeps a question's four parts together, sequence 1 each
// kind's parts in a run of their own.
std::string SheetLayout(int nSequence) {
  std::string layout;
  const auto add = [&](const std::string& kinds) {
    for (int major = 1; major <= kMajors; ++major)
      for (int minor = 0; minor <= 2; ++minor)
        for (char kind : kinds)
          layout += kind + std::to_string(major) + (minor ? "." + std::to_string(minor) : "") + " ";
  };
  if (nSequence == 0)
    add("QFAE");
  else
    for (const char* kind : {"Q", "F", "A", "E"}) add(kind);
  return layout;
}

class QuestionEditsFromScratchTest : public QuestionSheetView,
                                     public ::testing::WithParamInterface<FROM_SCRATCH_CASE> {
 protected:
  void Make(Edit edit) {
    switch (edit) {
      case Edit::InsertMajor: m_view.OnInsertMajorQuestion(); break;
      case Edit::DeleteMajor:
        m_messages.m_answers = {ANSWER_YES};
        m_view.OnDeleteMajorQuestion();
        break;
      case Edit::PasteLines: PasteTwentyFiveLines(); break;
      case Edit::UndoInsertMajor: UndoOf(Edit::InsertMajor); break;
      case Edit::UndoDeleteMajor: UndoOf(Edit::DeleteMajor); break;
      case Edit::UndoPasteLines: UndoOf(Edit::PasteLines); break;
    }
  }
  void UndoOf(Edit edit) {
    Make(edit);
    Key(Qt::Key_Z, Qt::ControlModifier);
  }
  // Twenty-five lines of text into the caret's part: nothing pasted is a question of its own.
  void PasteTwentyFiveLines() {
    QString text;
    for (int p = 0; p < 25; ++p) text += QString::fromStdU16String(std::u16string(kText)) + "\n";
    QGuiApplication::clipboard()->setText(text);
    m_view.OnEditPaste();
  }
  void PutCaretInMajor(Place place) {
    const int major = place == Place::First ? 1 : place == Place::Last ? kMajors : kMajors / 2;
    PutCaretIn("Q" + std::to_string(major));
  }
  CUndoGroup m_given;

  // Each part that reading gives a points node, without one.
  std::string PartsWithoutPoints() {
    std::string missing;
    for (CEditSentence* part : CEditHaiten::OwnParts(Root()))
      if (!part->FindDescendant(NTYPE_EDITHAITEN))
        missing += std::to_string(part->m_nKind) + ":" + std::to_string(part->m_nMajor) + "." +
                   std::to_string(part->m_nMinor) + " ";
    return missing;
  }
};

TEST_P(QuestionEditsFromScratchTest, TheSheetEqualsOneNumberedAndLaidOutFromScratch) {
  const FROM_SCRATCH_CASE c = GetParam();
  Build(SheetLayout(c.sequence), c.sequence);
  // The points nodes that reading gives, as a sheet opened from its file holds them.
  CEditHaiten::GiveMissingParts(Root(), m_given);
  PutCaretInMajor(c.place);
  SettleIdleLayout();
  ASSERT_EQ(DifferenceFromScratch(), "");
  Make(c.edit);
  EXPECT_TRUE(Root().IsNumberedInOrder()) << Numbers();
  EXPECT_EQ(PartsWithoutPoints(), "");
  SettleIdleLayout();
  EXPECT_EQ(DifferenceFromScratch(), "");
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("edited")), "") << Numbers();
}

INSTANTIATE_TEST_SUITE_P(EditsAndPlaces, QuestionEditsFromScratchTest, ::testing::ValuesIn([] {
                           std::vector<FROM_SCRATCH_CASE> cases;
                           for (int edit = 0; edit <= int(Edit::UndoPasteLines); ++edit)
                             for (int place = 0; place <= int(Place::Last); ++place)
                               for (int sequence : {0, 1}) cases.push_back({Edit(edit), Place(place), sequence});
                           return cases;
                         }()));

}  // namespace
