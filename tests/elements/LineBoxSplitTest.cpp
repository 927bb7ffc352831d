/*
 * Checks how a sentence's one-line box is cut across pages or columns. The first half builds small
 * node trees by hand, with no layout run, and compares the depths LineBoxCuts finds between
 * stacked lines, then the cut LastCutWithin picks from such a list. The second half gives a
 * CEditBox slices directly and checks the CLineBoxSplit made from it: the shift at each depth, the
 * spread of a rectangle, which split is current while placing, and when page numbers reach the
 * nodes. Expected values are worked out from the numbers in the helpers and the fixture, so
 * changing one of those changes the tables too.
 */
#include "elements/LineBoxSplit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/EditBox.h"
#include "model/EditContainer.h"
#include "model/EditLineInfo.h"
#include "model/LineMetrics.h"
#include "model/NodeTypes.h"

namespace {

constexpr int kSpacing = 100;
constexpr int kLineCenter = 500;

// A child of the type given whose first box stacks lines of the heights given.
CEditContainer* Child(DWORD type, int ascent, int center, int firstAscent, const std::vector<int>& heights) {
  // Returned raw, for a parent to take through AppendChild. Each line gets the same ascent, but
  // the expected cuts take it off once, to find where the stack starts.
  auto* child = new CEditContainer(type);
  child->m_nAscent = ascent;
  child->m_nCenter = center;
  auto* box = new CEditBox;
  for (int height : heights) {
    EDIT_LINE_INFO line;
    line.props.m_nHeight = height;
    line.props.m_nAscent = firstAscent;
    box->m_arrLines.push_back(line);
  }
  child->m_arrBoxes.push_back(box);
  return child;
}

// A sentence whose first box is one line from its first child to nLast.
std::unique_ptr<CEditContainer> SentenceOf(const std::vector<CEditContainer*>& children, int nLast) {
  auto sentence = std::make_unique<CEditContainer>(NTYPE_EDITSENTENCE);
  for (CEditContainer* child : children) sentence->AppendChild(child);
  EDIT_LINE_INFO line;
  // A sentence without children gets -1 here, and its caller passes -1 for nLast as well, so the
  // line names no child at all.
  line.nFirst = children.empty() ? -1 : 0;
  line.nLast = nLast;
  line.props.m_nCenter = kLineCenter;
  auto* box = new CEditBox;
  box->m_arrLines.push_back(line);
  sentence->m_arrBoxes.push_back(box);
  return sentence;
}

// Every child's stacked lines start 500 below the box top; the plain container's lines give
// no cut, the others' lines give 2500; 2200; 1500 and 2500 again.
std::vector<CEditContainer*> ChildrenOfEveryKind() {
  // A stack starts at kSpacing + kLineCenter - center + ascent - firstAscent, for the second child
  // 100 + 500 - 300 + 400 - 200 = 500. Each line but the last then adds a cut at its bottom, here
  // 500 + 2000 = 2500. The first child has two lines, so it would show up as a cut at 833 if its
  // type were counted.
  return {Child(NTYPE_EDITGAI, 400, 500, 0, {333, 10}), Child(NTYPE_EDITKASEN, 400, 300, 200, {2000, 1}),
          Child(NTYPE_EDITCYUKAI, 300, 400, 0, {1700, 1}), Child(NTYPE_EDITMATHCYUKAI, 500, 500, 100, {1000, 1000, 5})};
}

TEST(LineBoxCutsTest, CutsFallBetweenTheLinesOfEveryChildThatStacksLines) {
  // The depth 2500 comes from two children but is expected once, and the list is ascending
  // whatever the order of the children. An nLast of 99, past the last child, gives the same cuts
  // as 3, while 1 leaves out the third and fourth child.
  const struct {
    int nLast;
    std::vector<int> cuts;
  } cases[] = {{3, {1500, 2200, 2500}}, {99, {1500, 2200, 2500}}, {1, {2500}}};
  for (const auto& c : cases) {
    const auto sentence = SentenceOf(ChildrenOfEveryKind(), c.nLast);
    EXPECT_EQ(LineBoxCuts(*sentence, 0, kSpacing), c.cuts) << "line up to child " << c.nLast;
  }
}

TEST(LineBoxCutsTest, CutsAtOrAboveTheBoxTopAreLeftOut) {
  // The stack starts at 100 + 500 - 500 + 0 - 1100 = -1000, so its cuts fall at 0 and 500. The one
  // at 0 would leave nothing above it and is dropped.
  const auto sentence = SentenceOf({Child(NTYPE_EDITKASEN, 0, kLineCenter, kSpacing + 1000, {1000, 500, 1})}, 0);
  EXPECT_EQ(LineBoxCuts(*sentence, 0, kSpacing), (std::vector<int>{500}));
}

// An underline whose first line starts 500 below the box top, of lines 2000, 1500 and 1 high,
// holds on one of its lines an answer whose lines start 50 below that line's top: the cuts
// between the answer's lines count from there, beside the underline's own.
TEST(LineBoxCutsTest, CutsFallBetweenTheLinesOfElementsHeldOnAStackedLine) {
  const struct {
    int nLine;
    std::vector<int> cuts;
  } cases[] = {{0, {1150, 1850, 2500, 4000}}, {1, {2500, 3150, 3850, 4000}}, {2, {2500, 4000, 4650, 5350}}};
  for (const auto& c : cases) {
    CEditContainer* underline = Child(NTYPE_EDITKASEN, 400, 300, 200, {2000, 1500, 1});
    underline->AppendChild(Child(NTYPE_EDITCYUKAI, 300, 400, 100, {600, 700, 800}));
    EDIT_LINE_INFO& line = underline->GetBox(0)->m_arrLines[size_t(c.nLine)];
    line.nFirst = 0;
    line.nCount = 1;
    line.props.m_nCenter = 250;
    const auto sentence = SentenceOf({underline}, 0);
    EXPECT_EQ(LineBoxCuts(*sentence, 0, kSpacing), c.cuts) << "on line " << c.nLine;
  }
}

TEST(LineBoxCutsTest, NoneWhereTheBoxCannotBeCut) {
  const auto twoLines = SentenceOf(ChildrenOfEveryKind(), 3);
  // The same children give three cuts when the box has a single line, so the second line alone
  // makes the answer empty.
  twoLines->GetBox(0)->m_arrLines.push_back(twoLines->GetBox(0)->m_arrLines.front());
  const auto empty = SentenceOf({}, -1);
  const auto oneStackedLine = SentenceOf({Child(NTYPE_EDITKASEN, 400, 500, 0, {3000})}, 0);
  const auto every = SentenceOf(ChildrenOfEveryKind(), 3);
  const struct {
    const char* what;
    const CEditContainer& sentence;
    int nBox;
  } cases[] = {{"a box of two lines", *twoLines, 0},
               {"a line without children", *empty, 0},
               {"a child of one line", *oneStackedLine, 0},
               {"no such box", *every, 1}};
  for (const auto& c : cases) EXPECT_EQ(LineBoxCuts(c.sentence, c.nBox, kSpacing), std::vector<int>{}) << c.what;
}

TEST(LastCutWithinTest, AnswersTheFurthestCutAfterTheStartWithinTheLimit) {
  const std::vector<int> cuts{900, 1800, 2700};
  // The limit itself counts as within, so 1800 is found for a limit of 1800. When no cut lies
  // after the start and within the limit, the start comes back unchanged, which a caller can read
  // as no cut found.
  const struct {
    std::vector<int> cuts;
    int from, limit, cut;
  } cases[] = {{cuts, 0, 2000, 1800}, {cuts, 0, 1800, 1800}, {cuts, 0, 899, 0},     {cuts, 1800, 2000, 1800},
               {cuts, 2000, 2500, 2000}, {cuts, 0, 5000, 2700}, {{}, 300, 5000, 300}};
  for (const auto& c : cases) EXPECT_EQ(LastCutWithin(c.cuts, c.from, c.limit), c.cut) << c.from << ".." << c.limit;
}

// A box on page 1 placed whole at (10, 200), sliced at 1000 to (50, 70) of page 2 and at 3000
// to the top left of page 3; page p's printable area starts at (-10000 p, 5000 p).
class LineBoxSplitTest : public ::testing::Test {
 protected:
  LineBoxSplitTest() {
    m_box.m_props.m_nPage = 1;
    m_box.m_arrSlices = {BOX_SLICE{1000, 2, 50, 70}, BOX_SLICE{3000, 3, 0, 0}};
  }
  static POINT Origin(int page) { return POINT{-10000 * page, 5000 * page}; }
  std::unique_ptr<CLineBoxSplit> Split() { return std::make_unique<CLineBoxSplit>(m_box, 10, 200, Origin); }

