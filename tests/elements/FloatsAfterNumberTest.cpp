// A float brought inside a line goes to the line's start: after the question numbers opening
// the line, never before them. The same whether the sentence was laid out (and so looks only
// around what changed) or not, and when a sheet is read in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "elements/EditFloat.h"
#include "model/LineStartFloats.h"
#include "model/UndoExecutor.h"
#include "model/UndoGroup.h"
#include "tests/model/SentenceTestSupport.h"
#include "tests/support/FakeDocumentServices.h"

namespace {

// N a question number, F, G or H a float, | a line end, any other letter a character.
std::unique_ptr<CEditSentence> Build(const std::u16string& pattern) {
  auto sentence = std::make_unique<CEditSentence>();
  sentence->m_nKind = CEditSentence::KindQuestion;
  for (char16_t c : pattern) {
    if (c == u'N') {
      AddQuestionNumber(*sentence, 1500);
    } else if (c == u'F' || c == u'G' || c == u'H') {
      auto* box = new CEditFloat;
      box->m_strText = CStringW(std::u16string(1, c));  // tells the floats apart in the pattern
      sentence->AppendChild(box);
    } else {
      AddText(*sentence, c == u'|' ? std::u16string(u"\n") : std::u16string(1, c));
    }
  }
  return sentence;
}

std::u16string Pattern(const CEditSentence& sentence) {
  std::u16string out;
  for (CQVXMLNode* child : sentence.m_arrChildren)
    out += child->m_nType == kTestMajorNumberType ? u'N'
           : (child->m_nType & NT_LINEBREAK)      ? u'|'
                                                  : child->m_strText[0];
  return out;
}

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

struct EDIT_CASE {
  const char* name;
  const char16_t* before;
  int index;          // where the edit takes place
  char16_t inserted;  // 0: the child at index is taken out; else what comes at index
  const char16_t* after;
};

class FloatsAfterNumberTest : public ::testing::TestWithParam<EDIT_CASE>, public CSentenceLayoutFixture {
 protected:
  // The pattern after the edit and its keeping; m_undone the pattern after undoing both.
  std::u16string Edit(bool bLaidOut) {
    std::unique_ptr<CEditSentence> sentence = Build(GetParam().before);
    if (bLaidOut) Measure(*sentence, SENTENCE_LAYOUT{});
    const EDIT_CASE& c = GetParam();
    CUndoGroup group;
    auto* at = static_cast<CEditNode*>(sentence->GetChildAt(c.index));
    if (c.inserted) {
      std::unique_ptr<CEditSentence> made = Build(std::u16string(1, c.inserted));
      auto* node = static_cast<CEditNode*>(made->GetChildAt(0));
      made->RemoveChildren(0, 1);
      sentence->InsertChild(c.index, node);
      group.AddNodeAction(UNDO_INSERT_BEFORE, node, at, 0, 0);
    } else {
      auto* next = static_cast<CEditNode*>(sentence->GetChildAt(c.index + 1));
      sentence->RemoveChildren(c.index, 1);
      m_removed.emplace_back(at);
      group.AddNodeAction(UNDO_REMOVE_BEFORE, at, next, 0, 0);
    }
    KeepFloatsAtLineStarts(group);
    const std::u16string kept = Pattern(*sentence);
    CFakeDocumentServices document;
    CFakeEditView view;
    EXPECT_EQ(CUndoExecutor(document, view).Undo(group), UndoResult::Applied);
    if (!c.inserted) m_removed.back().release();
    m_undone = Pattern(*sentence);
    return kept;
  }
  std::vector<std::unique_ptr<CEditNode>> m_removed;
  std::u16string m_undone;
};

TEST_P(FloatsAfterNumberTest, TheFloatGoesToItsLineStartAfterTheNumbersAndUndoPutsItBack) {
  for (const bool bLaidOut : {true, false}) {
    SCOPED_TRACE(bLaidOut ? "laid out" : "never laid out");
    EXPECT_EQ(Narrow(Edit(bLaidOut)), Narrow(GetParam().after));
    EXPECT_EQ(Narrow(m_undone), Narrow(GetParam().before)) << "after undo";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, FloatsAfterNumberTest,
    ::testing::Values(
        // End, then Delete at the end of the first line, whose next line begins with a float.
        EDIT_CASE{"JoinAFloatsLineToTheNumberedLine", u"Nab|Fc|", 3, 0, u"NFabc|"},
        EDIT_CASE{"JoinTwoFloatsToTheNumberedLine", u"Nab|FFc|", 3, 0, u"NFFabc|"},
        EDIT_CASE{"JoinToALineWithAFloatAfterItsNumber", u"NFab|Fc|", 4, 0, u"NFFabc|"},
        EDIT_CASE{"FloatPastedAfterTheNumber", u"Nab|", 1, u'F', u"NFab|"},
        EDIT_CASE{"FloatPastedBeforeTheNumber", u"Nab|", 0, u'F', u"NFab|"},
        EDIT_CASE{"NumberPutAfterALineStartFloat", u"Fab|", 1, u'N', u"NFab|"},
        EDIT_CASE{"NumberPutAfterTwoLineStartFloats", u"FGab|", 2, u'N', u"NFGab|"},
        EDIT_CASE{"NumberPutAfterThreeLineStartFloats", u"FGHab|", 3, u'N', u"NFGHab|"},
        EDIT_CASE{"NumberPutBetweenTwoLineStartFloats", u"FGab|Hc|", 1, u'N', u"NFGab|Hc|"},
        EDIT_CASE{"FloatPastedInsideTheNumberedLine", u"Nab|", 2, u'F', u"NFab|"},
        // A float after the first character of a line is inside it.
        EDIT_CASE{"FloatAfterTheFirstCharacter", u"ab|", 1, u'F', u"Fab|"},
        EDIT_CASE{"FloatAfterTheFirstCharacterOfALaterLine", u"ab|cd|", 4, u'F', u"ab|Fcd|"},
        EDIT_CASE{"FloatAfterTheFirstCharacterAfterAFloat", u"ab|Fcd|", 5, u'F', u"ab|FFcd|"},
        // A number inside a line is text: floats go before it as before any character.
        EDIT_CASE{"FloatAfterANumberInsideALine", u"aNb|", 2, u'F', u"FaNb|"},
        // Text typed before the number opening a line takes it into the line, with its floats.
        EDIT_CASE{"TextBeforeTheNumberOpeningALine", u"NFGab|", 0, u'x', u"FGxNab|"},
        EDIT_CASE{"TextBeforeTheNumberOpeningALaterLine", u"a|NFb|", 2, u'x', u"a|FxNb|"}),
    [](const ::testing::TestParamInfo<EDIT_CASE>& info) { return std::string(info.param.name); });

// Reading puts the floats written before a line's block before the line: those of a line opening
// with question numbers go after them.
TEST(FloatsAfterNumberReadTest, FloatsBeforeTheNumbersOfTheirLineGoAfterThem) {
  const struct {
    const char16_t* read;
    const char16_t* kept;
  } cases[] = {
      {u"FNab|", u"NFab|"},
      {u"FGNNab|", u"NNFGab|"},
      {u"NFab|Fc|", u"NFab|Fc|"},
      {u"ab|FNc|", u"ab|NFc|"},
      {u"aFb|", u"Fab|"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CEditSentence> sentence = Build(c.read);
    MoveFloatsToLineStartsBelow(sentence.get());
    EXPECT_EQ(Narrow(Pattern(*sentence)), Narrow(c.kept)) << Narrow(c.read);
  }
}

}  // namespace
