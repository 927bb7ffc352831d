/*
 * Checks how an answer element behaves inside its sentence: where it is measured and placed, what
 * it draws, how the caret leaves it, and what its archive record keeps. The layout and drawing
 * tests fill the answer through AnswerText, call Layout, and only then read the boxes or draw on a
 * recording DC. The caret and archive tests build nodes of their own instead. Whether answers are
 * shown depends on the global g_bShowCyukai, which outlives a test and so is set back by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "elements/EditCyukai.h"
#include "model/DefaultFonts.h"
#include "model/EditCaret.h"
#include "model/ShowCyukai.h"
#include "tests/model/SentenceTestSupport.h"
#include "tests/support/Bytes.h"

namespace {

// Joins the recorded text in call order, so a comparison checks the drawing order as well as which
// characters appear.
std::u16string DrawnText(CRecordingDC& dc) {
  std::u16string text;
  for (const DC_CALL& call : dc.Recorder().Calls()) text += call.text;
  return text;
}

// A sentence "あ[answer]え" of 1000-em characters; the answer's characters are 500 em.
class EditCyukaiTest : public ::testing::Test, public CSentenceLayoutFixture {
 protected:
  // The order of appending fixes the indexes the tests rely on: あ is child 0, the answer 1 and え
  // 2.
  EditCyukaiTest() {
    AddChar(sentence, u'あ');
    sentence.AppendChild(answer);
    AddChar(sentence, u'え');
    AddLineEnd(sentence);
  }
  // Runs even when an assertion ends the test early, so hidden answers do not leak into the next
  // test.
  ~EditCyukaiTest() override { g_bShowCyukai = 1; }
  void AnswerText(const std::u16string& text) {
    for (char16_t c : text) {
      // A newline stands for a line end node in the answer. It gets the same 500 height as the
      // characters, so it does not make its line taller.
      if (c == u'\n') {
        auto* end = new CEditCR;
        end->SetLogFontHeight(-500);
        answer->AppendChild(end);
      } else {
        AddChar(*answer, c, 500);
      }
    }
  }
  void DrawOn(bool printing) {
    // Without clearing, DrawnText would also return the text of the previous pass.
    dc.Recorder().Clear();
    dc.Recorder().m_bPrinting = printing;
    sentence.Draw(&dc, &mapper, nullptr);
  }

  CEditSentence sentence;
  CEditCyukai* answer = new CEditCyukai;
};

TEST_F(EditCyukaiTest, LiesOnTheLineCentredByHalfHeights) {
  AnswerText(u"いう\n");
  Layout(sentence, {});
  // Two characters of 500 make 1000; the line end adds no width.
  EXPECT_EQ(answer->m_nWidth, 1000);
  EXPECT_EQ(answer->m_nHeight, 500);
  EXPECT_EQ(answer->m_nAscent, 400);
  EXPECT_EQ(answer->m_nCenter, 250);
  EXPECT_EQ(answer->m_rcInk.left, 2000);
  // The sentence's 1000-high characters have their centre 500 below the line's top at 2000. The
  // answer's centre is 250 below its own top, so it starts at 2250.
  EXPECT_EQ(answer->m_rcInk.top, 2000 + 500 - 250);
  CEditNode* u = answer->GetEditChildAt(1);
  EXPECT_EQ(u->m_rcInk.left, 2500);
  EXPECT_EQ(u->m_nInLine, 1);
  EXPECT_EQ(sentence.GetEditChildAt(2)->m_rcInk.left, 3000);
}

TEST_F(EditCyukaiTest, DrawsInRedAndNothingWhileAnswersAreHidden) {
  AnswerText(u"いう\n");
  Layout(sentence, {});
  DrawOn(false);
  EXPECT_EQ(DrawnText(dc), u"あいうえ");
  for (const DC_CALL& call : dc.Recorder().Calls()) {
    if (call.text == u"い") {
      EXPECT_EQ(call.textColor, COLORREF(0x0000FF));
    }
  }

  g_bShowCyukai = 0;
  // Hiding applies to the screen and to printing alike, so both passes must give the neighbours
  // only.
  for (bool printing : {false, true}) {
    DrawOn(printing);
    EXPECT_EQ(DrawnText(dc), u"あえ") << printing;
  }
  // Measured again with the answer hidden, so that the width does not merely survive from the
  // first layout.
  Layout(sentence, {});
  EXPECT_EQ(answer->m_nWidth, 1000);  // the answer keeps its room
  EXPECT_EQ(sentence.GetEditChildAt(2)->m_rcInk.left, 3000);
}

// The lines the answer breaks into stand below its first, which sits on the sentence's line.
TEST_F(EditCyukaiTest, ShowsEveryLineBelowTheFirst) {
  AnswerText(u"いう\nかき\n");
  Layout(sentence, {});
  EXPECT_EQ(answer->m_nWidth, 1000);
  EXPECT_EQ(answer->m_nHeight, 1000);
  // The height grows to two lines of 500, but the centre stays that of the first line. Half of the
  // whole height, 500, would lift the first line off the sentence's line.
  EXPECT_EQ(answer->m_nCenter, 250);
  DrawOn(false);
  EXPECT_EQ(DrawnText(dc), u"あいうかきえ");

  CEditNode* i = answer->GetEditChildAt(0);
  // The first line's end is child 2, so か is child 3.
  CEditNode* ka = answer->GetEditChildAt(3);
  EXPECT_EQ(ka->m_rcHit.left, i->m_rcHit.left);
  EXPECT_EQ(ka->m_rcHit.top, i->m_rcHit.bottom);
  EXPECT_EQ(ka->m_nLine, 1);
  EXPECT_EQ(answer->NodeFromPoint(ka->m_rcHit.left + 100, ka->m_rcHit.top + 100, nullptr), ka);
  EXPECT_EQ(sentence.GetEditChildAt(2)->m_rcInk.left, 3000);
}

TEST_F(EditCyukaiTest, TheCaretLeavesToTheNearestVisibleNodeBefore) {
  // This test needs a tree of its own and does not touch the fixture's answer from here on.
  sentence.DeleteAllChildren();
  CEditNode root(NTYPE_EDITPRINT);
  auto* part = new CEditSentence;
  part->m_bCaretStop = 0;
  root.AppendChild(part);
  auto* box = new CEditContainer(NTYPE_EDITGAI);
  part->AppendChild(box);
  CEditChar* boxEnd = AddChar(*box, u'x');
  CEditChar* before = AddChar(*part, u'a');
  CEditChar* hidden = AddChar(*part, u'b');
  hidden->m_bHidden = 1;
  auto* inner = new CEditCyukai;
  inner->m_bCaretStop = 0;
  part->AppendChild(inner);
  CEditChar* first = AddChar(*inner, u'c');
  // With no caret stop among these nodes, the result must come from the search for a visible node.
  for (CEditNode* n : {static_cast<CEditNode*>(box), static_cast<CEditNode*>(boxEnd), static_cast<CEditNode*>(before),
                       static_cast<CEditNode*>(hidden), static_cast<CEditNode*>(first)})
    n->m_bCaretStop = 0;

  CEditCaret caret;
  caret.m_pCaretNode = first;
  // The hidden b is nearer but is passed over, so the caret lands on a.
  EXPECT_EQ(inner->MoveCaretLeft(&caret, TRUE), before);
  EXPECT_EQ(caret.m_pCaretNode, before);
  EXPECT_EQ(caret.m_pAnchor, before);  // the selection does not span two parents

  before->m_bHidden = 1;
  caret.Reset();
  caret.m_pCaretNode = first;
  // With a and b both hidden, the box is next to the left, and it is entered at its last child.
  EXPECT_EQ(inner->MoveCaretLeft(&caret, FALSE), boxEnd);
}

TEST_F(EditCyukaiTest, NewAnswerGetsItsLineEndAndTheDefaultFont) {
  CEditCyukai fresh;
  EXPECT_EQ(fresh.m_nType, NTYPE_EDITCYUKAI);
  fresh.AppendLineEnd();
  ASSERT_EQ(fresh.GetChildCount(), 1);
  EXPECT_NE(dynamic_cast<CEditCR*>(fresh.GetChildAt(0)), nullptr);
  EXPECT_EQ(fresh.m_lf->lfHeight, -std::abs(GetDefaultHeight()));

  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&fresh); });
  std::unique_ptr<CObject> loaded;
  LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject()); });
  auto* copy = dynamic_cast<CEditCyukai*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetChildCount(), 1);
  // Storing the copy again and comparing the bytes covers the whole record, including fields not
  // checked one by one.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(copy); }), bytes);
}

// The answer here has no children at all, not even a line end; measuring and drawing must cope
// with that and leave the neighbours drawn.
TEST_F(EditCyukaiTest, AnEmptyAnswerMeasuresToNothing) {
  Layout(sentence, {});
  EXPECT_EQ(answer->m_nWidth, 0);
  DrawOn(false);
  EXPECT_EQ(DrawnText(dc), u"あえ");
}

}  // namespace
