/*
 * Builds one part holding plain characters, nested blocks and a table, then runs format commands
 * on it through CViewCommands and reads back the undo history, the caret's typing format and the
 * node fields. SetUp leaves the whole part selected and the document unmodified, so a test that
 * needs another range moves the anchor and caret first. The table of rows drives one test that
 * compares the recorded nodes and codes, undoes the command and compares the tree's bytes. The
 * remaining tests cover a missing or empty range, a range the command does not reach, and
 * numbering under an underline.
 */
#include <QAction>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/commands/ViewCommands.h"
#include "elements/EditCyukai.h"
#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "elements/EditTable.h"
#include "math/EditMath.h"
#include "model/UndoAction.h"
#include "model/UndoGroup.h"
#include "resources/Resource.h"
#include "tests/app/ViewFixture.h"
#include "ui/CmdUI.h"

namespace {

// Indexes m_nodes and names the expected nodes in kRows. RubyChar, KanjiChar and AnswerChar sit
// inside the block named just before them, so a row can tell a command that marks the block from
// one that goes into it.
enum Slot { Char0, Ruby, RubyChar, Kanbun, KanjiChar, EmptyKanbun, Answer, AnswerChar, Formula, Table, Char1, SlotCount };

// A part of: two characters around a ruby, a kanbun block with and one without its kanji
// part, an in-text answer, a formula and a table; the whole of it selected.
class VorelViewFormatTest : public ViewFixture {
 protected:
  void SetUp() override {
    MakeSheet(false);
    CEditNode* part = FirstPart();
    (void)part;
    LOGFONTA lf{};
    GetDefaultFont(&lf, FALSE);
    lf.lfHeight = -std::abs(GetDefaultHeight());
    // Has to be set before the first Add, which gives m_lf to the node it inserts.
    m_lf = lf;
    Add(Char0, new CEditChar(u'あ'));
    auto* ruby = new CEditRuby;
    auto* base = new CEditRubyBase;
    // Nested characters are stored in their slots by hand, because Add handles only direct
    // children of the part.
    m_nodes[RubyChar] = new CEditChar(u'漢');
    base->AppendChild(m_nodes[RubyChar]);
    base->AppendChild(new CEditCR);
    auto* reading = new CEditRubyText;
    reading->AppendChild(new CEditChar(u'か'));
    reading->AppendChild(new CEditCR);
    ruby->AppendChild(base);
    ruby->AppendChild(reading);
    Add(Ruby, ruby);
    auto* kanbun = new CEditKan;
    kanbun->CreatePartsFromText(CStringW(u"字"), FALSE, &lf);
    kanbun->LockParts(TRUE);
    Add(Kanbun, kanbun);
    // The kanji character exists only once CreatePartsFromText has built the box. EmptyKanbun
    // skips that call and so has no such character to offer.
    m_nodes[KanjiChar] = kanbun->GetKanjiBox()->GetEditChildAt(0);
    Add(EmptyKanbun, new CEditKan);
    auto* answer = new CEditCyukai;
    m_nodes[AnswerChar] = new CEditChar(u'答');
    answer->AppendChild(m_nodes[AnswerChar]);
    answer->AppendLineEnd();
    Add(Answer, answer);
    Add(Formula, new CEditMath);
    Add(Table, new CEditTable);
    Add(Char1, new CEditChar(u'い'));
    m_view.OnUpdate(nullptr, 0, nullptr);
    m_doc.SetModifiedFlag(FALSE);
    SelectAllOfPart();
  }
  // Inserts before the part's last child, so nodes keep the order of the calls and that last child
  // stays last. With 3 children the new node goes in at index 2 and the old last one moves to 3.
  void Add(Slot slot, CEditNode* node) {
    if (!m_nodes[slot]) m_nodes[slot] = node;
    node->SetLogFont(m_lf, nullptr);
    FirstPart()->InsertChild(FirstPart()->GetChildCount() - 1, node);
  }
  // The caret node is the end of the range and not part of it. Standing on the part's last child,
  // it leaves everything from Char0 to Char1 selected.
  void SelectAllOfPart() {
    m_view.GetCaret().m_pAnchor = m_nodes[Char0];
    m_view.SetCaretNode(FirstPart()->GetEditChildAt(FirstPart()->GetChildCount() - 1));
  }
  // A failed ASSERT_TRUE leaves only this helper, and the calling test goes on. The helper must
  // return void for the macro to compile.
  void Run(UINT nID) {
    CViewCommands commands(&m_view);
    ASSERT_TRUE(commands.OnCmdMsg(nID, CN_COMMAND, nullptr));
  }
  // Gives a group only while the undo index is 0 and null otherwise, so callers check the result
  // before using it.
  CUndoGroup* LastGroup() {
    CUndoHistory& history = m_doc.GetHistory();
    return history.GetUndoIndex() == 0 ? history.GetGroupAt(0) : nullptr;
  }
  // Sends the command's update through a throwaway action, so no check mark carries over from an
  // earlier call. pText may be null when the caption is not wanted.
  bool Checked(UINT nID, QString* pText = nullptr) {
    QAction action;
    CCmdUI ui(nID, &action);
    CViewCommands commands(&m_view);
    ui.DoUpdate(&commands);
    if (pText) *pText = action.text();
    return action.isChecked();
  }

