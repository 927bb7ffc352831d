#include <gtest/gtest.h>

#include <string>

#include "tests/model/SentenceTestSupport.h"

namespace {

class EditSentenceLayoutTest : public ::testing::Test, public CSentenceLayoutFixture {
 protected:
  // The line number of every child, as a string of digits.
  static std::string LineNumbers(const CEditSentence& sentence) {
    std::string lines;
    for (int i = 0; i < sentence.GetChildCount(); ++i) lines += char('0' + Child(sentence, i)->m_nLine);
    return lines;
  }
  static int ArrangedX(const CEditSentence& sentence, int index) { return Child(sentence, index)->m_rcInk.left; }

  CEditSentence sentence;
};

TEST_F(EditSentenceLayoutTest, NumberedQuestionIndentsItsContinuationLinesAndItsAnswer) {
  CTestSheet sheet(1);
  CEditSentence* question = sheet.AddPart(CEditSentence::KindQuestion, 1);
  CSizedNode* number = AddQuestionNumber(*question, 1500);
  AddText(*question, u"あいうえおか\n");
  CEditSentence* answer = sheet.AddPart(CEditSentence::KindAnswer, 1);
  AddText(*answer, u"さしすせ\n");
  Layout(*question, {.nWidth = 5000});
  Layout(*answer, {.nWidth = 5000});

  EXPECT_EQ(LineNumbers(*question), "00001111");
  EXPECT_EQ(Line(*question, 0, 0).nIndent, 0);
  EXPECT_EQ(Line(*question, 0, 1).nIndent, 1500);
  EXPECT_EQ(number->m_arranged.nX, 1000);
  EXPECT_EQ(ArrangedX(*question, 1), 2500);  // あ after the number
  EXPECT_EQ(ArrangedX(*question, 4), 2500);  // え starts the second line under あ
  EXPECT_EQ(question->m_nSharedIndent, 1500);

  EXPECT_EQ(answer->m_nSharedIndent, 1500);
  EXPECT_EQ(LineNumbers(*answer), "00011");
  EXPECT_EQ(ArrangedX(*answer, 0), 2500);
  EXPECT_EQ(ArrangedX(*answer, 3), 2500);
}

TEST_F(EditSentenceLayoutTest, QuestionNumbersOfOtherPartsHideOnlyWhenPartsFollowTheirQuestion) {
  struct Case {
    int sequence;
    int kind;
    LONG hidden;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{0, 3, 2}, Case{1, 3, 0}}) {
    CTestSheet sheet(c.sequence);
    CEditSentence* part = sheet.AddPart(c.kind, 1);
    CSizedNode* number = AddQuestionNumber(*part, 1500);
    number->m_bHidden = 1;
    AddLineEnd(*part);
    Measure(*part, {});
    EXPECT_EQ(number->m_bHidden, c.hidden) << "sequence " << c.sequence << " kind " << c.kind;
  }
}

TEST_F(EditSentenceLayoutTest, OnlyOneProhibitedCharacterStandsOut) {
  AddText(sentence, u"あいう。」え\n");
  Layout(sentence, {.nWidth = 3000});
  EXPECT_EQ(LineNumbers(sentence), "0000111");
  EXPECT_EQ(Line(sentence, 0, 0).props.m_nWidth, 4000);
  EXPECT_EQ(Line(sentence, 0, 0).nRemainWidth, -1000);
}

TEST_F(EditSentenceLayoutTest, ProhibitedCharacterAfterAnElementWithoutTextWraps) {
  AddSized(sentence, 3000);
  AddText(sentence, u"。\n");
  Layout(sentence, {.nWidth = 3000});
  EXPECT_EQ(LineNumbers(sentence), "011");
}

TEST_F(EditSentenceLayoutTest, EmptySentenceHasOneBoxWithoutLines) {
  Layout(sentence, {.nWidth = 5000, .nPageHeight = 3000});
  ASSERT_EQ(sentence.GetBoxCount(), 1);
  EXPECT_EQ(sentence.GetBox(0)->GetLineCount(), 0);
  EXPECT_EQ(sentence.m_nHeight, 0);
  EXPECT_EQ(sentence.m_nWidth, 5000);
}

