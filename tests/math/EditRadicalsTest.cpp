/*
 * Checks the signs drawn around a radicand or dividend and the room they take: square root, root
 * with an index, and long division. Make creates an element with letters in its slots, Layout
 * measures and places it, and Strokes collects the lines and arcs that drawing recorded. The
 * sign's points exist once the element has been arranged, so measuring alone must leave it
 * undrawn. The last tests cover hidden answers, printing and a root that lacks a slot.
 */
#include <gtest/gtest.h>

#include "math/EditLongdiv.h"
#include "math/EditRoot.h"
#include "math/EditSqrt.h"
#include "model/ShowCyukai.h"
#include "tests/math/MathTestSupport.h"

namespace {

// A 10.5-point slot end is 370 high (ascent 296, half height 185) and 185 wide; the radicand's
// line grows by 53 to 423, ascent 349, half height 238.
class EditRadicalsTest : public MathLayoutTest {
 protected:
  // The flag is global and one test clears it; resetting it after each test keeps the hidden state
  // from leaking.
  void TearDown() override { g_bShowCyukai = 1; }

  // Fills the slots in order and leaves those without a text empty. A nonzero firstSlotHeight sets
  // the letter height in slot 0, which lets a test make an index taller than its slot end.
  template <class T>
  T* Make(std::initializer_list<std::u16string> texts, int firstSlotHeight = 0) {
    auto* element = new T;
    element->SetLogFontHeight(-371);
    element->CreateSlots();
    int slot = 0;
    for (const std::u16string& text : texts) {
      CEditNode* end = SlotEnd(*element, slot);
      for (char16_t c : text) {
        auto* ch = new CEditMathChar(c);
        ch->m_lf.Modify([&](LOGFONTA& lf) {
          // Without an override a letter takes the height of its slot's end, so the letters of an
          // index come out at script size.
          lf.lfHeight = slot == 0 && firstSlotHeight ? firstSlotHeight : end->m_lf->lfHeight;
        });
        end->InsertBefore(ch);
      }
      ++slot;
    }
    owner.AppendChild(element);
    return element;
  }
  // Counts line-break nodes, as letters in earlier slots shift the child indexes; a slot that does
  // not exist gives null.
  static CEditNode* SlotEnd(CEditNode& element, int slot) {
    int seen = 0;
    for (int i = 0; i < element.GetChildCount(); ++i)
      if ((element.GetEditChildAt(i)->m_nType & NT_LINEBREAK) && seen++ == slot) return element.GetEditChildAt(i);
    return nullptr;
  }
  std::vector<std::string> Strokes() {
    std::vector<std::string> lines;
    for (const DC_CALL& call : dc.Recorder().Calls())
      if (call.name == "Polyline" || call.name == "Arc") lines.push_back(call.ToString());
    return lines;
  }

