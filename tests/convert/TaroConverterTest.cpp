/*
 * Checks the calls that CTaroConverter sends to an automation server while it turns a CEditPrint
 * sheet into a document. The sheet is built from nodes in memory, Convert() runs it against the
 * library object of a recording server, and the log comes back as strings that are mostly compared
 * as whole lists, so a missing, extra or misplaced call fails. Expected lists are joined from
 * Style(), the document style, and kStart, which follows it on a sheet of one column. Sheet,
 * progress and server are shared by the cases of a fixture test, so a loop must undo what its last
 * case left. The failure test makes its own sheet and server for each case instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "convert/ConvertProgress.h"
#include "convert/TaroConverter.h"
#include "elements/EditGai.h"
#include "elements/EditKaiPage.h"
#include "elements/EditPrint.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/FoIdCounters.h"
#include "tests/convert/TaroRecording.h"
#include "tests/convert/WriterLog.h"

namespace {

using Calls_t = std::vector<std::string>;

// Stands in for the progress window and keeps its calls as text in one list, so a test can check
// their order as well as their values.
class CRecordedProgress : public CConvertProgress {
 public:
  void SetRange32(int nLower, int nUpper) override { m_calls.push_back("range " + Pair(nLower, nUpper)); }
  void SetPos(int nPos) override { m_calls.push_back("pos " + std::to_string(nPos)); }
  void Repaint() override { m_calls.push_back("repaint"); }
  Calls_t m_calls;

 private:
  static std::string Pair(int a, int b) { return std::to_string(a) + ".." + std::to_string(b); }
};

// This and the next three constants are the style calls that stay the same whatever the sheet.
// "missing" stands for an optional argument left out, and "r8:" marks a double; whole numbers
// carry no mark.
const char kFont[] = "DocumentStyleFont(\"ＭＳ 明朝\", \"標準\", \"Times New Roman\", \"標準\", 11, r8:10.5, 3, 100, 100)";
const char kRoman[] = "DocumentStyleRoman(0, 0, 0, 0, 1, 0, 0, 0, 1, missing, missing, 0, 1, 1, 2, 0, 1)";
const char kPage[] =
    "DocumentStylePage(0, 0, 1, \"- ? -\", 0, 0, 1, missing, missing, missing, missing, missing, missing, missing, "
    "missing, missing, missing, missing)";
const char kDecoration[] =
    "DocumentStylePageDecoration(0, missing, 1, 0, missing, 1, 0, missing, 1, 0, missing, 1, 0, 0, 1)";

class TaroConverterTest : public TaroRecordingTest {
 protected:
  // The values are hundredths of a millimetre, chosen to show the rounding. The RECT holds left
  // 2000, top 1999, right 2500 and bottom 1501, and DocumentStyleMargin gets top 19, bottom 15,
  // left 20, right 25: fractions are cut off, not rounded. Letter spacing 50 becomes 0.5, and line
  // spacing 71 becomes 1.42, twice 0.71.
  TaroConverterTest() {
    m_sheet.m_nLetterSpacing = 50;
    m_sheet.m_nLineSpacing = 71;
    const RECT margins{2000, 1999, 2500, 1501};
    m_sheet.SetMargins(&margins);
  }

  // The calls of a conversion, without the format commands of the runs.
  Calls_t Convert() {
    // Cleared on each run, so a test that converts several times compares only the calls of the
    // last conversion.
    m_server.m_log.clear();
    CTaroConverter converter(&m_sheet);
    converter.Convert(m_lib, FO_ID_COUNTERS(), &m_progress);
    // The named format commands are filtered out here because they have tests of their own; a
    // change to how runs are formatted then leaves these lists alone.
    return Calls({"InputBold", "InputItalic", "InputSizePoint", "InputFont", "InputDecoration"});
  }
  // The style calls up to SetDocumentStyle, then what follows.
  static Calls_t Style(const char* paper, const char* layout = "1", const std::vector<std::string>& after = {}) {
    // The paper call is the only one that can be absent: a null paper leaves it out. Layout is "1"
    // for horizontal and "2" for vertical writing.
    Calls_t calls{kFont, std::string("DocumentStyleLayout(40, 40, r8:0.5, r8:1.4199999999999999, 1, ") + layout + ", 0)"};
    if (paper) calls.push_back(std::string("DocumentStylePaper(\"") + paper + "\")");
    calls.insert(calls.end(), {"DocumentStyleDoubleLeaf(0, missing, 1, 1, 0)", "DocumentStyleMargin(19, 15, 20, 25, 1)",
                               kRoman, kPage, kDecoration, "SetDocumentStyle()"});
    calls.insert(calls.end(), after.begin(), after.end());
    return calls;
  }
  // Adds one character node for each UTF-16 unit and then the line end, so in a one-character
  // sentence the line end is child 1. The alignment cases rely on that index.
  static CEditSentence* AddSentence(CEditNode& parent, const std::u16string& text) {
    auto* sentence = new CEditSentence;
    for (char16_t c : text) sentence->AppendChild(new CEditChar(c));
    sentence->AppendChild(new CEditCR);
    parent.AppendChild(sentence);
    return sentence;
  }

  CEditPrint m_sheet;
  CRecordedProgress m_progress;
};

// Sent once after the style on a sheet of one column: the cursor goes to the start of page 1 and
// the indent is set to 0 before the first part.
const Calls_t kStart{"Jump(1, 1, 1)", "GetLineType()", "Indent(0, 0, 0, 0, 0, 1)"};

TEST_F(TaroConverterTest, DocumentStyleInBothDirections) {
  const struct {
    const char* what;
    BOOL bVertical;
    LONG nWidth, nHeight;
    // Null when no paper call is expected. Vertical writing swaps the orientation in the name, so
    // a portrait A4 sheet gives 横方向. 30000 by 20000 is longer than A4 (29700) but narrower
    // (21000), and 19000 by 25000 is wider than B5 (18200) but shorter (25700); neither gives a
    // paper, while 40000 by 50000 falls back to B4.
    const char* paper;
  } cases[] = {
      {"horizontal A4 portrait", FALSE, 21000, 29700, "A4 単票・縦方向"},
      {"horizontal A4 landscape", FALSE, 29700, 21000, "A4 単票・横方向"},
      {"vertical A4 portrait", TRUE, 21000, 29700, "A4 単票・横方向"},
      {"vertical A4 landscape", TRUE, 29700, 21000, "A4 単票・縦方向"},
      {"horizontal B4 portrait", FALSE, 25700, 36400, "B4 単票・縦方向"},
      {"horizontal B4 landscape", FALSE, 36400, 25700, "B4 単票・横方向"},
      {"vertical B4 portrait", TRUE, 25700, 36400, "B4 単票・横方向"},
      {"vertical B4 landscape", TRUE, 36400, 25700, "B4 単票・縦方向"},
      {"horizontal B5 portrait", FALSE, 18200, 25700, "B5 単票・縦方向"},
      {"horizontal B5 landscape", FALSE, 25700, 18200, "B5 単票・横方向"},
      {"vertical B5 portrait", TRUE, 18200, 25700, "B5 単票・横方向"},
      {"vertical B5 landscape", TRUE, 25700, 18200, "B5 単票・縦方向"},
      {"larger than B4", FALSE, 40000, 50000, "B4 単票・縦方向"},
      {"long but narrow", FALSE, 30000, 20000, nullptr},
      {"short but wide", FALSE, 19000, 25000, nullptr},
  };
  for (const auto& c : cases) {
    // The converter takes the writing direction from this field. All three values are set in each
    // case because the sheet is shared by the whole loop.
    m_sheet.m_nReserved0 = c.bVertical;
    m_sheet.m_page.m_nPageWidth = c.nWidth;
    m_sheet.m_page.m_nPageHeight = c.nHeight;
    EXPECT_EQ(Convert(), Style(c.paper, c.bVertical ? "2" : "1", kStart)) << c.what;
  }
  // The spacings are doubles in millimetres (1.42 as a double), the margins whole millimetres.
  EXPECT_TRUE(m_server.Logged("TaroLibrary.DocumentStyleLayout call(i4:40, i4:40, r8:0.5, r8:1.4199999999999999, i4:1, i4:1, i4:0)"));
  // Calls() drops the mark of whole numbers, so only the raw log shows that the margins go out as
  // i4 and not as doubles. The log still holds the last case of the loop, a horizontal one.
  EXPECT_TRUE(m_server.Logged("TaroLibrary.DocumentStyleMargin call(i4:19, i4:15, i4:20, i4:25, i4:1)"));
}

// Page 2 is not marked and must get no field. With no parts at all the style is still written, and
// the progress gets its range 0..0 but no position.
TEST_F(TaroConverterTest, EmptySheetWritesTheStyleThenTheNameFieldsOfMarkedPages) {
  m_sheet.m_nPageCount = 3;
  m_sheet.SetNameFieldPage(1, 1);
  m_sheet.SetNameFieldPage(3, 1);
  m_sheet.m_kimeiran.AppendChild(new CEditChar(u'名'));
  m_sheet.m_kimeiran.AppendChild(new CEditCR);
  // What one name field writes after its jump: the text, then a full line end with line type and
  // indent.
  const Calls_t field{"Insert(\"名\")", "InsertReturn(1, 1)", "GetLineType()", "Indent(1, 0, 0, 0, 0, 1)"};
  Calls_t expected = Style("A4 単票・縦方向", "1", kStart);
  for (const char* jump : {"Jump(1, 1, 1)", "Jump(3, 1, 1)"}) {
    expected.push_back(jump);
    expected.insert(expected.end(), field.begin(), field.end());
  }
  EXPECT_EQ(Convert(), expected);
  EXPECT_EQ(m_progress.m_calls, Calls_t{"range 0..0"});
}

// Page 1 is marked and the field has text, so only the column count can be what keeps the name
// field out. Columns(2) has to come before the first jump.
TEST_F(TaroConverterTest, TwoColumnsSendColumnsAndNoNameFields) {
  m_sheet.m_page.m_nColumnCount = 2;
  m_sheet.SetNameFieldPage(1, 1);
  m_sheet.m_kimeiran.AppendChild(new CEditChar(u'名'));
  m_sheet.m_kimeiran.AppendChild(new CEditCR);
  EXPECT_EQ(Convert(), Style("A4 単票・縦方向", "1", {"Columns(2)", "Jump(1, 1, 1)", "GetLineType()",
                                                      "Indent(0, 0, 0, 0, 0, 1)"}));
}

// Left, centre and right alignment are set by typing a blank, selecting it with the cursor and
// formatting its paragraph before the text goes in. Justify and distribute have no command, so the
// text follows at once.
TEST_F(TaroConverterTest, PartsInOrderWithTheirParagraphFormats) {
  const struct {
    const char* what;
    int nAlign;
    Calls_t format;
  } cases[] = {
      {"left", 0, {"Insert(\" \")", "SelectRangeStart(1)", "CursorLeft(1)", "FormatLeft()", "CancelSelectRange()"}},
      {"centre", 1,
       {"Insert(\" \")", "SelectRangeStart(1)", "CursorLeft(1)", "FormatCenter(missing)", "CancelSelectRange()"}},
      {"right", 2, {"Insert(\" \")", "SelectRangeStart(1)", "CursorLeft(1)", "FormatRight(missing)", "CancelSelectRange()"}},
      {"justify", 3, {}},
      {"distribute", 4, {}},
  };
  for (const auto& c : cases) {
    CEditPrint& sheet = m_sheet;
    // The sheet still holds the parts of the case before. RemoveChild only takes a child out, so
    // it is deleted here as well.
    while (sheet.GetChildCount() > 0) {
      CQVXMLNode* child = sheet.GetChildAt(0);
      sheet.RemoveChild(child);
      delete child;
    }
    // A hidden part writes nothing but still counts in the progress: four parts give the range
    // 0..4 and the positions 0 to 3.
    CEditSentence* hidden = AddSentence(sheet, u"x");
    hidden->m_bHidden = TRUE;
    CEditSentence* question = AddSentence(sheet, u"a");
    // In hundredths of a millimetre, cut to whole ones: 1250 gives the 12 in Indent(1, 12, ...).
    // The box after it goes back to 0.
    question->m_nSharedIndent = 1250;
    // The alignment is held by the line end, not by the sentence. The cast is valid only because
    // the sentence has one character, which makes child 1 the line end.
    static_cast<CEditCR*>(question->GetEditChildAt(1))->m_nTextAlign = c.nAlign;
    auto* box = new CEditGai;
    box->AppendChild(new CEditChar(u'b'));
    box->AppendChild(new CEditCR);
    sheet.AppendChild(box);
    sheet.AppendChild(new CEditKaiPage);
    // Convert() clears the server's log but not this one, so without this line the steps of
    // earlier cases would pile up.
    m_progress.m_calls.clear();
    Calls_t expected = Style("A4 単票・縦方向", "1", kStart);
    expected.insert(expected.end(), c.format.begin(), c.format.end());
    expected.insert(expected.end(), {"Insert(\"a\")", "InsertReturn(1, 1)", "GetLineType()", "Indent(1, 12, 0, 0, 0, 1)",
                                     "Insert(\"b\")", "InsertReturn(1, 1)", "GetLineType()", "Indent(1, 0, 0, 0, 0, 1)",
                                     "InsertReturn(1, 1)", "InsertPage(1)"});
    EXPECT_EQ(Convert(), expected) << c.what;
    EXPECT_EQ(m_progress.m_calls, (Calls_t{"range 0..4", "pos 0", "repaint", "pos 1", "repaint", "pos 2", "repaint",
                                           "pos 3", "repaint"}))
        << c.what;
  }
}

// The second argument of FailCall says which call of that name fails, counted from 1. The text and
// the indent of its line end must still arrive, which shows that the conversion ran on to the end.
TEST_F(TaroConverterTest, OnlyTheLineTypeAndParagraphFormatMayFailWithoutEndingIt) {
  AddSentence(m_sheet, u"a");
  m_server.FailCall("TaroLibrary.GetLineType", 1);
  m_server.FailCall("TaroLibrary.FormatLeft", 1);
  const Calls_t calls = Convert();
  EXPECT_EQ(calls.back(), "Indent(1, 0, 0, 0, 0, 1)");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Insert(\"a\")"), calls.end());
}

// The sheet has two page parts and a name field on page 1, so each case stops at another stage: in
// the style, in part 1, or at the second Jump, which is the one to the name field, as the first
// belongs to the start. The log line must name the failed piece and all that would have followed.
TEST(TaroConversionFailureTest, OtherFailuresEndTheConversionAndLogWhatIsLeftOut) {
  const struct {
    const char* failing;
    int nCall;
    const char* logged;
  } cases[] = {
      {"DocumentStyleMargin", 1, "left out the document style and parts 1 to 2 and the name fields"},
      {"InsertPage", 1, "left out parts 1 to 2 and the name fields"},
      {"Jump", 2, "left out the name fields from page 1"},
  };
  for (const auto& c : cases) {
    CEditPrint sheet;
    const RECT margins{2000, 1999, 2500, 1501};
    sheet.SetMargins(&margins);
    sheet.AppendChild(new CEditKaiPage);
    sheet.AppendChild(new CEditKaiPage);
    sheet.SetNameFieldPage(1, 1);
    CRecordingServer taro("JXW.Application");
    COleDispatchDriver app;
    app.CreateDispatch("JXW.Application");
    COleDispatchDriver lib = app.GetDispatch("TaroLibrary");
    taro.FailCall(std::string("TaroLibrary.") + c.failing, c.nCall);
    CWriterLog log;
    CTaroConverter converter(&sheet);
    // Runs without a progress object, which the converter has to accept.
    converter.Convert(lib, FO_ID_COUNTERS(), nullptr);
    // Must be an ASSERT, since back() on an empty log would be undefined.
    ASSERT_FALSE(taro.m_log.empty());
    // Cuts the library name off the last logged call and compares the method name. The failing
    // call being the last one shows that nothing was sent after it.
    EXPECT_EQ(taro.m_log.back().substr(taro.m_log.back().find('.') + 1, std::strlen(c.failing)), c.failing);
    ASSERT_EQ(log.Lines().size(), 1) << c.failing;
    EXPECT_TRUE(log.Lines()[0].contains(c.logged)) << log.Lines()[0].toStdString();
  }
}

}  // namespace