TEST_F(EditSentenceLayoutTest, LatinWordsWrapAtTheirLastSpace) {
  AddText(sentence, u"ab cdef ghij\n");
  Layout(sentence, {.nWidth = 3000});
  EXPECT_EQ(LineNumbers(sentence), "0001111122222");
  EXPECT_EQ(Line(sentence, 0, 0).nLast, 2);
  EXPECT_EQ(Line(sentence, 0, 0).nCount, 3);
  EXPECT_EQ(Line(sentence, 0, 0).bWordWrapped, 1);
  EXPECT_EQ(Line(sentence, 0, 1).nFirst, 3);
  EXPECT_EQ(ArrangedX(sentence, 3), 1000);
}

// Also when a blank starts the line: a line of the blank alone would cut nothing.
TEST_F(EditSentenceLayoutTest, OverlongWordIsCutAtTheLimit) {
  struct Case {
    std::u16string text;
    std::string lines;
  } cases[] = {
      {u"abcdefgh\n", "000000111"},
      {u" abcdefgh\n", "0000001111"},
      {u"abcdef ghijklmn\n", "0000001111112222"},
  };
  for (const Case& c : cases) {
    CEditSentence wrapped;
    AddText(wrapped, c.text);
    Layout(wrapped, {.nWidth = 3000});
    EXPECT_EQ(LineNumbers(wrapped), c.lines);
    EXPECT_EQ(Line(wrapped, 0, 0).bWordWrapped, 0);
    EXPECT_EQ(Line(wrapped, 0, 0).bEndedByWidth, 1);
  }
}

// A float at a side inside a line, as a sheet read back keeps one, is no child of the line cut
// before the wrapped word; the line beside it is the narrower by its width.
TEST_F(EditSentenceLayoutTest, TheLineCutBeforeAWrappedWordCountsNoFloatInIt) {
  AddText(sentence, u"a");
  sentence.AppendChild(new CTestFloat(2, 500, 500));
  AddText(sentence, u"b cdef ghij\n");
  Layout(sentence, {.nWidth = 3500});
  EXPECT_EQ(Line(sentence, 0, 0).nLast, 3);
  EXPECT_EQ(Line(sentence, 0, 0).nCount, 3);
  EXPECT_EQ(Line(sentence, 0, 0).nCharCount, 3);
}

TEST_F(EditSentenceLayoutTest, WrappedWordDoesNotKeepItsHeightOnThePreviousLine) {
  AddText(sentence, u"ab ");
  AddChar(sentence, u'C', 2000);
  AddText(sentence, u"d\n");
  Layout(sentence, {.nWidth = 2500});
  EXPECT_EQ(LineNumbers(sentence), "000111");
  EXPECT_EQ(Line(sentence, 0, 0).props.m_nHeight, 1000);
  EXPECT_EQ(Line(sentence, 0, 1).props.m_nHeight, 2000);
}

TEST_F(EditSentenceLayoutTest, JustifySpreadsOverTheBlanksAndLeavesTheLastLine) {
  AddText(sentence, u"あ あ あ あ\n", CBlockLineRelatedProperties::AlignJustify);
  Layout(sentence, {.nWidth = 5200});
  EXPECT_EQ(Line(sentence, 0, 0).nBlankCount, 2);
  for (auto [index, x] : {std::pair{0, 1000}, {1, 2000}, {2, 2850}, {3, 3850}, {4, 4700}, {5, 5700}, {6, 1000}})
    EXPECT_EQ(ArrangedX(sentence, index), x) << "child " << index;
}

TEST_F(EditSentenceLayoutTest, DistributeAddsTheSpareWidthBetweenCharacters) {
  AddText(sentence, u"あいう\n", CBlockLineRelatedProperties::AlignDistribute);
  Layout(sentence, {.nWidth = 3600});
  EXPECT_EQ(ArrangedX(sentence, 0), 1000);
  EXPECT_EQ(ArrangedX(sentence, 1), 2300);
  EXPECT_EQ(ArrangedX(sentence, 2), 3600);
}

TEST_F(EditSentenceLayoutTest, CentreAndRightAlignWithinTheBox) {
  for (auto [align, x] : {std::pair{CBlockLineRelatedProperties::AlignCenter, 1000 + 3000},
                          {CBlockLineRelatedProperties::AlignRight, 1000 + 6000}}) {
    CEditSentence s;
    AddText(s, u"あいうえ\n", align);
    Layout(s, {.nWidth = 10000});
    EXPECT_EQ(ArrangedX(s, 0), x) << "alignment " << align;
  }
}

