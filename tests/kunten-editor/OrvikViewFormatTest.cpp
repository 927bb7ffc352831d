/*
 * Checks what the formatting commands do to a passage that mixes plain characters, a ruby and
 * kanbun blocks. A test selects children by index, the later index being exclusive, runs a command
 * or a format bar handler, and then looks at the nodes, the check marks, the caret's input format
 * and the number of undo groups. Several tests also undo and compare archived bytes with those
 * taken before. Face and size come from the scripted host. The default font outlives a single
 * test, so the tests that change it save it first and put it back at the end.
 */
#include <QAction>

#include <cstring>
#include <functional>

#include "elements/EditCyukai.h"
#include "elements/EditOkurigana.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "model/EditCR.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/AnsiCodePage.h"
#include "tests/kunten-editor/OrvikPassageFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScriptedMessages.h"
#include "ui/CmdUI.h"
#include "ui/ColorMenu.h"
#include "ui/ToolBarNotify.h"

namespace {

using OrvikViewFormatTest = OrvikPassageFixture;

}  // namespace

TEST_F(OrvikViewFormatTest, CommandTablesGiveTheirValues) {
  EXPECT_EQ(COrvikView::LineOfCommand(ID_UNDERLINE_NONE), (std::pair{0, 0}));
  // The first number is the line style that later tests find on the nodes, such as 4 for dashed
  // and 7 for wave. Thick has style 1, the style a single underline gives, and is told apart by
  // the second number.
  EXPECT_EQ(COrvikView::LineOfCommand(ID_UNDERLINE_THICK), (std::pair{1, 3}));
  EXPECT_EQ(COrvikView::LineOfCommand(ID_STRIKEOUT_DOTTED), (std::pair{3, 1}));
  EXPECT_EQ(COrvikView::LineOfCommand(ID_STRIKEOUT_DASHED), (std::pair{4, 1}));
  EXPECT_EQ(COrvikView::LineOfCommand(ID_FRAMELINE_WAVE), (std::pair{7, 1}));
  // Indexed by distance from ID_HATCH_NONE, so the command ids must stay consecutive. The patterns
  // do not follow the order of the ids: the third entry is 5, the value the hatch row below
  // expects for ID_HATCH_CROSS.
  const int hatches[] = {0, 4, 5, 6, 3, 1, 2};
  for (UINT id = ID_HATCH_NONE; id <= ID_HATCH_VERTICAL; ++id)
    EXPECT_EQ(COrvikView::HatchOfCommand(id), hatches[id - ID_HATCH_NONE]);
  // COLORREF keeps red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. Text and
  // background ids must both run in this order from their black entry.
  const COLORREF colours[] = {0x000000, 0xC0C0C0, 0x808080, 0xFFFFFF, 0x000080, 0x0000FF, 0x800080, 0xFF00FF,
                              0x008000, 0x00FF00, 0x008080, 0x00FFFF, 0x800000, 0xFF0000, 0x808000, 0xFFFF00};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(CColorMenu::GetCommandColor(ID_TEXT_COLOR_BLACK + i), colours[i]);
    EXPECT_EQ(CColorMenu::GetCommandColor(ID_BACK_COLOR_BLACK + i), colours[i]);
  }
}

