// The format of all question numbers over a scripted dialog.

#include <QRadioButton>
#include <gtest/gtest.h>

#include "elements/EditDmonno.h"
#include "elements/EditMonno.h"
#include "tests/app/QuestionSheetView.h"
#include "ui/BangoFormatDlg.h"
#include "ui/ModalDialog.h"

namespace {

class VorelViewNumberFormatTest : public QuestionSheetView {
 protected:
  // The cast gives null when the node found is not a question number, and the callers read
  // m_nFormat unchecked, so the part must hold its number before this is called.
  CEditQuestionNumber* NumberIn(const char* part, DWORD type) {
    return dynamic_cast<CEditQuestionNumber*>(PartNamed(part)->FindDescendant(type));
  }
};

// The dialog shows the sheet's first numbers; OK gives every number the chosen styles,
// without an undo step.
TEST_F(VorelViewNumberFormatTest, ChosenStylesReachEveryNumberWithoutAnUndoStep) {
  Build("Q1 Q1.1 Q2 Q2.1", 0, false);
  for (const char* part : {"Q1", "Q2"}) {
    PutCaretIn(part);
    m_view.OnInsertDmonno();
  }
  for (const char* part : {"Q1.1", "Q2.1"}) {
    PutCaretIn(part);
    m_view.OnInsertMonno();
  }
  // Start styles 4 and 5 differ from the 7 and 9 chosen below, so neither the dialog's checked
  // buttons nor the final formats can match by accident.
  Root().SetAllMajorNumberFormat(4);
  Root().SetAllMinorNumberFormat(5);
  // Taken after the four insertions, so a difference at the end can come only from the format
  // command.
  const int groups = m_doc.GetHistory().GetGroupCount();
  // The script has to exist before the command below opens the dialog it answers.
  CScriptedDialogs script([](CModalDialog& dialog) {
    auto& d = dynamic_cast<CBangoFormatDlg&>(dialog);
    EXPECT_TRUE(d.GetMajorButton(4)->isChecked());
    EXPECT_TRUE(d.GetMinorButton(5)->isChecked());
    d.GetMajorButton(7)->setChecked(true);
    d.GetMinorButton(9)->setChecked(true);
    EXPECT_TRUE(d.PressOK());
  });
  m_view.OnQuestionNumberFormat();
  for (const char* part : {"Q1", "Q2"}) EXPECT_EQ(NumberIn(part, NTYPE_EDITDMONNO)->m_nFormat, 7) << part;
  for (const char* part : {"Q1.1", "Q2.1"}) EXPECT_EQ(NumberIn(part, NTYPE_EDITMONNO)->m_nFormat, 9) << part;
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups);
}

}  // namespace