// Six lines of 1000: 2000 of room left in the first column, then columns of 3000.
TEST_F(EditSentenceLayoutTest, SentenceIsCutIntoBoxesByThePageHeight) {
  for (int i = 0; i < 6; ++i) {
    AddSized(sentence, 1000);
    AddLineEnd(sentence);
  }
  Measure(sentence, {.nWidth = 5000, .nPageHeight = 3000, .nY = 1000});
  ASSERT_EQ(sentence.GetBoxCount(), 3);
  EXPECT_EQ(sentence.GetBox(0)->GetLineCount(), 2);
  EXPECT_EQ(sentence.GetBox(1)->GetLineCount(), 3);
  EXPECT_EQ(sentence.GetBox(2)->GetLineCount(), 1);
  EXPECT_EQ(sentence.GetBox(1)->m_props.m_nHeight, 3000);
  EXPECT_EQ(sentence.m_nHeight, 2000);
  EXPECT_EQ(Child(sentence, 4)->m_nBox, 1);
  EXPECT_EQ(Child(sentence, 4)->m_nLine, 0);
  EXPECT_EQ(Child(sentence, 10)->m_nBox, 2);

  Arrange(sentence, 1, 500, 0, 2);
  auto* first = static_cast<CSizedNode*>(Child(sentence, 4));
  EXPECT_EQ(first->m_arranged.nX, 500);
  EXPECT_EQ(first->m_arranged.nY, 0);
  EXPECT_EQ(first->m_nPage, 2);
  EXPECT_EQ(static_cast<CSizedNode*>(Child(sentence, 8))->m_arranged.nY, 2000);
}

// The sheet root moves such a box to the next column, so it then fills a whole column.
TEST_F(EditSentenceLayoutTest, TallLineGoesIntoTheEmptyFirstBox) {
  for (int i = 0; i < 4; ++i) {
    AddSized(sentence, 1000);
    AddLineEnd(sentence);
  }
  Measure(sentence, {.nWidth = 5000, .nPageHeight = 3000, .nY = 2500});
  ASSERT_EQ(sentence.GetBoxCount(), 2);
  EXPECT_EQ(sentence.GetBox(0)->GetLineCount(), 3);
  EXPECT_EQ(sentence.GetBox(1)->GetLineCount(), 1);
  EXPECT_EQ(sentence.m_nHeight, 3000);
}

// The column after the first carries a name field and has 2000 of room; later ones 3000.
class CNameFieldRooms : public CColumnRooms {
 public:
  int RoomOfColumnAfter(int k) const override { return k == 1 ? 2000 : 3000; }
};

TEST_F(EditSentenceLayoutTest, LaterBoxesTakeTheRoomOfTheirOwnColumns) {
  const CNameFieldRooms rooms;
  struct CASE {
    int nY;
    std::vector<int> lines;
  } cases[] = {
      {1000, {2, 2, 2}},  // box 1 goes below a name field
      {2500, {2, 3, 1}},  // the empty first box moves on into the column with the name field
  };
  for (const CASE& c : cases) {
    CEditSentence s;
    for (int i = 0; i < 6; ++i) {
      AddSized(s, 1000);
      AddLineEnd(s);
    }
    Measure(s, {.nWidth = 5000, .nPageHeight = 3000, .nY = c.nY, .pColumnRooms = &rooms});
    ASSERT_EQ(s.GetBoxCount(), int(c.lines.size())) << c.nY;
    for (int b = 0; b < s.GetBoxCount(); ++b)
      EXPECT_EQ(s.GetBox(b)->GetLineCount(), c.lines[size_t(b)]) << c.nY << " box " << b;
  }
}

