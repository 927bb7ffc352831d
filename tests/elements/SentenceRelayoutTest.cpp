#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "elements/EditHaiten.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "tests/model/SentenceTestSupport.h"

// A sentence of a few thousand characters over several page boxes, edited at its start, middle
// and end: one twin breaks its lines again from each change, the other is laid out from
// scratch, and the two must agree on every box, line and child.

namespace {

constexpr char16_t kText[] = u"次の文章を読んで、後の問いに答えなさい。The quick brown fox jumps over the lazy dog. ";
constexpr int kChars = 3000;
constexpr int kRubyEvery = 397;
constexpr int kPageHeight = 25000;

// Two kanji with a reading above them.
CEditRuby* NewRuby() {
  auto* ruby = new CEditRuby;
  auto* base = new CEditRubyBase;
  auto* reading = new CEditRubyText;
  ruby->AppendChild(base);
  ruby->AppendChild(reading);
  AddChar(*base, u'漢');
  AddChar(*base, u'字');
  AddChar(*reading, u'か', 500);
  AddChar(*reading, u'ん', 500);
  return ruby;
}

// An answer, a question whose number indents its later lines, an answer with a right float
// a third of the way in, or an answer of one kana only, whose lines a key moves for good.
enum Flavor { PlainAnswer, NumberedQuestion, AnswerWithFloat, KanaAnswer };

// One paragraph, or paragraphs of 61 children.
std::unique_ptr<CEditSentence> BuildSentence(int paragraph, Flavor flavor = PlainAnswer) {
  auto sentence = std::make_unique<CEditSentence>();
  sentence->m_nKind = flavor == NumberedQuestion ? CEditSentence::KindQuestion : CEditSentence::KindAnswer;
  if (flavor == NumberedQuestion) AddQuestionNumber(*sentence, 1500);
  const std::u16string text(kText);
  for (int i = 0; i < kChars; ++i) {
    if (flavor == AnswerWithFloat && i == kChars / 3) sentence->AppendChild(new CTestFloat(2, 3000, 1500));
    if (paragraph > 0 && i % paragraph == paragraph - 1)
      AddLineEnd(*sentence);
    else if (flavor == KanaAnswer)
      AddChar(*sentence, u'あ');
    else if (i % kRubyEvery == kRubyEvery - 1)
      sentence->AppendChild(NewRuby());
    else
      AddChar(*sentence, text[size_t(i) % text.size()]);
  }
  AddLineEnd(*sentence);
  return sentence;
}

enum EditKind {
  TypeKana, TypeLetter, TypeBlank, DeleteOne, InsertLineEnd, JoinLines, Reread, TypeTall, DeleteFirst,
  // As Enter and BackSpace in a question's first paragraph: the hidden points node goes to just
  // before the first line end, far from the key.
  SplitMovingPoints, JoinMovingPoints
};
enum Where { AtStart, InMiddle, AtEnd };

struct EDIT {
  EditKind kind;
  Where where;
};

class CTwinSentences : public CSentenceLayoutFixture {
 public:
  CTwinSentences(int paragraph, BOOL bVertical, Flavor flavor = PlainAnswer)
      : m_kept(BuildSentence(paragraph, flavor)), m_scratch(BuildSentence(paragraph, flavor)) {
    mapper.m_bVertical = bVertical;
    m_bVertical = bVertical;
  }

  // Placing nBoxes boxes only, as a pass that leaves the rest waiting.
  void LayOut(BOOL bFromScratch, CEditSentence& s, int nBoxes = INT_MAX) {
    if (bFromScratch) s.SetNeedsMeasureRecursive(1);
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = 20000;
    param.nPageHeight = kPageHeight;
    param.nY = 3000;
    param.pColumnRooms = m_pRooms;
    s.Measure(&dc, &mapper, &param);
    for (int b = 0; b < std::min(s.GetBoxCount(), nBoxes); ++b) {
      EDIT_LAYOUT_PARAM place{};
      place.nX = 2000;
      place.nY = b == 0 ? 3000 : 2000;
      place.nPage = b + 1;
      place.nBox = b;
      s.Arrange(&place, m_bVertical);
    }
  }

