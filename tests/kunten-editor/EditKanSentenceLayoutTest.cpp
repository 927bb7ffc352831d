#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kunten-editor/doc/EditKanSentence.h"
#include "model/EditBox.h"
#include "model/EditCaret.h"
#include "model/EditChar.h"
#include "tests/elements/KanbunTestParts.h"
#include "tests/model/LayoutTestNodes.h"

namespace {

class EditKanSentenceLayoutTest : public ::testing::Test {
 protected:
  void Measure(int length, int pageHeight = 29700) {
    EDIT_LAYOUT_PARAM p{};
    p.nWidth = length;
    p.nPageHeight = pageHeight;
    passage.Measure(&dc, &mapper, &p);
  }
  void Layout(int length, int pageHeight = 29700) {
    Measure(length, pageHeight);
    EDIT_LAYOUT_PARAM p{};
    p.nX = kX;
    p.nY = kY;
    passage.Arrange(&p, 0);
  }
  CEditKan* AddBlock(const char16_t* kanji = u"之") {
    CEditKan* block = MakeBlock(kanji).release();
    passage.AppendChild(block);
    return block;
  }
  CEditChar* AddChar(char16_t c) {
    auto* ch = new CEditChar(c);
    ch->SetLogFontHeight(-1000);
    passage.AppendChild(ch);
    return ch;
  }
  CEditKanCR* AddLineEnd(int align = 0) {
    auto* cr = new CEditKanCR;
    cr->SetLogFontHeight(-1000);
    cr->m_nTextAlign = align;
    passage.AppendChild(cr);
    return cr;
  }
  // '\n' is a line end, any other character a plain character.
  void AddText(const std::u16string& text) {
    for (char16_t c : text) c == u'\n' ? (void)AddLineEnd() : (void)AddChar(c);
  }
  std::string LineNumbers() const {
    std::string lines;
    for (int i = 0; i < passage.GetChildCount(); ++i) lines += char('0' + passage.GetEditChildAt(i)->m_nLine);
    return lines;
  }
  const EDIT_LINE_INFO& Line(int index) const { return passage.GetBox(0)->m_arrLines.at(size_t(index)); }
  CEditNode* Child(int index) const { return passage.GetEditChildAt(index); }

  static constexpr int kX = 1000;
  static constexpr int kY = 2000;
  CRecordingDC dc;
  CCoordMapper mapper;
  CEditKanSentence passage;
};

TEST_F(EditKanSentenceLayoutTest, NewPassageHoldsNoCaretAndEndsWithALineEnd) {
  CEditKanSentence fresh;
  EXPECT_EQ(fresh.m_nType, 0xA000101Cu);
  EXPECT_EQ(fresh.m_bCaretStop, 0);
  EXPECT_EQ(fresh.m_nReserved0, 1);
  fresh.AppendLineEnd();
  ASSERT_EQ(fresh.GetChildCount(), 1);
  EXPECT_EQ(fresh.GetEditChildAt(0)->m_nType, NTYPE_EDITKANCR);

  const CRuntimeClass* record = CRuntimeClass::FromName("CEditKanSentence");
  ASSERT_NE(record, nullptr);
  std::unique_ptr<CObject> made(record->CreateObject());
  EXPECT_NE(dynamic_cast<CEditKanSentence*>(made.get()), nullptr);
}

// The line end alone is as long as its font's average character: 500 at a 1000 em.
TEST_F(EditKanSentenceLayoutTest, EmptyPassageMeasuresOneLineOfItsLineEnd) {
  AddLineEnd();
  Layout(10000);
  ASSERT_EQ(passage.GetBoxCount(), 1);
  ASSERT_EQ(passage.GetBox(0)->GetLineCount(), 1);
  EXPECT_EQ(Line(0).props.m_nWidth, 500);
  EXPECT_EQ(passage.m_nWidth, 700);
  EXPECT_EQ(passage.m_nHeight, Line(0).props.m_nHeight);
  EXPECT_GT(passage.m_nHeight, 0);
}

TEST_F(EditKanSentenceLayoutTest, BlocksWrapAtTheFirstThatDoesNotFit) {
  for (int i = 0; i < 5; ++i) AddBlock();
  AddLineEnd();
  Measure(10000);
  const int block = Child(0)->m_nWidth;
  ASSERT_GT(block, 0);
  Layout(2 * block + block / 2);
  EXPECT_EQ(LineNumbers(), "001122");
  EXPECT_EQ(Line(0).bEndedByWidth, 1);
  EXPECT_EQ(Line(0).props.m_nWidth, 2 * block);
  EXPECT_EQ(passage.m_nWidth, 2 * block + 200);
  EXPECT_EQ(Child(2)->m_rcInk.left, kX);
  EXPECT_EQ(Child(2)->m_rcHit.top, kY + Line(0).props.m_nHeight);
}

TEST_F(EditKanSentenceLayoutTest, ClosingMarkStaysPastAFullColumnButNotTwo) {
  AddText(u"あいう、、\n");
  Layout(3000);
  EXPECT_EQ(LineNumbers(), "000011");
  EXPECT_EQ(Line(0).props.m_nWidth, 4000);
}

TEST_F(EditKanSentenceLayoutTest, LatinWordsWrapAtTheirStart) {
  struct Case {
    std::u16string text;
    int length;
    std::string lines;
  };
  const Case cases[] = {
      {u"ab cde\n", 2500, "0001111"},  // narrow letters 500: "cde" moves on whole
      {u"いあcdef\n", 3000, "0011111"},  // wraps after the wide character
      {u"あcdef\n", 2000, "000111"},    // the line's first node never ends it
      {u"abcdefg\n", 2000, "00001111"},  // one long word breaks where it overflows
  };
  for (const Case& c : cases) {
    passage.DeleteAllChildren();
    AddText(c.text);
    Layout(c.length);
    EXPECT_EQ(LineNumbers(), c.lines) << c.lines;
  }
}

TEST_F(EditKanSentenceLayoutTest, NumberedSideLinesFormRunsByStyleAndLine) {
  CEditKan* blocks[4];
  for (CEditKan*& block : blocks) {
    block = AddBlock();
    block->m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = 1; });
    block->m_nBorderBeforeStyle = 1;
    block->m_nBorderBeforeWidth = 1;
  }
  blocks[2]->m_nBorderBeforeStyle = 2;  // a new line style starts a new run
  blocks[3]->m_nBorderBeforeStyle = 2;
  AddBlock();
  AddLineEnd();
  Layout(20000);
  EXPECT_EQ(blocks[0]->m_nBorderRunFlags, 1);
  EXPECT_EQ(blocks[1]->m_nBorderRunFlags, 2);
  EXPECT_EQ(blocks[2]->m_nBorderRunFlags, 1);
  EXPECT_EQ(blocks[3]->m_nBorderRunFlags, 2);
  EXPECT_EQ(Child(4)->m_nBorderRunFlags, 0);
  EXPECT_EQ(blocks[0]->m_nKasenNumber, 1);
  EXPECT_EQ(blocks[2]->m_nKasenNumber, 1);  // another numbering: counts from 1 again
}