// A sentence that only moves keeps its lines and puts them into the boxes of where it now
// starts, as a sentence measured there from scratch has them, with or without column rooms.
TEST_F(EditSentenceLayoutTest, AMovedSentencePutsItsKeptLinesIntoTheBoxesOfWhereItStarts) {
  const CNameFieldRooms rooms;
  const struct {
    int nFromY;
    int nToY;
    const CColumnRooms* pRooms;
  } cases[] = {
      {1000, 2000, nullptr}, {2000, 1000, nullptr}, {1000, 2500, nullptr}, {2500, 1000, nullptr},
      {1000, 2500, &rooms},  {2500, 1000, &rooms},  {2000, 1000, &rooms}, {0, 2500, &rooms},
  };
  const auto sixLines = [](CEditSentence& s) {
    for (int i = 0; i < 6; ++i) {
      AddSized(s, 1000);
      AddLineEnd(s);
    }
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.nFromY) + " to " + std::to_string(c.nToY) + (c.pRooms ? " in rooms" : "");
    CEditSentence moved;
    sixLines(moved);
    Measure(moved, {.nWidth = 5000, .nPageHeight = 3000, .nY = c.nFromY, .pColumnRooms = c.pRooms});
    Measure(moved, {.nWidth = 5000, .nPageHeight = 3000, .nY = c.nToY, .pColumnRooms = c.pRooms});
    CEditSentence scratch;
    sixLines(scratch);
    Measure(scratch, {.nWidth = 5000, .nPageHeight = 3000, .nY = c.nToY, .pColumnRooms = c.pRooms});
    EXPECT_EQ(moved.GetLinesBrokenLastMeasure(), 0) << name;
    EXPECT_EQ(moved.m_nHeight, scratch.m_nHeight) << name;
    ASSERT_EQ(moved.GetBoxCount(), scratch.GetBoxCount()) << name;
    for (int b = 0; b < moved.GetBoxCount(); ++b) {
      EXPECT_EQ(moved.GetBox(b)->GetLineCount(), scratch.GetBox(b)->GetLineCount()) << name << " box " << b;
      EXPECT_EQ(moved.GetBox(b)->m_props.m_nHeight, scratch.GetBox(b)->m_props.m_nHeight) << name << " box " << b;
    }
  }
}

// Moved from below a column's end, where its first box went on into the next column, to where
// its first box fits: the lines stay in their boxes, but the lines an edit adds afterwards take
// the rooms of the columns it now stands in.
TEST_F(EditSentenceLayoutTest, ASentenceMovedOutOfTheNextColumnIsEditedAsFromScratch) {
  const CNameFieldRooms rooms;
  const auto lines = [](CEditSentence& s, int n) {
    for (int i = 0; i < n; ++i) {
      AddSized(s, 1000);
      AddLineEnd(s);
    }
  };
  CEditSentence moved;
  lines(moved, 3);
  Measure(moved, {.nWidth = 5000, .nPageHeight = 3000, .nY = 2500, .pColumnRooms = &rooms});
  Measure(moved, {.nWidth = 5000, .nPageHeight = 3000, .nY = 1000, .pColumnRooms = &rooms});
  lines(moved, 2);
  Measure(moved, {.nWidth = 5000, .nPageHeight = 3000, .nY = 1000, .pColumnRooms = &rooms});
  CEditSentence scratch;
  lines(scratch, 5);
  Measure(scratch, {.nWidth = 5000, .nPageHeight = 3000, .nY = 1000, .pColumnRooms = &rooms});
  ASSERT_EQ(moved.GetBoxCount(), scratch.GetBoxCount());
  for (int b = 0; b < moved.GetBoxCount(); ++b)
    EXPECT_EQ(moved.GetBox(b)->GetLineCount(), scratch.GetBox(b)->GetLineCount()) << "box " << b;
}

// The flow splits the tall first box over nSpan columns, so every later box lands nSpan - 1
// columns past its count; the third and fourth columns after the first carry name fields.
class CSplitBoxRooms : public CColumnRooms {
 public:
  explicit CSplitBoxRooms(int nSpan) : m_nSpan(nSpan) {}
  int RoomOfColumnAfter(int k) const override { return k == 3 ? 1000 : k == 4 ? 2000 : 3000; }
  int ColumnOfBox(const CEditContainer&, int nBox, int nShift) const override {
    return nBox + nShift + (nBox > 0 ? m_nSpan - 1 : 0);
  }

 private:
  int m_nSpan;
};