  void LayOutBoth() {
    LayOut(FALSE, *m_kept);
    LayOut(TRUE, *m_scratch);
  }

  void Apply(const EDIT& e) {
    for (CEditSentence* s : {m_kept.get(), m_scratch.get()}) Apply(*s, e);
  }

  // A hidden points node just before the first line end in both, as a question holds one.
  void AddHiddenPoints() {
    for (CEditSentence* s : {m_kept.get(), m_scratch.get()}) {
      auto* points = new CEditHaiten;
      points->m_bHidden = 2;
      points->m_bCaretStop = 0;
      s->InsertChild(FirstLineEnd(*s), points);
    }
  }

  // One kana typed in both at the child's index.
  void TypeKanaAt(int nIndex) {
    for (CEditSentence* s : {m_kept.get(), m_scratch.get()}) s->InsertChild(nIndex, NewChar(u'あ'));
  }

  std::string Difference() const {
    std::ostringstream out;
    const CEditSentence& a = *m_kept;
    const CEditSentence& b = *m_scratch;
    Compare(out, "boxes", a.GetBoxCount(), b.GetBoxCount());
    Compare(out, "height", a.m_nHeight, b.m_nHeight);
    Compare(out, "indent", a.m_nMarginLeft, b.m_nMarginLeft);
    for (int i = 0; out.tellp() == 0 && i < a.GetBoxCount(); ++i) CompareBox(out, i, *a.GetBox(i), *b.GetBox(i));
    Compare(out, "children", a.GetChildCount(), b.GetChildCount());
    for (int i = 0; out.tellp() == 0 && i < a.GetChildCount(); ++i) CompareChild(out, i, *a.GetEditChildAt(i), *b.GetEditChildAt(i));
    return out.str();
  }

  std::unique_ptr<CEditSentence> m_kept;
  std::unique_ptr<CEditSentence> m_scratch;
  const CColumnRooms* m_pRooms = nullptr;

 private:
  static int Index(const CEditSentence& s, Where where) {
    const int count = s.GetChildCount();
    return where == AtStart ? 1 : where == InMiddle ? count / 2 : count - 1;
  }

  static int FirstLineEnd(const CEditSentence& s, int nFrom = 0) {
    int at = nFrom;
    while (at < s.GetChildCount() && !(s.GetChildAt(at)->m_nType & NT_LINEBREAK)) ++at;
    return at;
  }

  // The points node from nFrom to just before the child at nTo.
  static void MovePoints(CEditSentence& s, int from, int nTo) {
    CQVXMLNode* points = s.GetChildAt(from);
    s.RemoveChildren(from, 1);
    s.InsertChild(from < nTo ? nTo - 1 : nTo, points);
  }

  static void Apply(CEditSentence& s, const EDIT& e) {
    const int at = Index(s, e.where);
    switch (e.kind) {
      case SplitMovingPoints: {
        const int before = std::min(at, FirstLineEnd(s) - 1);
        MovePoints(s, FirstLineEnd(s) - 1, before);
        auto* cr = new CEditCR;
        cr->SetLogFontHeight(-1000);
        s.InsertChild(before + 1, cr);
        break;
      }
      case JoinMovingPoints: {
        const int first = FirstLineEnd(s);
        s.DeleteChildAt(first);
        MovePoints(s, first - 1, FirstLineEnd(s, first));
        break;
      }
      case DeleteFirst: s.DeleteChildAt(0); break;
      case TypeKana: s.InsertChild(at, NewChar(u'あ')); break;
      case TypeLetter: s.InsertChild(at, NewChar(u'W')); break;
      case TypeBlank: s.InsertChild(at, NewChar(u' ')); break;
      case TypeTall: s.InsertChild(at, NewChar(u'高', 2000)); break;
      case DeleteOne: s.DeleteChildAt(at - 1); break;
      case InsertLineEnd: {
        auto* cr = new CEditCR;
        cr->SetLogFontHeight(-1000);
        s.InsertChild(at, cr);
        break;
      }
      case JoinLines:
        for (int i = at; i < s.GetChildCount() - 1; ++i) {
          if (s.GetChildAt(i)->m_nType == NTYPE_EDITCR) {
            s.DeleteChildAt(i);
            break;
          }
        }
        break;
      case Reread:
        for (int i = at; i >= 0; --i) {
          if (auto* ruby = dynamic_cast<CEditRuby*>(s.GetChildAt(i))) {
            AddChar(*ruby->GetEditChildAt(1), u'じ', 500);
            break;
          }
        }
        break;
    }
  }

