/*
 * Runs a CUndoExecutor over small node trees and checks that Undo brings back the old state and
 * Redo the new one. Groups are filled either by setters, which record an entry while they change
 * the node, or by hand with actions that describe a change. Undo works through a group from its
 * end, Redo from its start, and the result tells whether the group was applied, applied without a
 * refresh or refused. A fake document and a fake view keep what the executor asks of them, such as
 * nodes waiting for deletion, page entries, the caret and the mode.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/BlockLineRelatedProperties.h"
#include "model/EditSentence.h"
#include "model/FontList.h"
#include "model/UndoExecutor.h"
#include "tests/support/FakeDocumentServices.h"

namespace {

class UndoExecutorTest : public ::testing::Test {
 protected:
  // Appends a node of the type these tests use for a plain character and returns it for later
  // checks. The tests never delete it themselves.
  CEditNode* AddChar(CEditNode& parent) {
    auto* node = new CEditNode(0x01001001);
    parent.AppendChild(node);
    return node;
  }

  CFakeDocumentServices m_document;
  CFakeEditView m_view;
  // Members are built in the order of declaration, so the document and the view must stand before
  // the executor that is constructed from them.
  CUndoExecutor m_executor{m_document, m_view};
  CEditNode m_sentence{NTYPE_EDITSENTENCE};
};

TEST_F(UndoExecutorTest, BoldOnThreeCharactersIsReversedBackwardsAndRepeatedForwards) {
  CEditNode* a = AddChar(m_sentence);
  CEditNode* b = AddChar(m_sentence);
  CEditNode* c = AddChar(m_sentence);
  // Three different weights make it visible when a value is restored to the wrong node. The third
  // node is already at 700, yet its measure flag is also expected back after Undo.
  a->m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 400; });
  b->m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 300; });
  c->m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 700; });
  CUndoGroup group;
  for (CEditNode* node : {a, b, c}) node->SetBold(TRUE, &group);
  // Here b has gone from 300 to 700 to 400. Undo must take back the last step first, 400 to 700 to
  // 300; in the other order b would end at 700. Redo repeats 700 and then 400.
  b->SetBold(FALSE, &group);  // a second change of b: only the right order gives the right value
  // Clears what the setters left behind, so that the flags checked after Undo can only come from
  // the executor.
  for (CEditNode* node : {a, b, c}) node->m_bNeedsMeasure = 0;

  EXPECT_EQ(m_executor.Undo(group), UndoResult::Applied);
  EXPECT_EQ(a->m_lf->lfWeight, 400);
  EXPECT_EQ(b->m_lf->lfWeight, 300);
  EXPECT_EQ(c->m_lf->lfWeight, 700);
  for (CEditNode* node : {a, b, c}) EXPECT_EQ(node->m_bNeedsMeasure, 1);

  EXPECT_EQ(m_executor.Redo(group), UndoResult::Applied);
  EXPECT_EQ(a->m_lf->lfWeight, 700);
  EXPECT_EQ(b->m_lf->lfWeight, 400);
  EXPECT_EQ(c->m_lf->lfWeight, 700);
}

TEST_F(UndoExecutorTest, FontSizeEndsAtTheStoredHeightBothWays) {
  // One run of the test: the node's width and height before the change, the size passed to
  // SetFontSize, and the height that the node must then hold.
  struct Case {
    LONG startWidth, startHeight;
    CSize size;
    LONG setHeight;
  };
  // A positive height is stored negated, 371 as -371, while -250 is stored as it is. The second
  // case also changes the width from 20 to 0, so an entry that kept just the height would fail.
  for (const Case& c : {Case{0, -371, CSize(0, 371), -371}, Case{20, -500, CSize(0, 371), -371},
                        Case{0, -371, CSize(5, -250), -250}}) {
    CEditNode* node = AddChar(m_sentence);
    node->m_lf.Modify([&](LOGFONTA& lf) { lf.lfWidth = c.startWidth; });
    node->SetLogFontHeight(c.startHeight);
    CUndoGroup group;
    node->SetFontSize(c.size, &group);
    EXPECT_EQ(node->m_lf->lfHeight, c.setHeight);
    m_executor.Undo(group);
    EXPECT_EQ(node->m_lf->lfWidth, c.startWidth);
    EXPECT_EQ(node->m_lf->lfHeight, c.startHeight);
    m_executor.Redo(group);
    // The width is taken over as given, without a change of sign.
    EXPECT_EQ(node->m_lf->lfWidth, c.size.cx);
    EXPECT_EQ(node->m_lf->lfHeight, c.setHeight);
  }
}

TEST_F(UndoExecutorTest, FaceChangeKeepsHeightWeightAndItalic) {
  LOGFONTA installed;
  // The test needs a real font because it compares the face and the character set with the
  // installed ones. The count is checked first, so that font 0 is asked for only if there is one.
  if (GetFontCount() == 0 || GetFontLogFont(0, &installed) < 0) GTEST_SKIP() << "no installed fonts";
  CEditNode* node = AddChar(m_sentence);
  node->m_lf.Modify([&](LOGFONTA& lf) { std::strcpy(lf.lfFaceName, "Old Face"); });
  node->SetLogFontHeight(-420);
  node->m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 700; });
  node->m_lf.Modify([](LOGFONTA& lf) { lf.lfItalic = 1; });
  // Taken after the whole setup, so that height, weight and italic belong to the state that Undo
  // has to restore.
  const LOGFONTA before = *node->m_lf;
  CUndoGroup group;
  // Assertions stop the test here, since without a recorded entry the checks after Undo and Redo
  // would mean nothing.
  ASSERT_NE(node->SetFontFace(installed.lfFaceName, &group), 0);
  ASSERT_EQ(group.GetCount(), 1);
  const LOGFONTA after = *node->m_lf;
  EXPECT_STREQ(after.lfFaceName, installed.lfFaceName);
  EXPECT_EQ(after.lfCharSet, installed.lfCharSet);

  m_executor.Undo(group);
  // Compares the complete record, including the bytes behind the NUL of the face name. LOGFONTA
  // has no padding that could differ by chance, so Undo has to put back the old record byte for
  // byte.
  EXPECT_EQ(std::memcmp(&*node->m_lf, &before, sizeof before), 0);
  m_executor.Redo(group);
  EXPECT_EQ(std::memcmp(&*node->m_lf, &after, sizeof after), 0);
  // The new face brings its character set with it, but these three values were set before the
  // change and must survive it.
  EXPECT_EQ(node->m_lf->lfHeight, -420);
  EXPECT_EQ(node->m_lf->lfWeight, 700);
  EXPECT_EQ(node->m_lf->lfItalic, 1);
}

// Describes one setter: the undo code its entry must carry, a call that changes the node, a call
// that reads the changed field back, and whether the setter itself marks the node for measuring.
struct IntSetterCase {
  const char* name;
  int code;
  std::function<void(CEditNode&, CUndoGroup*)> set;
  std::function<LONG(const CEditNode&)> get;
  bool remeasures;
};

TEST_F(UndoExecutorTest, EveryIntSetterRecordsAndIsReversedAndRepeated) {
  // Each value has to differ from the one in a new node, because the loop expects a change.
  // Expanded and condensed write the same field, as do subscript and superscript, so there just
  // the undo code tells the entries apart.
  const IntSetterCase cases[] = {
      {"text colour", UNDO_TEXT_COLOR, [](CEditNode& n, CUndoGroup* g) { n.SetTextColor(0xFF, g); },
       [](const CEditNode& n) { return LONG(n.m_crColor); }, false},
      {"background", UNDO_BACKGROUND_COLOR, [](CEditNode& n, CUndoGroup* g) { n.SetBackgroundColor(0x10, g); },
       [](const CEditNode& n) { return LONG(n.m_crBackground); }, false},
      {"pattern", UNDO_BACKGROUND_PATTERN, [](CEditNode& n, CUndoGroup* g) { n.SetBackgroundPattern(6, g); },
       [](const CEditNode& n) { return n.m_nBackgroundPattern; }, false},
      {"italic", UNDO_ITALIC, [](CEditNode& n, CUndoGroup* g) { n.SetItalic(TRUE, g); },
       [](const CEditNode& n) { return LONG(n.m_lf->lfItalic); }, true},
      {"expanded", UNDO_EXPANDED, [](CEditNode& n, CUndoGroup* g) { n.SetFontExpanded(TRUE, g); },
       [](const CEditNode& n) { return n.m_nFontStretch; }, true},
      {"condensed", UNDO_CONDENSED, [](CEditNode& n, CUndoGroup* g) { n.SetFontCondensed(TRUE, g); },
       [](const CEditNode& n) { return n.m_nFontStretch; }, true},
      {"subscript", UNDO_SUBSCRIPT, [](CEditNode& n, CUndoGroup* g) { n.SetSubscript(TRUE, g); },
       [](const CEditNode& n) { return n.m_nBaselineShift; }, true},
      {"superscript", UNDO_SUPERSCRIPT, [](CEditNode& n, CUndoGroup* g) { n.SetSuperscript(TRUE, g); },
       [](const CEditNode& n) { return n.m_nBaselineShift; }, true},
      {"underline style", UNDO_UNDERLINE_STYLE, [](CEditNode& n, CUndoGroup* g) { n.SetUnderlineStyle(7, g); },
       [](const CEditNode& n) { return n.m_nUnderlineStyle; }, false},
      {"underline width", UNDO_UNDERLINE_WIDTH, [](CEditNode& n, CUndoGroup* g) { n.SetUnderlineWidth(3, g); },
       [](const CEditNode& n) { return n.m_nUnderlineWidth; }, false},
      {"line-through style", UNDO_LINE_THROUGH_STYLE,
       [](CEditNode& n, CUndoGroup* g) { n.SetLineThroughStyle(2, g); },
       [](const CEditNode& n) { return n.m_nLineThroughStyle; }, false},
      {"line-through width", UNDO_LINE_THROUGH_WIDTH,
       [](CEditNode& n, CUndoGroup* g) { n.SetLineThroughWidth(3, g); },
       [](const CEditNode& n) { return n.m_nLineThroughWidth; }, false},
      {"border style", UNDO_BORDER_STYLE, [](CEditNode& n, CUndoGroup* g) { n.SetBorderStyle(4, g); },
       [](const CEditNode& n) { return n.m_nBorderStyle; }, false},
      {"border width", UNDO_BORDER_WIDTH, [](CEditNode& n, CUndoGroup* g) { n.SetBorderWidth(3, g); },
       [](const CEditNode& n) { return n.m_nBorderWidth; }, false},
      {"before style", UNDO_BORDER_BEFORE_STYLE, [](CEditNode& n, CUndoGroup* g) { n.SetBorderBeforeStyle(1, g); },
       [](const CEditNode& n) { return n.m_nBorderBeforeStyle; }, false},
      {"before width", UNDO_BORDER_BEFORE_WIDTH, [](CEditNode& n, CUndoGroup* g) { n.SetBorderBeforeWidth(3, g); },
       [](const CEditNode& n) { return n.m_nBorderBeforeWidth; }, false},
      {"after style", UNDO_BORDER_AFTER_STYLE, [](CEditNode& n, CUndoGroup* g) { n.SetBorderAfterStyle(5, g); },
       [](const CEditNode& n) { return n.m_nBorderAfterStyle; }, false},
      {"after width", UNDO_BORDER_AFTER_WIDTH, [](CEditNode& n, CUndoGroup* g) { n.SetBorderAfterWidth(3, g); },
       [](const CEditNode& n) { return n.m_nBorderAfterWidth; }, false},
      {"number style", UNDO_KASEN_STYLE, [](CEditNode& n, CUndoGroup* g) { n.SetKasenNumberStyle(6, g); },
       [](const CEditNode& n) { return n.m_kasen->nNumberStyle; }, true},
      {"number size", UNDO_KASEN_FONT_SIZE, [](CEditNode& n, CUndoGroup* g) { n.SetKasenNumberFontSize(300, g); },
       [](const CEditNode& n) { return n.m_kasen->nNumberSize; }, true},
      {"forced number", UNDO_KASEN_FORCED_NUMBER, [](CEditNode& n, CUndoGroup* g) { n.SetKasenForcedNumber(8, g); },
       [](const CEditNode& n) { return n.m_kasen->nForcedNumber; }, true},
  };
  for (const IntSetterCase& c : cases) {
    // A new node for each case keeps the changes of earlier cases out of the old value.
    CEditNode* node = AddChar(m_sentence);
    node->m_bNeedsMeasure = 0;
    const LONG before = c.get(*node);
    CUndoGroup group;
    c.set(*node, &group);
    const LONG after = c.get(*node);
    // The entry is read by index below, so the test must stop if none was recorded.
    ASSERT_EQ(group.GetCount(), 1) << c.name;
    EXPECT_NE(before, after) << c.name;
    EXPECT_EQ(group.GetAt(0).m_nCode, c.code) << c.name;
    EXPECT_EQ(group.GetAt(0).m_nOldValue, before) << c.name;
    // Measured before the executor runs: colours, lines and borders leave the flag alone, while a
    // change of font, position or number raises it.
    EXPECT_EQ(node->m_bNeedsMeasure, c.remeasures ? 1 : 0) << c.name;
    EXPECT_EQ(m_executor.Undo(group), UndoResult::Applied) << c.name;
    EXPECT_EQ(c.get(*node), before) << c.name;
    // Undo raises the flag even for setters that do not, such as the text colour.
    EXPECT_EQ(node->m_bNeedsMeasure, 1) << c.name;
    m_executor.Redo(group);
    EXPECT_EQ(c.get(*node), after) << c.name;
  }
}

TEST_F(UndoExecutorTest, NumberFaceStringAndLogFontAreReversedAndRepeated) {
  CEditNode* node = AddChar(m_sentence);
  // Copied into a string because the setter changes the face in the node, where a mere pointer
  // could show the new name.
  const std::string oldFace = node->m_kasen->szNumberFace;
  // Starts from the node's own font, so the height is the sole difference; a new node has -371.
  LOGFONTA lf = *node->m_lf;
  lf.lfHeight = -999;
  // Assigned directly and therefore not recorded, which makes it the text that Undo must return
  // to.
  node->m_strKasenString = u"old";
  CUndoGroup group;
  node->SetKasenNumberFontFace("Arial", &group);
  node->SetKasenNumberString(u"new", &group);
  node->SetLogFont(lf, &group);

  m_executor.Undo(group);
  EXPECT_EQ(std::string(node->m_kasen->szNumberFace), oldFace);
  EXPECT_EQ(node->m_strKasenString, u"old");
  EXPECT_EQ(node->m_lf->lfHeight, -371);
  m_executor.Redo(group);
  EXPECT_STREQ(node->m_kasen->szNumberFace, "Arial");
  EXPECT_EQ(node->m_strKasenString, u"new");
  EXPECT_EQ(node->m_lf->lfHeight, -999);
}

TEST_F(UndoExecutorTest, SentenceWidthAndHyphenDoNotRemeasure) {
  CEditNode* kan = AddChar(m_sentence);
  // The hyphen entry is aimed at a node of this type, so the plain character is turned into one.
  kan->m_nType = NTYPE_EDITKAN;
  m_sentence.m_nAreaWidth = 5000;
  CUndoGroup group;
  // The entries are added without making the change, from 5000 to 0 and from 0 to 1. That is why
  // Redo runs first in this test.
  group.AddValueAction(UNDO_SENTENCE_WIDTH, &m_sentence, 5000, 0);
  group.AddValueAction(UNDO_KANBUN_HYPHEN, kan, 0, 1);
  // Cleared before both runs and expected to be still 0 at the end, which shows that neither
  // direction marks these nodes.
  m_sentence.m_bNeedsMeasure = 0;
  kan->m_bNeedsMeasure = 0;
  m_executor.Redo(group);
  EXPECT_EQ(m_sentence.m_nAreaWidth, 0);
  // The hyphen is not read from the node: the executor passes it to the document, and the fake
  // keeps it by node.
  EXPECT_EQ(m_document.m_hyphen[kan], 1);
  m_executor.Undo(group);
  EXPECT_EQ(m_sentence.m_nAreaWidth, 5000);
  EXPECT_EQ(m_document.m_hyphen[kan], 0);
  EXPECT_EQ(m_sentence.m_bNeedsMeasure, 0);
  EXPECT_EQ(kan->m_bNeedsMeasure, 0);
}

// Both numbers differ each way, so that each is seen to be set back and set again.
TEST_F(UndoExecutorTest, QuestionNumbersOfAPartAreReversedAndRepeated) {
  // The part already holds the numbers after the change, 2 and 1, so Undo comes first.
  CEditSentence part;
  part.m_nMajor = 2;
  part.m_nMinor = 1;
  CUndoGroup group;
  // A size carries the two numbers, the major one in cx and the minor one in cy; the old pair
  // stands before the new pair.
  group.AddSizeAction(UNDO_QUESTION_NUMBERS, &part, CSize(1, 0), CSize(2, 1));
  m_executor.Undo(group);
  EXPECT_EQ(part.m_nMajor, 1);
  EXPECT_EQ(part.m_nMinor, 0);
  m_executor.Redo(group);
  EXPECT_EQ(part.m_nMajor, 2);
  EXPECT_EQ(part.m_nMinor, 1);
}

// A line end for the alignment test: the alignment field comes from the second base, the place in
// the tree from the first.
class LineEndNode : public CEditNode, public CBlockLineRelatedProperties {
 public:
  LineEndNode() : CEditNode(NTYPE_EDITCR) {}
};

TEST_F(UndoExecutorTest, TextAlignmentChangesOnlyLineEnds) {
  auto* lineEnd = new LineEndNode;
  m_sentence.AppendChild(lineEnd);
  CUndoGroup group;
  group.AddValueAction(UNDO_TEXT_ALIGN, lineEnd, 0, 1);
  m_executor.Redo(group);
  EXPECT_EQ(lineEnd->m_nTextAlign, 1);
  m_executor.Undo(group);
  EXPECT_EQ(lineEnd->m_nTextAlign, 0);

  // The object is still a LineEndNode, so the executor has to decide by the type code and not by
  // the C++ class. Redo would otherwise set the alignment to 1 again.
  lineEnd->m_nType = 0x01001001;  // no longer a line end: left alone
  m_executor.Redo(group);
  EXPECT_EQ(lineEnd->m_nTextAlign, 0);
}

TEST_F(UndoExecutorTest, TypedTextIsDetachedAndInsertedAgainInOrder) {
  CEditNode* lineEnd = AddChar(m_sentence);
  CUndoGroup group;
  // Both nodes go in directly before the line end, so the sentence reads first, second, line end.
  for (int i = 0; i < 2; ++i) {
    auto* typed = new CEditNode(0x01001001);
    lineEnd->InsertBefore(typed);
    group.AddNodeAction(UNDO_INSERT_BEFORE, typed, lineEnd, 0, 0);
  }
  CEditNode* a = group.GetAt(0).m_pNode;
  CEditNode* b = group.GetAt(1).m_pNode;

  // Takes out the second node and then the first. The document must now hold both as pending,
  // since they are no longer in the tree but Redo still needs them.
  m_executor.Undo(group);
  EXPECT_EQ(m_sentence.GetChildCount(), 1);
  EXPECT_TRUE(m_document.IsPending(a));
  EXPECT_TRUE(m_document.IsPending(b));
  // The caret goes to the node that the entries name as their place of insertion.
  EXPECT_EQ(m_view.m_pCaretNode, lineEnd);

  // Each node is again put before the line end, so repeating the entries in their recorded order
  // restores the order of the text. In reverse, b would stand before a.
  m_executor.Redo(group);
  ASSERT_EQ(m_sentence.GetChildCount(), 3);
  EXPECT_EQ(m_sentence.GetChildAt(0), a);
  EXPECT_EQ(m_sentence.GetChildAt(1), b);
  // A node back in the tree must leave the pending list, or both would lay claim to it.
  EXPECT_TRUE(m_document.m_pending.empty());
}

TEST_F(UndoExecutorTest, RemovedNodesStayPendingWhileTheyAreOutOfTheTree) {
  CEditNode* removed = AddChar(m_sentence);
  CEditNode* next = AddChar(m_sentence);
  auto group = std::make_unique<CUndoGroup>();
  // The node leaves the tree first; the entry names the node that followed it, which marks the
  // place for Undo.
  removed->Detach();
  group->AddNodeAction(UNDO_REMOVE_SELECTED, removed, next, 0, 0);
  // The document takes over the group on the next line, so this pointer is kept to run the same
  // group afterwards.
  CUndoGroup* pushed = group.get();
  m_document.PushUndo(group.release());
  // The test did not add the node to the pending list; pushing the group did.
  EXPECT_TRUE(m_document.IsPending(removed));

  m_executor.Undo(*pushed);
  EXPECT_EQ(m_sentence.GetChildAt(0), removed);
  EXPECT_FALSE(m_document.IsPending(removed));
  m_executor.Redo(*pushed);
  EXPECT_EQ(m_sentence.GetChildCount(), 1);
  EXPECT_TRUE(m_document.IsPending(removed));
}

TEST_F(UndoExecutorTest, NameFieldOnAPageSetsThePageEntry) {
  CEditNode* caret = AddChar(m_sentence);
  auto* field = new CEditNode(NTYPE_EDITKIMEIRAN);
  // Placed in front of the caret node, which matches index 0 in the entry below.
  m_sentence.InsertChild(0, field);
  CUndoGroup put;
  // The last two arguments are the page, 2, and the entry that Redo sets for it, 1. Undo takes the
  // field out and sets that entry to 0.
  put.AddIndexAction(UNDO_INSERT_NAME_FIELD, field, caret, 0, &m_sentence, 2, 1);

  m_executor.Undo(put);
  EXPECT_EQ(field->GetParent(), nullptr);
  EXPECT_TRUE(m_document.IsPending(field));
  EXPECT_EQ(m_document.m_pageEntries[2], 0);
  EXPECT_EQ(m_view.m_pCaretNode, caret);
  m_executor.Redo(put);
  EXPECT_EQ(m_sentence.GetChildAt(0), field);
  EXPECT_EQ(m_document.m_pageEntries[2], 1);

  CUndoGroup take;
  field->Detach();
  // The reverse case on page 3: Redo removes the field and sets the entry to 0, so Undo must put
  // it back and set 1.
  take.AddIndexAction(UNDO_REMOVE_NAME_FIELD, field, caret, 0, &m_sentence, 3, 0);
  // This group is never pushed, so the detached field has to be entered as pending by hand.
  m_document.AddPendingDelete(field);
  m_executor.Undo(take);
  EXPECT_EQ(m_sentence.GetChildAt(0), field);
  EXPECT_EQ(m_document.m_pageEntries[3], 1);
  m_executor.Redo(take);
  EXPECT_EQ(field->GetParent(), nullptr);
  EXPECT_EQ(m_document.m_pageEntries[3], 0);
}

TEST_F(UndoExecutorTest, IndexActionsReinsertAtTheirIndex) {
  struct Case { int count; int index; } cases[] = {{3, 1}, {3, 2}, {1, 0}};  // middle, last, only
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // A sentence of its own for each case, so that index and count begin at zero.
    CEditNode sentence(NTYPE_EDITSENTENCE);
    std::vector<CEditNode*> chars;
    for (int i = 0; i < c.count; ++i) chars.push_back(AddChar(sentence));
    CEditNode* removed = chars[size_t(c.index)];
    // At index 0 there is no earlier node to carry the caret, so null is passed. In that case the
    // sentence is also empty after the removal, and the index alone must be enough to insert the
    // node again.
    CEditNode* caret = c.index > 0 ? chars[0] : nullptr;
    removed->Detach();
    CUndoGroup group;
    group.AddIndexAction(UNDO_REMOVE_AT, removed, caret, c.index, &sentence, 0, 0);
    m_document.AddPendingDelete(removed);
    m_executor.Undo(group);
    EXPECT_EQ(sentence.GetChildAt(c.index), removed);
    EXPECT_EQ(sentence.GetChildCount(), c.count);
    EXPECT_FALSE(m_document.IsPending(removed));
    m_executor.Redo(group);
    EXPECT_EQ(sentence.GetChildCount(), c.count - 1);
    EXPECT_TRUE(m_document.IsPending(removed));
  }
}

TEST_F(UndoExecutorTest, UnknownCodeSkipsTheRefreshButAppliesTheRest) {
  CEditNode* node = AddChar(m_sentence);
  CUndoGroup group;
  node->SetBold(TRUE, &group);
  // No action has the code 999. Undo meets it before the bold entry and Redo after it, so both
  // runs show that the other entry is still applied.
  group.AddValueAction(999, node, 1, 2);
  EXPECT_EQ(m_executor.Undo(group), UndoResult::AppliedNoRefresh);
  EXPECT_EQ(node->m_lf->lfWeight, 400);
  EXPECT_EQ(m_executor.Redo(group), UndoResult::AppliedNoRefresh);
  EXPECT_EQ(node->m_lf->lfWeight, 700);
}

TEST_F(UndoExecutorTest, NameFieldModeOnAnotherNodeRefusesTheWholeGroup) {
  CEditNode* node = AddChar(m_sentence);
  CEditNode* caret = AddChar(m_sentence);
  CUndoGroup group;
  node->SetBold(TRUE, &group);
  // This node is a plain character and not a name field, which makes the entry impossible to
  // repeat.
  group.AddNodeAction(UNDO_ENTER_NAME_FIELD, node, caret, 0, 0);
  node->SetItalic(TRUE, &group);

  // The setters have already run, so the node is still bold and italic. Nothing before this call
  // sets a mode, and the -1 shows that the refused group did not set one either.
  EXPECT_EQ(m_executor.Redo(group), UndoResult::Refused);
  EXPECT_EQ(node->m_lf->lfItalic, 1);
  EXPECT_EQ(m_view.m_nMode, -1);
  // Reversing an entry needs no name field.
  EXPECT_EQ(m_executor.Undo(group), UndoResult::Applied);
  EXPECT_EQ(node->m_lf->lfWeight, 400);
  // Undo takes the mode from the entry, where 0 was recorded as the mode before entering.
  EXPECT_EQ(m_view.m_nMode, 0);
}

TEST_F(UndoExecutorTest, EnteringAndLeavingTheNameField) {
  auto* field = new CEditNode(NTYPE_EDITKIMEIRAN);
  m_sentence.AppendChild(field);
  CEditNode* caret = AddChar(m_sentence);
  CUndoGroup enter;
  enter.AddNodeAction(UNDO_ENTER_NAME_FIELD, field, caret, 0, 0);
  // Entering sets the mode, remembers the field, saves the caret once and then places it on the
  // node named by the entry.
  EXPECT_EQ(m_executor.Redo(enter), UndoResult::Applied);
  EXPECT_EQ(m_view.m_nMode, kModeNameFieldEditing);
  EXPECT_EQ(m_view.m_pEditedNameField, field);
  EXPECT_EQ(m_view.m_nSavedCarets, 1);
  EXPECT_EQ(m_view.m_pCaretNode, caret);

  CUndoGroup leave;
  // The fourth argument is the mode before leaving. Redo goes to mode 0 and forgets the field;
  // Undo returns to this mode and sets the field again.
  leave.AddNodeAction(UNDO_LEAVE_NAME_FIELD, field, caret, kModeNameFieldEditing, 0);
  m_executor.Redo(leave);
  EXPECT_EQ(m_view.m_nMode, 0);
  EXPECT_EQ(m_view.m_pEditedNameField, nullptr);
  m_executor.Undo(leave);
  EXPECT_EQ(m_view.m_nMode, kModeNameFieldEditing);
  EXPECT_EQ(m_view.m_pEditedNameField, field);

  CUndoGroup leaveOtherNode;
  // Undoing a leave means entering again, so it needs a name field just as repeating an enter
  // does. The caret node is a plain character and the group is refused.
  leaveOtherNode.AddNodeAction(UNDO_LEAVE_NAME_FIELD, caret, caret, kModeNameFieldEditing, 0);
  EXPECT_EQ(m_executor.Undo(leaveOtherNode), UndoResult::Refused);
}

}  // namespace
