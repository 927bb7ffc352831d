#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "elements/EditFloat.h"
#include "elements/EditHaiten.h"
#include "model/HiddenPointsNode.h"
#include "model/LineStartFloats.h"
#include "model/UndoGroup.h"
#include "tests/model/SentenceTestSupport.h"

// A sentence laid out, then edited: keeping its hidden points node and floats in place around
// the change must end where the walk over all its children ends, which the twin never laid out
// (and so not knowing what changed) takes.

namespace {

// y... a b c P | d e | F g h | x... | : P the hidden points node, F a float, | a line end.
std::unique_ptr<CEditSentence> BuildSentence(int nLongLine, int nLongFirst) {
  auto sentence = std::make_unique<CEditSentence>();
  sentence->m_nKind = CEditSentence::KindQuestion;
  AddText(*sentence, std::u16string(size_t(nLongFirst), u'y') + u"abc");
  auto* points = new CEditHaiten;
  points->m_bHidden = 2;
  points->m_bCaretStop = 0;
  sentence->AppendChild(points);
  AddText(*sentence, u"\nde\n");
  sentence->AppendChild(new CEditFloat);
  AddText(*sentence, u"gh\n");
  AddText(*sentence, std::u16string(size_t(nLongLine), u'x') + u"\n");
  return sentence;
}

class CKeepTwin : public CSentenceLayoutFixture {
 public:
  explicit CKeepTwin(bool bLaidOut, int nLongLine = 40, int nLongFirst = 0)
      : m_sentence(BuildSentence(nLongLine, nLongFirst)), m_bLaidOut(bLaidOut) {
    LayOut();
  }
  void LayOut() {
    if (m_bLaidOut) Measure(*m_sentence, SENTENCE_LAYOUT{});
  }
  void Insert(int index, CQVXMLNode* node, CUndoGroup& group) {
    auto* before = static_cast<CEditNode*>(m_sentence->GetChildAt(index));
    m_sentence->InsertChild(index, node);
    group.AddNodeAction(UNDO_INSERT_BEFORE, static_cast<CEditNode*>(node), before, 0, 0);
  }
  void Remove(int index, CUndoGroup& group) {
    auto* node = static_cast<CEditNode*>(m_sentence->GetChildAt(index));
    auto* next = static_cast<CEditNode*>(m_sentence->GetChildAt(index + 1));
    m_sentence->RemoveChildren(index, 1);
    m_removed.emplace_back(node);
    group.AddNodeAction(UNDO_REMOVE_BEFORE, node, next, 0, 0);
  }
  // The pushed edit's keeping, as the document does it.
  int Keep(CUndoGroup& group) {
    KeepHiddenPointsInPlace(group);
    KeepFloatsAtLineStarts(group);
    return group.GetCount();
  }
  std::u16string Children() const {
    std::u16string out;
    for (CQVXMLNode* child : m_sentence->m_arrChildren)
      out += child->m_nType == NTYPE_EDITHAITEN ? u'P'
             : child->m_nType == NTYPE_EDITFLOAT ? u'F'
             : (child->m_nType & NT_LINEBREAK)   ? u'|'
                                                 : child->m_strText.IsEmpty() ? u'?' : child->m_strText[0];
    return out;
  }