// Measured from scratch, again with the first box split anew, moved, and edited: each box past
// the split one has the room of the column the rooms say it lands in.
TEST_F(EditSentenceLayoutTest, BoxesAfterASplitBoxTakeTheRoomOfTheColumnTheyLandIn) {
  const CSplitBoxRooms unsplit(1);
  const CSplitBoxRooms split(3);
  const auto lines = [](CEditSentence& s, int n) {
    for (int i = 0; i < n; ++i) {
      AddSized(s, 1000);
      AddLineEnd(s);
    }
  };
  const struct {
    const char* what;
    int nFirstY;
    const CColumnRooms* pFirst;  // measured with first, null for none
    int nAdded;                  // lines added before the second measuring
    std::vector<int> lines;
  } cases[] = {
      {"from scratch", 0, nullptr, 0, {1, 2, 3, 1}},
      {"split anew", 0, &unsplit, 0, {1, 2, 3, 1}},
      {"moved", 500, &unsplit, 0, {1, 2, 3, 1}},
      {"edited", 0, &split, 2, {1, 2, 3, 3}},
  };
  for (const auto& c : cases) {
    CEditSentence s;
    AddSized(s, 1000, 5000);
    AddLineEnd(s);
    lines(s, 6);
    if (c.pFirst) Measure(s, {.nWidth = 5000, .nPageHeight = 3000, .nY = c.nFirstY, .pColumnRooms = c.pFirst});
    lines(s, c.nAdded);
    Measure(s, {.nWidth = 5000, .nPageHeight = 3000, .nY = 0, .pColumnRooms = &split});
    ASSERT_EQ(s.GetBoxCount(), int(c.lines.size())) << c.what;
    for (int b = 0; b < s.GetBoxCount(); ++b)
      EXPECT_EQ(s.GetBox(b)->GetLineCount(), c.lines[size_t(b)]) << c.what << " box " << b;
  }
}

// Kept lines met with new rooms where their first box stays in its column: a box past the
// first takes the room of the column the rooms say it lands in, as from scratch.
TEST_F(EditSentenceLayoutTest, KeptLinesTakeTheRoomsOfTheColumnsTheirBoxesNowLandIn) {
  const CSplitBoxRooms split(3);
  const auto sixLines = [](CEditSentence& s) {
    for (int i = 0; i < 6; ++i) {
      AddSized(s, 1000);
      AddLineEnd(s);
    }
  };
  CEditSentence kept;
  sixLines(kept);
  Measure(kept, {.nWidth = 5000, .nPageHeight = 3000});
  Measure(kept, {.nWidth = 5000, .nPageHeight = 3000, .pColumnRooms = &split});
  ASSERT_EQ(kept.GetBoxCount(), 3);
  for (int b = 0; b < 3; ++b) EXPECT_EQ(kept.GetBox(b)->GetLineCount(), (std::vector<int>{3, 1, 2})[size_t(b)]) << b;
}

// A float of neither side stands in its line as any other node: starting a line that moves
// into the next box, it goes with it and stands at its start.
TEST_F(EditSentenceLayoutTest, FloatStartingALineMovesWithItIntoTheNextBox) {
  AddSized(sentence, 1000);
  AddLineEnd(sentence);
  sentence.AppendChild(new CTestFloat(0, 300, 300));
  AddSized(sentence, 1000);
  AddLineEnd(sentence);
  auto* frame = new CTestFloat(0, 300, 300);
  sentence.AppendChild(frame);
  CSizedNode* moved = AddSized(sentence, 1000);
  AddLineEnd(sentence);
  AddSized(sentence, 1000);
  AddLineEnd(sentence);
  Measure(sentence, {.nWidth = 5000, .nPageHeight = 2000});
  ASSERT_GE(sentence.GetBoxCount(), 2);
  const int box = moved->m_nBox;
  EXPECT_GT(box, 0);
  EXPECT_EQ(frame->m_nBox, box);
  EXPECT_EQ(frame->m_nLine, moved->m_nLine);
  EXPECT_EQ(frame->m_nInLine, 0);

  Arrange(sentence, box, 1000, 0, 2);
  EXPECT_EQ(frame->m_arranged.nPage, 2);
  EXPECT_EQ(frame->m_arranged.nX, 1000);
  EXPECT_EQ(moved->m_arranged.nX, 1000 + 300);
  EXPECT_EQ(frame->m_arranged.nY, moved->m_arranged.nY);
}

