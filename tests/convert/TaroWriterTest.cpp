/*
 * Checks which macro commands CTaroWriter::WriteTaroNode sends for sentences, cells and the
 * special nodes inside them. A test builds a small tree with the CWriterTree helpers, writes it to
 * the recording server and compares the calls in order. Text is gathered into runs, so the tests
 * look at where a run is cut: at a change of format, a line end or a node of another kind. Others
 * make a command fail and check how much is given up and what reaches the log. CHookWriter
 * overrides the virtual methods for formulas, kanbun, pictures and objects to see what is passed
 * to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/TaroWriter.h"
#include "elements/EditCell.h"
#include "elements/EditCyukai.h"
#include "elements/EditDmonno.h"
#include "elements/EditFloat.h"
#include "elements/EditHaiten.h"
#include "elements/EditKan.h"
#include "elements/EditKasen.h"
#include "elements/EditMonno.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/FoIdCounters.h"
#include "model/ShowCyukai.h"
#include "tests/convert/TaroRecording.h"
#include "tests/convert/WriterLog.h"
#include "tests/convert/WriterTree.h"

namespace {

using Calls_t = std::vector<std::string>;

// A COLORREF keeps red in its lowest byte, so 0x0000FF comes out as "R255G0B0" and 0x008000 as
// "R0G128B0".
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x008000;

std::string Decoration(const char* color, int box = 0) {
  return std::string("InputDecoration(\"") + color + "\", missing, 0, 0, missing, " + std::to_string(box) +
         ", missing)";
}

// What a sentence's own line end sends. Line ends inside an answer, an underline, a ruby base or a
// frame send the last two calls without the InsertReturn.
const Calls_t kLineEnd{"InsertReturn(1, 1)", "GetLineType()", "Indent(1, 0, 0, 0, 0, 1)"};
// A label "(n)" of a numbered underline in horizontal writing.
Calls_t Label(const char* text) {
  // The label is inserted first and made small afterwards: the cursor goes back over its three
  // characters, selects them and sets the size. The text must therefore be three characters long,
  // as "(１)" is.
  return {"InputFont(\"ＭＳ Ｐ明朝\", missing)", Decoration("R0G0B0"), std::string("Insert(\"") + text + "\")",
          "CursorLeft(3)", "SelectRangeStart(1)", "CursorRight(3)", "CharacterSize(8, missing, missing, missing)",
          "CancelSelectRange()", "InputCharacterSize(1, missing, missing)"};
}

Calls_t Join(std::initializer_list<Calls_t> parts) {
  Calls_t all;
  for (const Calls_t& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class TaroWriterTest : public TaroRecordingTest, public CWriterTree {
 protected:
  // g_bShowCyukai is global and one test sets it to 0; without this, later tests would write their
  // answers as blanks.
  ~TaroWriterTest() override { g_bShowCyukai = 1; }


  // The calls, without the four format commands that InputDecoration stands for.
  Calls_t Write(CEditNode& node, TARO_WRITE_CONTEXT context = TARO_WRITE_CONTEXT()) {
    m_server.m_log.clear();
    FO_ID_COUNTERS ids;
    m_writer.WriteTaroNode(&node, m_lib, &ids, &context);
    return Calls({"InputBold", "InputItalic", "InputSizePoint", "InputFont"});
  }
  // Keeps InputFont in the result, since a label sets a font of its own and the run after it must
  // set its font again.
  Calls_t WriteWithLabels(CEditNode& node) {
    m_server.m_log.clear();
    FO_ID_COUNTERS ids;
    TARO_WRITE_CONTEXT context;
    m_writer.WriteTaroNode(&node, m_lib, &ids, &context);
    return Calls({"InputBold", "InputItalic", "InputSizePoint"});
  }

  CTaroWriter m_writer;
  CEditSentence m_sentence;
};

TEST_F(TaroWriterTest, OneFormatAndOneInsertPerRun) {
  AddText(m_sentence, u"ab");
  AddText(m_sentence, u"c", kBlue);
  AddLineEnd(m_sentence);
  EXPECT_EQ(Write(m_sentence), Join({{Decoration("R255G0B0"), "Insert(\"ab\")", Decoration("R0G0B255"), "Insert(\"c\")"},
                                     kLineEnd}));
}

// The format commands go out in a fixed order, and the failing one ends them: InputSizePoint and
// InputFont do not follow. Calls() is used without exceptions here so that their absence shows.
TEST_F(TaroWriterTest, FailingFormatStillInsertsTheRun) {
  AddText(m_sentence, u"ab");
  AddLineEnd(m_sentence);
  m_server.FailCall("TaroLibrary.InputDecoration", 1);
  m_server.m_log.clear();
  FO_ID_COUNTERS ids;
  TARO_WRITE_CONTEXT context;
  m_writer.WriteTaroNode(&m_sentence, m_lib, &ids, &context);
  EXPECT_EQ(Calls(), Join({{"InputBold(0)", "InputItalic(0)", Decoration("R255G0B0"), "Insert(\"ab\")"}, kLineEnd}));
}

// The colour change makes x and y two runs, but they share one label. The line end starts a new
// line, so z gets the label again with the same number.
TEST_F(TaroWriterTest, NumberedUnderlineLabelOncePerLineAcrossRuns) {
  auto* kasen = Add(m_sentence, new CEditKasen);
  AddChar(*kasen, u'x', kRed, 2);
  AddChar(*kasen, u'y', kBlue, 2);
  AddLineEnd(*kasen);
  AddChar(*kasen, u'z', kRed, 2);
  AddLineEnd(*kasen);
  EXPECT_EQ(WriteWithLabels(*kasen),
            Join({Label("(１)"),
                  {Decoration("R255G0B0"), "InputFont(\"ＭＳ Ｐ明朝\", missing)", "Insert(\"x\")", Decoration("R0G0B255"),
                   "InputFont(\"ＭＳ Ｐ明朝\", missing)", "Insert(\"y\")", "GetLineType()", "Indent(1, 0, 0, 0, 0, 1)"},
                  Label("(１)"),
                  {Decoration("R255G0B0"), "InputFont(\"ＭＳ Ｐ明朝\", missing)", "Insert(\"z\")", "GetLineType()",
                   "Indent(1, 0, 0, 0, 0, 1)"}}));
}

// Each blank is as wide as the character it hides: a half-width one for a and b, a full-width one
// for 漢. The three formats stay, so the runs are cut as they would be for the visible answer.
TEST_F(TaroWriterTest, HiddenAnswerGoesOutAsBlanksInItsFormats) {
  g_bShowCyukai = 0;
  auto* answer = Add(m_sentence, new CEditCyukai);
  AddChar(*answer, u'a', kRed);
  AddChar(*answer, u'b', kBlue);
  AddChar(*answer, u'漢', kGreen);
  AddLineEnd(*answer);
  AddLineEnd(m_sentence);
  EXPECT_EQ(Write(m_sentence),
            Join({{Decoration("R255G0B0"), "Insert(\" \")", Decoration("R0G0B255"), "Insert(\" \")",
                   Decoration("R0G128B0"), "Insert(\"　\")", "GetLineType()", "Indent(1, 0, 0, 0, 0, 1)"},
                  kLineEnd}));
}

// A minor number splits off its leading and its trailing space, a major number only the leading
// one. For a single space the leading part takes it and an empty Insert is left over. An empty
// minor number inserts nothing, an empty major one still inserts "". The expected colour is black
// although the number itself is red.
TEST_F(TaroWriterTest, QuestionNumbersSplitTheirSpacesAndSetTheIndent) {
  const struct {
    const char* what;
    BOOL bMinor;
    std::u16string text;
    Calls_t inserts;
  } cases[] = {
      {"minor", TRUE, u"　１　", {"Insert(\"　\")", "Insert(\"１\")", "Insert(\"　\")"}},
      {"major", FALSE, u"　１　", {"Insert(\"　\")", "Insert(\"１　\")"}},
      {"minor, one space", TRUE, u"　", {"Insert(\"　\")", "Insert(\"\")"}},
      {"empty minor", TRUE, u"", {}},
      {"empty major", FALSE, u"", {"Insert(\"\")"}},
  };
  for (const auto& c : cases) {
    CEditSentence sentence;
    CEditQuestionNumber* number = c.bMinor ? static_cast<CEditQuestionNumber*>(new CEditMonno)
                                           : static_cast<CEditQuestionNumber*>(new CEditDmonno);
    Add(sentence, number);
    number->m_strText = CStringW(c.text);
    number->m_crColor = kRed;
    number->m_nWidth = 1250;
    AddLineEnd(sentence);
    Calls_t expected;
    for (const std::string& insert : c.inserts) expected.insert(expected.end(), {Decoration("R0G0B0"), insert});
    // The number first sets the indent back to 0. Its width becomes the hanging indent at the next
    // line end, in whole hundreds: 1250 gives 12.
    expected.insert(expected.end(), {"GetLineType()", "Indent(0, 0, 0, 0, 0, 1)", "InsertReturn(1, 1)",
                                     "GetLineType()", "Indent(1, 12, 0, 0, 0, 1)"});
    EXPECT_EQ(Write(sentence), expected) << c.what;
  }
}

// Outside a table the box argument is 1, inside one it is left out. The border fields are read
// again after each write because writing must leave the node as it was.
TEST_F(TaroWriterTest, BoxedMajorNumberIsBoxedOutsideOneCellTables) {
  auto* number = Add(m_sentence, new CEditDmonno(2));
  number->m_strText = u"１";
  for (BOOL bInTable : {FALSE, TRUE}) {
    TARO_WRITE_CONTEXT context;
    context.bInTable = bInTable;
    const Calls_t calls = Write(m_sentence, context);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], bInTable ? "InputDecoration(\"R0G0B0\", missing, 0, 0, missing, missing, missing)"
                                 : Decoration("R0G0B0", 1));
    EXPECT_EQ(number->m_nBorderStyle, 0);
  }
  // The number keeps its own border also when writing it fails.
  m_server.FailCall("TaroLibrary.Insert", 1);
  Write(m_sentence);
  EXPECT_EQ(number->m_nBorderStyle, 0);
  EXPECT_EQ(number->m_nBorderWidth, 1);
}

// Within a cell a line end sends InsertReturn only if more than the closing line end follows.
// After "ab" just that one is left, so there is no break; after "a" comes "b", so there is one.
// The last line end never breaks, and no Indent is sent.
TEST_F(TaroWriterTest, CellBreaksOnlyBeforeMoreThanItsClosingLineEnd) {
  const struct {
    const char* what;
    std::u16string first, second;
    Calls_t calls;
  } cases[] = {
      {"empty last paragraph", u"ab", u"", {Decoration("R255G0B0"), "Insert(\"ab\")", "GetLineType()", "GetLineType()"}},
      {"two paragraphs", u"a", u"b",
       {Decoration("R255G0B0"), "Insert(\"a\")", "InsertReturn(1, 1)", "GetLineType()", Decoration("R255G0B0"),
        "Insert(\"b\")", "GetLineType()"}},
  };
  for (const auto& c : cases) {
    CEditCell cell;
    AddText(cell, c.first);
    AddLineEnd(cell);
    AddText(cell, c.second);
    AddLineEnd(cell);
    EXPECT_EQ(Write(cell), c.calls) << c.what;
  }
}

// The text is set in all three cases, yet it is written only if m_nEach or m_nTotal is not 0.
TEST_F(TaroWriterTest, PointsWithoutPointsWriteNothing) {
  auto* points = Add(m_sentence, new CEditHaiten);
  points->m_strText = u"（10点）";
  const struct {
    int nEach, nTotal;
    Calls_t calls;
  } cases[] = {{0, 0, {}},
               {0, 10, {Decoration("R0G0B0"), "Insert(\"（10点）\")"}},
               {2, 0, {Decoration("R0G0B0"), "Insert(\"（10点）\")"}}};
  for (const auto& c : cases) {
    points->m_haiten.m_nEach = c.nEach;
    points->m_haiten.m_nTotal = c.nTotal;
    EXPECT_EQ(Write(m_sentence), c.calls) << c.nEach << "/" << c.nTotal;
  }
}

// The base is written as plain text first. The cursor then goes back over its two characters and
// selects them, and Ruby lays the reading over the selection.
TEST_F(TaroWriterTest, RubySelectsItsBaseForTheReading) {
  auto* ruby = Add(m_sentence, new CEditRuby);
  auto* base = Add(*ruby, new CEditRubyBase);
  auto* reading = Add(*ruby, new CEditRubyText);
  AddText(*base, u"漢字");
  AddLineEnd(*base);
  AddLineEnd(*reading);
  const Calls_t baseCalls{Decoration("R255G0B0"), "Insert(\"漢字\")", "GetLineType()", "Indent(1, 0, 0, 0, 0, 1)"};
  EXPECT_EQ(Write(m_sentence), baseCalls) << "a reading with only its line end";

  // Inserted at 0 and 1 so that the line end stays the last child.
  reading->InsertChild(0, new CEditChar(u'か'));
  reading->InsertChild(1, new CEditChar(u'ん'));
  EXPECT_EQ(Write(m_sentence),
            Join({baseCalls,
                  {"CursorLeft(2)", "SelectRangeStart(1)", "CursorRight(2)",
                   "Ruby(1, \"かん\", 1, missing, missing, missing, missing, missing, missing, 1)",
                   "CancelSelectRange()"}}));
}

// After the failed CharacterSize the rest of the label is dropped and the next call is the format
// of x. After the failed Ruby the next call is the format of z. Each failure adds its own line to
// the log.
TEST_F(TaroWriterTest, FailingLabelOrRubyEndsOnlyItself) {
  AddChar(m_sentence, u'x', kRed, 2);
  auto* ruby = Add(m_sentence, new CEditRuby);
  auto* base = Add(*ruby, new CEditRubyBase);
  auto* reading = Add(*ruby, new CEditRubyText);
  AddText(*base, u"漢");
  AddLineEnd(*base);
  AddText(*reading, u"か");
  AddLineEnd(*reading);
  AddText(m_sentence, u"z", kBlue);
  AddLineEnd(m_sentence);
  m_server.FailCall("TaroLibrary.CharacterSize", 1);
  m_server.FailCall("TaroLibrary.Ruby", 1);
  CWriterLog log;
  Calls_t calls = Write(m_sentence);
  const auto label = std::find(calls.begin(), calls.end(), "CharacterSize(8, missing, missing, missing)");
  ASSERT_NE(label, calls.end());
  EXPECT_EQ(*(label + 1), Decoration("R255G0B0")) << "the label ends at its failure";
  const auto rubyCall = std::find(calls.begin(), calls.end(),
                                  "Ruby(1, \"か\", 1, missing, missing, missing, missing, missing, missing, 1)");
  ASSERT_NE(rubyCall, calls.end());
  EXPECT_EQ(Calls_t(rubyCall + 1, calls.end()), Join({{Decoration("R0G0B255"), "Insert(\"z\")"}, kLineEnd}));
  EXPECT_EQ(CWriterLog::Lines().size(), 2);
}

// The text gathered so far must go out before the frame, or "a" would land behind "f". The "b"
// after it starts a new run and sends its format again, though it looks like "a".
TEST_F(TaroWriterTest, FloatMidLineComesAfterTheTextBeforeIt) {
  AddText(m_sentence, u"a");
  auto* frame = Add(m_sentence, new CEditFloat);
  AddText(*frame, u"f", kBlue);
  AddLineEnd(*frame);
  AddText(m_sentence, u"b");
  AddLineEnd(m_sentence);
  EXPECT_EQ(Write(m_sentence),
            Join({{Decoration("R255G0B0"), "Insert(\"a\")", Decoration("R0G0B255"), "Insert(\"f\")", "GetLineType()",
                   "Indent(1, 0, 0, 0, 0, 1)", Decoration("R255G0B0"), "Insert(\"b\")"},
                  kLineEnd}));
}

TEST_F(TaroWriterTest, UnderlineRightAfterAKanbunGroupGetsItsLabel) {
  CEditChar* first = AddChar(m_sentence, u'x', kRed, 2);
  // Whatever numbering the group's last child had, none is left after the group.
  Add(m_sentence, new CEditKan)->m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = 2; });
  CEditChar* second = AddChar(m_sentence, u'y', kRed, 2);
  second->m_nKasenNumber = 2;
  AddLineEnd(m_sentence);
  first->m_nKasenNumber = 1;
  const Calls_t calls = WriteWithLabels(m_sentence);
  Calls_t inserts;
  // The bracket in "Insert(" keeps InsertReturn out.
  for (const std::string& call : calls)
    if (call.compare(0, 7, "Insert(") == 0) inserts.push_back(call);
  EXPECT_EQ(inserts, (Calls_t{"Insert(\"(１)\")", "Insert(\"x\")", "Insert(\"(２)\")", "Insert(\"y\")"}));
}

// The failed Insert takes the rest of the answer with it, so the GetLineType and Indent of its
// line end are missing, while "c" is written as usual. The log counts children from 1: a, b and
// the line end are 1 to 3. It also carries the server's error text.
TEST_F(TaroWriterTest, FailingInsertEndsOnlyItsPartAndIsLogged) {
  auto* answer = Add(m_sentence, new CEditCyukai);
  AddText(*answer, u"ab");
  AddLineEnd(*answer);
  AddText(m_sentence, u"c", kBlue);
  AddLineEnd(m_sentence);
  m_server.FailCall("TaroLibrary.Insert", 1, u"disk full");
  CWriterLog log;
  EXPECT_EQ(Write(m_sentence), Join({{Decoration("R255G0B0"), "Insert(\"ab\")", Decoration("R0G0B255"), "Insert(\"c\")"},
                                     kLineEnd}));
  ASSERT_EQ(CWriterLog::Lines().size(), 1);
  EXPECT_TRUE(CWriterLog::Lines()[0].contains("in-text answer: children 1 to 3")) << CWriterLog::Lines()[0].toStdString();
  EXPECT_TRUE(CWriterLog::Lines()[0].contains("disk full")) << CWriterLog::Lines()[0].toStdString();
}

TEST_F(TaroWriterTest, MissingChildEndsTheWalk) {
  AddText(m_sentence, u"a");
  AddLineEnd(m_sentence);
  m_sentence.m_arrChildren.push_back(nullptr);
  AddText(m_sentence, u"b");
  CWriterLog log;
  EXPECT_EQ(Write(m_sentence), Join({{Decoration("R255G0B0"), "Insert(\"a\")"}, kLineEnd}));
  EXPECT_EQ(CWriterLog::Lines().size(), 1);
  // Takes the null child out again, so that the tree holds only real nodes when the fixture is
  // torn down.
  m_sentence.m_arrChildren.erase(m_sentence.m_arrChildren.begin() + 2);
}

// A hidden sentence is skipped with all its children. The second tree is not hidden, but its root
// is of a type whose children are not walked.
TEST_F(TaroWriterTest, HiddenAndUnwalkedNodesWriteNothing) {
  AddText(m_sentence, u"a");
  AddLineEnd(m_sentence);
  m_sentence.m_bHidden = 1;
  EXPECT_EQ(Write(m_sentence), Calls_t{});
  CEditNode root(NTYPE_EDITPRINT);
  AddText(root, u"a");
  EXPECT_EQ(Write(root), Calls_t{});
}

// Records what reaches the hooks; the kanbun group takes the child after it too.
class CHookWriter : public CTaroWriter {
 public:
  std::vector<std::string> m_seen;

 protected:
  void WriteTaroMath(const TARO_CHILD& child) override { Seen("math", child); }
  // The result is the index at which the walk goes on. Adding 2 passes over the group and the
  // child after it.
  int WriteTaroKanbun(const TARO_CHILD& child) override {
    Seen("kanbun", child);
    return child.nIndex + 2;
  }
  // Throws an int, not a std::exception, so the walk has to stop failures of any type.
  void WriteTaroGraphic(const TARO_CHILD& child) override {
    Seen("picture", child);
    throw 1;
  }
  void WriteTaroObject(const TARO_CHILD& child) override { Seen("object", child); }

 private:
  void Seen(const char* what, const TARO_CHILD& child) {
    m_seen.push_back(std::string(what) + " " + std::to_string(child.nIndex) + " indent " +
                     std::to_string(child.nIndent));
  }
};

// Children are counted from 0 here: the number is 0, "a" is 1, the formula 2. The number's width
// of 900 reaches each hook as the indent. "k" at index 4 is missing from the inserts because the
// kanbun hook returned 5, and the object at 6 and "b" still follow the picture that threw.
TEST_F(TaroWriterTest, HooksGetTheirChildrenAfterThePendingText) {
  auto* number = Add(m_sentence, new CEditDmonno);
  number->m_strText = u"1";
  number->m_nWidth = 900;
  AddText(m_sentence, u"a");
  Add(m_sentence, new CEditNode(NTYPE_EDITFORMULA));
  Add(m_sentence, new CEditKan);
  AddText(m_sentence, u"k");
  Add(m_sentence, new CEditNode(NTYPE_EDITGRAPHIC));
  Add(m_sentence, new CEditNode(NTYPE_EDITOBJECT));
  AddText(m_sentence, u"b");
  AddLineEnd(m_sentence);
  CHookWriter writer;
  CWriterLog log;
  FO_ID_COUNTERS ids;
  TARO_WRITE_CONTEXT context;
  writer.WriteTaroNode(&m_sentence, m_lib, &ids, &context);
  EXPECT_EQ(writer.m_seen,
            (Calls_t{"math 2 indent 900", "kanbun 3 indent 900", "picture 5 indent 900", "object 6 indent 900"}));
  Calls_t inserts;
  for (const std::string& call : Calls())
    if (call.compare(0, 7, "Insert(") == 0) inserts.push_back(call);
  EXPECT_EQ(inserts, (Calls_t{"Insert(\"1\")", "Insert(\"a\")", "Insert(\"b\")"}));
  ASSERT_EQ(CWriterLog::Lines().size(), 1);
  EXPECT_TRUE(CWriterLog::Lines()[0].contains("picture")) << CWriterLog::Lines()[0].toStdString();
}

}  // namespace
