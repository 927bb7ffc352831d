/*
 * Checks how the look of one character becomes the five format commands sent for a run. Two table
 * tests cover the helpers that turn a colour into a name and a line style with its width into a
 * code. The fixture then sends a prepared character through SetTaroFont to a recording server and
 * compares the logged commands, first as a whole list, then one property at a time. Reset() gives
 * the known starting character, and Sent() returns the commands of a single call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "convert/TaroFont.h"
#include "model/EditChar.h"
#include "platform/AnsiCodePage.h"
#include "tests/convert/TaroRecording.h"

namespace {

// A COLORREF holds red in its lowest byte, so 0x0000FF is pure red and 0x808000 is green and blue
// at 128. The match is exact: 0x0000FE, one step from red, gives the black name and not the
// nearest colour.
TEST(TaroColorNameTest, OnlyTheSixteenColoursHaveNames) {
  const struct {
    COLORREF color;
    const char* name;
  } cases[] = {{0x0000FF, "R255G0B0"}, {0x0000FE, "R0G0B0"},     {0x000080, "R128G0B0"},
               {0x808000, "R0G128B128"}, {0xC0C0C0, "R192G192B192"}, {0xFFFFFF, "R255G255B255"},
               {0x010101, "R0G0B0"}};
  for (const auto& c : cases) {
    // Starts with other text so that a function which leaves the name alone for an unknown colour
    // would fail.
    std::string name = "previous";
    TaroColorName(c.color, name);
    EXPECT_EQ(name, c.name) << std::hex << c.color;
  }
}

// For styles 1, 5, 6 and 7 the width picks between two neighbouring codes, such as 12 and 13 for
// style 7. Style 2 gives 7 at both widths, and styles outside the known range, here 8 and -1, give
// 0, the same as no line.
TEST(TaroDecorationCodeTest, StyleAndWidthGiveTheCode) {
  const struct {
    int style, width, code;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {1, 3, 2},  {2, 1, 7},  {2, 3, 7},  {3, 1, 4},  {4, 3, 5},
               {5, 1, 8}, {5, 3, 9}, {6, 1, 10}, {6, 3, 11}, {7, 1, 12}, {7, 3, 13}, {8, 1, 0}, {-1, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(TaroDecorationCode(c.style, c.width), c.code) << c.style << "/" << c.width;
}

// The members are public because the lambdas of the case table reach them through a
// SetTaroFontTest reference, which protected access would not allow.
class SetTaroFontTest : public TaroRecordingTest {
 public:
  SetTaroFontTest() { Reset(); }
  // A red 10.5-point Mincho character outside tables.
  void Reset() {
    // A new node each time, so no property set by an earlier case can remain; the old one is freed
    // by the assignment.
    m_pChar = std::make_unique<CEditChar>(u'a');
    SetFace(u"ＭＳ 明朝");
    // Hundredths of a millimetre with the sign ignored: 371 / 2540 * 72 gives 10.5165... points,
    // the size expected in InputSizePoint.
    Char().SetLogFontHeight(-371);
    Char().m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 400; });
    Char().m_crColor = 0x0000FF;
    m_context = TARO_WRITE_CONTEXT();
  }
  CEditChar& Char() { return *m_pChar; }
  void SetFace(const std::u16string& face) {
    // The face is a fixed array of LF_FACESIZE bytes, so the name is first turned into ANSI and
    // then copied with that limit.
    Char().m_lf.Modify([&](LOGFONTA& lf) { CopyAnsiBounded(lf.lfFaceName, LF_FACESIZE, WideToAnsi(face).c_str()); });
  }
  std::vector<std::string> Sent(BOOL bBlack = FALSE) {
    // Only the commands of this one call are returned. The context is not reset here, so what a
    // test sets in it counts until Reset().
    m_server.m_log.clear();
    SetTaroFont(m_lib, m_pChar.get(), &m_context, bBlack);
    return Calls();
  }

  std::unique_ptr<CEditChar> m_pChar;
  TARO_WRITE_CONTEXT m_context;
};

TEST_F(SetTaroFontTest, SendsTheFormatInItsOrder) {
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "InputBold(0)",
                        "InputItalic(0)",
                        "InputDecoration(\"R255G0B0\", missing, 0, 0, missing, 0, missing)",
                        "InputFont(\"ＭＳ 明朝\", missing)",
                        "InputSizePoint(r8:10.516535433070866)",
                    }));
}

// Each case changes the node or the call and names the one command it changes.
TEST_F(SetTaroFontTest, EachPropertyReachesItsCommand) {
  const struct {
    const char* what;
    std::function<void(SetTaroFontTest&)> change;
    BOOL bBlack;
    // The full text of the one command the change affects. Only a weight of exactly 700 is bold;
    // 600 and 800 are not.
    std::string call;
  } cases[] = {
      {"bold", [](SetTaroFontTest& t) { t.Char().m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 700; }); }, FALSE,
       "InputBold(1)"},
      {"semi-bold", [](SetTaroFontTest& t) { t.Char().m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 600; }); }, FALSE,
       "InputBold(0)"},
      {"extra-bold", [](SetTaroFontTest& t) { t.Char().m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 800; }); }, FALSE,
       "InputBold(0)"},
      {"italic", [](SetTaroFontTest& t) { t.Char().m_lf.Modify([](LOGFONTA& lf) { lf.lfItalic = 1; }); }, FALSE,
       "InputItalic(1)"},
      {"black number", [](SetTaroFontTest&) {}, TRUE,
       "InputDecoration(\"R0G0B0\", missing, 0, 0, missing, 0, missing)"},
      {"almost red", [](SetTaroFontTest& t) { t.Char().m_crColor = 0x0000FE; }, FALSE,
       "InputDecoration(\"R0G0B0\", missing, 0, 0, missing, 0, missing)"},
      {"thick wavy underline",
       [](SetTaroFontTest& t) {
         // Style 7 with width 3 gives code 13, sent as the third argument of InputDecoration, the
         // place of the underline.
         t.Char().m_nUnderlineStyle = 7;
         t.Char().m_nUnderlineWidth = 3;
       },
       FALSE, "InputDecoration(\"R255G0B0\", missing, 13, 0, missing, 0, missing)"},
      {"double line-through",
       [](SetTaroFontTest& t) {
         // Goes to the fourth argument, next to the underline. A double line has code 7 whatever
         // its width.
         t.Char().m_nLineThroughStyle = 2;
         t.Char().m_nLineThroughWidth = 3;
       },
       FALSE, "InputDecoration(\"R255G0B0\", missing, 0, 7, missing, 0, missing)"},
      {"boxed", [](SetTaroFontTest& t) { t.Char().m_nBorderStyle = 1; }, FALSE,
       "InputDecoration(\"R255G0B0\", missing, 0, 0, missing, 1, missing)"},
      {"dotted border", [](SetTaroFontTest& t) { t.Char().m_nBorderStyle = 3; }, FALSE,
       "InputDecoration(\"R255G0B0\", missing, 0, 0, missing, 0, missing)"},
      {"boxed in a one-cell table",
       [](SetTaroFontTest& t) {
         // In a table the border argument is left out altogether, where the same border outside
         // one sends 1.
         t.Char().m_nBorderStyle = 1;
         t.m_context.bInTable = TRUE;
       },
       FALSE, "InputDecoration(\"R255G0B0\", missing, 0, 0, missing, missing, missing)"},
      {"vertical face", [](SetTaroFontTest& t) { t.SetFace(u"@ＭＳ 明朝"); }, FALSE, "InputFont(\"ＭＳ 明朝\", missing)"},
      {"positive height",
       [](SetTaroFontTest& t) { t.Char().SetLogFontHeight(2540); }, FALSE,
       "InputSizePoint(r8:72)"},
  };
  for (const auto& c : cases) {
    Reset();
    c.change(*this);
    const std::vector<std::string> sent = Sent(c.bBlack);
    // The command name up to the bracket, such as "InputBold". The search below puts the bracket
    // back, so a longer name with the same beginning cannot match.
    const std::string name = c.call.substr(0, c.call.find('('));
    bool bFound = false;
    for (const std::string& call : sent)
      if (call.compare(0, name.size() + 1, name + "(") == 0) {
        EXPECT_EQ(call, c.call) << c.what;
        bFound = true;
      }
    // Without this check a case whose command was never sent would pass, as the comparison in the
    // loop would not run.
    EXPECT_TRUE(bFound) << c.what;
    // A property changes an argument, never the number of commands.
    EXPECT_EQ(sent.size(), 5u) << c.what;
  }
}

// The failing command is itself logged, so three appear. InputFont and InputSizePoint come after
// it and are not sent.
TEST_F(SetTaroFontTest, FirstFailureEndsTheFormatQuietly) {
  m_server.FailCall("TaroLibrary.InputDecoration", 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"InputBold(0)", "InputItalic(0)",
                                              "InputDecoration(\"R255G0B0\", missing, 0, 0, missing, 0, missing)"}));
}

}  // namespace