  std::unique_ptr<CEditSentence> m_sentence;
  std::vector<std::unique_ptr<CEditNode>> m_removed;
  bool m_bLaidOut;
};

CEditNode* NewLineEnd() {
  auto* cr = new CEditCR;
  cr->SetLogFontHeight(-1000);
  return cr;
}

CEditNode* NewLetter() {
  auto* ch = new CEditChar(u'k');
  ch->SetLogFontHeight(-1000);
  return ch;
}

// One edit step: what it does to the twin, through the group it records in.
using STEP = std::function<void(CKeepTwin&, CUndoGroup&)>;

struct KEEP_CASE {
  const char* name;
  std::vector<STEP> steps;  // each pushed, then laid out
};

class KeepNearChangeTest : public ::testing::TestWithParam<KEEP_CASE> {};

TEST_P(KeepNearChangeTest, EndsWhereTheWholeWalkEnds) {
  CKeepTwin near(true), whole(false);
  for (const STEP& step : GetParam().steps) {
    CUndoGroup nearGroup, wholeGroup;
    step(near, nearGroup);
    step(whole, wholeGroup);
    EXPECT_EQ(near.Keep(nearGroup), whole.Keep(wholeGroup));
    EXPECT_EQ(near.Children(), whole.Children());
    near.LayOut();
  }
}

const STEP kEnterBeforePoints = [](CKeepTwin& t, CUndoGroup& g) { t.Insert(1, NewLineEnd(), g); };
const STEP kJoinFirstLines = [](CKeepTwin& t, CUndoGroup& g) { t.Remove(4, g); };

INSTANTIATE_TEST_SUITE_P(
    Edits, KeepNearChangeTest,
    ::testing::Values(
        KEEP_CASE{"EnterBeforePoints", {kEnterBeforePoints}},
        KEEP_CASE{"EnterAtSentenceStart", {[](CKeepTwin& t, CUndoGroup& g) { t.Insert(0, NewLineEnd(), g); }}},
        KEEP_CASE{"EnterAfterPoints", {[](CKeepTwin& t, CUndoGroup& g) { t.Insert(6, NewLineEnd(), g); }}},
        KEEP_CASE{"JoinLinesAcrossPoints", {kJoinFirstLines}},
        KEEP_CASE{"TypeAfterPoints", {[](CKeepTwin& t, CUndoGroup& g) { t.Insert(4, NewLetter(), g); }}},
        KEEP_CASE{"TypeBeforePoints", {[](CKeepTwin& t, CUndoGroup& g) { t.Insert(3, NewLetter(), g); }}},
        KEEP_CASE{"JoinLineOfFloat", {[](CKeepTwin& t, CUndoGroup& g) { t.Remove(7, g); }}},
        KEEP_CASE{"TypeBeforeFloatAtLineStart", {[](CKeepTwin& t, CUndoGroup& g) { t.Insert(8, NewLetter(), g); }}},
        KEEP_CASE{"FloatCameInsideLine",
                  {[](CKeepTwin& t, CUndoGroup& g) { t.Insert(10, new CEditFloat, g); }}},
        KEEP_CASE{"EnterAfterFloat", {[](CKeepTwin& t, CUndoGroup& g) { t.Insert(9, NewLineEnd(), g); }}},
        // The float's line joined to a line that opens with a question number: the float goes
        // after the number.
        KEEP_CASE{"JoinLineOfFloatToANumber",
                  {[](CKeepTwin& t, CUndoGroup& g) {
                     t.Remove(10, g);
                     t.Remove(9, g);
                     auto* number = new CSizedNode(100, 1000, 800, 500);
                     number->m_nType = kTestMajorNumberType;
                     t.Insert(10, number, g);
                   },
                   [](CKeepTwin& t, CUndoGroup& g) { t.Remove(9, g); }}},
        // Undo takes out what the edit put in, redo puts it back.
        KEEP_CASE{"EnterBeforePointsUndoneRedone",
                  {kEnterBeforePoints, [](CKeepTwin& t, CUndoGroup& g) { t.Remove(2, g); }, kEnterBeforePoints}},
        KEEP_CASE{"JoinUndoneRedone",
                  {kJoinFirstLines, [](CKeepTwin& t, CUndoGroup& g) { t.Insert(3, NewLineEnd(), g); },
                   kJoinFirstLines}}),
    [](const ::testing::TestParamInfo<KEEP_CASE>& info) { return std::string(info.param.name); });

// The text before the points node taken away, then a key typed just after it: the node, now
// the sentence's first child, goes back before the line end.
TEST(KeepNearChangeFirstChildTest, APointsNodeOpeningTheSentenceGoesBeforeTheLineEnd) {
  for (const bool bLaidOut : {true, false}) {
    SCOPED_TRACE(bLaidOut ? "laid out" : "never laid out");
    CKeepTwin twin(bLaidOut);
    CUndoGroup taken;
    for (int i = 0; i < 3; ++i) twin.Remove(0, taken);
    twin.Keep(taken);
    twin.LayOut();
    CUndoGroup typed;
    twin.Insert(1, NewLetter(), typed);
    twin.Keep(typed);
    EXPECT_EQ(twin.Children().substr(0, 6), u"kP|de|");
  }
}

// A shown points node at the end of the third line is hidden, as the points command does, while
// the sentence holds a key typed since its last layout: it goes before the first line end.
TEST(KeepNearChangeHideTest, APointsNodeHiddenWithoutARecordGoesBeforeTheFirstLineEnd) {
  CKeepTwin twin(false);
  CEditSentence& sentence = *twin.m_sentence;
  auto* points = static_cast<CEditHaiten*>(sentence.GetChildAt(3));
  sentence.RemoveChildren(3, 1);
  sentence.InsertChild(10, points);
  points->m_bHidden = 0;
  points->m_bCaretStop = 1;
  twin.m_bLaidOut = true;
  twin.LayOut();
  CUndoGroup group;
  twin.Insert(4, NewLetter(), group);
  twin.Keep(group);
  ASSERT_EQ(twin.Children().substr(0, 13), u"abc|kde|FghP|");
  points->m_bHidden = 2;
  points->m_bCaretStop = 0;
  KeepHiddenPointsBeforeFirstLineEnd(&sentence, nullptr, nullptr);
  EXPECT_EQ(twin.Children().substr(0, 13), u"abcP|kde|Fgh|");
}

// A key typed in the middle of a long line, or Enter there, looks at the children around it,
// not at the whole sentence.
TEST(KeepNearChangeCountTest, AKeyLooksOnlyAroundItsChange) {
  constexpr int kLongLine = 20000;
  CKeepTwin twin(true, kLongLine);
  const long long points = HiddenPointsChildrenLookedAt();
  const long long floats = FloatsChildrenLookedAt();
  CUndoGroup group;
  twin.Insert(13 + kLongLine / 2, NewLetter(), group);
  twin.Keep(group);
  EXPECT_LT(HiddenPointsChildrenLookedAt() - points, 100);
  EXPECT_LT(FloatsChildrenLookedAt() - floats, 100);
}

// A sentence without a hidden points node, as an answer holds none: a key in its long line
// does not walk the sentence for one.
TEST(KeepNearChangeCountTest, AKeyInASentenceWithoutPointsLooksOnlyAroundIt) {
  constexpr int kLongLine = 20000;
  CKeepTwin twin(true, kLongLine);
  std::unique_ptr<CQVXMLNode> points(twin.m_sentence->GetChildAt(3));
  twin.m_sentence->RemoveChildren(3, 1);
  twin.LayOut();
  const long long looked = HiddenPointsChildrenLookedAt();
  CUndoGroup group;
  twin.Insert(12 + kLongLine / 2, NewLetter(), group);
  twin.Keep(group);
  EXPECT_LT(HiddenPointsChildrenLookedAt() - looked, 100);
}

// A float put just after one at the start of a long line stands at the line's start too: the
// line is not walked.
TEST(KeepNearChangeCountTest, AFloatAfterALineStartFloatLooksOnlyAroundIt) {
  constexpr int kLongLine = 20000;
  constexpr int kLongLineStart = 12;
  CKeepTwin twin(true, kLongLine);
  CUndoGroup first;
  twin.Insert(kLongLineStart, new CEditFloat, first);
  twin.Keep(first);
  twin.LayOut();
  const long long floats = FloatsChildrenLookedAt();
  CUndoGroup group;
  twin.Insert(kLongLineStart + 1, new CEditFloat, group);
  twin.Keep(group);
  EXPECT_LT(FloatsChildrenLookedAt() - floats, 100);
}

// Enter in a long first line moves the points node from its end to the new line end, and the
// BackSpace that joins the lines again moves it back: each looks at the children around the
// change and where the points node and the first line end stood, not at the line, and ends
// where the whole walk ends.
TEST(KeepNearChangeCountTest, EnterAndJoinInALongFirstLineLookOnlyAroundThem) {
  constexpr int kLongFirst = 20000;
  for (const int at : {1, kLongFirst / 2, kLongFirst - 1}) {
    SCOPED_TRACE(at);
    CKeepTwin near(true, 40, kLongFirst), whole(false, 40, kLongFirst);
    const std::vector<STEP> steps{[at](CKeepTwin& t, CUndoGroup& g) { t.Insert(at, NewLineEnd(), g); },
                                  [at](CKeepTwin& t, CUndoGroup& g) { t.Remove(at + 1, g); }};
    for (const STEP& step : steps) {
      CUndoGroup nearGroup, wholeGroup;
      step(near, nearGroup);
      step(whole, wholeGroup);
      const long long looked = HiddenPointsChildrenLookedAt();
      const long long floats = FloatsChildrenLookedAt();
      near.Keep(nearGroup);
      EXPECT_LT(HiddenPointsChildrenLookedAt() - looked, 100);
      EXPECT_LT(FloatsChildrenLookedAt() - floats, 100);
      whole.Keep(wholeGroup);
      EXPECT_EQ(near.Children(), whole.Children());
      near.LayOut();
    }
  }
}

}  // namespace