// Which nodes each command reaches over the whole passage.
TEST_F(OrvikViewFormatTest, EachCommandReachesItsKindsOfNode) {
  using T = OrvikPassageFixture;
  auto chars = [](T* t) { return std::vector<CEditNode*>{t->Node(Char0), t->Node(RubyChar), t->Node(Char1)}; };
  struct Row {
    const char* name;
    UINT nID;
    // Serves both lists: it must hold for the reached nodes and fail for the untouched ones.
    std::function<bool(const CEditNode&)> changed;
    // Nodes are looked up through the fixture when the row runs, not when the table is made,
    // because Build sets up the passage anew for each row.
    std::function<std::vector<CEditNode*>(T*)> reached;
    std::function<std::vector<CEditNode*>(T*)> untouched;
  };
  const Row rows[] = {
      {"bold", ID_FORMAT_BOLD, [](const CEditNode& n) { return n.m_lf->lfWeight == FW_BOLD; },
       [](T* t) {
         // Bold lands on the kanji inside a block and the character inside a ruby; the fonts of
         // the block and the ruby themselves stay as they were.
         return std::vector<CEditNode*>{t->Node(Char0), t->Node(RubyChar), t->KanjiOf(Block0), t->KanjiOf(Block1),
                                        t->Node(Char1)};
       },
       [](T* t) { return std::vector<CEditNode*>{t->Node(Block0), t->Node(Ruby)}; }},
      // A ruby's own underline is kept by no file: its characters take the line.
      {"underline", ID_UNDERLINE_DOUBLE, [](const CEditNode& n) { return n.m_nUnderlineStyle == 2; },
       [](T* t) { return std::vector<CEditNode*>{t->Node(Char0), t->Node(RubyChar), t->Node(Char1)}; },
       [](T* t) { return std::vector<CEditNode*>{t->Node(Block0), t->KanjiOf(Block0), t->Node(Ruby)}; }},
      {"block underline", ID_UNDERLINE_WAVE, [](const CEditNode& n) { return n.m_nBorderBeforeStyle == 7; },
       [](T* t) { return std::vector<CEditNode*>{t->Node(Block0), t->Node(Block1)}; },
       [](T* t) { return std::vector<CEditNode*>{t->Node(Char0), t->Node(Ruby)}; }},
      {"strike-out", ID_STRIKEOUT_DASHED, [](const CEditNode& n) { return n.m_nLineThroughStyle == 4; }, chars,
       [](T* t) { return std::vector<CEditNode*>{t->Node(Block0), t->KanjiOf(Block0), t->Node(Ruby)}; }},
      {"text colour", ID_TEXT_COLOR_RED, [](const CEditNode& n) { return n.m_crColor == 0x0000FF; }, chars,
       [](T* t) { return std::vector<CEditNode*>{t->Node(Block0), t->KanjiOf(Block0)}; }},
      {"background", ID_BACK_COLOR_TEAL, [](const CEditNode& n) { return n.m_crBackground == 0x808000; }, chars,
       [](T* t) { return std::vector<CEditNode*>{t->Node(Block0), t->KanjiOf(Block0)}; }},
      {"hatch", ID_HATCH_CROSS, [](const CEditNode& n) { return n.m_nBackgroundPattern == 5; }, chars,
       [](T* t) { return std::vector<CEditNode*>{t->Node(Block0), t->KanjiOf(Block0), t->Node(Ruby)}; }},
      {"frame line", ID_FRAMELINE_DOUBLE, [](const CEditNode& n) { return n.m_nBorderStyle == 2; },
       [](T* t) { return std::vector<CEditNode*>{t->Node(Char0), t->Node(Char1)}; },
       [](T* t) {
         // Unlike the underline, the frame also passes over the character inside the ruby.
         return std::vector<CEditNode*>{t->Node(RubyChar), t->Node(Ruby), t->Node(Block0), t->KanjiOf(Block0)};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Build();
    // Taken after Build and before the command, so the comparison after Undo also catches
    // leftovers in the archive that the row's predicate does not look at.
    const Bytes before = Archive();
    SelectAll();
    Run(row.nID);
    for (CEditNode* node : row.reached(this)) EXPECT_TRUE(row.changed(*node));
    for (CEditNode* node : row.untouched(this)) EXPECT_FALSE(row.changed(*node));
    EXPECT_EQ(Groups(), 1);
    Undo();
    EXPECT_EQ(Archive(), before);
  }
}

TEST_F(OrvikViewFormatTest, BoldWithoutSelectionTogglesOnlyTheInputWeight) {
  m_view.SetCaretNode(Node(Char0));
  const Bytes before = Archive();
  // Gives the toggle a known start: normal, then bold, then normal again.
  Caret().m_lfNew.lfWeight = FW_NORMAL;
  Run(ID_FORMAT_BOLD);
  EXPECT_EQ(Caret().m_lfNew.lfWeight, FW_BOLD);
  EXPECT_TRUE(Checked(ID_FORMAT_BOLD));
  Run(ID_FORMAT_BOLD);
  EXPECT_EQ(Caret().m_lfNew.lfWeight, FW_NORMAL);
  EXPECT_FALSE(Checked(ID_FORMAT_BOLD));
  // With no selection the weight is only kept for later typing, so there is nothing to undo.
  EXPECT_EQ(Groups(), 0);
  EXPECT_EQ(Archive(), before);
}

TEST_F(OrvikViewFormatTest, UnderlineNoneOnBlocksAlsoEndsTheirNumbering) {
  Select(2, 4);
  Run(ID_INSERT_KASEN_RENBAN);
  // Without these checks the zeros expected below would also pass if the numbering command had
  // done nothing.
  ASSERT_GT(Node(Block0)->m_kasen->nNumberStyle, 0);
  ASSERT_GT(Node(Block0)->m_nBorderBeforeStyle, 0);
  Select(2, 4);
  Run(ID_UNDERLINE_NONE);
  for (int slot : {Block0, Block1}) {
    EXPECT_EQ(Node(slot)->m_nBorderBeforeStyle, 0);
    EXPECT_EQ(Node(slot)->m_kasen->nNumberStyle, 0);
  }
  // The node before Block1 is Block0, whose line has just been removed.
  m_view.SetCaretNode(Node(Block1));
  EXPECT_FALSE(Checked(ID_FORMAT_UNDERLINE));
}

// The caret's previous sibling decides the underline and strike-out check marks.
TEST_F(OrvikViewFormatTest, LineCheckMarksFollowTheNodeBeforeTheCaret) {
  Select(0, 1);
  Run(ID_UNDERLINE_SINGLE);
  Select(0, 1);
  Run(ID_STRIKEOUT_SINGLE);
  // Char0, the only child in the range 0 to 1, stands just before the ruby.
  m_view.SetCaretNode(Node(Ruby));
  EXPECT_TRUE(Checked(ID_FORMAT_UNDERLINE));
  EXPECT_TRUE(Checked(ID_FORMAT_STRIKEOUT));
  // Char0 is the first child and has no previous sibling; the mark is still on here, where Char0
  // itself is underlined.
  m_view.SetCaretNode(Node(Char0));
  EXPECT_TRUE(Checked(ID_FORMAT_UNDERLINE));
  // The node before Block0 is the ruby, which the range 0 to 1 left out.
  m_view.SetCaretNode(Node(Block0));
  EXPECT_FALSE(Checked(ID_FORMAT_UNDERLINE));
  EXPECT_FALSE(Checked(ID_FORMAT_BORDER));
  Run(ID_FRAMELINE_DOTTED);
  EXPECT_TRUE(Checked(ID_FORMAT_BORDER));
  Run(ID_FRAMELINE_NONE);
  // Choosing no frame leaves the caret a border width of 1, not 0.
  EXPECT_EQ(Caret().m_nBorderWidth, 1);
}

// Anchor and caret node on one node: nothing is coloured past the first child.
TEST_F(OrvikViewFormatTest, TextColourHasItsOwnRange) {
  Select(4, 4);
  Run(ID_TEXT_COLOR_BLUE);
  // The colour goes to the caret for later typing, while Char1 and the history stay unchanged.
  EXPECT_EQ(Caret().m_crColor, COLORREF(0xFF0000));
  EXPECT_NE(Node(Char1)->m_crColor, COLORREF(0xFF0000));
  EXPECT_EQ(Groups(), 0);
  // The exception: an empty range on the first child does colour that child.
  Select(0, 0);
  Run(ID_TEXT_COLOR_BLUE);
  EXPECT_EQ(Node(Char0)->m_crColor, COLORREF(0xFF0000));
  // The anchor lies after the caret here. The range is still 0 up to 4, so the ruby's character is
  // coloured and Char1, at index 4, is not.
  Select(4, 0);
  Run(ID_TEXT_COLOR_LIME);
  EXPECT_EQ(Node(RubyChar)->m_crColor, COLORREF(0x00FF00));
  EXPECT_NE(Node(Char1)->m_crColor, COLORREF(0x00FF00));
}

TEST_F(OrvikViewFormatTest, SizeOverTheWholePassageSetsTheDefaultFormatAndTheLineEnd) {
  // PassageFont reads this default, so leaving it changed would alter the passages of later tests.
  // Only EXPECT checks stand between here and the restore, so a failed one cannot skip it.
  LOGFONTA savedDefault{};
  GetDefaultFont(&savedDefault, TRUE);
  const Bytes before = Archive();
  // The slot must hold a kanbun block, because the cast is unchecked. An empty right kana box
  // gives 0.
  auto kanaHeight = [this](int slot) {
    CEditNode* kana = static_cast<CEditKan*>(Node(slot))->GetRightKanaBox()->GetFirstCaretChild();
    return kana ? int(kana->m_lf->lfHeight) : 0;
  };
  const int kanaBefore = kanaHeight(Block0);
  m_host.m_nTypedSize = 1411;
  // The caret stands on the final line end, which is outside the range and yet takes the size too.
  Select(0, ChildCount() - 1);
  EXPECT_TRUE(m_view.OnFormatBarNotify(TBN_FONT_ENTER, 32779));
  for (int slot : {Block0, Block1}) {
    // The typed size is used as it is, with only its sign turned: 1411 becomes -1411.
    EXPECT_EQ(KanjiOf(slot)->m_lf->lfHeight, -1411);
    EXPECT_NE(kanaHeight(slot), kanaBefore) << "the parts follow the kanji";
  }
  EXPECT_EQ(Node(Char0)->m_lf->lfHeight, -1411);
  EXPECT_EQ(Node(FinalEnd)->m_lf->lfHeight, -1411);
  LOGFONTA lf{};
  GetDefaultFont(&lf, TRUE);
  EXPECT_EQ(lf.lfHeight, -1411);
  EXPECT_EQ(Groups(), 1);
  Undo();
  EXPECT_EQ(Archive(), before);
  SetDefaultFont(&savedDefault, TRUE);
}

// The caret's weight, slant and face are its characters' own: the default takes the size alone.
TEST_F(OrvikViewFormatTest, SizeOverTheWholePassageGivesTheDefaultTheSizeAlone) {
  LOGFONTA savedDefault{};
  GetDefaultFont(&savedDefault, TRUE);
  using Change = void (*)(LOGFONTA&);
  const std::pair<const char*, Change> carets[] = {
      {"bold", [](LOGFONTA& lf) { lf.lfWeight = FW_BOLD; }},
      {"italic", [](LOGFONTA& lf) { lf.lfItalic = 1; }},
      {"Times", [](LOGFONTA& lf) { std::strcpy(lf.lfFaceName, "Times New Roman"); }}};
  for (const auto& caret : carets) {
    // Each round has to start from the saved default, because the round before left its height at
    // -1411.
    SetDefaultFont(&savedDefault, TRUE);
    m_host.m_nTypedSize = 1411;
    Select(0, ChildCount() - 1);
    // Changed after Select, so that selecting cannot overwrite the caret's font before the size is
    // entered.
    caret.second(Caret().m_lfNew);
    EXPECT_TRUE(m_view.OnFormatBarNotify(TBN_FONT_ENTER, 32779));
    LOGFONTA expected = savedDefault;
    expected.lfHeight = -1411;
    // The width is cleared along with the new height; with 0 the font mapper picks a width to suit
    // the height.
    expected.lfWidth = 0;
    LOGFONTA lf{};
    GetDefaultFont(&lf, TRUE);
    // Compares the whole structure, including bytes after the end of the face name. The checks
    // that follow show which field differs.
    EXPECT_EQ(std::memcmp(&lf, &expected, sizeof lf), 0) << caret.first;
    EXPECT_EQ(lf.lfWeight, savedDefault.lfWeight) << caret.first;
    EXPECT_EQ(lf.lfItalic, savedDefault.lfItalic) << caret.first;
    EXPECT_STREQ(lf.lfFaceName, savedDefault.lfFaceName) << caret.first;
    Undo();
  }
  SetDefaultFont(&savedDefault, TRUE);
}

TEST_F(OrvikViewFormatTest, SizeOfPartOfThePassageLeavesTheDefaultFormat) {
  LOGFONTA before{};
  GetDefaultFont(&before, TRUE);
  m_host.m_nTypedSize = 500;
  // Covers the ruby and Block0; Block1 at index 3 is the exclusive end and keeps its size.
  Select(1, 3);
  m_view.OnSelChangeFontSize();
  EXPECT_EQ(Node(RubyChar)->m_lf->lfHeight, -500);
  EXPECT_EQ(KanjiOf(Block0)->m_lf->lfHeight, -500);
  EXPECT_NE(KanjiOf(Block1)->m_lf->lfHeight, -500);
  LOGFONTA after{};
  GetDefaultFont(&after, TRUE);
  EXPECT_EQ(after.lfHeight, before.lfHeight);
  EXPECT_NE(Node(FinalEnd)->m_lf->lfHeight, -500);
}

TEST_F(OrvikViewFormatTest, FaceAndSizeMessages) {
  m_host.m_strSelectedFace = "Halvern Gaiji";
  SelectAll();
  const Bytes before = Archive();
  m_view.OnSelChangeFontName();
  // An ASSERT, because the next lines index into the list.
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  EXPECT_EQ(m_messages.m_shown[0].text, CStringW(u"外字を入力する際は、外字パレットを使用して下さい。"));
  EXPECT_EQ(m_messages.m_shown[0].caption, CStringW(u"セルミナ"));
  EXPECT_EQ(m_messages.m_shown[0].nIcon, MB_ICON_INFORMATION);
  // The face is kept for typing although the passage is left alone.
  EXPECT_STREQ(Caret().m_lfNew.lfFaceName, "Halvern Gaiji");
  // The selection survives the message, so the size change below still has a range to act on, and
  // its unchanged archive is due to the refused 0.
  EXPECT_EQ(Caret().m_pAnchor, Child(0));
  EXPECT_EQ(Archive(), before);
  m_host.m_nTypedSize = 0;
  m_view.OnSelChangeFontSize();
  ASSERT_EQ(m_messages.m_shown.size(), 2u);
  EXPECT_EQ(m_messages.m_shown[1].text, CStringW(u"数値が正しくありません。"));
  EXPECT_EQ(Archive(), before);
}

TEST_F(OrvikViewFormatTest, FaceGoesToCharactersRubyBasesAndBlocks) {
  m_host.m_strSelectedFace = WideToAnsi(u"ＭＳ ゴシック");
  SelectAll();
  const Bytes before = Archive();
  m_view.ApplyFontName();
  // Read back from the input font, so the check does not depend on the form in which the view
  // stores the chosen name.
  const std::string face = Caret().m_lfNew.lfFaceName;
  for (CEditNode* node : {Node(Char0), Node(RubyChar), KanjiOf(Block0), Node(Char1)})
    EXPECT_EQ(std::string(node->m_lf->lfFaceName), face);
  Undo();
  EXPECT_EQ(Archive(), before);
}

// 1026 shows the input face and the absolute height; 1025 from the face list is not handled.
TEST_F(OrvikViewFormatTest, FormatBarNotifications) {
  m_view.SetCaretNode(Node(Char0));
  Caret().m_lfNew.lfHeight = -371;
  CopyFaceName(Caret().m_lfNew.lfFaceName, WideToAnsi(u"@ＭＳ 明朝").c_str());
  EXPECT_TRUE(m_view.OnFormatBarNotify(TBN_FONT_REFRESH, 32779));
  EXPECT_EQ(m_host.m_strShownFace, std::string(Caret().m_lfNew.lfFaceName));
  EXPECT_EQ(m_host.m_nShownSize, 371);
  // A size is ready to be taken, so the height staying at -371 shows that the notification from
  // 32777 was ignored.
  m_host.m_nTypedSize = 800;
  EXPECT_FALSE(m_view.OnFormatBarNotify(TBN_FONT_ENTER, 32777));
  EXPECT_EQ(Caret().m_lfNew.lfHeight, -371);
}

// An in-text answer in a passage takes neither emphasis nor a face; as a box it takes the
// underline as its after-border.
TEST_F(OrvikViewFormatTest, InTextAnswerTakesOnlyTheUnderline) {
  auto* answer = new CEditCyukai;
  auto* inner = new CEditChar(u'答');
  inner->SetLogFont(PassageFont(), nullptr);
  answer->AppendChild(inner);
  answer->AppendLineEnd();
  Root().InsertChild(0, answer);
  // The answer was put straight into the tree, so the view is told to catch up before anything is
  // selected.
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_host.m_strSelectedFace = WideToAnsi(u"ＭＳ ゴシック");
  for (UINT nID : {UINT(ID_FORMAT_BOLD), UINT(ID_FORMAT_ITALIC), UINT(ID_UNDERLINE_SINGLE)}) {
    // Selected afresh for each command, so that no command depends on the range the previous one
    // left.
    SelectAll();
    Run(nID);
  }
  SelectAll();
  m_view.ApplyFontName();
  EXPECT_EQ(inner->m_lf->lfWeight, PassageFont().lfWeight);
  EXPECT_EQ(inner->m_lf->lfItalic, 0);
  EXPECT_STREQ(inner->m_lf->lfFaceName, PassageFont().lfFaceName);
  // The answer takes its line on the after side, whereas blocks take theirs on the before side.
  EXPECT_EQ(answer->m_nBorderAfterStyle, 1);
  // Shows that bold did run over the passage, so the answer's unchanged weight is no accident.
  EXPECT_EQ(Node(Char0)->m_lf->lfWeight, FW_BOLD);
}