  CEditBox m_box;
};

TEST_F(LineBoxSplitTest, WhatIsPlacedAtADepthTakesTheShiftOfItsSlice) {
  const auto split = Split();
  // The box top is at y 200, so the slice at depth 1000 takes over at exactly y 1200. Its shift is
  // the page's origin plus the slice's place, less where that depth stood: -20000 + 50 - 10 =
  // -19960 across and 10000 + 70 - 1200 = 8870 down. Above the first slice nothing shifts.
  const struct {
    int y;
    std::vector<int> pageDxDy;
  } cases[] = {{100, {1, 0, 0}},           {200, {1, 0, 0}},           {1199, {1, 0, 0}},
               {1200, {2, -19960, 8870}},  {3199, {2, -19960, 8870}},  {3200, {3, -30010, 11800}},
               {50000, {3, -30010, 11800}}};
  for (const auto& c : cases) {
    const CLineBoxSplit::SHIFT& shift = split->At(c.y);
    EXPECT_EQ((std::vector<int>{shift.nPage, shift.nDx, shift.nDy}), c.pageDxDy) << c.y;
  }
}

TEST_F(LineBoxSplitTest, ARectangleStretchesOverTheSlicesThatStartWithinIt) {
  const auto split = Split();
  // The first rectangle crosses both slice starts, y 1200 and 3200. The last slice takes its left
  // edge to 0 - 30010 and its bottom to 3500 + 11800 = 15300, while its own top and right edge
  // remain. The second only touches those starts with its edges, so it stays as it is.
  const struct {
    RECT rc, spread;
  } cases[] = {{{0, 500, 100, 3500}, {-30010, 500, 100, 15300}}, {{0, 1200, 100, 3200}, {0, 1200, 100, 3200}}};
  for (const auto& c : cases) {
    const RECT spread = split->Spread(c.rc);
    EXPECT_EQ((std::vector<LONG>{spread.left, spread.top, spread.right, spread.bottom}),
              (std::vector<LONG>{c.spread.left, c.spread.top, c.spread.right, c.spread.bottom}))
        << c.rc.top << ".." << c.rc.bottom;
  }
}

// A slice in the next column of the same page moves up: the rectangle reaches up to its top.
TEST(LineBoxSplitSpreadTest, ARectangleReachesUpToASliceThatMovesUp) {
  CEditBox box;
  box.m_props.m_nPage = 1;
  box.m_arrSlices = {BOX_SLICE{1000, 1, 5000, 0}};
  const CLineBoxSplit split(box, 10, 200, [](int) { return POINT{0, 0}; });
  // The slice shifts by 5000 - 10 = 4990 across and 0 - 1200 = -1200 down. The new top is the
  // slice's own start, 1200 - 1200 = 0, not the rectangle's top shifted to -700; the bottom stays
  // 3500 because the moved part ends higher, at 2300.
  const RECT spread = split.Spread(RECT{0, 500, 100, 3500});
  EXPECT_EQ((std::vector<LONG>{spread.left, spread.top, spread.right, spread.bottom}),
            (std::vector<LONG>{0, 0, 5090, 3500}));
}

TEST_F(LineBoxSplitTest, PlacingAnswersTheInnermostLiveSplitUnlessPaused) {
  EXPECT_EQ(CLineBoxSplit::Placing(), nullptr);
  {
    const auto outer = Split();
    EXPECT_EQ(CLineBoxSplit::Placing(), outer.get());
    {
      // Splits nest by scope: the end of this block destroys the inner one, and the outer one is
      // current again.
      const auto inner = Split();
      EXPECT_EQ(CLineBoxSplit::Placing(), inner.get());
    }
    EXPECT_EQ(CLineBoxSplit::Placing(), outer.get());
    {
      const CLineBoxSplit::CPause pause;
      EXPECT_EQ(CLineBoxSplit::Placing(), nullptr);
    }
    EXPECT_EQ(CLineBoxSplit::Placing(), outer.get());
  }
  EXPECT_EQ(CLineBoxSplit::Placing(), nullptr);
}

TEST_F(LineBoxSplitTest, NodesAreStampedWithTheirSlicesPageOnlyOnceTheBoxStands) {
  auto* child = Child(NTYPE_EDITKASEN, 0, 0, 0, {100});
  const auto sentence = SentenceOf({child}, 0);
  PlaceOnPage(*sentence, 1);
  const auto split = Split();
  // Only notes the page for the sentence; the child must still read page 1 until StampPages runs,
  // which then reaches the sentence and the child below it.
  split->StampLater(*sentence, 3);
  EXPECT_EQ(child->m_nPage, 1);
  split->StampPages();
  EXPECT_EQ(sentence->m_nPage, 3);
  EXPECT_EQ(child->m_nPage, 3);
}

}  // namespace
