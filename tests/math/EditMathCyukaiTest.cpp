/*
 * Exercises an answer container that the global g_bShowCyukai can switch to invisible while its
 * measurements stay as they were. The tests fill the shared `answer`, close it with AppendLineEnd,
 * lay it out and draw it into a recording DC, then inspect the recorded calls. Because the
 * recorder keeps earlier calls and the flag outlives a test, the fixture clears the one before a
 * draw and resets the other at the end. The remaining tests compare an answer with a plain formula
 * slot and send it through an archive and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "math/EditMathCyukai.h"
#include "math/EditSigma.h"
#include "model/ShowCyukai.h"
#include "tests/math/MathTestSupport.h"
#include "tests/support/Bytes.h"

namespace {

class EditMathCyukaiTest : public MathLayoutTest {
 protected:
  // The flag is global, so it is put back here even when an assertion ends a test early; otherwise
  // later tests would draw hidden answers.
  ~EditMathCyukaiTest() override { g_bShowCyukai = 1; }
  int GreenBoxes() {
    const auto& calls = dc.Recorder().Calls();
    // A slot mark is told from other rectangles by its pure green brush together with a null pen.
    return int(std::count_if(calls.begin(), calls.end(), [](const DC_CALL& c) {
      return c.name == "Rectangle" && c.brushColor == RGB(0, 255, 0) && c.penStyle == PS_NULL;
    }));
  }
  void DrawOn(bool printing) {
    // Clearing first ties the counts to this one draw; without it the printing pass would still
    // find the box from the screen pass.
    dc.Recorder().Clear();
    dc.Recorder().m_bPrinting = printing;
    answer.Draw(&dc, &mapper, nullptr);
  }

  CEditMathCyukai answer;
};

TEST_F(EditMathCyukaiTest, AnEmptySlotShowsAGreenBoxOnScreenOnly) {
  answer.AppendLineEnd();
  ASSERT_NE(dynamic_cast<CEditMathCR*>(answer.GetChildAt(0)), nullptr);
  Layout(answer);
  DrawOn(false);
  EXPECT_EQ(GreenBoxes(), 1);
  const DC_CALL& box = dc.Recorder().Calls().back();
  const CEditNode* end = answer.GetEditChildAt(0);
  // The box is one unit wider than the slot end's ink, since GDI's Rectangle fills one pixel less
  // when the pen is null.
  EXPECT_EQ(box.points[1].x - box.points[0].x, end->m_rcInk.right - end->m_rcInk.left + 1);
  DrawOn(true);
  EXPECT_EQ(GreenBoxes(), 0);
}

TEST_F(EditMathCyukaiTest, HiddenAnswersDrawNothingButKeepTheirSize) {
  auto* element = new CStackElement;
  element->CreateSlots();
  answer.AppendChild(element);
  Char(&answer, u"x");
  answer.AppendLineEnd();
  Layout(answer);
  const int width = answer.m_nWidth;
  EXPECT_GT(width, 0);

  g_bShowCyukai = 0;
  DrawOn(false);
  EXPECT_TRUE(dc.Recorder().Calls().empty());
  // The nested element must not stroke either, so hiding reaches the children and not just the
  // container's own letters.
  EXPECT_EQ(element->m_nStrokes, 0);
  // A second layout while hidden must give the same width, so text around the answer does not move
  // when the flag changes.
  Layout(answer);
  EXPECT_EQ(answer.m_nWidth, width);

  g_bShowCyukai = 1;
  DrawOn(false);
  EXPECT_EQ(element->m_nStrokes, 1);
  EXPECT_EQ(Count("Text"), 1);
}

TEST_F(EditMathCyukaiTest, LiesOnOneLineCentredByHalfHeights) {
  CEditMathChar* x = Char(&answer, u"x");
  CEditMathChar* y = Char(&answer, u"y");
  answer.AppendLineEnd();
  Layout(answer, 100000, 1000, 2000);
  // Child 2 is the line end, which counts towards the width like a letter.
  EXPECT_EQ(answer.m_nWidth, x->m_nWidth + y->m_nWidth + answer.GetEditChildAt(2)->m_nWidth);
  EXPECT_EQ(answer.m_rcInk.top, 2000);  // laid on a line of its own half height
  EXPECT_EQ(y->m_rcHit.left, 1000 + x->m_nWidth);
  EXPECT_EQ(y->m_nInLine, 1);
}

// A sum sign inside an answer lays out as in the formula around it: at the size of what follows
// it, the letter beside it on the same line through the sign's middle.
TEST_F(EditMathCyukaiTest, ASumSignInsideLaysOutAsInAFormulaSlot) {
  CEditMathContainer slot;
  auto* outside = new CEditSigma;
  slot.AppendChild(outside);
  const CEditMathChar* besideOutside = Char(&slot, u"a", -423);
  slot.AppendChild(new CEditMathCR);
  Layout(slot, 100000, 1000, 2000);

  auto* inside = new CEditSigma;
  answer.AppendChild(inside);
  const CEditMathChar* besideInside = Char(&answer, u"a", -423);
  answer.AppendLineEnd();
  // The same width, x and y as for the outer slot, so the two layouts can be compared number by
  // number.
  Layout(answer, 100000, 1000, 2000);

  EXPECT_EQ(inside->m_lf->lfHeight, outside->m_lf->lfHeight);
  EXPECT_EQ(inside->m_nHeight, outside->m_nHeight);
  // Tops are compared relative to the sign beside them, which leaves out where the containers put
  // their lines.
  EXPECT_EQ(besideInside->m_rcInk.top - inside->m_rcInk.top, besideOutside->m_rcInk.top - outside->m_rcInk.top);
  EXPECT_EQ(answer.m_nHeight, slot.m_nHeight);
}

TEST_F(EditMathCyukaiTest, StoresTheFormulaContainerRecordUnderItsOwnName) {
  Char(&answer, u"x");
  answer.AppendLineEnd();
  EXPECT_EQ(answer.m_nType, NTYPE_EDITMATHCYUKAI);
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&answer); });
  std::unique_ptr<CObject> loaded;
  LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject()); });
  auto* copy = dynamic_cast<CEditMathCyukai*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  // The letter and the line end.
  EXPECT_EQ(copy->GetChildCount(), 2);
  // Storing the copy again must give identical bytes, which also covers fields not compared one by
  // one.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(copy); }), bytes);
}

}  // namespace
