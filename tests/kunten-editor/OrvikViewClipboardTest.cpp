/*
 * Checks copy, cut, paste, undo and redo in the kunten view through the system clipboard and the
 * archived form of the passage. A paste test fills the clipboard, places the caret, calls the edit
 * handler and compares text, bytes or the number of history groups. The passage starts with 23
 * children: eight blocks and a line end, the same again, then four blocks and a line end; indexes
 * and expected strings rest on that layout. The last two tests skip the clipboard and push
 * hand-made undo groups into the history.
 */
#include <QClipboard>
#include <QMimeData>

#include <vector>

#include "elements/EditOkurigana.h"
#include "model/FontList.h"
#include "model/NodeListArchive.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/ClipboardFormats.h"
#include "tests/kunten-editor/OrvikViewFixture.h"
#include "ui/CmdUI.h"

namespace {

class OrvikViewClipboardTest : public OrvikViewFixture {
 protected:
  void SetUp() override {
    OrvikViewFixture::SetUp();
    Show(QSize(300, 700));
    // The clipboard is shared by the whole process, so content of an earlier test could still be
    // there.
    QGuiApplication::clipboard()->clear();
  }
  // The caret stands before child last, so Select(0, 2) covers children 0 and 1.
  void Select(int first, int last) {
    m_view.SetCaretNode(Child(last));
    Caret().m_pAnchor = Child(first);
    Caret().m_nAnchorAfter = 0;
  }
  static void PutBytes(const std::vector<BYTE>& bytes) {
    auto* data = new QMimeData;
    data->setData(kClipboardNodeListFormat, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    // The clipboard takes ownership of the QMimeData object.
    QGuiApplication::clipboard()->setMimeData(data);
  }
  static void PutText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
  // Plain characters as the main program copies them.
  static std::vector<BYTE> PlainCharacters(const char16_t* text) {
    // Store gets raw pointers, so owned keeps the nodes alive until the bytes are made. The loop
    // goes by UTF-16 unit, so text must hold no surrogate pairs.
    std::vector<std::unique_ptr<CEditNode>> owned;
    std::vector<CEditNode*> nodes;
    for (const char16_t* c = text; *c; ++c) {
      auto node = std::make_unique<CEditChar>();
      node->m_strText = CStringW(std::u16string(1, *c));
      LOGFONTA lf;
      GetDefaultFont(&lf, FALSE);
      node->m_lf = lf;
      nodes.push_back(node.get());
      owned.push_back(std::move(node));
    }
    return CNodeListArchive::Store(nodes);
  }
  // For comparing content: the bytes do not tell which node objects hold it.
  std::vector<BYTE> Snapshot() {
    std::vector<CEditNode*> nodes;
    for (int i = 0; i < ChildCount(); ++i) nodes.push_back(Child(i));
    return CNodeListArchive::Store(nodes);
  }
  // For comparing identity, where undo must bring back the very same node objects.
  std::vector<CEditNode*> Children() {
    std::vector<CEditNode*> children;
    for (int i = 0; i < ChildCount(); ++i) children.push_back(Child(i));
    return children;
  }
  // Gives a bar for a child that is no block, so string positions match child indexes as long as
  // each block holds a single UTF-16 unit.
  std::u16string Kanjis() {
    std::u16string text;
    for (int i = 0; i < ChildCount(); ++i) {
      CEditChar* kanji = Child(i)->m_nType == NTYPE_EDITKAN ? Kanji(Child(i)) : nullptr;
      text += kanji ? Text(kanji) : u"|";
    }
    return text;
  }
  BOOL Enabled(UINT nID) {
    CCmdUI state(nID);
    state.DoUpdate(&m_view);
    return state.m_bEnabled;
  }
};

TEST_F(OrvikViewClipboardTest, CopiedBlocksPasteUnchangedInThePassageAndNotInsideAPart) {
  // 春 goes in directly and not through the history, so the one group counted below is the paste.
  Child(1)->InsertBefore(Block(u"春"));
  Select(0, 2);
  m_view.OnEditCopy();
  ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(kClipboardNodeListFormat));
  PutCaret(10);
  m_view.OnEditPaste();
  // The passage has 24 children after the insert, and index 10 is the start of the second column,
  // so the copied 之春 appears right after the first bar.
  EXPECT_EQ(Kanjis(), u"之春之之之之之之之|之春之之之之之之之之|之之之之|");
  EXPECT_EQ(Groups(), 1);
  // Inside a kana box blocks are dropped.
  CEditNode* kana = dynamic_cast<CEditKan*>(Child(0))->GetRightKanaBox();
  ASSERT_NE(kana, nullptr);
  ASSERT_NE(kana->GetFirstCaretChild(), nullptr);
  m_view.SetCaretNode(kana->GetFirstCaretChild());
  const std::vector<BYTE> before = Snapshot();
  m_view.OnEditPaste();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(OrvikViewClipboardTest, CharactersOfTheMainProgramBecomeBlocksOrKanbunCharacters) {
  PutBytes(PlainCharacters(u"春眠"));
  PutCaret(0);
  // Pasted characters take the face of the caret's input font, so that font is read before the
  // paste.
  const LOGFONTA input = Caret().m_lfNew;
  m_view.OnEditPaste();
  ASSERT_EQ(ChildCount(), 25);
  EXPECT_EQ(Text(Kanji(Child(0))), u"春");
  EXPECT_EQ(Text(Kanji(Child(1))), u"眠");
  EXPECT_STREQ(Kanji(Child(0))->m_lf->lfFaceName, input.lfFaceName);
  // In a kana box they are kanbun characters.
  CEditNode* kana = dynamic_cast<CEditKan*>(Child(2))->GetRightKanaBox();
  m_view.SetCaretNode(kana->GetFirstCaretChild());
  m_view.OnEditPaste();
  ASSERT_GE(kana->GetChildCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(kana->GetEditChildAt(i)->m_nType, NTYPE_EDITKANCHAR);
  EXPECT_EQ(Text(kana->GetEditChildAt(0)), u"春");
}

// Blocks of the main program's kanbun paste here and the other way: both read the same bytes.
TEST_F(OrvikViewClipboardTest, BlocksFromTheMainProgramPasteAsTheyAre) {
  std::unique_ptr<CEditNode> block(Block(u"花"));
  PutBytes(CNodeListArchive::Store({block.get()}));
  PutCaret(0);
  m_view.OnEditPaste();
  EXPECT_EQ(Text(Kanji(Child(0))), u"花");
  Select(0, 0);
  m_view.OnEditCopy();
  std::vector<std::unique_ptr<CEditNode>> read;
  const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(kClipboardNodeListFormat);
  ASSERT_TRUE(CNodeListArchive::Load(std::vector<BYTE>(bytes.begin(), bytes.end()), &read));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->m_nType, NTYPE_EDITKAN);
}

TEST_F(OrvikViewClipboardTest, DamagedBytesPasteNothing) {
  std::unique_ptr<CEditNode> block(Block(u"花"));
  const std::vector<BYTE> good = CNodeListArchive::Store({block.get()});
  PutCaret(0);
  const std::vector<BYTE> before = Snapshot();
  // The cuts leave one byte, two bytes, half of the data, and all but the last byte.
  for (size_t cut : {size_t(1), size_t(2), good.size() / 2, good.size() - 1}) {
    PutBytes(std::vector<BYTE>(good.begin(), good.begin() + long(cut)));
    m_view.OnEditPaste();
  }
  std::vector<BYTE> flipped = good;
  flipped[0] = 0xFF;
  PutBytes(flipped);
  m_view.OnEditPaste();
  EXPECT_EQ(Snapshot(), before);
  // A refused paste leaves no empty group in the history.
  EXPECT_EQ(Groups(), 0);
}

TEST_F(OrvikViewClipboardTest, TextTakesTheFaceOfEachCharactersClass) {
  LOGFONTA numeric{};
  LOGFONTA half{};
  GetNumericFont(&numeric, TRUE);
  GetHankakuFont(&half, TRUE);
  // The letters get the half-width face and the digit the numeric one, each on its own block.
  PutText(QStringLiteral("ab1"));
  PutCaret(0);
  m_view.OnEditPaste();
  ASSERT_EQ(Kanjis().substr(0, 3), u"ab1");
  EXPECT_STREQ(Kanji(Child(0))->m_lf->lfFaceName, half.lfFaceName);
  EXPECT_STREQ(Kanji(Child(1))->m_lf->lfFaceName, half.lfFaceName);
  EXPECT_STREQ(Kanji(Child(2))->m_lf->lfFaceName, numeric.lfFaceName);
  EXPECT_EQ(Groups(), 1);
}

// A line break gives a line end, other control characters never enter (the passage must stay
// storable), a surrogate pair is one character.
TEST_F(OrvikViewClipboardTest, LineBreaksEndTheColumnAndControlCharactersAreDropped) {
  PutText(QString::fromUtf16(u"春\r\n眠\t\u0001𠮷\n"));
  PutCaret(0);
  m_view.OnEditPaste();
  // The \r\n pair gives one bar, tab and U+0001 give nothing, and 𠮷 takes two UTF-16 units, so
  // 春|眠𠮷|之 is 7 units long.
  EXPECT_EQ(Kanjis().substr(0, 7), u"春|眠𠮷|之");
  std::string bytes;
  EXPECT_TRUE(m_doc.StoreText(bytes));
  EXPECT_EQ(Groups(), 1);
}

TEST_F(OrvikViewClipboardTest, UndoAfterAPasteRestoresTheSelectionAndRedoPastesAgain) {
  const std::vector<BYTE> original = Snapshot();
  PutBytes(PlainCharacters(u"春眠"));
  Select(0, 2);
  m_view.OnEditPaste();
  // Two characters replace the two selected blocks, so the passage keeps its length.
  EXPECT_EQ(Kanjis().substr(0, 4), u"春眠之之");
  const std::vector<BYTE> pasted = Snapshot();
  // Removing the selection and inserting the text form one group: a single undo brings back the
  // original.
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), original);
  m_view.OnEditRedo();
  EXPECT_EQ(Snapshot(), pasted);
  m_view.OnEditUndo();
  m_view.OnEditUndo();  // nothing left: nothing happens
  EXPECT_EQ(Snapshot(), original);
}