// 3000 of room left: a float 2000 high below the first line ends right at its foot and stays.
TEST_F(EditSentenceLayoutTest, AFloatGoesOnOnlyWhenItReachesPastTheRoomLeft) {
  for (const int height : {2000, 2001}) {
    CEditSentence s;
    AddText(s, u"あ\n");
    auto* frame = new CTestFloat(1, 2000, height);
    s.AppendChild(frame);
    AddText(s, u"い\n");
    Measure(s, {.nWidth = 5000, .nPageHeight = 29700, .nY = 29700 - 3000});
    EXPECT_EQ(frame->m_nBox, height > 2000 ? 1 : 0) << height;
  }
}

TEST_F(EditSentenceLayoutTest, RightFloatAtTheEndGetsAnEmptyLineAtTheRightEdge) {
  AddSized(sentence, 1000);
  AddLineEnd(sentence);
  auto* frame = new CTestFloat(2, 2000, 1500);
  sentence.AppendChild(frame);
  Layout(sentence, {.nWidth = 10000});
  ASSERT_EQ(sentence.GetBox(0)->GetLineCount(), 2);
  EXPECT_EQ(Line(sentence, 0, 1).nCount, 0);
  EXPECT_EQ(frame->m_arranged.nX, 1000 + 10000 - 2000);
  EXPECT_EQ(frame->m_arranged.nY, 2000 + 1000);
  EXPECT_EQ(sentence.m_nHeight, 2500);
}

// A float that stands inside a line, as a sheet read back keeps one, is placed in that line:
// the children after it go on from where those before it ended, and every child is placed;
// with one child before it as with two. A left float would stand over the children before
// it: it opens the next line, the children after it beside it. One of neither side takes its
// place among them.
TEST_F(EditSentenceLayoutTest, AFloatInsideALineLeavesTheLinePlaced) {
  for (const std::u16string& before : {std::u16string(u"あ"), std::u16string(u"あい")}) {
    for (int side : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << before.size() << " before, side " << side);
      CEditSentence s;
      AddText(s, before);
      auto* frame = new CTestFloat(side, 2000, 500);
      s.AppendChild(frame);
      AddText(s, u"うえ\nか\n");
      Layout(s, {.nWidth = 10000});
      const int last = int(before.size()) - 1;
      if (side == 1) {
        ASSERT_EQ(s.GetBox(0)->GetLineCount(), 3);
        EXPECT_EQ(frame->m_arranged.nY, 2000 + 1000);  // the second line's
        EXPECT_EQ(ArrangedX(s, last + 2), frame->m_arranged.nX + 2000);  // う beside it
        EXPECT_EQ(s.GetEditChildAt(last + 6)->m_rcInk.top, 2000 + 2000);  // on the third line
        continue;
      }
      ASSERT_EQ(s.GetBox(0)->GetLineCount(), 2);
      const int after = ArrangedX(s, last) + Child(s, last)->m_nWidth;
      EXPECT_EQ(s.GetEditChildAt(last + 6)->m_rcInk.top, 2000 + Line(s, 0, 0).props.m_nHeight);  // on the second line
      if (side == 0) {
        // It stands in the line as any other node, and う after it.
        EXPECT_EQ(frame->m_arranged.nX, after);
        EXPECT_EQ(ArrangedX(s, last + 2), after + 2000);
        continue;
      }
      EXPECT_EQ(frame->m_arranged.nY, 2000);  // the first line's
      EXPECT_EQ(ArrangedX(s, last + 2), after);  // う right after
      EXPECT_EQ(Line(s, 0, 0).props.m_nHeight, 1000);
    }
  }
}

// A float of side 0 after a line end opens the next line as any other node, whatever the
// alignment of the paragraph before it, and the text after it follows it.
TEST_F(EditSentenceLayoutTest, FloatWithoutSideStandsAtTheLineStart) {
  for (const int align : {0, 1, 2}) {
    CEditSentence s;
    AddText(s, u"あいうえ\n", align);
    auto* frame = new CTestFloat(0, 2000, 500);
    s.AppendChild(frame);
    AddText(s, u"か\n");
    Layout(s, {.nWidth = 10000});
    EXPECT_EQ(frame->m_arranged.nX, 1000) << "align " << align;
    EXPECT_EQ(frame->m_nLine, 1) << "align " << align;
    EXPECT_EQ(ArrangedX(s, 6), 1000 + 2000) << "align " << align;  // か after it, flush left
  }
}