TEST_F(EditKanSentenceLayoutTest, EndAlignmentPushesTheColumnToItsEnd) {
  CEditKan* block = AddBlock();
  AddLineEnd(2);
  Layout(10000);
  EXPECT_EQ(block->m_rcInk.left, kX + 10000 - Line(0).props.m_nWidth);
  EXPECT_EQ(Line(0).props.m_rcInk.right, kX + 10000);
}

// Every column of a paragraph takes its line end's alignment, whichever paragraph came before.
TEST_F(EditKanSentenceLayoutTest, WrappedColumnsTakeTheirParagraphsAlignment) {
  AddText(u"あいうえ");
  AddLineEnd(1);
  AddText(u"かきくけ");
  AddLineEnd(2);
  AddText(u"さしすせ\n");
  Layout(3000);
  ASSERT_EQ(passage.GetBox(0)->GetLineCount(), 6);
  const auto left = [&](int line) { return Line(line).props.m_rcInk.left; };
  const auto used = [&](int line) { return Line(line).props.m_nWidth; };
  const struct {
    int line;
    int expectedLeft;
  } cases[] = {
      {0, kX + (3000 - used(0)) / 2}, {1, kX + (3000 - used(1)) / 2}, {2, kX + 3000 - used(2)},
      {3, kX + 3000 - used(3)},       {4, kX},                        {5, kX},
  };
  for (const auto& c : cases) EXPECT_EQ(left(c.line), c.expectedLeft) << "line " << c.line;
}

TEST_F(EditKanSentenceLayoutTest, PointsBesideALineHitItsEnds) {
  AddText(u"あい\nう");
  AddLineEnd(1);  // centred: room before and after the line
  Layout(10000);
  int after = -1;
  const int y = Line(1).props.m_rcInk.top + 10;
  EXPECT_EQ(passage.NodeFromPoint(kX - 1, y, &after), nullptr);  // outside the box
  EXPECT_EQ(passage.NodeFromPoint(kX + 100, y, &after), Child(3));
  EXPECT_EQ(after, 0);
  EXPECT_EQ(passage.NodeFromPoint(kX + 9000, y, &after), Child(4));
  EXPECT_EQ(after, 1);
  EXPECT_EQ(passage.NodeFromPoint(kX + 9000, Line(0).props.m_rcInk.top + 10, &after), Child(2));
}

// 400 mm of columns with a 297 mm page height: one box, every column placed and counted.
TEST_F(EditKanSentenceLayoutTest, ColumnsPastAPageHeightAreAllPlaced) {
  for (int i = 0; i < 40; ++i) {
    AddBlock();
    AddLineEnd();
  }
  Layout(10000);
  ASSERT_EQ(passage.GetBoxCount(), 1);
  ASSERT_EQ(passage.GetBox(0)->GetLineCount(), 40);
  const int lineHeight = Line(0).props.m_nHeight;
  ASSERT_GE(40 * lineHeight, 40000);
  EXPECT_EQ(passage.m_nHeight, 40 * lineHeight);
  EXPECT_EQ(Child(78)->m_rcInk.top, kY + 39 * lineHeight);
  EXPECT_EQ(Child(78)->m_nBox, 0);
}