TEST_F(OrvikViewClipboardTest, CutRemovesTheSelectionInOneGroup) {
  Select(0, 2);  // the caret stands before the third block
  EXPECT_TRUE(Enabled(ID_EDIT_CUT));
  m_view.OnEditCut();
  // 23 children less the two cut blocks; pasting them below gives 23 again.
  EXPECT_EQ(ChildCount(), 21);
  EXPECT_EQ(Groups(), 1);
  // Nothing is selected after the cut, so copy is off.
  EXPECT_FALSE(Enabled(ID_EDIT_COPY));
  PutCaret(0);
  m_view.OnEditPaste();
  EXPECT_EQ(ChildCount(), 23);
}

TEST_F(OrvikViewClipboardTest, SelectAllSpansThePassage) {
  PutCaret(5);
  EXPECT_TRUE(Enabled(ID_EDIT_SELECT_ALL));
  m_view.OnCmdMsg(ID_EDIT_SELECT_ALL, CN_COMMAND, nullptr);
  EXPECT_EQ(Caret().m_pAnchor, Root().GetFirstCaretChild());
  EXPECT_EQ(Caret().m_pCaretNode, Root().GetLastCaretChild());
  // Undo and redo are enabled even though this test has recorded no edit.
  EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
  EXPECT_TRUE(Enabled(ID_EDIT_REDO));
}