TEST_F(EditSentenceLayoutTest, LinesBesideALeftFloatAreNarrowedAndShifted) {
  sentence.AppendChild(new CTestFloat(1, 2000, 1500));
  AddText(sentence, u"あいうえ\n");
  Layout(sentence, {.nWidth = 5000});
  EXPECT_EQ(LineNumbers(sentence), "000011");
  EXPECT_EQ(ArrangedX(sentence, 1), 1000 + 2000);
  EXPECT_EQ(ArrangedX(sentence, 4), 1000 + 2000);
}

TEST_F(EditSentenceLayoutTest, LineSpacingAddsAboveAndBelowEveryLine) {
  AddText(sentence, u"あ\nい\n");
  Layout(sentence, {.nWidth = 5000, .nLineSpacing = 71});
  EXPECT_EQ(Line(sentence, 0, 0).props.m_nHeight, 1142);
  EXPECT_EQ(Child(sentence, 2)->m_rcInk.top, 2000 + 1142 + 71);
  EXPECT_EQ(sentence.m_nHeight, 2284);
}

// A line holding only floats has the spacing above and below it too: after the last line, and
// in a box left with floats only when the line below them went on into the next box.
TEST_F(EditSentenceLayoutTest, ALineOfFloatsOnlyTakesTheLineSpacing) {
  constexpr int kSpacing = 100;
  {
    CEditSentence s;
    AddText(s, u"あ\n");
    s.AppendChild(new CTestFloat(2, 2000, 1500));
    Measure(s, {.nWidth = 10000, .nLineSpacing = kSpacing});
    ASSERT_EQ(s.GetBox(0)->GetLineCount(), 2);
    EXPECT_EQ(Line(s, 0, 1).nCount, 0);
    EXPECT_EQ(Line(s, 0, 1).props.m_nHeight, 2 * kSpacing) << "after the last line";
  }
  {
    CEditSentence s;
    s.AppendChild(new CTestFloat(1, 8000, 2500));
    AddSized(s, 5000);  // no room beside the float: below it, past the page's foot
    AddLineEnd(s);
    Measure(s, {.nWidth = 10000, .nPageHeight = 3000, .nLineSpacing = kSpacing});
    ASSERT_EQ(s.GetBoxCount(), 2);
    ASSERT_EQ(s.GetBox(0)->GetLineCount(), 1);
    EXPECT_EQ(Line(s, 0, 0).nCount, 0);
    EXPECT_EQ(Line(s, 0, 0).props.m_nHeight, 2 * kSpacing) << "left behind";
  }
}

TEST_F(EditSentenceLayoutTest, AvailableWidthComesFromTheFixedWidth) {
  sentence.m_nAreaWidth = 2000;
  AddText(sentence, u"あいう\n");
  Layout(sentence, {.nWidth = 10000});
  EXPECT_EQ(sentence.m_nWidth, 2000);
  EXPECT_EQ(LineNumbers(sentence), "0011");
}

// A child that is no editor node ends the lines; placed again elsewhere, the children before it
// move with their box and the walk stops at it.
TEST_F(EditSentenceLayoutTest, ASentenceEndingAtAForeignChildMovesWhatItLaidOut) {
  AddText(sentence, u"ab\n");
  sentence.AppendChild(new CQVXMLNode);
  Layout(sentence, {});
  const RECT before = Child(sentence, 1)->m_rcInk;
  Arrange(sentence, 0, 1500, 5000, 2);
  EXPECT_EQ(Child(sentence, 1)->m_rcInk.left, before.left + 500);
  EXPECT_EQ(Child(sentence, 1)->m_rcInk.top, before.top + 3000);
}

TEST_F(EditSentenceLayoutTest, HiddenSentenceKeepsNoBox) {
  AddText(sentence, u"あ\n");
  sentence.m_bHidden = 2;
  Layout(sentence, {.nWidth = 5000});
  EXPECT_EQ(sentence.GetBoxCount(), 0);
  EXPECT_EQ(sentence.m_nHeight, 0);
}

}  // namespace
