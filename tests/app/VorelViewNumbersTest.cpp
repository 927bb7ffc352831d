/*
 * Checks inserting major and minor question numbers through the view: the format a new number
 * takes, where each command is enabled, and how a selection is replaced. Each test builds a sheet
 * from part names, places the caret and then calls the view's handlers directly, so the caret must
 * be set first. Results are read from the part's child nodes, the command states and the
 * document's modified flag and undo history.
 */
#include <gtest/gtest.h>

#include <vector>

#include "elements/EditDmonno.h"
#include "elements/EditMonno.h"
#include "resources/Resource.h"
#include "tests/app/QuestionSheetView.h"
#include "ui/CmdUI.h"

namespace {

class VorelViewNumbersTest : public QuestionSheetView {
 protected:
  // The formats of the part's numbers of the type, in order.
  static std::vector<int> Formats(CEditNode* part, DWORD type) {
    // Looks at direct children only; a part without such a number gives an empty vector.
    std::vector<int> formats;
    for (int i = 0; i < part->GetChildCount(); ++i)
      if (part->GetChildAt(i)->m_nType == type)
        formats.push_back(static_cast<CEditQuestionNumber*>(part->GetChildAt(i))->m_nFormat);
    return formats;
  }
};

// Without a number in the sheet the direction chooses; later numbers copy the first.
TEST_F(VorelViewNumbersTest, FormatsComeFromTheDirectionThenFromTheFirstNumber) {
  struct ROW {
    bool vertical;
    int major;
    int minor;
  } rows[] = {{true, 2, 3}, {false, 0, 1}};
  for (const ROW& row : rows) {
    Build("Q1 Q1.1 Q2 Q2.1", 0, row.vertical);
    // Starting in the later parts leaves Q1 and Q1.1 free for the second round, when the sheet
    // already holds numbers.
    PutCaretIn("Q2");
    m_view.OnInsertDmonno();
    PutCaretIn("Q2.1");
    m_view.OnInsertMonno();
    EXPECT_EQ(Formats(PartNamed("Q2"), NTYPE_EDITDMONNO), std::vector<int>{row.major});
    EXPECT_EQ(Formats(PartNamed("Q2.1"), NTYPE_EDITMONNO), std::vector<int>{row.minor});
    EXPECT_TRUE(m_doc.IsModified());

    // 5 and 6 occur in neither row, so finding them in Q1 and Q1.1 shows a copied format and not
    // the direction's.
    Root().SetAllMajorNumberFormat(5);
    Root().SetAllMinorNumberFormat(6);
    PutCaretIn("Q1");
    m_view.OnInsertDmonno();
    PutCaretIn("Q1.1");
    m_view.OnInsertDmonno();  // a minor's sentence takes no major number
    m_view.OnInsertMonno();
    EXPECT_EQ(Formats(PartNamed("Q1"), NTYPE_EDITDMONNO), std::vector<int>{5});
    EXPECT_EQ(Formats(PartNamed("Q1.1"), NTYPE_EDITDMONNO), std::vector<int>{});
    EXPECT_EQ(Formats(PartNamed("Q1.1"), NTYPE_EDITMONNO), std::vector<int>{6});
  }
}

TEST_F(VorelViewNumbersTest, EachNumberIsOfferedInItsOwnSentence) {
  Build("Q1 F1 Q1.1 F1.1 T", 0);
  struct ROW {
    const char* caret;
    bool major;
    bool minor;
  } rows[] = {{"Q1", true, false}, {"F1", true, false}, {"Q1.1", false, true}, {"F1.1", false, true}};
  for (const ROW& row : rows) {
    PutCaretIn(row.caret);
    CCmdUI major(ID_INSERT_DMONNO), minor(ID_INSERT_MONNO);
    m_view.OnUpdateInsertDmonno(&major);
    m_view.OnUpdateInsertMonno(&minor);
    EXPECT_EQ(bool(major.m_bEnabled), row.major) << row.caret;
    EXPECT_EQ(bool(minor.m_bEnabled), row.minor) << row.caret;
  }
  // In a text box, outside any question sentence, neither is offered and neither inserts.
  m_view.SetCaretNode(Root().GetEditChildAt(4)->GetFirstCaretChild());
  CCmdUI major(ID_INSERT_DMONNO), minor(ID_INSERT_MONNO), formula(ID_INSERT_FORMULA_MODE);
  // Preset to TRUE so that the FALSE expected below must have been written by the update handlers.
  major.m_bEnabled = minor.m_bEnabled = TRUE;
  m_view.OnUpdateInsertDmonno(&major);
  m_view.OnUpdateInsertMonno(&minor);
  m_view.OnUpdateFormulaMode(&formula);
  EXPECT_FALSE(major.m_bEnabled);
  EXPECT_FALSE(minor.m_bEnabled);
  EXPECT_TRUE(formula.m_bEnableChanged);
  EXPECT_FALSE(formula.m_bEnabled);
  // Called directly, whatever the update state, so the handlers themselves must refuse.
  m_view.OnInsertDmonno();
  m_view.OnInsertMonno();
  EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(VorelViewNumbersTest, ASelectionIsReplacedAndRestoredInOneStep) {
  Build("Q1 F1", 0);
  CEditNode* part = PartNamed("Q1");
  const Bytes before = Snapshot();
  const int count = part->GetChildCount();
  // Anchor at child 0 and caret at child 3 select children 0 to 2: with 10 children, 3 go and 1
  // number comes, leaving 8, or 9 with a points node.
  m_view.GetCaret().m_pAnchor = part->GetEditChildAt(0);
  m_view.SetCaretNode(part->GetEditChildAt(3));
  m_view.OnInsertDmonno();
  // A part numbered as a question gets the hidden points node reading would give it.
  EXPECT_EQ(part->GetChildCount(), count - 3 + 1 + (part->FindDescendant(NTYPE_EDITHAITEN) ? 1 : 0));
  EXPECT_EQ(part->GetChildAt(0)->m_nType, NTYPE_EDITDMONNO);
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
  // Removing the selection and inserting the number share one group, so the single undo below
  // restores both.
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