  CEditMathContainer owner;
};

TEST_F(EditRadicalsTest, EmptySquareRootAndItsSign) {
  CEditSqrt* root = Make<CEditSqrt>({});
  Layout(*root, 100000, 1000, 2000);
  // The sign takes half the radicand's line height, 423 / 2 = 211, to the left of the 185 wide
  // slot end.
  EXPECT_EQ(root->m_nWidth, 185 + 423 / 2);
  // 18 units above the radicand leave room for the bar.
  EXPECT_EQ(root->m_nHeight, 423 + 18);
  EXPECT_EQ(root->m_nAscent, 349 + 18);
  EXPECT_EQ(root->m_nCenter, 238 + 18);
  EXPECT_EQ(root->GetEditChildAt(0)->m_rcInk.left, 1000 + 211);
  root->Draw(&dc, &mapper, nullptr);
  // d = 405, hw = 211; the bar runs over the radicand at 18 below the top.
  EXPECT_EQ(Strokes(), (std::vector<std::string>{"Polyline 1000,2342 1052,2288 1105,2423 1211,2018 1396,2018"}));
  // The mark of the empty radicand; the sign is the last call recorded, so it is painted after the
  // mark.
  EXPECT_EQ(Count("Rectangle"), 1);
  EXPECT_EQ(dc.Recorder().Calls().back().penWidth, 17);
  EXPECT_EQ(dc.Recorder().Calls().back().penColor, RGB(0, 0, 0));
}

// 'f' is 174 wide with a right overhang of 37.
TEST_F(EditRadicalsTest, OverhangOfTheLastLetterWidensTheBar) {
  // The advance is (-30 + 600 - 100) * 371 / 1000 = 174, and the 100 by which the letter sticks
  // out become 37.
  dc.Recorder().m_font.overrides[u'f'] = ABC{-30, 600, -100};
  CEditSqrt* root = Make<CEditSqrt>({u"f"});
  CEditLongdiv* division = Make<CEditLongdiv>({u"f"});
  for (CEditNode* element : {static_cast<CEditNode*>(root), static_cast<CEditNode*>(division)}) {
    CEditNode* f = element->GetEditChildAt(0);
    f->m_lf.Modify([](LOGFONTA& lf) { lf.lfItalic = 1; });
    f->m_lf.Modify([&](LOGFONTA& lf) { lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN; });
    Layout(*element, 100000, 1000, 2000);
  }
  EXPECT_EQ(root->m_nOverhangRight, 37);
  EXPECT_EQ(Line(*root, 0).props.m_nWidth, 174 + 37);
  // Points 3 and 4 are the two ends of the bar, which must cover the overhang too: 174 + 37 = 211.
  EXPECT_EQ(root->m_ptSign[4].x - root->m_ptSign[3].x, 174 + 37);
  // Long division reckons the overhang of the same letter differently, 50 instead of 37. Its width
  // is then 174 + 50 + 92 = 316.
  EXPECT_EQ(division->m_nOverhangRight, 50);
  EXPECT_EQ(division->m_nWidth, 174 + 50 + 370 / 4);
}

TEST_F(EditRadicalsTest, WideIndexPushesTheSignRightTallIndexLowersTheRadicand) {
  // The one text is the index, so the radicand stays an empty slot.
  CEditRoot* plain = Make<CEditRoot>({u"3"});
  Layout(*plain, 100000, 1000, 2000);
  // The 106 wide index fits into a third of 423, which is 141, so nothing moves and the width
  // equals that of a square root.
  EXPECT_EQ(plain->m_nWidth, 185 + 211);
  EXPECT_EQ(plain->m_nHeight, 423 + 18);
  EXPECT_EQ(plain->m_ptSign[0].x, 1000);

  // Three script digits are 318 wide, a third of 423 is 141: 177 further right.
  CEditRoot* wide = Make<CEditRoot>({u"123"});
  Layout(*wide, 100000, 1000, 2000);
  EXPECT_EQ(wide->m_nWidth, 185 + 211 + 177);
  EXPECT_EQ(wide->m_ptSign[0].x, 1177);
  EXPECT_EQ(SlotEnd(*wide, 1)->m_rcInk.left, 1177 + 211);
  // The index itself stays at the left edge; it is the sign and the radicand that move.
  EXPECT_EQ(wide->GetEditChildAt(0)->m_rcInk.left, 1000);

  // A 740-high index exceeds two thirds of 423 by 141 + 740 - 423 = 458.
  CEditRoot* tall = Make<CEditRoot>({u"3"}, -740);
  Layout(*tall, 100000, 1000, 2000);
  EXPECT_EQ(tall->m_nHeight, 423 + 18 + 458);
  // The half height grows by the full 458, so the radicand keeps its place on the line while the
  // index rises above it.
  EXPECT_EQ(tall->m_nCenter, 238 + 458);
  const int radicandTop = SlotEnd(*tall, 1)->m_rcHit.top;
  EXPECT_EQ(radicandTop - tall->m_rcInk.top, 458);
  // The extra 18 of the height lies below the radicand, and the bar runs 18 below its top.
  EXPECT_EQ(tall->m_rcInk.bottom - (radicandTop + 423), 18);
  EXPECT_EQ(tall->m_ptSign[3].y, radicandTop + 18);
}

TEST_F(EditRadicalsTest, LongDivisionBarSpansTheWholeWidthOnTop) {
  CEditLongdiv* division = Make<CEditLongdiv>({u"12"});
  Layout(*division, 100000, 1000, 2000);
  // Two digits of 185 and a quarter of the height, 370 / 4 = 92, for the curve.
  EXPECT_EQ(division->m_nWidth, 370 + 92);
  EXPECT_EQ(division->m_nHeight, 370);
  EXPECT_EQ(division->GetEditChildAt(0)->m_rcInk.left, 1092);
  division->Draw(&dc, &mapper, nullptr);
  // The arc's box is centred on the left edge, 92 to each side. Running counterclockwise from
  // bottom to top, it draws the right half, which ends where the digits start.
  EXPECT_EQ(Strokes(), (std::vector<std::string>{"Polyline 1000,2000 1462,2000", "Arc 908,2000 1092,2370 1000,2370 1000,2000"}));
  EXPECT_EQ(dc.Recorder().Calls().back().brushStyle, UINT(BS_NULL));
}

TEST_F(EditRadicalsTest, HiddenAnswerHidesSquareRootAndDivisionButNotTheRoot) {
  // The annotation bit is on the container, so the elements have to learn from their parent that
  // they belong to an answer.
  owner.m_nType |= NT_ANNOTATION;
  CEditSqrt* sqrt = Make<CEditSqrt>({});
  CEditLongdiv* division = Make<CEditLongdiv>({});
  CEditRoot* root = Make<CEditRoot>({});
  g_bShowCyukai = 0;
  for (CEditNode* element : {static_cast<CEditNode*>(sqrt), static_cast<CEditNode*>(division)}) {
    Layout(*element);
    element->Draw(&dc, &mapper, nullptr);
  }
  EXPECT_TRUE(Strokes().empty());
  EXPECT_EQ(Count("Rectangle"), 0);
  Layout(*root);
  root->Draw(&dc, &mapper, nullptr);
  // The root with an index ignores the flag: its sign is drawn, with marks for the empty index and
  // the empty radicand.
  EXPECT_EQ(Strokes().size(), 1u);
  EXPECT_EQ(Count("Rectangle"), 2);
}

TEST_F(EditRadicalsTest, PrintingShowsBlackSignsAndNoMarks) {
  CEditSqrt* sqrt = Make<CEditSqrt>({});
  CEditLongdiv* division = Make<CEditLongdiv>({});
  dc.Recorder().m_bPrinting = true;
  for (CEditNode* element : {static_cast<CEditNode*>(sqrt), static_cast<CEditNode*>(division)}) {
    Layout(*element);
    element->Draw(&dc, &mapper, nullptr);
  }
  // One line for the square root, and a bar and an arc for the division.
  EXPECT_EQ(Strokes().size(), 3u);
  EXPECT_EQ(Count("Rectangle"), 0);
  for (const DC_CALL& call : dc.Recorder().Calls()) EXPECT_EQ(call.penColor, RGB(0, 0, 0));
}

TEST_F(EditRadicalsTest, NoSignBeforeTheFirstArrange) {
  CEditSqrt* sqrt = Make<CEditSqrt>({u"2"});
  CEditLongdiv* division = Make<CEditLongdiv>({u"2"});
  CEditRoot* root = Make<CEditRoot>({u"3", u"2"});
  for (CEditNode* element : {static_cast<CEditNode*>(sqrt), static_cast<CEditNode*>(division),
                             static_cast<CEditNode*>(root)}) {
    // Measured but not arranged: the letters are drawn, four in all, but no sign, since its points
    // are not known yet.
    element->Measure(&dc, &mapper, nullptr);
    element->Draw(&dc, &mapper, nullptr);
  }
  EXPECT_TRUE(Strokes().empty());
  EXPECT_EQ(Count("Text"), 4);

  CEditRoot broken;
  // One slot end where a root needs an index and a radicand; the layout must cope, giving the
  // height of a plain line and no sign.
  broken.AppendChild(new CEditMathCR);
  Layout(broken);
  broken.Draw(&dc, &mapper, nullptr);
  EXPECT_FALSE(broken.m_bSignPlaced);
  EXPECT_EQ(broken.m_nHeight, 370);
}

}  // namespace
