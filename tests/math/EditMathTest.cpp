/*
 * Checks a whole formula: its size and slot mark when empty, its place on the caller's baseline,
 * the font it starts with and typing into its slot. The layout tests measure and arrange by way of
 * a recording DC with fixed metrics, so the expected values are exact. The typing test instead
 * works through a caret and an undo log on a document tree and compares the tree's stored bytes
 * before and after.
 */
#include <gtest/gtest.h>

#include <climits>

#include "math/EditMath.h"
#include "model/DefaultFonts.h"
#include "tests/math/MathTestSupport.h"
#include "tests/support/EditSession.h"

namespace {

TEST_F(MathLayoutTest, EmptyFormulaIsOneLineAsHighAsItsSlotEndWithOneMark) {
  CEditMath formula;
  formula.InitMath(FALSE);
  ASSERT_EQ(formula.GetChildCount(), 1);
  CEditNode* end = formula.GetEditChildAt(0);
  EXPECT_EQ(end->m_nType, NTYPE_EDITMATHCR);
  EXPECT_EQ(end->m_lf->lfHeight, -371);
  Layout(formula, 0, 500, 700);
  EXPECT_EQ(formula.GetBox(0)->GetLineCount(), 1);
  EXPECT_EQ(formula.m_nHeight, 370);
  EXPECT_EQ(formula.m_nWidth, 185);
  // Set on the caller's baseline: the ascent above it.
  EXPECT_EQ(formula.m_rcInk.top, 700);
  EXPECT_EQ(end->m_rcHit.bottom, 700 + 370);
  formula.Draw(&dc, &mapper, nullptr);
  EXPECT_EQ(Count("Rectangle"), 1);
  // The recorder accumulates calls, so the screen mark has to go before the printing pass is
  // counted.
  dc.Recorder().Clear();
  dc.Recorder().m_bPrinting = true;
  formula.Draw(&dc, &mapper, nullptr);
  EXPECT_EQ(Count("Rectangle"), 0);
}

TEST_F(MathLayoutTest, FormulaSitsOnTheCallersBaseline) {
  CEditMath formula;
  Char(&formula, u"x", -706);
  SlotEnd(&formula);
  formula.Measure(&dc, &mapper, nullptr);
  // Value-initialised, so the fields not set below are zero.
  EDIT_LAYOUT_PARAM arrange{};
  arrange.nX = 100;
  arrange.nY = 1000;
  arrange.nLineAscent = 800;
  formula.Arrange(&arrange, 0);
  // The letter's ascent is 564, so its top is 1000 + 800 - 564 = 1236 and its origin lies on the
  // baseline at 1800.
  EXPECT_EQ(formula.m_rcInk.top, 1000 + 800 - 564);
  EXPECT_EQ(formula.GetEditChildAt(0)->m_ptOrigin.y, 1000 + 800);
}

// A formula record without its slots, whose kept ascent is INT_MIN, measures to nothing and
// is placed on the caller's baseline.
TEST_F(MathLayoutTest, AFormulaWithoutSlotsKeepsNoSizesFromItsRecord) {
  CEditMath formula;
  // INT_MIN would overflow in the placing arithmetic, so Measure has to replace both values before
  // Arrange uses them.
  formula.m_nAscent = INT_MIN;
  formula.m_nCenter = INT_MIN;
  formula.Measure(&dc, &mapper, nullptr);
  EXPECT_EQ(formula.m_nAscent, 0);
  EXPECT_EQ(formula.m_nCenter, 0);
  EDIT_LAYOUT_PARAM arrange{};
  arrange.nY = 1000;
  formula.Arrange(&arrange, 0);
  // With a line ascent of zero the baseline is y itself, and an ascent of zero puts the top there
  // too.
  EXPECT_EQ(formula.m_rcInk.top, 1000);
}

TEST(EditMathInit, DefaultFontFlagTakesTheMathFontAndHeight) {
  // The math height is shared state; it is saved here and put back at the end so that other tests
  // see their usual height.
  const int saved = GetMathHeight();
  SetMathHeight(423);
  CEditMath formula;
  formula.InitMath(TRUE);
  LOGFONTA math;
  GetMathFont(&math);
  const LOGFONTA& lf = *formula.GetEditChildAt(0)->m_lf;
  // Negative because a LOGFONT gives a character height, as opposed to a cell height, with a minus
  // sign.
  EXPECT_EQ(lf.lfHeight, -423);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_STREQ(lf.lfFaceName, math.lfFaceName);
  SetMathHeight(saved);
}

class EditMathTypingTest : public EditSessionTest {};

TEST_F(EditMathTypingTest, TypingIntoASlotCreatesMathCharactersAndUndoRestoresTheBytes) {
  auto* formula = new CEditMath;
  formula->InitMath(FALSE);
  m_root->AppendChild(formula);
  // Taken after the formula joins the tree, so undo must lead back to an empty formula and not to
  // an empty document.
  const Bytes before = TreeBytes();
  // The caret stands on the slot end and typed characters land before it, which is why x is child
  // 0 afterwards.
  m_caret.m_pCaretNode = formula->GetEditChildAt(0);
  m_caret.m_lfNew = *formula->GetEditChildAt(0)->m_lf;
  ASSERT_TRUE(m_caret.m_pCaretNode->InsertNode(&m_caret, CStringW(u"x"), m_undo.get()));
  ASSERT_TRUE(m_caret.m_pCaretNode->InsertText(&m_caret, CStringW(u"+1"), m_undo.get()));
  // x, + and 1, followed by the slot end.
  ASSERT_EQ(formula->GetChildCount(), 4);
  auto* x = dynamic_cast<CEditMathChar*>(formula->GetEditChildAt(0));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->m_nType, NTYPE_EDITMATHCHAR);
  EXPECT_EQ(x->m_strText, CStringW(u"x"));
  // The slot end stays: no deletion or new line end takes it.
  EXPECT_FALSE(m_caret.m_pCaretNode->InsertLineBreak(&m_caret, m_undo.get()));
  ExpectUndoRestores(before);
  EXPECT_EQ(formula->GetChildCount(), 1);
}

}  // namespace
