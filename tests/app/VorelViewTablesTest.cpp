// Table insertion, table frames and the format of all question numbers over scripted dialogs.

#include <QCheckBox>
#include <QRadioButton>

#include "elements/EditCell.h"
#include "elements/EditTable.h"
#include "model/EditChar.h"
#include "model/NodeTypes.h"
#include "resources/Resource.h"
#include "ui/CmdUI.h"
#include "ui/ModalDialog.h"
#include "tests/app/ViewFixture.h"
#include "ui/BangoFormatDlg.h"
#include "ui/SpinEdit.h"
#include "ui/TableFormatDlg.h"
#include "ui/TableInsertDlg.h"

// Tests drive the view's command handlers directly, while a CScriptedDialogs object alive in the
// same scope answers the modal dialog a handler opens. The outcome is then read from the node tree
// under the first part, the caret and the undo history. SetUp gives each test a fresh horizontal
// sheet, and InsertTable runs a whole insertion for tests that need a table first.
class VorelViewTablesTest : public ViewFixture {
 protected:
  // "春は" in the first part.
  void SetUp() override {
    MakeSheet(false);
    // Inserting at count - 1 keeps the last child last: with n children, 春 goes to index n - 1 and
    // は to n.
    for (char16_t c : std::u16string(u"春は")) FirstPart()->InsertChild(FirstPart()->GetChildCount() - 1, new CEditChar(c));
    // The characters bypassed the view's commands, so hint 0 makes it lay out the sheet again.
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  // A negative undo index counts as 0: three groups give 3 steps at index -1 and 2 at index 1.
  int Steps() { return m_doc.GetHistory().GetGroupCount() - std::max(m_doc.GetHistory().GetUndoIndex(), 0); }
  Bytes Snapshot() {
    // Forced to 1 before the bytes are taken, so two snapshots cannot differ by this flag alone.
    FirstPart()->SetSentenceModified(1);
    return TreeBytes();
  }
  // Null when the part holds no table, so callers assert the result before using it.
  CEditTable* Table() { return dynamic_cast<CEditTable*>(FirstPart()->FindDescendant(NTYPE_EDITTABLE)); }
  // Selects the two characters, caret after them.
  void SelectText() {
    const int last = FirstPart()->GetChildCount() - 1;
    m_view.SetCaretNode(FirstPart()->GetEditChildAt(last));
    // 春 stands at last - 2 and は at last - 1, so the range up to the caret covers both.
    m_view.GetCaret().m_pAnchor = FirstPart()->GetEditChildAt(last - 2);
  }
  void InsertTable(const char* rows, const char* columns) {
    CScriptedDialogs script([&](CModalDialog& dialog) {
      // The reference cast throws if another kind of dialog opens.
      auto& d = dynamic_cast<CTableInsertDlg&>(dialog);
      EXPECT_EQ(d.GetRowsEdit()->GetText(), QStringLiteral("2"));
      EXPECT_EQ(d.GetColumnsEdit()->GetText(), QStringLiteral("2"));
      d.GetRowsEdit()->SetText(QString::fromLatin1(rows));
      d.GetColumnsEdit()->SetText(QString::fromLatin1(columns));
      EXPECT_TRUE(d.PressOK());
    });
    m_view.OnInsertTable();
  }
};

TEST_F(VorelViewTablesTest, TableReplacesTheSelectionInOneStepWithTheCaretInItsFirstCell) {
  const Bytes before = Snapshot();
  SelectText();
  InsertTable("3", "4");
  CEditTable* table = Table();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetChildCount(), 12);
  EXPECT_EQ(FirstPart()->FindDescendant(NTYPE_EDITCHAR), nullptr);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, table->GetEditChildAt(0)->GetFirstCaretChild());
  // Removing the selected text and inserting the table share one undo step.
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(m_doc.IsModified());
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(VorelViewTablesTest, CancelKeepsTheSelectionAndTheHistory) {
  const Bytes before = Snapshot();
  SelectText();
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressCancel(); });
  m_view.OnInsertTable();
  // Without this count, a dialog that never opened would pass the checks below too.
  EXPECT_EQ(script.m_nRuns, 1);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Steps(), 0);
  EXPECT_NE(m_view.GetCaret().m_pAnchor, nullptr);
}

TEST_F(VorelViewTablesTest, FrameOffClearsEveryBorderAndOnSetsTheWidth) {
  InsertTable("2", "3");
  CEditTable* table = Table();
  ASSERT_TRUE(table);
  // Cleared after the insertion, so the final IsModified check answers for the format command
  // alone.
  m_doc.SetModifiedFlag(FALSE);
  const int steps = Steps();
  CCmdUI state(ID_TABLE_FORMAT);
  m_view.OnUpdateTableFormat(&state);
  EXPECT_TRUE(state.m_bEnabled);
  for (bool on : {false, true}) {
    CScriptedDialogs script([&](CModalDialog& dialog) {
      auto& d = dynamic_cast<CTableFormatDlg&>(dialog);
      // The inserted table starts framed, so the passes must run off, then on; each finds the
      // state the previous one left.
      EXPECT_EQ(d.GetFrameBox()->isChecked(), !on);  // as the cells have it
      d.GetFrameBox()->setChecked(on);
      if (on) d.GetWidthEdit()->SetText(QStringLiteral("2"));
      EXPECT_TRUE(d.PressOK());
    });
    m_view.OnTableFormat();
    // Two rows of three make six cells; 0 and 5 are the first and last.
    for (CEditNode* node : {static_cast<CEditNode*>(table), table->GetEditChildAt(0), table->GetEditChildAt(5)}) {
      EXPECT_EQ(node->m_nBorderStyle, on ? LS_SOLID : LS_NONE) << on;
      if (!on) {
        EXPECT_EQ(node->m_nBorderWidth, 0);
      }
    }
    EXPECT_EQ(Steps(), steps);
  }
  EXPECT_EQ(table->GetEditChildAt(3)->m_nBorderWidth, table->m_nBorderWidth);
  EXPECT_GT(table->m_nBorderWidth, 0);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(VorelViewTablesTest, TableFormatNeedsACaretInACell) {
  CCmdUI state(ID_TABLE_FORMAT);
  m_view.SetCaretNode(FirstPart()->GetEditChildAt(0));
  m_view.OnUpdateTableFormat(&state);
  EXPECT_FALSE(state.m_bEnabled);
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressCancel(); });
  m_view.OnTableFormat();
  EXPECT_EQ(script.m_nRuns, 0);
}

TEST_F(VorelViewTablesTest, NumberFormatsProposedOnASheetWithoutNumbers) {
  for (bool vertical : {false, true}) {
    if (vertical) MakeSheet(true);
    CScriptedDialogs script([&](CModalDialog& dialog) {
      auto& d = dynamic_cast<CBangoFormatDlg&>(dialog);
      EXPECT_TRUE(d.GetMajorButton(vertical ? 2 : 0)->isChecked()) << vertical;
      EXPECT_TRUE(d.GetMinorButton(vertical ? 3 : 1)->isChecked()) << vertical;
      d.PressCancel();
    });
    m_view.OnQuestionNumberFormat();
    // The expectations inside the script count only if the dialog really ran.
    EXPECT_EQ(script.m_nRuns, 1);
  }
}
