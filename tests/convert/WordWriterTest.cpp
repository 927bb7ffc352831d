/*
 * Checks how CWordWriter turns an edit tree into calls on Word's selection, and how a whole sheet
 * gets its page setup and name fields. A test builds its nodes with the CWriterTree helpers, Write
 * or Convert runs the writer against the recording server, and Only picks the calls that matter
 * from the log. Expected lists are in call order, so a format has to come before the text it
 * applies to. Two things are shared beyond a single test: the global g_bShowCyukai, which the
 * fixture resets, and the clipboard, which the picture test expects to find restored.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "convert/WordFont.h"
#include "convert/WordWriter.h"
#include "elements/EditCyukai.h"
#include "elements/EditDmonno.h"
#include "elements/EditFloat.h"
#include "elements/EditGraphic.h"
#include "elements/EditKan.h"
#include "elements/EditKasen.h"
#include "elements/EditPrint.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/FoIdCounters.h"
#include "model/ShowCyukai.h"
#include "platform/DibImage.h"
#include "platform/GlobalMemory.h"
#include "tests/convert/WordRecording.h"
#include "tests/convert/WriterLog.h"
#include "tests/convert/WriterTree.h"

namespace {

using Calls_t = std::vector<std::string>;

// A COLORREF keeps red in its lowest byte and blue in its third, so 0x0000FF is red.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

class WordWriterTest : public WordRecordingTest, public CWriterTree {
 protected:
  // The flag is global and one test clears it. Resetting it in the destructor also covers a test
  // that an ASSERT ends early.
  ~WordWriterTest() override { g_bShowCyukai = 1; }


  // The context is taken by value: what the writer changes in it stays in this call, and repeated
  // writes start alike.
  void Write(CEditNode& node, BOOL bVertical = FALSE, WORD_WRITE_CONTEXT context = WORD_WRITE_CONTEXT()) {
    m_server.m_log.clear();
    FO_ID_COUNTERS ids;
    CWordWriter writer(&m_print, bVertical);
    writer.WriteWordNode(&node, m_document, &ids, &context);
  }
  // Text typed, paragraphs, indents and colours: what a run's format comes down to here.
  Calls_t Typed() const {
    return Only({"Sel.TypeText(", "Sel.TypeParagraph", "Sel.ParagraphFormat.LeftIndent", "Sel.Font.ColorIndex"});
  }

  CEditPrint m_print;
  CEditSentence m_sentence;
};

TEST_F(WordWriterTest, QuestionNumberInBlackThenIndentAsFloatPoints) {
  auto* number = Add(m_sentence, new CEditDmonno);
  // The number is red in the tree but must reach Word with index 1, black. The text after it has
  // index 6, the one for red.
  number->m_strText = u"１";
  number->m_crColor = kRed;
  // The width 1200, in hundredths of a millimetre, gives the indent of the following line: 1200 *
  // 72 / 2540 = 34.0157 points. The line with the number itself stays at 0.
  number->m_nWidth = 1200;
  AddText(m_sentence, u"a");
  AddLineEnd(m_sentence);
  AddText(m_sentence, u"b");
  AddLineEnd(m_sentence);
  Write(m_sentence);
  EXPECT_EQ(Typed(), (Calls_t{"Sel.TypeText(\" \")", "Sel.Font.ColorIndex=1",
                              "Sel.TypeText(\"１\")", "Sel.ParagraphFormat.LeftIndent=r4:0", "Sel.Font.ColorIndex=6",
                              "Sel.TypeText(\"a\")", "Sel.TypeParagraph()", "Sel.ParagraphFormat.LeftIndent=r4:34.0157470703125",
                              "Sel.Font.ColorIndex=6", "Sel.TypeText(\"b\")", "Sel.TypeParagraph()",
                              "Sel.ParagraphFormat.LeftIndent=r4:34.0157470703125"}));
}

TEST_F(WordWriterTest, OneFontAndOneTextPerRun) {
  AddText(m_sentence, u"ab");
  // Each of these characters gets its own change to the same weight, so the writer has to compare
  // fonts to find that c and d form one run.
  for (char16_t ch : std::u16string(u"cd")) AddChar(m_sentence, ch)->m_lf.Modify([](LOGFONTA& lf) {
    lf.lfWeight = 700;
  });
  AddLineEnd(m_sentence);
  Write(m_sentence);
  // Bold is set once for each run and the text goes out whole. The space typed first belongs to
  // the start of the write, not to the tree.
  EXPECT_EQ(Only({"Sel.Font.Bold", "Sel.TypeText("}),
            (Calls_t{"Sel.TypeText(\" \")", "Sel.Font.Bold=0", "Sel.TypeText(\"ab\")", "Sel.Font.Bold=1",
                     "Sel.TypeText(\"cd\")"}));
}

TEST_F(WordWriterTest, UnderlineLabelIsSubscriptOrSuperscriptByDirection) {
  const struct {
    BOOL bVertical;
    const char* shift;
  } cases[] = {{FALSE, "Subscript"}, {TRUE, "Superscript"}};
  for (const auto& c : cases) {
    CEditSentence sentence;
    AddText(sentence, u"a");
    auto* kasen = Add(sentence, new CEditKasen);
    // This number on the character gives the label "(１)", in addition to the label ① or ㊀ that the
    // element itself brings.
    AddChar(*kasen, u'x', kRed, 2)->m_nKasenNumber = 1;
    AddLineEnd(*kasen);
    AddLineEnd(sentence);
    Write(sentence, c.bVertical);
    const std::string shift = std::string("Sel.Font.") + c.shift;
    // The shift is on only around the two labels and is off again before x. If it stayed on, the
    // sheet's own text would be typed raised or lowered.
    EXPECT_EQ(Only({"Sel.TypeText(", shift.c_str()}),
              (Calls_t{"Sel.TypeText(\" \")", shift + "=0", "Sel.TypeText(\"a\")", shift + "=1", c.bVertical ? "Sel.TypeText(\"㊀\")" : "Sel.TypeText(\"①\")", shift + "=0", "Sel.TypeText(\" \")", shift + "=1", "Sel.TypeText(\"(１)\")", shift + "=0", shift + "=0",
                       "Sel.TypeText(\"x\")"}))
        << c.shift;
    EXPECT_TRUE(m_server.Logged("Documents.Add.ActiveWindow.ActivePane.Selection.Font.Size put(r4:10.5)"));
  }
}

// A numbered underline element draws its own label across a rule from its content: the label goes
// in before the content as a run's label does, and the content is underlined unless it has a line
// of its own.
TEST_F(WordWriterTest, AnUnderlineElementTypesItsLabelAndUnderlinesItsContent) {
  const struct {
    BOOL bVertical;
    const char* shift;
    const char* label;
  } cases[] = {{FALSE, "Subscript", "①"}, {TRUE, "Superscript", "㊀"}};
  for (const auto& c : cases) {
    CEditSentence sentence;
    auto* kasen = Add(sentence, new CEditKasen);
    AddText(*kasen, u"線");
    // This character has a line of its own, so it keeps underline kind 3, while 線 gets kind 1 from
    // the element.
    AddChar(*kasen, u'x')->m_nUnderlineStyle = 2;
    AddLineEnd(*kasen);
    AddLineEnd(sentence);
    Write(sentence, c.bVertical);
    const std::string shift = std::string("Sel.Font.") + c.shift;
    // Only switching the shift on is listed, which leaves the resets out of the comparison. The
    // underline is 0 while the label goes in, so the label itself is not underlined.
    EXPECT_EQ(Only({"Sel.TypeText(\"", (shift + "=1").c_str(), "Sel.Font.Underline"}),
              (Calls_t{"Sel.TypeText(\" \")", "Sel.Font.Underline=0", shift + "=1",
                       std::string("Sel.TypeText(\"") + c.label + "\")", "Sel.TypeText(\" \")",
                       "Sel.Font.Underline=1", "Sel.TypeText(\"線\")", "Sel.Font.Underline=3", "Sel.TypeText(\"x\")"}))
        << c.shift;
  }
}

TEST_F(WordWriterTest, HiddenAnswerBlanksAndGaijiRubyWithoutGuide) {
  // With answers hidden, each character is replaced by a blank of its own width: a by a normal
  // space, 漢 by a full-width one. The colours are still set as for shown text.
  g_bShowCyukai = 0;
  auto* answer = Add(m_sentence, new CEditCyukai);
  AddChar(*answer, u'a', kRed);
  AddChar(*answer, u'漢', kBlue);
  AddLineEnd(*answer);
  auto* ruby = Add(m_sentence, new CEditRuby);
  auto* base = Add(*ruby, new CEditRubyBase);
  auto* reading = Add(*ruby, new CEditRubyText);
  // The gaiji font on the base is what rules out a phonetic guide here.
  AddChar(*base, u'字')->m_lf.Modify([&](LOGFONTA& lf) { std::strcpy(lf.lfFaceName, "Halvern Gaiji"); });
  AddLineEnd(*base);
  AddText(*reading, u"じ");
  AddLineEnd(*reading);
  AddLineEnd(m_sentence);
  Write(m_sentence);
  // Neither a guide nor the reading じ may appear; the base 字 alone is typed as ordinary text.
  EXPECT_EQ(Only({"Sel.TypeText(\"", "Sel.Font.ColorIndex", "Sel.Range.PhoneticGuide"}),
            (Calls_t{"Sel.TypeText(\" \")", "Sel.TypeText(\" \")", "Sel.Font.ColorIndex=6", "Sel.TypeText(\" \")",
                     "Sel.Font.ColorIndex=2", "Sel.TypeText(\"　\")", "Sel.TypeText(\" \")",
                     "Sel.Font.ColorIndex=6", "Sel.TypeText(\"字\")"}));
}

TEST_F(WordWriterTest, RubyBecomesAPhoneticGuideOverItsBase) {
  auto* ruby = Add(m_sentence, new CEditRuby);
  auto* base = Add(*ruby, new CEditRubyBase);
  auto* reading = Add(*ruby, new CEditRubyText);
  AddText(*base, u"漢字");
  AddLineEnd(*base);
  CEditChar* first = AddChar(*reading, u'か');
  first->SetLogFontHeight(-176);
  // Only the first character of the reading gets this height and face, and the guide must receive
  // the face without its @.
  first->m_lf.Modify([&](LOGFONTA& lf) { std::strcpy(lf.lfFaceName, "@Mincho"); });
  AddText(*reading, u"んじ");
  AddLineEnd(*reading);
  AddLineEnd(m_sentence);
  Write(m_sentence);
  // The base is typed first. The selection is then stretched back over its two characters, because
  // the guide applies to the selected range, and finally moved 2 characters on, so that later text
  // does not land inside the base.
  EXPECT_EQ(Only({"Sel.MoveStart", "Sel.Range.PhoneticGuide", "Sel.Move("}),
            (Calls_t{"Sel.MoveStart(1, -2)", "Sel.Range.PhoneticGuide(\"かんじ\", 2, 0, 5, \"Mincho\")",
                     "Sel.Move(1, 2)"}));
}

TEST_F(WordWriterTest, ColourIndicesAndUnderlineKinds) {
  // The values are COLORREFs, so 0xFF0000 is blue. A colour without an index of its own, such as
  // 0x123456, gives 0.
  const struct {
    COLORREF color;
    int index;
  } colours[] = {{0x000000, 1}, {0xFF0000, 2}, {0x00FF00, 4}, {0x0000FF, 6}, {0x000080, 13},
                 {0xC0C0C0, 16}, {0x123456, 0}};
  for (const auto& c : colours) EXPECT_EQ(WordColorIndex(c.color), c.index) << std::hex << c.color;
  // Style and width choose the kind together: style 1 gives 1 at width 1 but 6 at width 3. Styles
  // 0 and 8 give 0, no underline.
  const struct {
    int style, width, kind;
  } underlines[] = {{1, 1, 1}, {1, 3, 6}, {2, 3, 3}, {3, 1, 4}, {3, 3, 20}, {7, 1, 11}, {7, 3, 27}, {8, 1, 0}, {0, 1, 0}};
  for (const auto& u : underlines) EXPECT_EQ(WordUnderline(u.style, u.width), u.kind) << u.style << "/" << u.width;
}

TEST_F(WordWriterTest, FloatMidLineComesAfterTheTextBeforeIt) {
  AddText(m_sentence, u"a");
  auto* frame = Add(m_sentence, new CEditFloat);
  AddText(*frame, u"f", kBlue);
  AddLineEnd(*frame);
  AddText(m_sentence, u"b");
  AddLineEnd(m_sentence);
  Write(m_sentence);
  // The run "a" has to go out before the frame is entered, and "b" starts a new run after it. The
  // frame's own line end types no paragraph, so the one at the end is the sentence's.
  EXPECT_EQ(Only({"Sel.TypeText(\"", "Sel.TypeParagraph"}),
            (Calls_t{"Sel.TypeText(\" \")", "Sel.TypeText(\"a\")", "Sel.TypeText(\" \")", "Sel.TypeText(\"f\")",
                     "Sel.TypeText(\"b\")", "Sel.TypeParagraph()"}));
}

// A vertical sheet lays the picture out turned: Word gets the sides it prints with.
TEST_F(WordWriterTest, PictureGoesThroughTheClipboardAndIsSizedAsPrinted) {
  auto* clipboard = QGuiApplication::clipboard();
  // Unequal sides let the check on the pasted image notice swapped ones.
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::vector<BYTE> dib = ImageToDib(image);
  auto* picture = Add(m_sentence, new CEditGraphic);
  // The node holds its picture as a movable global memory block, so the block is locked to be
  // filled and unlocked again before the writer reads it.
  picture->m_hDib = GlobalAlloc(GMEM_MOVEABLE, dib.size());
  std::memcpy(GlobalLock(picture->m_hDib), dib.data(), dib.size());
  GlobalUnlock(picture->m_hDib);
  picture->m_nWidth = 1000;
  picture->m_nHeight = 500;
  AddLineEnd(m_sentence);
  // With two shapes reported, the picture just pasted is taken to be the last one, hence Item(2)
  // below.
  m_server.SetAnswer("Documents.Add.InlineShapes.Count", COleVariant(LONG(2)));
  // 1000 and 500 hundredths of a millimetre in points, as floats. A vertical sheet swaps them, so
  // the width becomes 14.17 and the height 28.35.
  const std::string wide = "r4:28.346456527709961", narrow = "r4:14.17322826385498";
  for (const BOOL bVertical : {FALSE, TRUE}) {
    clipboard->setText("the user's text");
    QImage pasted;
    // The clipboard holds the picture only during the write, so it has to be read at the moment of
    // the Paste call. The callback refers to this pass's image and is therefore set anew in each
    // pass.
    m_server.m_onCall = [&](const std::string& line) {
      if (line.find("Selection.Paste call") != std::string::npos) pasted = clipboard->image();
    };
    Write(m_sentence, bVertical);
    EXPECT_EQ(pasted.size(), QSize(4, 3));
    EXPECT_EQ(pasted.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(Only({"Sel.Paste", "Doc.InlineShapes", "Sel.ParagraphFormat.BaseLineAlignment"}),
              (Calls_t{"Sel.Paste()", "Doc.InlineShapes.Item(2)",
                       "Doc.InlineShapes.Item.Width=" + (bVertical ? narrow : wide),
                       "Doc.InlineShapes.Item.Height=" + (bVertical ? wide : narrow),
                       "Sel.ParagraphFormat.BaseLineAlignment=1"}))
        << (bVertical ? "vertical" : "horizontal");
    EXPECT_EQ(clipboard->text(), "the user's text") << "the clipboard holds the user's content again";
  }
}

TEST_F(WordWriterTest, FailingTypeTextEndsOnlyItsPartAndIsLogged) {
  auto* answer = Add(m_sentence, new CEditCyukai);
  AddText(*answer, u"ab");
  AddLineEnd(*answer);
  AddText(m_sentence, u"c", kBlue);
  AddLineEnd(m_sentence);
  // The third TypeText is "ab": the opening space of the sentence and that of the answer come
  // first.
  m_server.FailCall("Documents.Add.ActiveWindow.ActivePane.Selection.TypeText", 3, u"disk full");
  CWriterLog log;
  Write(m_sentence);
  // The failed call is still logged, and c and the paragraph follow it, so the error ends the
  // answer but not the sentence around it.
  EXPECT_EQ(Only({"Sel.TypeText(\"", "Sel.TypeParagraph"}),
            (Calls_t{"Sel.TypeText(\" \")", "Sel.TypeText(\" \")", "Sel.TypeText(\"ab\")", "Sel.TypeText(\"c\")",
                     "Sel.TypeParagraph()"}));
  ASSERT_EQ(CWriterLog::Lines().size(), 1);
  // The range covers a, b and the answer's line end, counted from 1.
  EXPECT_TRUE(CWriterLog::Lines()[0].contains("in-text answer: children 1 to 3")) << CWriterLog::Lines()[0].toStdString();
  EXPECT_TRUE(CWriterLog::Lines()[0].contains("disk full")) << CWriterLog::Lines()[0].toStdString();
}

TEST_F(WordWriterTest, UnderlineRightAfterAKanbunGroupGetsItsLabel) {
  AddChar(m_sentence, u'x', kRed, 2)->m_nKasenNumber = 1;
  // The group sits between two underlined characters and has a number style of its own; neither
  // may cost y its label or change the label's form.
  Add(m_sentence, new CEditKan)->m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = 2; });
  AddChar(m_sentence, u'y', kRed, 2)->m_nKasenNumber = 2;
  AddLineEnd(m_sentence);
  CWriterLog log;
  Write(m_sentence);
  EXPECT_EQ(Only({"Sel.TypeText(\"("}), (Calls_t{"Sel.TypeText(\"(１)\")", "Sel.TypeText(\"(２)\")"}));
}

// The sheet's page setup, then its name fields on the pages that carry one.
class WordConvertTest : public WordWriterTest {
 protected:
  // Runs the whole sheet instead of one node. The rest of the log stays available, so a test can
  // filter it again for other calls.
  Calls_t Convert() {
    m_server.m_log.clear();
    CWordWriter writer(&m_print, FALSE);
    writer.ConvertToWord(m_document, FO_ID_COUNTERS(), nullptr);
    return Only({"Sel.GoTo", "Doc.PageSetup.TextColumns.SetCount"});
  }
};

TEST_F(WordConvertTest, NameFieldsOnTheirPagesUnlessInColumns) {
  m_print.SetNameFieldPage(1, 1);
  m_print.SetNameFieldPage(3, 1);
  // The last argument of GoTo is the page, so page 2, which has no name field, is not visited.
  EXPECT_EQ(Convert(), (Calls_t{"Doc.PageSetup.TextColumns.SetCount(1)", "Sel.GoTo(1, 2, missing, 1)",
                                "Sel.GoTo(1, 2, missing, 3)"}));
  // The name field pages set above still stand; the column count alone stops the visits.
  m_print.m_page.m_nColumnCount = 2;
  EXPECT_EQ(Convert(), (Calls_t{"Doc.PageSetup.TextColumns.SetCount(2)"}));
}

TEST_F(WordConvertTest, PageSetupInFloatPoints) {
  const SIZE page{21000, 29700};
  m_print.SetPageSize(&page);
  // A RECT is given as left, top, right, bottom, so the top margin is 1500, which is 42.52 points.
  const RECT margins{2000, 1500, 2000, 1500};
  m_print.SetMargins(&margins);
  Convert();
  // The page is 210 by 297 mm, which gives 595.28 by 841.89 points. The list follows the order of
  // the calls, with the top margin set before the page size.
  EXPECT_EQ(Only({"Doc.PageSetup.PageWidth", "Doc.PageSetup.PageHeight", "Doc.PageSetup.TopMargin",
                  "Doc.PageSetup.131", "Sel.Orientation"}),
            (Calls_t{"Doc.PageSetup.TopMargin=r4:42.519683837890625", "Doc.PageSetup.PageWidth=r4:595.27557373046875",
                     "Doc.PageSetup.PageHeight=r4:841.8897705078125", "Doc.PageSetup.131=0", "Sel.Orientation=0"}));
}

}  // namespace