  static CEditChar* NewChar(char16_t c, int emHeight = 1000) {
    auto* ch = new CEditChar(c);
    ch->SetLogFontHeight(-emHeight);
    return ch;
  }

  static void Compare(std::ostringstream& out, const std::string& what, long x, long y) {
    if (out.tellp() == 0 && x != y) out << what << ": " << x << " != " << y;
  }

  static void CompareRect(std::ostringstream& out, const std::string& what, const RECT& x, const RECT& y) {
    Compare(out, what + " left", x.left, y.left);
    Compare(out, what + " top", x.top, y.top);
    Compare(out, what + " right", x.right, y.right);
    Compare(out, what + " bottom", x.bottom, y.bottom);
  }

  static void CompareBox(std::ostringstream& out, int i, const CEditBox& a, const CEditBox& b) {
    const std::string box = "box " + std::to_string(i);
    Compare(out, box + " height", a.m_props.m_nHeight, b.m_props.m_nHeight);
    CompareRect(out, box + " ink", a.m_props.m_rcInk, b.m_props.m_rcInk);
    Compare(out, box + " lines", a.GetLineCount(), b.GetLineCount());
    for (int k = 0; out.tellp() == 0 && k < a.GetLineCount(); ++k) {
      const EDIT_LINE_INFO& x = a.m_arrLines[size_t(k)];
      const EDIT_LINE_INFO& y = b.m_arrLines[size_t(k)];
      const std::string line = box + " line " + std::to_string(k);
      Compare(out, line + " first", x.nFirst, y.nFirst);
      Compare(out, line + " last", x.nLast, y.nLast);
      Compare(out, line + " count", x.nCount, y.nCount);
      Compare(out, line + " width", x.props.m_nWidth, y.props.m_nWidth);
      Compare(out, line + " height", x.props.m_nHeight, y.props.m_nHeight);
      Compare(out, line + " indent", x.nIndent, y.nIndent);
      Compare(out, line + " ended by width", x.bEndedByWidth, y.bEndedByWidth);
      Compare(out, line + " word wrapped", x.bWordWrapped, y.bWordWrapped);
      CompareRect(out, line + " ink", x.props.m_rcInk, y.props.m_rcInk);
    }
  }

  static void CompareChild(std::ostringstream& out, int i, const CEditNode& a, const CEditNode& b) {
    const std::string child = "child " + std::to_string(i);
    Compare(out, child + " box", a.m_nBox, b.m_nBox);
    Compare(out, child + " line", a.m_nLine, b.m_nLine);
    Compare(out, child + " position", a.m_nInLine, b.m_nInLine);
    Compare(out, child + " width", a.m_nWidth, b.m_nWidth);
    Compare(out, child + " height", a.m_nHeight, b.m_nHeight);
    Compare(out, child + " page", a.m_nPage, b.m_nPage);
    CompareRect(out, child + " ink", a.m_rcInk, b.m_rcInk);
    CompareRect(out, child + " hit", a.m_rcHit, b.m_rcHit);
  }

