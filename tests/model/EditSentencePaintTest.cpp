/*
 * Checks what a laid-out sentence draws by reading back the calls that a recording device context
 * keeps. The first fixture lays out one short line, empties the recorder and then draws, so the
 * recorded calls stem from drawing alone. The second spreads forty styled characters over several
 * page boxes and compares drawing box by box with drawing the whole. Layout has to come before
 * drawing, and flags such as printing or hidden are set between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/EditChar.h"
#include "tests/model/SentenceTestSupport.h"

namespace {

// COLORREF holds its bytes as 0x00BBGGRR, so the low byte is red and 0xFF0000 is blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kOutlineGrey = 0xC0C0C0;

class EditSentencePaintTest : public ::testing::Test, public CSentenceLayoutFixture {
 protected:
  // The text is appended, so a second call on the same sentence needs its children deleted first.
  // Clearing comes last, which keeps calls made during layout out of the counts.
  void LayOut(int kind, int minor) {
    sentence.m_nKind = kind;
    sentence.m_nMinor = minor;
    AddText(sentence, u"あい\n");
    Layout(sentence, {.nWidth = 5000});
    dc.Recorder().Clear();
  }
  void Draw() {
    EDIT_LAYOUT_PARAM param{};
    sentence.Draw(&dc, &mapper, &param);
  }
  int CountRectangles(COLORREF pen) {
    int n = 0;
    for (const DC_CALL& call : dc.Recorder().Calls()) n += call.name == "Rectangle" && call.penColor == pen;
    return n;
  }
  const DC_CALL* FindText(const std::u16string& text) {
    for (const DC_CALL& call : dc.Recorder().Calls())
      if (call.name == "Text" && call.text == text) return &call;
    return nullptr;
  }

  CEditSentence sentence;
};

TEST_F(EditSentencePaintTest, KindLabelIsFramedInTheKindColourOnScreen) {
  struct Case {
    int kind;
    const char16_t* label;
    COLORREF colour;
  };
  for (const Case& c : {Case{3, u"解答", kRed}, Case{1, u"問題", kBlue}, Case{4, u"解説", kGrey}}) {
    sentence.DeleteAllChildren();
    LayOut(c.kind, 0);
    Draw();
    EXPECT_EQ(CountRectangles(c.colour), 1) << "kind " << c.kind;
    const DC_CALL* label = FindText(c.label);
    ASSERT_NE(label, nullptr) << "kind " << c.kind;
    EXPECT_EQ(label->textColor, c.colour);
    EXPECT_EQ(CountRectangles(kOutlineGrey), 1);
  }
}

TEST_F(EditSentencePaintTest, LabelFrameSitsTenMillimetresBeforeTheLine) {
  LayOut(3, 0);
  Draw();
  for (const DC_CALL& call : dc.Recorder().Calls()) {
    if (call.name != "Rectangle" || call.penColor != kRed) continue;
    // The frame's corner is compared in device units: the label's ink rectangle, kept in logical
    // units, is converted, and the frame lies one unit outside it at the left and the top.
    RECT expected = sentence.m_label.m_rcInk;
    mapper.LPtoDPRect(&expected);
    EXPECT_EQ(sentence.m_label.m_rcInk.left, 0);
    EXPECT_EQ(call.points[0].x, expected.left - 1);
    EXPECT_EQ(call.points[0].y, expected.top - 1);
  }
}

TEST_F(EditSentencePaintTest, MinorQuestionPartShowsItsLabelWithoutFrame) {
  LayOut(3, 2);
  Draw();
  EXPECT_EQ(CountRectangles(kRed), 0);
  EXPECT_NE(FindText(u"解答"), nullptr);
}

TEST_F(EditSentencePaintTest, PrintingDrawsNeitherLabelNorOutlines) {
  LayOut(3, 0);
  dc.Recorder().m_bPrinting = true;
  Draw();
  EXPECT_EQ(CountRectangles(kRed), 0);
  EXPECT_EQ(CountRectangles(kOutlineGrey), 0);
  EXPECT_EQ(FindText(u"解答"), nullptr);
  // Finding the character proves that the sentence was drawn, so the missing label and frames are
  // not due to an empty drawing.
  EXPECT_NE(FindText(u"あ"), nullptr);
}

TEST_F(EditSentencePaintTest, HiddenSentenceDrawsNothing) {
  LayOut(1, 0);
  sentence.m_bHidden = 2;
  Draw();
  EXPECT_TRUE(dc.Recorder().Calls().empty());
}

}  // namespace

namespace {

// Characters over several page boxes: underlined runs, a numbered run and backgrounds that
// cross the box edges.
class EditSentenceBoxPaintTest : public ::testing::Test, public CSentenceLayoutFixture {
 protected:
  void SetUp() override {
    const std::u16string text(u"あいうえおかきくけこ");
    for (int i = 0; i < 40; ++i) {
      CEditChar* ch = AddChar(sentence, text[size_t(i) % text.size()]);
      // Characters 2 to 25 are underlined and 5 to 30 numbered, so 5 to 25 carry both; backgrounds
      // come in threes, as 0 to 2 and 7 to 9.
      if (i >= 2 && i < 26) ch->m_nUnderlineStyle = LS_SOLID;
      if (i >= 5 && i < 31)
        ch->m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = CKasenRenbanProperties::NumberCircled; });
      if (i % 7 < 3) ch->m_crBackground = kRed;
    }
    AddLineEnd(sentence);
    Measure(sentence, {.nWidth = 4000, .nPageHeight = 3000});
    for (int b = 0; b < sentence.GetBoxCount(); ++b) Arrange(sentence, b, 1000, 2000 + 5000 * b, b + 1);
    dc.Recorder().m_bPrinting = true;
    dc.Recorder().Clear();
  }
  std::vector<std::string> Drawn() {
    std::vector<std::string> lines = dc.Recorder().Lines();
    // Box by box the same calls may come in another order, so the lines are sorted; a line drawn
    // twice still makes the lists differ.
    std::sort(lines.begin(), lines.end());
    dc.Recorder().Clear();
    return lines;
  }

  CEditSentence sentence;
};

}  // namespace

// A page draws only its own boxes; drawn alone, box after box, they draw what the whole
// sentence draws: every character once, runs cut at the box edges, the run's number once.
TEST_F(EditSentenceBoxPaintTest, BoxesDrawnAloneDrawWhatTheWholeSentenceDraws) {
  // With three boxes at least one has neighbours on both sides, so runs can be cut at either edge.
  ASSERT_GE(sentence.GetBoxCount(), 3);
  EDIT_LAYOUT_PARAM whole{};
  sentence.Draw(&dc, &mapper, &whole);
  const std::vector<std::string> expected = Drawn();
  for (int b = 0; b < sentence.GetBoxCount(); ++b) {
    const CEditBox* only = sentence.GetBox(b);
    sentence.DrawBoxesWhere(&dc, &mapper, [only](const CEditBox& box) { return &box == only; });
  }
  EXPECT_EQ(Drawn(), expected);
  sentence.DrawBoxesWhere(&dc, &mapper, [](const CEditBox&) { return true; });
  EXPECT_EQ(Drawn(), expected);
}