// Each value code of the history, undone and redone on the node that carries its field.
TEST_F(OrvikViewClipboardTest, EachUndoCodeIsUndoneAndRedone) {
  const int codes[] = {UNDO_FONT_SIZE,         UNDO_BOLD,
                       UNDO_ITALIC,            UNDO_TEXT_COLOR,
                       UNDO_BACKGROUND_COLOR,  UNDO_BACKGROUND_PATTERN,
                       UNDO_EXPANDED,          UNDO_CONDENSED,
                       UNDO_SUBSCRIPT,         UNDO_SUPERSCRIPT,
                       UNDO_UNDERLINE_STYLE,   UNDO_UNDERLINE_WIDTH,
                       UNDO_LINE_THROUGH_STYLE, UNDO_LINE_THROUGH_WIDTH,
                       UNDO_BORDER_STYLE,      UNDO_BORDER_WIDTH,
                       UNDO_BORDER_BEFORE_STYLE, UNDO_BORDER_BEFORE_WIDTH,
                       UNDO_BORDER_AFTER_STYLE, UNDO_BORDER_AFTER_WIDTH,
                       UNDO_TEXT_ALIGN,        UNDO_KASEN_STYLE,
                       UNDO_KASEN_FONT_SIZE,   UNDO_KASEN_FORCED_NUMBER};
  for (int code : codes) {
    // Child 8 is the line end of the first column, which carries the text alignment; the other
    // codes act on a character.
    CEditNode* node = code == UNDO_TEXT_ALIGN ? Child(8) : Kanji(Child(0));
    auto* group = new CUndoGroup;
    if (code == UNDO_FONT_SIZE)
      group->AddSizeAction(code, node, CSize(0, -700), CSize(0, -900));
    else
      group->AddValueAction(code, node, 1, 2);
    m_doc.GetHistory().PushUndo(group);
    // The group was pushed without being applied, so this first undo sets the old value on the
    // node and gives the later comparisons a known start.
    m_view.OnEditUndo();
    const std::vector<BYTE> undone = Snapshot();
    m_view.OnEditRedo();
    const std::vector<BYTE> redone = Snapshot();
    // Differing bytes show that the code reaches a field that is archived.
    EXPECT_NE(undone, redone) << code;
    m_view.OnEditUndo();
    EXPECT_EQ(Snapshot(), undone) << code;
    m_view.OnEditRedo();
    EXPECT_EQ(Snapshot(), redone) << code;
  }
  for (int code : {UNDO_FONT_FACE, UNDO_LOGFONT}) {
    LOGFONTA oldFont = *Kanji(Child(0))->m_lf;
    LOGFONTA newFont = oldFont;
    // Only the weight differs between the two fonts, so that one field tells undone from redone.
    newFont.lfWeight = 700;
    auto* group = new CUndoGroup;
    group->AddLogFontAction(code, Kanji(Child(0)), oldFont, newFont);
    m_doc.GetHistory().PushUndo(group);
    m_view.OnEditUndo();
    EXPECT_EQ(Kanji(Child(0))->m_lf->lfWeight, oldFont.lfWeight) << code;
    m_view.OnEditRedo();
    EXPECT_EQ(Kanji(Child(0))->m_lf->lfWeight, 700) << code;
  }
  auto* hyphen = new CUndoGroup;
  hyphen->AddValueAction(UNDO_KANBUN_HYPHEN, Child(1), 0, 1);
  m_doc.GetHistory().PushUndo(hyphen);
  m_view.OnEditRedo();
  m_view.OnEditUndo();
  EXPECT_EQ(dynamic_cast<CEditKan*>(Child(1))->m_bHyphen, 0);
  m_view.OnEditRedo();
  EXPECT_EQ(dynamic_cast<CEditKan*>(Child(1))->m_bHyphen, 1);
}

// Removals at an index and before a neighbour come back where they were, and go again.
TEST_F(OrvikViewClipboardTest, StructuralCodesAreUndoneAndRedone) {
  const std::vector<CEditNode*> original = Children();
  CEditNode* third = Child(3);
  CEditNode* fourth = Child(4);
  auto* group = new CUndoGroup;
  group->AddIndexAction(UNDO_REMOVE_AT, third, nullptr, 3, &Root(), 0, 0);
  third->Detach();
  // The detached node must stay alive, since undo links the same object in again.
  m_doc.AddPendingDelete(third);
  // Child(4) is the neighbour that stood at index 5, since third is already detached. It must be
  // read before fourth is detached too, or the index would name the node after it.
  group->AddNodeAction(UNDO_REMOVE_BEFORE, fourth, Child(4), 0, 0);
  fourth->Detach();
  m_doc.AddPendingDelete(fourth);
  m_doc.GetHistory().PushUndo(group);
  const std::vector<CEditNode*> removed = Children();
  m_view.OnEditUndo();
  EXPECT_EQ(Children(), original);
  m_view.OnEditRedo();
  EXPECT_EQ(Children(), removed);
}

}  // namespace
