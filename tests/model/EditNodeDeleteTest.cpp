/*
 * Deletes at the caret with DeleteBackward and DeleteForward, then checks the tree, the caret and
 * the undo records. Backspace removes the node before the caret; Delete removes the caret node
 * itself and moves the caret on; a selection takes the place of both. With an undo group the
 * removed nodes stay alive and can still be inspected, while with a null group they are destroyed
 * and their pointers must not be used again. Undo is tested by a snapshot from TreeBytes before
 * the edit, which ExpectUndoRestores compares with the tree after undoing the group.
 */
#include <gtest/gtest.h>

#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "tests/support/EditSession.h"

namespace {

constexpr DWORD kFraction = 0x22001040;
constexpr DWORD kMathCR = 0x13001021;

class EditDeleteTest : public EditSessionTest {
 protected:
  CEditNode* Sentence() { return Add(m_root.get(), NTYPE_EDITSENTENCE); }
  CEditChar* Char(CEditNode* parent, char16_t c) {
    auto* node = new CEditChar(c);
    parent->AppendChild(node);
    return node;
  }
  CEditCR* LineEnd(CEditNode* parent) {
    auto* node = new CEditCR();
    parent->AppendChild(node);
    return node;
  }
};

TEST_F(EditDeleteTest, BackspaceAndDeleteRemoveOneNodeEach) {
  CEditNode* s = Sentence();
  CEditChar* a = Char(s, u'a');
  CEditChar* b = Char(s, u'b');
  CEditChar* c = Char(s, u'c');
  CEditCR* end = LineEnd(s);
  const Bytes before = TreeBytes();
  m_caret.m_pCaretNode = c;
  m_caret.m_bKeepX = 1;
  // Cleared by hand so that the check below proves that the backspace marked c for measuring
  // again.
  c->m_bNeedsMeasure = 0;

  ASSERT_TRUE(c->DeleteBackward(&m_caret, m_undo.get()));
  EXPECT_EQ(b->GetParent(), nullptr);
  EXPECT_EQ(c->m_bNeedsMeasure, 1);
  EXPECT_EQ(m_caret.m_bKeepX, 0);
  ASSERT_TRUE(c->DeleteForward(&m_caret, m_undo.get()));
  // Delete took c, the node the caret stood on, so the caret had to move to the next one.
  EXPECT_EQ(m_caret.m_pCaretNode, end);
  EXPECT_EQ(s->GetChildCount(), 2);
  EXPECT_FALSE(end->DeleteForward(&m_caret, m_undo.get()));  // the closing line end stays

  ASSERT_EQ(m_undo->GetCount(), 2);
  EXPECT_EQ(m_undo->GetAt(0).m_nCode, UNDO_REMOVE_SELECTED);
  // The neighbour is c, which the second delete removes as well. Undo therefore has to run from
  // the newest record back: c returns before end first, and only then can b return before c.
  EXPECT_EQ(m_undo->GetAt(0).m_pNeighbour, c);
  EXPECT_EQ(m_undo->GetAt(1).m_nCode, UNDO_REMOVE_BEFORE);
  EXPECT_EQ(m_undo->GetAt(1).m_pNode, c);
  EXPECT_EQ(m_undo->GetAt(1).m_pNeighbour, end);
  c->m_bNeedsMeasure = 1;
  ExpectUndoRestores(before);
  EXPECT_EQ(m_view.m_pCaretNode, c);
  EXPECT_EQ(a->GetNextSibling(), b);
}

// A part's hidden points node is no caret stop: a Delete just before it leaves the caret past it,
// and a part that begins with it is entered after it.
TEST_F(EditDeleteTest, TheCaretNeverRestsOnAHiddenPointsNode) {
  CEditNode* s = Sentence();
  Char(s, u'a');
  CEditChar* b = Char(s, u'b');
  CEditNode* points = Add(s, NTYPE_EDITHAITEN);
  points->m_bHidden = 1;
  CEditCR* end = LineEnd(s);
  m_caret.m_pCaretNode = b;
  ASSERT_TRUE(b->DeleteForward(&m_caret, m_undo.get()));
  EXPECT_EQ(m_caret.m_pCaretNode, end);

  // In a CEditContainer a hidden first child does not end the search; it goes on to the next
  // child.
  auto* part = Add<CEditContainer>(m_root.get(), NTYPE_EDITSENTENCE);
  Add(part, NTYPE_EDITHAITEN)->m_bHidden = 1;
  CEditChar* first = Char(part, u'c');
  LineEnd(part);
  EXPECT_EQ(part->GetFirstCaretChild(), first);
}

TEST_F(EditDeleteTest, WithoutAGroupRemovedNodesAreDestroyed) {
  CEditNode* s = Sentence();
  Char(s, u'a');
  Char(s, u'b');
  CEditChar* c = Char(s, u'c');
  CEditCR* end = LineEnd(s);
  m_caret.m_pCaretNode = c;
  // Both calls destroy a node: first c, then b, the node before end. What is left is a and the
  // line end, so the count is 2.
  ASSERT_TRUE(c->DeleteForward(&m_caret, nullptr));  // the caret node itself goes
  ASSERT_TRUE(end->DeleteBackward(&m_caret, nullptr));
  EXPECT_EQ(s->GetChildCount(), 2);
  EXPECT_EQ(s->GetChildAt(0)->m_strText, CStringW(u"a"));
}

TEST_F(EditDeleteTest, BackspaceAtAParagraphStartJoinsTheParagraphs) {
  CEditNode* s = Sentence();
  Char(s, u'a');
  CEditCR* first = LineEnd(s);
  CEditChar* b = Char(s, u'b');
  LineEnd(s);
  const Bytes before = TreeBytes();
  m_caret.m_pCaretNode = b;
  // The node before b is the first paragraph's line end. Removing it leaves one line end for both
  // letters, which makes them one paragraph.
  ASSERT_TRUE(b->DeleteBackward(&m_caret, m_undo.get()));
  EXPECT_EQ(first->GetParent(), nullptr);
  EXPECT_EQ(s->CountLineBreaks(), 1);
  b->m_bNeedsMeasure = 1;
  ExpectUndoRestores(before);
}

// Backspace after and delete before a line end of a protected box are refused.
TEST_F(EditDeleteTest, ProtectedLineEndsStay) {
  struct Case {
    DWORD box;
    DWORD lineEnd;
    int lineEnds;  // in the box
    bool removable;
  };
  // Sentences let a line end go, while the note, fraction and kunten boxes refuse. The okurigana
  // box depends on the count: with two line ends one may go, but the last one has to stay.
  for (const Case& c : {Case{NTYPE_EDITSENTENCE, NTYPE_EDITCR, 2, true}, Case{NTYPE_EDITCYUKAI, NTYPE_EDITCR, 2, false},
                        Case{kFraction, kMathCR, 2, false}, Case{NTYPE_EDITKUNTEN, NTYPE_EDITKANCR, 2, false},
                        Case{NTYPE_EDITOKURIGANA, NTYPE_EDITKANCR, 2, true},
                        Case{NTYPE_EDITOKURIGANA, NTYPE_EDITKANCR, 1, false}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.box << " with " << c.lineEnds << " line ends");
    m_root->DeleteAllChildren();
    CEditNode* box = Add(Sentence(), c.box);
    CEditNode* lineEnd = Add(box, c.lineEnd);
    // The line end sits directly before x, so Backspace on x and Delete on the line end aim at the
    // same node.
    CEditNode* after = Char(box, u'x');
    if (c.lineEnds == 2) Add(box, c.lineEnd);
    const Bytes before = TreeBytes();
    for (bool forward : {false, true}) {
      m_caret.m_pCaretNode = forward ? lineEnd : after;
      // Each direction needs its own group, as the undo check must replay this round alone. When
      // the removal succeeds, that undo also puts the line end back for the second direction.
      m_undo = std::make_unique<CUndoGroup>();
      const BOOL done = forward ? lineEnd->DeleteForward(&m_caret, m_undo.get())
                                : after->DeleteBackward(&m_caret, m_undo.get());
      EXPECT_EQ(bool(done), c.removable) << forward;
      EXPECT_EQ(lineEnd->GetParent() == nullptr, c.removable);
      if (done)
        ExpectUndoRestores(before);
      else
        EXPECT_EQ(TreeBytes(), before);
    }
  }
}

class EditSelectionDeleteTest : public EditDeleteTest {
 protected:
  void SetUp() override {
    // The sentence is a b c d plus a line end, so m_chars[i] is also child i.
    CEditNode* s = Sentence();
    for (char16_t c : std::u16string(u"abcd")) m_chars.push_back(Char(s, c));
    m_end = LineEnd(s);
  }
  std::vector<CEditChar*> m_chars;
  CEditCR* m_end = nullptr;
};

TEST_F(EditSelectionDeleteTest, BackspaceAndDeleteTakeTheSelectionWithAGroup) {
  for (bool forward : {false, true}) {
    const Bytes before = TreeBytes();
    // The anchor is set again in each round because the deletion clears it.
    m_caret.m_pAnchor = m_chars[1];
    // The range runs from the anchor up to the caret node but leaves that node out: with the
    // anchor on b and the caret on d, b and c go, d stays and two records are written. Both keys
    // give the same result.
    m_caret.m_pCaretNode = m_chars[3];
    CEditNode* caret = m_caret.m_pCaretNode;
    ASSERT_TRUE(forward ? caret->DeleteForward(&m_caret, m_undo.get()) : caret->DeleteBackward(&m_caret, m_undo.get()));
    EXPECT_EQ(m_chars[1]->GetParent(), nullptr);
    EXPECT_EQ(m_chars[2]->GetParent(), nullptr);
    EXPECT_EQ(m_caret.m_pCaretNode, m_chars[3]);
    EXPECT_EQ(m_caret.m_pAnchor, nullptr);
    EXPECT_EQ(m_undo->GetCount(), 2);
    ExpectUndoRestores(before);
    // The undo has rebuilt the sentence, so the second key starts from the same tree and needs an
    // empty group to count two records again.
    m_undo = std::make_unique<CUndoGroup>();
  }
}

TEST_F(EditSelectionDeleteTest, WithoutAGroupTheSelectionIsDestroyed) {
  // Here the anchor lies behind the caret. The range is still taken in tree order, from a up to
  // the line end, so the four letters go and the caret moves to m_end, the first node after them.
  m_caret.m_pAnchor = m_end;
  m_caret.m_pCaretNode = m_chars[0];
  ASSERT_TRUE(m_chars[0]->DeleteBackward(&m_caret, nullptr));
  EXPECT_EQ(m_root->GetEditChildAt(0)->GetChildCount(), 1);
  EXPECT_EQ(m_caret.m_pCaretNode, m_end);
}

TEST_F(EditSelectionDeleteTest, ASelectionAcrossParentsIsDroppedUntouched) {
  CEditNode* other = Sentence();
  // Added before the snapshot, so z counts as part of the untouched tree.
  m_caret.m_pAnchor = Char(other, u'z');
  m_caret.m_pCaretNode = m_chars[2];
  const Bytes before = TreeBytes();
  // No node is removed and nothing is recorded, yet the call is not without effect: it clears the
  // anchor and leaves the caret where it was.
  EXPECT_FALSE(m_chars[2]->DeleteBackward(&m_caret, m_undo.get()));
  EXPECT_EQ(m_caret.m_pAnchor, nullptr);
  EXPECT_EQ(m_caret.m_pCaretNode, m_chars[2]);
  EXPECT_EQ(m_undo->GetCount(), 0);
  EXPECT_EQ(TreeBytes(), before);
}

// s: a [float: x CR] b CR
class EditFloatDeleteTest : public EditDeleteTest {
 protected:
  void SetUp() override {
    m_sentence = Sentence();
    m_a = Char(m_sentence, u'a');
    m_float = Add(m_sentence, NTYPE_EDITFLOAT);
    m_x = Char(m_float, u'x');
    m_floatEnd = LineEnd(m_float);
    m_b = Char(m_sentence, u'b');
    LineEnd(m_sentence);
  }
  CEditNode* m_sentence = nullptr;
  CEditNode* m_float = nullptr;
  CEditChar *m_a = nullptr, *m_x = nullptr, *m_b = nullptr;
  CEditCR* m_floatEnd = nullptr;
};

TEST_F(EditFloatDeleteTest, BackspacingTheLastCharacterRemovesTheFloatInTheSameGroup) {
  const Bytes before = TreeBytes();
  m_caret.m_pCaretNode = m_floatEnd;
  // Removing x leaves the float with nothing but its line end, so the float goes too. The caret
  // was inside it and moves to a, the float's previous sibling. The group then holds two records,
  // x first and the float second, and one undo brings back both.
  ASSERT_TRUE(m_floatEnd->DeleteBackward(&m_caret, m_undo.get()));
  EXPECT_EQ(m_float->GetParent(), nullptr);
  EXPECT_EQ(m_caret.m_pCaretNode, m_a);
  ASSERT_EQ(m_undo->GetCount(), 2);
  EXPECT_EQ(m_undo->GetAt(1).m_nCode, UNDO_REMOVE_BEFORE);
  EXPECT_EQ(m_undo->GetAt(1).m_pNode, m_float);
  EXPECT_EQ(m_undo->GetAt(1).m_pNeighbour, m_b);  // undo puts it back where it was
  m_floatEnd->m_bNeedsMeasure = 1;
  ExpectUndoRestores(before);
}

TEST_F(EditFloatDeleteTest, DeletingForwardPrefersTheNextSibling) {
  const Bytes before = TreeBytes();
  m_caret.m_pCaretNode = m_x;
  ASSERT_TRUE(m_x->DeleteForward(&m_caret, m_undo.get()));
  EXPECT_EQ(m_float->GetParent(), nullptr);
  // Delete leaves the emptied float at its far side: the caret lands on b, whereas Backspace goes
  // to a.
  EXPECT_EQ(m_caret.m_pCaretNode, m_b);
  EXPECT_EQ(m_undo->GetCount(), 2);
  ExpectUndoRestores(before);
}

TEST_F(EditFloatDeleteTest, WithoutAGroupTheEmptiedFloatIsDestroyed) {
  m_caret.m_pCaretNode = m_floatEnd;
  ASSERT_TRUE(m_floatEnd->DeleteBackward(&m_caret, nullptr));
  // The sentence had a, the float, b and a line end; without the float three are left.
  EXPECT_EQ(m_sentence->GetChildCount(), 3);
  EXPECT_EQ(m_sentence->FindDescendant(NTYPE_EDITFLOAT), nullptr);
  EXPECT_EQ(m_caret.m_pCaretNode, m_a);
  // With no group to hold them, the removed nodes are not parked in the document either.
  EXPECT_TRUE(m_document.m_pending.empty());
}

TEST_F(EditFloatDeleteTest, OnlyTheEmptyFloatOfTheLastPartGoesAndOnlyOnASheet) {
  CEditNode* later = Sentence();
  Char(later, u'c');
  CEditNode* emptyFloat = Add(later, NTYPE_EDITFLOAT);
  LineEnd(emptyFloat);
  Char(later, u'd');
  CEditCR* end = LineEnd(later);
  // Now both sentences hold a float with only a line end in it, so the test can tell which of the
  // two is cleaned up.
  m_x->Delete();  // the first part's float is empty too
  const Bytes before = TreeBytes();
  m_caret.m_pCaretNode = end;
  // The backspace itself removes d, outside either float. The empty float in the last sentence
  // goes along with it, which gives the second record, while the one in the first sentence stays.
  ASSERT_TRUE(end->DeleteBackward(&m_caret, m_undo.get()));
  EXPECT_EQ(emptyFloat->GetParent(), nullptr);
  EXPECT_EQ(m_float->GetParent(), m_sentence);
  EXPECT_EQ(m_undo->GetCount(), 2);
  ExpectUndoRestores(before);

  // The undo has put d and the float back, so the same backspace can be repeated. With the root's
  // type changed it removes d alone and writes a single record.
  m_root->m_nType = NTYPE_EDITSENTENCE + 1;  // not a sheet: floats are left alone
  m_undo = std::make_unique<CUndoGroup>();
  m_caret.m_pCaretNode = end;
  ASSERT_TRUE(end->DeleteBackward(&m_caret, m_undo.get()));
  EXPECT_EQ(emptyFloat->GetParent(), later);
  EXPECT_EQ(m_float->GetParent(), m_sentence);
  EXPECT_EQ(m_undo->GetCount(), 1);
}

}  // namespace