  BOOL m_bVertical = FALSE;
};

struct RELAYOUT_CASE {
  int paragraph;
  BOOL bVertical;
};

class SentenceRelayoutTest : public ::testing::TestWithParam<RELAYOUT_CASE> {};

TEST_P(SentenceRelayoutTest, LinesBrokenAgainFromEachEditEqualLinesFromScratch) {
  CTwinSentences twins(GetParam().paragraph, GetParam().bVertical);
  twins.LayOutBoth();
  ASSERT_GE(twins.m_kept->GetBoxCount(), 4);
  ASSERT_EQ(twins.Difference(), "");
  const EDIT edits[] = {
      {TypeKana, InMiddle},      {TypeKana, InMiddle},      {TypeLetter, InMiddle},   {TypeBlank, InMiddle},
      {DeleteOne, InMiddle},     {DeleteOne, InMiddle},     {TypeKana, AtStart},      {TypeLetter, AtStart},
      {DeleteOne, AtStart},      {TypeKana, AtEnd},         {TypeLetter, AtEnd},      {DeleteOne, AtEnd},
      {InsertLineEnd, InMiddle}, {TypeKana, InMiddle},      {JoinLines, InMiddle},    {InsertLineEnd, AtStart},
      {JoinLines, AtStart},      {InsertLineEnd, AtEnd},    {JoinLines, InMiddle},    {Reread, InMiddle},
      {Reread, AtEnd},           {TypeBlank, AtStart},      {DeleteOne, InMiddle},    {TypeLetter, InMiddle},
      {TypeTall, InMiddle},      {TypeTall, AtStart},       {DeleteOne, AtStart},     {DeleteOne, InMiddle},
  };
  int step = 0;
  for (const EDIT& edit : edits) {
    twins.Apply(edit);
    twins.LayOutBoth();
    ASSERT_EQ(twins.Difference(), "") << "after edit " << step << " of kind " << edit.kind << " at " << edit.where;
    ++step;
  }
}

// A key breaks again the lines around it, not every line. In one paragraph of characters of
// one width every later line starts elsewhere after a key, so there only a key near the end
// is cheap.
TEST_P(SentenceRelayoutTest, AKeyBreaksAgainOnlyTheLinesNearIt) {
  CTwinSentences twins(GetParam().paragraph, GetParam().bVertical);
  twins.LayOutBoth();
  const int all = twins.m_kept->GetLinesBrokenLastMeasure();
  ASSERT_GT(all, 100);
  const Where where = GetParam().paragraph > 0 ? InMiddle : AtEnd;
  for (const EDIT& edit : {EDIT{TypeKana, where}, EDIT{DeleteOne, where}, EDIT{TypeLetter, where}}) {
    twins.Apply(edit);
    twins.LayOutBoth();
    EXPECT_LT(twins.m_kept->GetLinesBrokenLastMeasure(), 5) << "edit of kind " << edit.kind;
    EXPECT_EQ(twins.m_scratch->GetLinesBrokenLastMeasure(), all);
    EXPECT_EQ(twins.Difference(), "");
  }
}

// Enter or a join near the start moves every later line into another box or line: those lines
// hold the same children as before and are only cut into boxes again.
TEST_P(SentenceRelayoutTest, EnterAndJoinsEqualLinesFromScratchWhereverTheLaterLinesFall) {
  for (Flavor flavor : {PlainAnswer, NumberedQuestion, AnswerWithFloat}) {
    CTwinSentences twins(GetParam().paragraph, GetParam().bVertical, flavor);
    twins.LayOutBoth();
    ASSERT_GE(twins.m_kept->GetBoxCount(), 4);
    const EDIT edits[] = {{InsertLineEnd, AtStart}, {JoinLines, AtStart},  {InsertLineEnd, InMiddle},
                          {InsertLineEnd, AtStart}, {JoinLines, InMiddle}, {JoinLines, AtStart},
                          {InsertLineEnd, AtEnd},   {JoinLines, AtStart},  {InsertLineEnd, AtStart}};
    int step = 0;
    for (const EDIT& edit : edits) {
      twins.Apply(edit);
      twins.LayOutBoth();
      ASSERT_EQ(twins.Difference(), "") << "flavor " << flavor << ", after edit " << step << " of kind " << edit.kind
                                        << " at " << edit.where;
      ++step;
    }
  }
}

// The question number taken out: the later lines lose the indent it gave, also those that
// start where kept lines started.
TEST_P(SentenceRelayoutTest, ANumberTakenOutEqualsLinesFromScratch) {
  CTwinSentences twins(GetParam().paragraph, GetParam().bVertical, NumberedQuestion);
  twins.LayOutBoth();
  twins.Apply(EDIT{DeleteFirst, AtStart});
  twins.LayOutBoth();
  EXPECT_EQ(twins.Difference(), "");
}

// Lines that Enter or a join only moved are stamped with their box as it is placed: edits made
// while the boxes after the first wait unplaced break the lines again in step with those
// waiting, and placing every box then puts each child where a layout from scratch does.
TEST_P(SentenceRelayoutTest, LinesMovedWhileTheirBoxesWaitAreStampedWhenPlaced) {
  const EDIT edits[] = {{InsertLineEnd, AtStart}, {TypeKana, InMiddle}, {DeleteOne, InMiddle}, {JoinLines, AtStart},
                        {TypeKana, AtEnd},        {InsertLineEnd, AtStart}, {TypeLetter, AtStart}};
  for (size_t made = 1; made <= std::size(edits); ++made) {
    CTwinSentences twins(GetParam().paragraph, GetParam().bVertical);
    twins.LayOutBoth();
    ASSERT_GE(twins.m_kept->GetBoxCount(), 4);
    for (size_t k = 0; k < made; ++k) {
      twins.Apply(edits[k]);
      twins.LayOut(FALSE, *twins.m_kept, 1);
    }
    twins.LayOutBoth();
    EXPECT_EQ(twins.Difference(), "") << "after the first " << made << " edits";
  }
}

// Whole pages for every column; a measuring for the screen whose time is up may leave the
// lines of any column to be broken later.
class CTimedRooms : public CColumnRooms {
 public:
  int RoomOfColumnAfter(int) const override { return kPageHeight; }
  bool MayLeaveColumnAfter(int) const override { return bTimeUp; }
  bool bTimeUp = false;
};

// "" when the lines hold every child once, in order; else where they do not.
std::string LinesMissingOrRepeatingChildren(const CEditSentence& s) {
  int next = 0;
  for (int b = 0; b < s.GetBoxCount(); ++b) {
    for (int k = 0; k < s.GetBox(b)->GetLineCount(); ++k) {
      const EDIT_LINE_INFO& line = s.GetBox(b)->m_arrLines[size_t(k)];
      if (line.nFirst != next)
        return "box " + std::to_string(b) + " line " + std::to_string(k) + " starts at " + std::to_string(line.nFirst);
      next = line.nLast + 1;
    }
  }
  return next == s.GetChildCount() ? "" : "the lines end before child " + std::to_string(next);
}

// Measurings whose time is up as they start, after a key or many line ends near the start, then
// a key there while lines wait: each breaks a few lines on past where the last left lines
// unbroken, up to the last line; meanwhile the lines kept standing for the rest hold every
// child once and their boxes wait to be placed; at the end the part equals a layout from
// scratch. The line ends move the first line left unbroken into a box past those there were.
TEST_P(SentenceRelayoutTest, MeasuringsOutOfTimeBreakOnUpToTheLastLine) {
  for (int lineEnds : {0, 180}) {
    CTwinSentences twins(GetParam().paragraph, GetParam().bVertical, KanaAnswer);
    CTimedRooms rooms;
    twins.m_pRooms = &rooms;
    twins.LayOutBoth();
    if (lineEnds == 0) twins.Apply(EDIT{TypeKana, AtStart});  // a key, or the line ends alone
    for (int k = 0; k < lineEnds; ++k) twins.Apply(EDIT{InsertLineEnd, AtStart});
    rooms.bTimeUp = true;
    CEditSentence& kept = *twins.m_kept;
    twins.LayOut(FALSE, kept, 0);
    ASSERT_TRUE(kept.HasUnbrokenLines()) << lineEnds << " line ends";
    twins.Apply(EDIT{TypeKana, AtStart});
    const int children = kept.GetChildCount();
    for (int measurings = 0; measurings < children; ++measurings) {
      twins.LayOut(FALSE, kept, 0);
      ASSERT_EQ(LinesMissingOrRepeatingChildren(kept), "") << lineEnds << " line ends, measuring " << measurings;
      ASSERT_LT(kept.GetLinesBrokenLastMeasure(), 10) << lineEnds << " line ends, measuring " << measurings;
      if (!kept.HasUnbrokenLines()) break;
      // The last box holds lines left unbroken, also when it holds the first of them.
      ASSERT_TRUE(kept.WaitsToBreak(kept.GetBoxCount() - 1)) << lineEnds << " line ends, measuring " << measurings;
    }
    EXPECT_FALSE(kept.HasUnbrokenLines()) << lineEnds << " line ends";
    rooms.bTimeUp = false;
    twins.LayOutBoth();
    EXPECT_EQ(twins.Difference(), "") << lineEnds << " line ends";
  }
}

// Enter and BackSpace near the start, in the middle and near the end of a question's long first
// paragraph, each moving its hidden points node from the first line end to the new one: two
// runs changed apart break again to the lines a layout from scratch gives.
TEST_P(SentenceRelayoutTest, EnterAndJoinsMovingThePointsNodeEqualLinesFromScratch) {
  CTwinSentences twins(GetParam().paragraph, GetParam().bVertical);
  twins.AddHiddenPoints();
  twins.LayOutBoth();
  ASSERT_GE(twins.m_kept->GetBoxCount(), 4);
  ASSERT_EQ(twins.Difference(), "");
  const EDIT edits[] = {{SplitMovingPoints, InMiddle}, {JoinMovingPoints, InMiddle}, {SplitMovingPoints, AtStart},
                        {JoinMovingPoints, AtStart},   {SplitMovingPoints, AtEnd},   {JoinMovingPoints, AtEnd},
                        {SplitMovingPoints, AtStart},  {TypeKana, InMiddle},         {JoinMovingPoints, AtStart}};
  int step = 0;
  for (const EDIT& edit : edits) {
    twins.Apply(edit);
    twins.LayOutBoth();
    ASSERT_EQ(twins.Difference(), "") << "after edit " << step << " of kind " << edit.kind << " at " << edit.where;
    ++step;
  }
}

// Two kana typed before one measuring in a line of a part of kana only, the second as the
// line's last child: the line then ends where the second change ends, and a measuring out of
// time leaves the lines from there on unbroken. Those hold every child once, and once broken
// equal a layout from scratch.
TEST(SentenceRelayoutLeaveTest, LinesLeftUnbrokenRightAfterALaterChangeHoldEveryChildOnce) {
  for (BOOL bVertical : {FALSE, TRUE}) {
    for (int box = 1; box <= 3; ++box) {
      CTwinSentences twins(0, bVertical, KanaAnswer);
      CTimedRooms rooms;
      twins.m_pRooms = &rooms;
      twins.LayOutBoth();
      CEditSentence& kept = *twins.m_kept;
      ASSERT_GT(kept.GetBoxCount(), box);
      const EDIT_LINE_INFO line = kept.GetBox(box)->m_arrLines.front();
      twins.TypeKanaAt(line.nFirst + 1);
      twins.TypeKanaAt(line.nLast);
      rooms.bTimeUp = true;
      twins.LayOut(FALSE, kept, 0);
      ASSERT_TRUE(kept.HasUnbrokenLines());
      EXPECT_EQ(LinesMissingOrRepeatingChildren(kept), "") << "vertical " << bVertical << ", box " << box;
      rooms.bTimeUp = false;
      twins.LayOutBoth();
      EXPECT_EQ(twins.Difference(), "") << "vertical " << bVertical << ", box " << box;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, SentenceRelayoutTest,
                         ::testing::Values(RELAYOUT_CASE{0, FALSE}, RELAYOUT_CASE{0, TRUE}, RELAYOUT_CASE{61, FALSE},
                                           RELAYOUT_CASE{61, TRUE}));

// Lines after a line end put in or taken out near the start of paragraphs that fill many boxes
// are broken again only until they start where kept lines started.
TEST(SentenceRelayoutCountTest, EnterAndJoinsNearTheStartBreakAgainOnlyTheLinesNearThem) {
  for (BOOL bVertical : {FALSE, TRUE}) {
    CTwinSentences twins(61, bVertical, NumberedQuestion);
    twins.LayOutBoth();
    const int all = twins.m_kept->GetLinesBrokenLastMeasure();
    ASSERT_GT(all, 100);
    for (const EDIT& edit : {EDIT{InsertLineEnd, AtStart}, EDIT{JoinLines, AtStart}, EDIT{JoinLines, AtStart}}) {
      twins.Apply(edit);
      twins.LayOutBoth();
      EXPECT_LT(twins.m_kept->GetLinesBrokenLastMeasure(), 5) << "edit of kind " << edit.kind;
      EXPECT_GE(twins.m_scratch->GetLinesBrokenLastMeasure(), all - 1);
      EXPECT_EQ(twins.Difference(), "");
    }
  }
}

}  // namespace
