/*
 * Lays out containers filled with nodes of known size and compares lines, positions and sizes with
 * numbers worked out by hand. The fixture's Layout measures first, which breaks the children into
 * lines kept in a box, and then arranges, which hands each child its place from that result.
 * Arranging starts at x 1000, y 2000 on page 3, so expected positions are written as that origin
 * plus an offset. Floats narrow the lines beside them, and a paragraph's alignment comes from the
 * line end that closes it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "tests/model/LayoutTestNodes.h"
#include "tests/support/RecordingBackend.h"

namespace {

class EditContainerLayoutTest : public ::testing::Test {
 protected:
  CSizedNode* Add(int width, int height = 400, int ascent = 320, int center = 200) {
    auto* node = new CSizedNode(width, height, ascent, center);
    container.AppendChild(node);
    return node;
  }
  CEditCR* AddLineEnd(int align = 0) {
    auto* cr = new CEditCR;
    cr->m_nTextAlign = align;
    container.AppendChild(cr);
    return cr;
  }
  CTestFloat* AddFloat(int side, int width, int height) {
    auto* frame = new CTestFloat(side, width, height);
    container.AppendChild(frame);
    return frame;
  }
  // Measure must run before Arrange, which places the children on the lines found there. Both get
  // the same spacing, since the lines grow by it and the children are shifted down by it.
  void Layout(int width, int spacing = 0) {
    EDIT_LAYOUT_PARAM measure{};
    measure.nWidth = width;
    measure.nLineSpacing = spacing;
    container.Measure(&dc, &mapper, &measure);
    EDIT_LAYOUT_PARAM arrange{};
    arrange.nX = 1000;
    arrange.nY = 2000;
    arrange.nPage = 3;
    arrange.nLineSpacing = spacing;
    container.Arrange(&arrange, 0);
  }
  // Needs a box, so call it only after Layout on a visible container; a hidden one keeps none.
  // Measuring again replaces the boxes, so the reference must not be held across a second Layout.
  const std::vector<EDIT_LINE_INFO>& Lines() { return container.GetBox(0)->m_arrLines; }

  CRecordingDC dc;
  CCoordMapper mapper;
  CEditContainer container;
};

TEST_F(EditContainerLayoutTest, EmptyContainerHasOneBoxWithoutLines) {
  Layout(10000);
  ASSERT_EQ(container.GetBoxCount(), 1);
  EXPECT_EQ(container.GetBox(0)->GetLineCount(), 0);
  EXPECT_EQ(container.m_nWidth, 0);
  EXPECT_EQ(container.m_nHeight, 0);
  EXPECT_EQ(container.GetFirstLineBreak(), nullptr);
  EXPECT_EQ(container.GetFirstCaretChild(), nullptr);
  EXPECT_EQ(container.NodeFromPoint(0, 0, nullptr), nullptr);

  Layout(10000, 71);
  // With no children only the spacing above the line remains, and it becomes both ascent and
  // centre.
  EXPECT_EQ(container.m_nAscent, 71);
  EXPECT_EQ(container.m_nCenter, 71);
}

TEST_F(EditContainerLayoutTest, OverWideFirstChildStaysOnItsLine) {
  CSizedNode* wide = Add(12000);
  CSizedNode* next = Add(100);
  AddLineEnd();
  Layout(10000);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(wide->m_nLine, 0);
  EXPECT_EQ(next->m_nLine, 1);
  EXPECT_EQ(next->m_nInLine, 0);
  EXPECT_EQ(container.m_nWidth, 12000);
  EXPECT_EQ(next->m_arranged.nX, 1000);
  EXPECT_EQ(next->m_arranged.nY, 2000 + 400);
}

// Beside a right float the width is what the float leaves.
TEST_F(EditContainerLayoutTest, ChildrenFillingTheWidthExactlyStayOnOneLine) {
  struct Case {
    const char* what;
    int floatWidth;
    bool lineEnd;
  } cases[] = {
      {"full width", 0, false},
      {"full width and a line end", 0, true},
      {"beside a float", 3000, false},
      {"beside a float and a line end", 3000, true},
  };
  for (const Case& c : cases) {
    // The cases share one container, so the children of the case before have to go.
    container.DeleteAllChildren();
    if (c.floatWidth > 0) AddFloat(2, c.floatWidth, 1000);
    Add(4000);
    // Beside the float 4000 + 3000 uses up the 7000 left, without it 4000 + 6000 uses up 10000.
    // The line end adds no width here and so must not wrap.
    Add(6000 - c.floatWidth);
    if (c.lineEnd) AddLineEnd();
    Layout(10000);
    ASSERT_EQ(Lines().size(), 1u) << c.what;
    EXPECT_EQ(Lines()[0].props.m_nWidth, 10000 - c.floatWidth) << c.what;
  }
}

TEST_F(EditContainerLayoutTest, PositiveLineSpacingAddsTwiceItToEveryLine) {
  CSizedNode* a = Add(5000, 500, 400, 250);
  AddLineEnd();
  CSizedNode* b = Add(5000, 500, 400, 250);
  AddLineEnd();
  Layout(10000, 71);
  ASSERT_EQ(Lines().size(), 2u);
  // 71 above and 71 below the children make 142, so the second line's top lies at 2642 and its
  // child at 2713.
  EXPECT_EQ(Lines()[0].props.m_nHeight, 500 + 142);
  EXPECT_EQ(container.m_nHeight, 2 * 642);
  EXPECT_EQ(a->m_arranged.nY, 2000 + 71);
  EXPECT_EQ(b->m_arranged.nY, 2000 + 642 + 71);
  EXPECT_EQ(b->m_rcHit.top, 2000 + 642);
  // The ascent handed to the child leaves the spacing out, while the hit area and the line's ink
  // start at the line's top, above the spacing.
  EXPECT_EQ(b->m_arranged.nLineAscent, 400);
  EXPECT_EQ(b->m_nPage, 3);
  EXPECT_EQ(Lines()[1].props.m_rcInk.top, 2000 + 642);
}

TEST_F(EditContainerLayoutTest, LineHeightHoldsBaselineAndCentredChildren) {
  Add(100, 400, 300, 200);  // 100 below the baseline, 200 below the centre
  Add(100, 600, 100, 300);  // 500 below the baseline, 300 below the centre
  AddLineEnd();
  Layout(10000);
  const EDIT_LINE_INFO& line = Lines()[0];
  // The baseline needs 300 above, from the first child, and 500 below, from the second: 800, more
  // than either child's own height. Around the centre 300 + 300 = 600 would do, so the baseline
  // decides.
  EXPECT_EQ(line.props.m_nAscent, 300);
  EXPECT_EQ(line.nMaxDescent, 500);
  EXPECT_EQ(line.props.m_nHeight, 800);
}

TEST_F(EditContainerLayoutTest, LineEndWidthAndMetrics) {
  auto* ch = new CEditChar(u'\u3042');
  ch->SetLogFontHeight(-1000);
  container.AppendChild(ch);
  CEditCR* afterChar = AddLineEnd();
  CEditCR* alone = AddLineEnd();
  Layout(10000);
  // After a character the line end takes over its height, ascent and centre and has no width.
  // Alone on a line it uses its own font: 10.5 pt is 10.5 / 72 of an inch, about 370 hundredths of
  // a millimetre, and the width is half of that.
  EXPECT_EQ(afterChar->m_nWidth, 0);
  EXPECT_EQ(afterChar->m_nHeight, ch->m_nHeight);
  EXPECT_EQ(afterChar->m_nAscent, ch->m_nAscent);
  EXPECT_EQ(afterChar->m_nCenter, ch->m_nCenter);
  EXPECT_EQ(alone->m_nWidth, 185);  // the average character of the default 10.5 pt font
  EXPECT_EQ(alone->m_nHeight, 370);

  // Once its character is gone, the line end measures with its own font again.
  container.DeleteChildAt(0);
  Layout(10000);
  EXPECT_EQ(afterChar->m_nWidth, 185);
  EXPECT_EQ(afterChar->m_nHeight, 370);
}

TEST_F(EditContainerLayoutTest, AlignmentOfTheClosingLineEnd) {
  struct CASE {
    int align;
    int expectedX;
  } cases[] = {{0, 1000}, {1, 1000 + 3000}, {2, 1000 + 6000}, {3, 1000}, {4, 1000}};
  for (const CASE& c : cases) {
    container.DeleteAllChildren();
    // This full line makes the container 10000 wide, which leaves the 4000 below it 6000 to spare:
    // value 1 moves it by half of that, value 2 by all of it. The others leave it at the left
    // edge.
    Add(10000);
    AddLineEnd();
    CSizedNode* line = Add(4000);
    AddLineEnd(c.align);
    Layout(10000);
    EXPECT_EQ(line->m_arranged.nX, c.expectedX) << "alignment " << c.align;
  }
}

// Each wrapped line takes the alignment of its own paragraph's line end, the lines after the
// last line end none.
TEST_F(EditContainerLayoutTest, WrappedLinesTakeTheirParagraphsAlignment) {
  std::vector<CSizedNode*> nodes;
  for (int align : {1, 2}) {
    // Three children of 4000 wrap after the second, so the line end sits on the paragraph's second
    // line. The first line has to look beyond its own children to find its alignment.
    for (int i = 0; i < 3; ++i) nodes.push_back(Add(4000));
    AddLineEnd(align);
  }
  for (int i = 0; i < 2; ++i) nodes.push_back(Add(4000));
  Layout(10000);
  ASSERT_EQ(Lines().size(), 5u);
  const int width = container.m_nWidth;
  const auto spare = [&](int line) { return width - Lines()[size_t(line)].props.m_nWidth; };
  // If this line had no room to spare, every alignment would give the same x and the checks would
  // prove nothing.
  ASSERT_GT(spare(1), 0);
  const struct {
    int node;
    int line;
    int expectedX;
  } cases[] = {
      {0, 0, 1000 + spare(0) / 2}, {2, 1, 1000 + spare(1) / 2}, {3, 2, 1000 + spare(2)},
      {5, 3, 1000 + spare(3)},     {6, 4, 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nodes[size_t(c.node)]->m_nLine, c.line) << "node " << c.node;
    EXPECT_EQ(nodes[size_t(c.node)]->m_arranged.nX, c.expectedX) << "node " << c.node;
  }
}

TEST_F(EditContainerLayoutTest, TrailingLineWithoutLineEndIsFlushLeft) {
  Add(4000);
  AddLineEnd(1);
  // The paragraph before is centred, and this line is 2000 narrower, so an alignment carried over
  // would show as a shift.
  CSizedNode* trailing = Add(2000);
  Layout(10000);
  EXPECT_EQ(trailing->m_nLine, 1);
  EXPECT_EQ(trailing->m_arranged.nX, 1000);
}

TEST_F(EditContainerLayoutTest, RightFloatNarrowsTheLinesBesideIt) {
  CTestFloat* frame = AddFloat(2, 3000, 1000);
  std::vector<CSizedNode*> nodes;
  for (int i = 0; i < 12; ++i) nodes.push_back(Add(2000));
  AddLineEnd();
  Layout(10000);
  // Lines whose top lies above 1000 hold 6000 (a fourth 2000 would pass 7000); then 10000.
  std::vector<int> counts;
  // Tops at 0, 400 and 800 lie beside the float, 1200 does not. nCount includes the line end but
  // not the float, so the last line counts the 3 remaining nodes plus the line end.
  for (const EDIT_LINE_INFO& line : Lines()) counts.push_back(line.nCount);
  EXPECT_EQ(counts, (std::vector<int>{3, 3, 3, 4}));
  EXPECT_EQ(frame->m_arranged.nX, 1000 + 7000);
  EXPECT_EQ(frame->m_arranged.nY, 2000);
  EXPECT_EQ(nodes[0]->m_arranged.nX, 1000);
  EXPECT_EQ(container.m_nWidth, 10000);
}

TEST_F(EditContainerLayoutTest, LeftFloatShiftsTheLinesBesideIt) {
  CTestFloat* frame = AddFloat(1, 3000, 500);
  CSizedNode* first = Add(4000);
  CSizedNode* second = Add(4000);
  CSizedNode* below = Add(4000);
  AddLineEnd();
  Layout(10000);
  EXPECT_EQ(frame->m_arranged.nX, 1000);
  EXPECT_EQ(first->m_arranged.nX, 1000 + 3000);
  EXPECT_EQ(second->m_nLine, 1);  // 8000 does not fit into the 7000 beside the float
  // This line starts at 400, above the float's bottom at 500, and is shifted for its whole height
  // although it reaches down to 800.
  EXPECT_EQ(second->m_arranged.nX, 1000 + 3000);
  EXPECT_EQ(below->m_nLine, 2);
  EXPECT_EQ(below->m_arranged.nX, 1000);  // its line starts below the float
}

TEST_F(EditContainerLayoutTest, FloatInMidLineStartsTheLineItsFollowersShare) {
  CSizedNode* a = Add(1000);
  CTestFloat* frame = AddFloat(2, 3000, 1000);
  CSizedNode* b = Add(1000);
  AddLineEnd();
  Layout(10000);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(a->m_nLine, 0);
  EXPECT_EQ(b->m_nLine, 1);
  EXPECT_EQ(b->m_nInLine, 0);
  // The float closes the line that a stands on and takes its y from the new line, which b then
  // opens. Being on the right, it leaves b at the left edge.
  EXPECT_EQ(frame->m_arranged.nY, 2000 + 400);
  EXPECT_EQ(b->m_arranged.nY, 2000 + 400);
  EXPECT_EQ(b->m_arranged.nX, 1000);
}

TEST_F(EditContainerLayoutTest, TrailingFloatGetsAnEmptyLine) {
  Add(1000);
  AddLineEnd();
  CTestFloat* frame = AddFloat(2, 3000, 1000);
  Layout(10000, 71);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[1].nCount, 0);
  // Without children only the spacing is left, 2 * 71. The float hangs from the top of this line
  // at 542 and reaches down to 1542, past the line's own bottom at 684, so it sets the container's
  // height.
  EXPECT_EQ(Lines()[1].props.m_nHeight, 142);
  EXPECT_EQ(frame->m_arranged.nY, 2000 + 400 + 142);
  EXPECT_EQ(frame->m_arranged.nX, 1000 + 7000);
  EXPECT_EQ(container.m_nHeight, 542 + 1000);
}

TEST_F(EditContainerLayoutTest, HiddenContainerKeepsNoBox) {
  CSizedNode* a = Add(1000);
  AddLineEnd();
  container.m_bHidden = 1;
  Layout(10000);
  EXPECT_EQ(container.GetBoxCount(), 0);
  // Layout arranges with page 3, so 0 shows that the child was never placed.
  EXPECT_EQ(a->m_arranged.nPage, 0);
}

TEST_F(EditContainerLayoutTest, FindLineBreakFromAnswersOnlyForOwnChildren) {
  CSizedNode* a = Add(1000);
  CEditCR* cr = AddLineEnd();
  // No layout has run: the child list alone is enough for the answer, and a line end answers for
  // itself.
  EXPECT_EQ(container.FindLineBreakFrom(a), cr);
  EXPECT_EQ(container.FindLineBreakFrom(cr), cr);
  CEditContainer other;
  auto* stranger = new CEditCR;
  other.AppendChild(stranger);
  EXPECT_EQ(container.FindLineBreakFrom(stranger), nullptr);
}

}  // namespace