  LOGFONTA m_lf{};
  // Compared by address with the nodes in the undo records, and used again after an undo, so the
  // tests rely on the same node objects staying in the tree.
  CEditNode* m_nodes[SlotCount] = {};
};

// Both sets are compared for equality, so a missing entry fails as much as an extra one, while
// repeated records of one node or code count once. The codes are pooled over the whole group and
// do not say which node got which.
struct FORMAT_ROW {
  const char* name;
  UINT nID;
  std::set<int> changed;  // slots the command records on
  std::set<int> codes;
};

// Bold and italic go into the kanbun and the answer, while the underline rows record on those
// blocks themselves and on the formula. Ruby and Table appear in no row: the ruby is reached
// through its base character. Removing the underline adds UNDO_KASEN_STYLE to the six codes that
// setting one records.
const FORMAT_ROW kRows[] = {
    {"bold", ID_FORMAT_BOLD, {Char0, RubyChar, KanjiChar, AnswerChar, Char1}, {UNDO_BOLD}},
    {"italic", ID_FORMAT_ITALIC, {Char0, RubyChar, KanjiChar, AnswerChar, Char1}, {UNDO_ITALIC}},
    {"underline", ID_UNDERLINE_DOUBLE, {Char0, RubyChar, Kanbun, EmptyKanbun, Answer, Formula, Char1},
     {UNDO_UNDERLINE_STYLE, UNDO_UNDERLINE_WIDTH, UNDO_BORDER_BEFORE_STYLE, UNDO_BORDER_BEFORE_WIDTH,
      UNDO_BORDER_AFTER_STYLE, UNDO_BORDER_AFTER_WIDTH}},
    {"underline none", ID_UNDERLINE_NONE, {Char0, RubyChar, Kanbun, EmptyKanbun, Answer, Formula, Char1},
     {UNDO_UNDERLINE_STYLE, UNDO_UNDERLINE_WIDTH, UNDO_BORDER_BEFORE_STYLE, UNDO_BORDER_BEFORE_WIDTH,
      UNDO_BORDER_AFTER_STYLE, UNDO_BORDER_AFTER_WIDTH, UNDO_KASEN_STYLE}},
    {"line-through", ID_STRIKEOUT_WAVE, {Char0, RubyChar, Char1}, {UNDO_LINE_THROUGH_STYLE, UNDO_LINE_THROUGH_WIDTH}},
    {"text colour", ID_TEXT_COLOR_RED, {Char0, RubyChar, Char1}, {UNDO_TEXT_COLOR}},
    {"background", ID_BACK_COLOR_AQUA, {Char0, RubyChar, Char1}, {UNDO_BACKGROUND_COLOR}},
    {"hatch", ID_HATCH_HORIZONTAL, {Char0, RubyChar, Char1}, {UNDO_BACKGROUND_PATTERN}},
    {"condensed", ID_FORMAT_CONDENSED, {Char0, RubyChar, Char1}, {UNDO_CONDENSED}},
    {"expanded", ID_FORMAT_EXPANDED, {Char0, RubyChar, Char1}, {UNDO_EXPANDED}},
    {"subscript", ID_FORMAT_SUBSCRIPT, {Char0, RubyChar, Char1}, {UNDO_SUBSCRIPT}},
    {"superscript", ID_FORMAT_SUPERSCRIPT, {Char0, RubyChar, Char1}, {UNDO_SUPERSCRIPT}},
    {"frame line", ID_FRAMELINE_THICK, {Char0, Char1}, {UNDO_BORDER_STYLE, UNDO_BORDER_WIDTH}},
};

}  // namespace