TEST_F(EditKanSentenceLayoutTest, UpAndDownKeepTheColumnPosition) {
  AddText(u"あいう\nえお\n");
  Layout(10000);
  CEditCaret caret;
  caret.m_bKeepX = 1;
  EXPECT_EQ(passage.GetNodeOnNextLine(Child(1), &caret), Child(5));
  EXPECT_EQ(passage.GetNodeOnNextLine(Child(2), &caret), Child(6));  // past the line: its last node
  EXPECT_EQ(passage.GetNodeOnPrevLine(Child(4), &caret), Child(0));
  EXPECT_EQ(passage.GetNodeOnPrevLine(Child(0), &caret), Child(0));
  EXPECT_EQ(passage.GetNodeOnNextLine(Child(4), &caret), Child(4));
}

// A question number before a left float moves the float and the columns beside it past it.
TEST_F(EditKanSentenceLayoutTest, LeftFloatStandsPastAQuestionNumber) {
  auto* number = new CSizedNode(1000, 400, 320, 200);
  number->m_nType |= NT_QUESTIONNUMBER;
  passage.AppendChild(number);
  AddLineEnd();
  auto* frame = new CTestFloat(1, 3000, 1000);
  passage.AppendChild(frame);
  auto* beside = new CSizedNode(2000, 400, 320, 200);
  passage.AppendChild(beside);
  Layout(10000);
  EXPECT_EQ(frame->m_arranged.nX, kX + 1000);
  EXPECT_EQ(beside->m_arranged.nX, kX + 4000);
  EXPECT_EQ(passage.m_nWidth, 6000 + 200);
}

// Floats at the left or right end stand beside the columns: three columns start above the
// float's bottom (0, 400, 800) and hold 6000 each, the fourth has the whole length again.
TEST_F(EditKanSentenceLayoutTest, SideFloatsShortenTheColumnsBesideThem) {
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    passage.DeleteAllChildren();
    auto* frame = new CTestFloat(side, 3000, 1000);
    passage.AppendChild(frame);
    std::vector<CSizedNode*> nodes;
    for (int i = 0; i < 12; ++i) {
      nodes.push_back(new CSizedNode(2000, 400, 320, 200));
      passage.AppendChild(nodes.back());
    }
    Layout(10000);
    ASSERT_EQ(passage.GetBox(0)->GetLineCount(), 4);
    for (int line : {0, 1, 2}) EXPECT_EQ(Line(line).nCount, 3) << line;
    EXPECT_EQ(frame->m_arranged.nX, side == 1 ? kX : kX + 7000);
    EXPECT_EQ(frame->m_arranged.nY, kY);
    EXPECT_EQ(nodes[0]->m_arranged.nX, side == 1 ? kX + 3000 : kX);
    EXPECT_EQ(nodes[6]->m_arranged.nX, side == 1 ? kX + 3000 : kX);
    EXPECT_EQ(nodes[9]->m_arranged.nX, kX);  // below the float
    EXPECT_EQ(nodes[9]->m_arranged.nY, kY + 1200);
    EXPECT_EQ(passage.m_nWidth, (side == 1 ? 9000 : 10000) + 200);
    EXPECT_EQ(passage.m_nHeight, 1600);
  }
}

// A float at a side starts a column of its own, so the text before it keeps its column; a float
// of neither side stands in its column as any other node.
TEST_F(EditKanSentenceLayoutTest, SideFloatStartsAColumnAndAnotherStandsInIt) {
  auto* before = new CSizedNode(2000, 400, 320, 200);
  passage.AppendChild(before);
  auto* frame = new CTestFloat(1, 3000, 2000);
  passage.AppendChild(frame);
  auto* inLine = new CTestFloat(0, 1500, 400);
  passage.AppendChild(inLine);
  auto* after = new CSizedNode(2000, 400, 320, 200);
  passage.AppendChild(after);
  Layout(10000);
  EXPECT_EQ(before->m_nLine, 0);
  EXPECT_EQ(frame->m_nLine, 1);
  EXPECT_EQ(frame->m_arranged.nY, kY + 400);
  EXPECT_EQ(inLine->m_arranged.nX, kX + 3000);
  EXPECT_EQ(after->m_arranged.nX, kX + 3000 + 1500);
  EXPECT_EQ(passage.m_nHeight, 400 + 2000);  // the float reaches below the last column
  int side = -1;
  EXPECT_EQ(passage.NodeFromPoint(kX + 9000, kY + 500, &side), after);
  EXPECT_EQ(side, 1);
  CEditCaret caret;
  EXPECT_EQ(passage.GetNodeOnPrevLine(after, &caret), before);
}

}  // namespace
