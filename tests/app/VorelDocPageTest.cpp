// The document's sheet-wide commands: page setup, spacing, answer display, name-field pages
// and the field-size reset, worked through scripted dialogs.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

#include "elements/EditTable.h"

#include "app/commands/ViewCommands.h"
#include "resources/Resource.h"
#include "tests/app/QuestionSheetView.h"
#include "ui/AnswerDisplayDlg.h"
#include "ui/KimeiranDlg.h"
#include "ui/PointSpacingDlg.h"
#include "ui/PageFieldPage.h"
#include "ui/PageMarginPage.h"
#include "ui/PageSetupSheet.h"
#include "ui/PageSizePage.h"

namespace {

class VorelDocPageTest : public QuestionSheetView {
 protected:
  // Subtracts the undo index from the group count, with a negative index taken as zero: 4 groups
  // at index 1 give 3. Tests compare the value before and after a command to see whether it
  // recorded a step.
  int Groups() { return m_doc.GetHistory().GetGroupCount() - std::max(0, m_doc.GetHistory().GetUndoIndex()); }
  // Returns the nodes themselves in child order, so comparing two results checks identity, not
  // just equal content. A child that is not a CEditNode would appear as null.
  std::vector<CEditNode*> Copies() {
    std::vector<CEditNode*> copies;
    for (CQVXMLNode* child : Root().m_nodePageKimeiran.m_arrChildren) copies.push_back(dynamic_cast<CEditNode*>(child));
    return copies;
  }
  // A sheet whose answer runs over several pages.
  void BuildLongAnswer() {
    Build("Q1 F1 A1", 0, false);
    AddParagraphsTo(PartNamed("A1"), 120);
    // The update comes after the paragraphs are added because the caller reads the page count
    // next.
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  // The pages are ticked as the dialog opens; OK keeps them.
  void SetNameFieldPages(const std::vector<int>& flags) {
    // Pages count from 1 while the vector counts from 0, so flags {1, 0, 1} tick pages 1 and 3.
    // Pages past the end of the vector keep their state.
    for (size_t i = 0; i < flags.size(); ++i) Root().SetNameFieldPage(int(i) + 1, flags[i]);
    CScriptedDialogs script([&](CModalDialog& dialog) { dialog.PressOK(); });
    m_doc.EditKimeiranPages(nullptr);
  }
};

TEST_F(VorelDocPageTest, VerticalSheetShowsThePaperTurnedAndStoresItBack) {
  MakeSheet(true);
  SIZE stored{};
  Root().GetPageSize(&stored);
  // Four different values make a swapped side show up, and 1234 is no multiple of 100, so the loss
  // of the remainder shows too: it is displayed as 12 and comes back as 1200.
  const RECT margins{1234, 1500, 2000, 2500};
  Root().SetMargins(&margins);
  Root().m_nLineSpacing = 100;
  const int groups = Groups();
  SIZE shown{};
  RECT shownMargins{};
  int shownLine = 0;
  CScriptedDialogs script([&](CModalDialog& dialog) {
    // The cast is to a reference, so a dialog of another type throws instead of being read
    // wrongly.
    auto& sheet = dynamic_cast<CPageSetupSheet&>(dialog);
    shown = SIZE{sheet.m_sizePage.m_nPaperWidth, sheet.m_sizePage.m_nPaperHeight};
    const CPageMarginPage& page = sheet.m_marginPage;
    shownMargins = RECT{LONG(page.m_nLeft), LONG(page.m_nTop), LONG(page.m_nRight), LONG(page.m_nBottom)};
    shownLine = sheet.m_sizePage.m_nLineSpacing;
    dialog.PressOK();
  });
  EXPECT_EQ(m_doc.DoPageSetup(0, nullptr), 1);
  EXPECT_EQ(shown.cx, stored.cy / 100);
  EXPECT_EQ(shown.cy, stored.cx / 100);
  // Shown left is the stored bottom, top the stored left, right the stored top.
  EXPECT_EQ(shownMargins.left, 25);
  EXPECT_EQ(shownMargins.top, 12);
  EXPECT_EQ(shownMargins.right, 15);
  EXPECT_EQ(shownMargins.bottom, 20);
  // The line spacing is doubled for display, 100 to 200, and halved again on OK.
  EXPECT_EQ(shownLine, 200);
  SIZE after{};
  Root().GetPageSize(&after);
  EXPECT_EQ(after.cx, stored.cx / 100 * 100);
  EXPECT_EQ(after.cy, stored.cy / 100 * 100);
  RECT back{};
  Root().GetMargins(&back);
  EXPECT_EQ(back.left, 1200);
  EXPECT_EQ(back.top, 1500);
  EXPECT_EQ(back.right, 2000);
  EXPECT_EQ(back.bottom, 2500);
  EXPECT_EQ(Root().m_nLineSpacing, 100);
  EXPECT_TRUE(m_doc.IsModified());
  // Page setup marks the document modified but adds no undo group.
  EXPECT_EQ(Groups(), groups);
}

// Two columns with a table wider than one ask first; No keeps one column and applies the rest.
TEST_F(VorelDocPageTest, WideTableAsksBeforeTwoColumns) {
  // Both answers start from a freshly made sheet with one column, so the second round owes nothing
  // to the first.
  for (int answer : {ANSWER_NO, ANSWER_YES}) {
    SCOPED_TRACE(answer);
    MakeSheet(false);
    Root().m_page.m_nColumnCount = 1;
    const RECT margins{2000, 2000, 2000, 2000};
    Root().SetMargins(&margins);
    auto* table = new CEditTable;
    // The ink rectangle is set by hand to a width of 12000, which is what makes the table too wide
    // for one of two columns.
    table->m_rcInk = RECT{1000, 0, 1000 + 12000, 500};
    FirstPart()->InsertChild(0, table);
    // Emptying the list lets the size check below count this round's messages alone.
    m_messages.m_shown.clear();
    m_messages.m_answers = {answer};
    CScriptedDialogs script([](CModalDialog& dialog) {
      auto& sheet = dynamic_cast<CPageSetupSheet&>(dialog);
      sheet.m_sizePage.GetColumnsGroup()->button(1)->click();
      dialog.PressOK();
    });
    EXPECT_EQ(m_doc.DoPageSetup(0, nullptr), 1);
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].text, CStringW(u"はみ出す表組みがあります。よろしいですか？"));
    EXPECT_EQ(m_messages.m_shown[0].caption, CStringW(u"確認"));
    // The second button is the default, so pressing Enter means No and keeps the single column.
    EXPECT_EQ(m_messages.m_shown[0].nButtons, MB_BUTTONS_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(m_messages.m_shown[0].nIcon, MB_ICON_INFORMATION);
    EXPECT_EQ(Root().m_page.m_nColumnCount, answer == ANSWER_YES ? 2 : 1);
    RECT back{};
    Root().GetMargins(&back);
    // 2000 is a multiple of 100, so it survives the trip through the dialog unchanged whichever
    // answer is given.
    EXPECT_EQ(back.top, 2000);
  }
}

TEST_F(VorelDocPageTest, LineSpacingIsShownDoubledAndStoredHalved) {
  MakeSheet(false);
  // An odd value shows that doubling loses nothing: 141 is shown as 282 and halves back to 141. OK
  // marks the document modified even though the value ends up the same.
  Root().m_nLineSpacing = 141;
  int shown = 0;
  CScriptedDialogs script([&](CModalDialog& dialog) {
    shown = dynamic_cast<CPointSpacingDlg&>(dialog).m_nSpacing;
    dialog.PressOK();
  });
  m_doc.OnLineSpacing();
  EXPECT_EQ(shown, 282);
  EXPECT_EQ(Root().m_nLineSpacing, 141);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(VorelDocPageTest, CancelLeavesTheSheetUntouched) {
  MakeSheet(false);
  // The serialized tree is compared as a whole, so a change to any stored field would be caught,
  // not just to the page settings.
  const Bytes before = TreeBytes();
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressCancel(); });
  EXPECT_EQ(m_doc.DoPageSetup(1, nullptr), IDCANCEL);
  EXPECT_EQ(TreeBytes(), before);
  EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(VorelDocPageTest, PrintAndPreviewButtonsApplyTheSetup) {
  MakeSheet(false);
  const RECT margins{1234, 1234, 1234, 1234};
  for (int button : {int(IDC_PRINT), int(IDC_PRINT_PREVIEW)}) {
    // The margins are set again for each button, since the first round leaves 1200 behind and the
    // second would then pass without applying anything.
    Root().SetMargins(&margins);
    CScriptedDialogs script([&](CModalDialog& dialog) { dynamic_cast<CPageSetupSheet&>(dialog).PressButton(button); });
    EXPECT_EQ(m_doc.DoPageSetup(0, nullptr), 1);
    RECT back{};
    Root().GetMargins(&back);
    EXPECT_EQ(back.left, 1200) << button;
  }
}

// The print button prints right after the setup: the print dialog is offered the pages.
TEST_F(VorelDocPageTest, PrintButtonPostsThePrintCommand) {
  MakeSheet(false);
  CViewCommands commands(&m_view);
  m_view.SetCommandTarget(&commands);
  CScriptedDialogs script([](CModalDialog& dialog) { dynamic_cast<CPageSetupSheet&>(dialog).PressButton(IDC_PRINT); });
  EXPECT_EQ(m_doc.DoPageSetup(0, nullptr), 1);
  // The command is posted, not run inside DoPageSetup, so no pages have been offered until the
  // event loop is given a turn.
  EXPECT_EQ(m_messages.m_offeredPages.second, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_messages.m_offeredPages, (std::pair<int, int>{1, Root().m_nPageCount}));
  // The command object is local while the view belongs to the fixture, so the view must let go of
  // it before the test ends.
  m_view.SetCommandTarget(nullptr);
}

TEST_F(VorelDocPageTest, NameFieldOnPagesOneAndThreeIsOneUndoableStep) {
  Build("Q1 | Q2 | Q3", 0, false);
  ASSERT_EQ(Root().m_nPageCount, 3);
  // This first step gives the starting state with one copy on page 1; the group count is taken
  // after it, so only the second change is measured.
  SetNameFieldPages({1, 0, 0});
  const std::vector<CEditNode*> former = Copies();
  ASSERT_EQ(former.size(), 1u);
  const int groups = Groups();
  SetNameFieldPages({1, 0, 1});
  EXPECT_EQ(Copies().size(), 2u);
  EXPECT_TRUE(Root().IsNameFieldPage(1));
  EXPECT_FALSE(Root().IsNameFieldPage(2));
  EXPECT_TRUE(Root().IsNameFieldPage(3));
  EXPECT_EQ(Groups(), groups + 1);
  m_view.OnEditUndo();
  // Undo must bring back the very same node, since the lists hold pointers; a rebuilt copy with
  // equal content would fail here.
  EXPECT_EQ(Copies(), former);
  EXPECT_FALSE(Root().IsNameFieldPage(3));
  m_view.OnEditRedo();
  EXPECT_EQ(Copies().size(), 2u);
  EXPECT_TRUE(Root().IsNameFieldPage(3));
}

// The copy of a vanished page is parked, not deleted: undo and redo of the name-field step
// that made it still reach it.
TEST_F(VorelDocPageTest, AnswerDisplayDropsCopiesOfVanishedPagesSafely) {
  BuildLongAnswer();
  const int pages = Root().m_nPageCount;
  ASSERT_GE(pages, 3);
  std::vector<int> flags(size_t(pages), 0);
  // Ticking the first and last pages leaves one copy that survives and one whose page disappears
  // once the answer is hidden.
  flags.front() = flags.back() = 1;
  SetNameFieldPages(flags);
  ASSERT_EQ(Copies().size(), 2u);
  const int groups = Groups();
  CScriptedDialogs script([](CModalDialog& dialog) {
    dynamic_cast<CAnswerDisplayDlg&>(dialog).GetButton(1022)->click();
    dialog.PressOK();
  });
  m_doc.OnAnswerDisplay();
  EXPECT_LT(Root().m_nPageCount, pages);
  EXPECT_EQ(Copies().size(), 1u);
  EXPECT_FALSE(Root().IsNameFieldPage(pages));
  EXPECT_NE(PartNamed("A1")->m_bHidden, 0);
  // Changing the answer display adds no group, so the first undo below reaches the name-field
  // step.
  EXPECT_EQ(Groups(), groups);
  // Going back, forward and back again makes the history handle the dropped copy in both
  // directions; the last undo returns to the state before any page was ticked.
  m_view.OnEditUndo();
  m_view.OnEditRedo();
  m_view.OnEditUndo();
  EXPECT_TRUE(Copies().empty());
}

TEST_F(VorelDocPageTest, ResetFieldSizesRecordsOnlyWhatItChanges) {
  Build("Q1 F1 Q2", 0, false);
  // Clears any modified mark left by building the sheet, so the check after the first reset sees
  // only what the reset did.
  m_doc.SetModifiedFlag(FALSE);
  const int groups = Groups();
  m_doc.ResetFieldSizes();
  // With no part resized there is nothing to record: no empty undo group and no modified mark.
  EXPECT_EQ(Groups(), groups);
  EXPECT_FALSE(m_doc.IsModified());
  PartNamed("Q1")->m_nAreaWidth = 5000;
  PartNamed("F1")->m_nAreaWidth = 3000;
  m_doc.ResetFieldSizes();
  EXPECT_EQ(PartNamed("Q1")->m_nAreaWidth, 0);
  EXPECT_EQ(PartNamed("F1")->m_nAreaWidth, 0);
  // Two parts were reset but only one group was added, so a single undo brings back both 5000 and
  // 3000.
  EXPECT_EQ(Groups(), groups + 1);
  EXPECT_TRUE(m_doc.IsModified());
  m_view.OnEditUndo();
  EXPECT_EQ(PartNamed("Q1")->m_nAreaWidth, 5000);
  EXPECT_EQ(PartNamed("F1")->m_nAreaWidth, 3000);
}

}  // namespace