// Each command records on the nodes its walk reaches, with its own codes, in one step that
// undo takes back to the very bytes.
TEST_F(VorelViewFormatTest, EachCommandWalksItsNodesInOneUndoStep) {
  for (const FORMAT_ROW& row : kRows) {
    SCOPED_TRACE(row.name);
    // Rows share one document, so the flag is cleared again here; otherwise the check after the
    // command could pass on an earlier row's change.
    m_doc.SetModifiedFlag(FALSE);
    SelectAllOfPart();
    // The view is updated before both snapshots, here and after the undo, so the bytes are
    // compared in like states.
    m_view.OnUpdate(nullptr, 0, nullptr);
    FirstPart()->SetSentenceModified(1);  // a mark the command sets for good
    const Bytes before = TreeBytes();
    Run(row.nID);
    ASSERT_TRUE(LastGroup());
    std::set<int> changed;
    std::set<int> codes;
    const CUndoGroup* group = LastGroup();
    for (int i = 0; i < group->GetCount(); ++i) {
      codes.insert(group->GetAt(i).m_nCode);
      // Records on nodes without a slot, such as the reading's character or a line end, are left
      // out of the changed set, though their codes still count.
      for (int s = 0; s < SlotCount; ++s)
        if (group->GetAt(i).m_pNode == m_nodes[s]) changed.insert(s);
    }
    EXPECT_EQ(changed, row.changed);
    EXPECT_EQ(codes, row.codes);
    EXPECT_TRUE(m_doc.IsModified());
    m_view.OnEditUndo();
    m_view.OnUpdate(nullptr, 0, nullptr);
    const Bytes after = TreeBytes();
    // Comparing through a plain bool keeps a mismatch from printing both byte arrays.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before);
  }
}

// The command toggles: the first run sets the typing font's weight to FW_BOLD and the second takes
// it off, with the check mark following the typing font.
TEST_F(VorelViewFormatTest, WithoutSelectionOnlyTheTypingFormatChanges) {
  m_view.GetCaret().ClearSelection();
  const int groups = m_doc.GetHistory().GetGroupCount();
  Run(ID_FORMAT_BOLD);
  EXPECT_EQ(m_view.GetCaret().m_lfNew.lfWeight, FW_BOLD);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups);
  EXPECT_TRUE(Checked(ID_FORMAT_BOLD));
  Run(ID_FORMAT_BOLD);
  EXPECT_FALSE(Checked(ID_FORMAT_BOLD));
}

// Only a table selected: the frame line reaches nothing, yet the sheet counts as changed.
TEST_F(VorelViewFormatTest, AWalkThatTouchesNothingRecordsNothingButMarksModified) {
  m_view.GetCaret().m_pAnchor = m_nodes[Table];
  // The range ends before Char1, which a frame line would otherwise record on, so the table is all
  // it holds.
  m_view.SetCaretNode(m_nodes[Char1]);
  const int groups = m_doc.GetHistory().GetGroupCount();
  Run(ID_FRAMELINE_SINGLE);
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups);
  EXPECT_TRUE(m_doc.IsModified());
}

// Anchor and caret node on one node past the start: a caret without a range, nothing set.
TEST_F(VorelViewFormatTest, TextColourWithAnchorAndCaretOnOneNodeTakesNoRange) {
  m_view.GetCaret().m_pAnchor = m_nodes[Kanbun];
  m_view.SetCaretNode(m_nodes[Kanbun]);
  const int groups = m_doc.GetHistory().GetGroupCount();
  Run(ID_TEXT_COLOR_BLUE);
  // COLORREF keeps blue in its high byte, so 0xFF0000 is pure blue. The caret takes the colour
  // although no node does.
  EXPECT_EQ(m_view.GetCaret().m_crColor, COLORREF(0xFF0000));
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups);
  EXPECT_EQ(m_nodes[Char0]->m_crColor, COLORREF(0));
}

// A number style is planted first so that both outcomes show: the single underline leaves the 3
// alone and sets style 1, then removing it brings number style, underline style and width to 0.
TEST_F(VorelViewFormatTest, UnderlineNoneClearsNumberingAndAStyleAddsNone) {
  m_nodes[Char0]->m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = 3; });
  Run(ID_UNDERLINE_SINGLE);
  EXPECT_EQ(m_nodes[Char0]->m_kasen->nNumberStyle, 3);
  EXPECT_EQ(m_nodes[Char0]->m_nUnderlineStyle, 1);
  Run(ID_UNDERLINE_NONE);
  EXPECT_EQ(m_nodes[Char0]->m_kasen->nNumberStyle, 0);
  EXPECT_EQ(m_nodes[Char0]->m_nUnderlineStyle, 0);
  EXPECT_EQ(m_nodes[Char0]->m_nUnderlineWidth, 0);
}
