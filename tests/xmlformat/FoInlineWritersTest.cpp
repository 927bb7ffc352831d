/*
 * Builds small trees of FO objects by hand, writes them and compares both results as exact text:
 * the template, which says how a run looks and where its text is found, and the data, which holds
 * the text itself. A row's build function fills one line; the parameterised test supplies that
 * line, writes the root and checks both strings. Run, PlainRun and Line assemble the expected
 * template, so the XPath given to them has to match the text's place in the row's data. The last
 * test instead reloads the saved data file, to see that texts survive a full round trip.
 */
#include <QFile>
#include <functional>

#include "model/FontProperties.h"
#include "tests/xmlformat/FoWriterFixture.h"

namespace {

// Rows build the content of one line; the expected template is that of the line's content.
struct INLINE_ROW {
  const char* name;
  // Gets an empty block that already hangs under m_root; what it adds there is the row's whole
  // input.
  std::function<void(CFoBlock&)> build;
  std::string line;
  // Everything from dai down, so an element too many fails the row as well.
  std::string data;
};

// GoogleTest finds this through the argument's namespace; without it a failing row would be
// printed as raw bytes.
void PrintTo(const INLINE_ROW& row, std::ostream* os) { *os << row.name; }

// The attributes go in as given. As the results are compared as strings, their order has to be the
// order in which the writer puts them.
std::string Run(const std::string& attributes, const std::string& select) {
  return "<fo:inline " + attributes + "><xsl:value-of select=\"" + select + "\"/></fo:inline>";
}

std::string PlainRun(const std::string& select) { return Run(kRunFont, select); }

std::string Line(const std::string& content) { return "<fo:block text-align=\"left\">" + content + "</fo:block>"; }

// The style is applied after AddRun has filled the run, so a row overrides single values and keeps
// the rest.
CFoInline* Styled(CFoBlock& line, const std::function<void(CFoInline&)>& style) {
  CFoInline* run = AddRun(line, u"x");
  style(*run);
  return run;
}

// The first rows cover the text itself: a "<" brings a CDATA section, an ampersand alone just an
// entity, and white space alone needs xml:space in the template and in the data.
const INLINE_ROW kInlineRows[] = {
    {"MarkupGoesIntoCdata", [](CFoBlock& l) { AddRun(l, u"A<B"); }, PlainRun("sp[1]"),
     "<dai><sp><![CDATA[A<B]]></sp></dai>"},
    {"AmpersandIsEscaped", [](CFoBlock& l) { AddRun(l, u"A&B"); }, PlainRun("sp[1]"), "<dai><sp>A&amp;B</sp></dai>"},
    {"SpacesArePreservedOnBoth", [](CFoBlock& l) { AddRun(l, u"   "); },
     Run(std::string("xml:space=\"preserve\" ") + kRunFont, "sp[1]"),
     "<dai><sp xml:space=\"preserve\">   </sp></dai>"},
    // The DOM drops a run of white space alone, a tab as much as a blank.
    {"TabsArePreservedOnBoth", [](CFoBlock& l) { AddRun(l, u"\t \t"); },
     Run(std::string("xml:space=\"preserve\" ") + kRunFont, "sp[1]"),
     "<dai><sp xml:space=\"preserve\">\t \t</sp></dai>"},
    {"SecondRun",
     [](CFoBlock& l) {
       // Runs under the same data parent are counted from one, which gives sp[1] and sp[2].
       AddRun(l, u"a");
       AddRun(l, u"b");
     },
     PlainRun("sp[1]") + PlainRun("sp[2]"), "<dai><sp>a</sp><sp>b</sp></dai>"},
    {"BoldItalicWithNormalUnderline",
     [](CFoBlock& l) {
       Styled(l, [](CFoInline& r) {
         r.m_fontProps.m_nFontWeight = FW_BOLD;
         r.m_fontProps.m_nFontItalic = 1;
         // A solid underline of width 1 is the plain case: text-decoration alone says it, with no
         // attribute for style or width.
         r.m_charProps.m_nUnderlineStyle = LS_SOLID;
         r.m_charProps.m_nUnderlineWidth = 1;
       });
     },
     Run(std::string(kRunFont) + " font-weight=\"bold\" font-style=\"italic\" text-decoration=\"underline\"", "sp[1]"),
     "<dai><sp>x</sp></dai>"},
    {"ThickUnderlineAndWavyLineThrough",
     [](CFoBlock& l) {
       Styled(l, [](CFoInline& r) {
         r.m_charProps.m_nUnderlineStyle = LS_SOLID;
         // Width 3 turns the solid underline into a thick one, and its style is then spelled out
         // too.
         r.m_charProps.m_nUnderlineWidth = 3;
         r.m_charProps.m_nLineThroughStyle = LS_WAVE;
         // A wave is named by its style, but its width of 3 leaves no trace in the output.
         r.m_charProps.m_nLineThroughWidth = 3;
       });
     },
     Run(std::string(kRunFont) +
             " text-decoration=\"underline line-through\" text-underline-style=\"solid\""
             " text-underline-width=\"thick\" text-line-through-style=\"wave\"",
         "sp[1]"),
     "<dai><sp>x</sp></dai>"},
    {"ThickDottedUnderlineHasNoWidth",
     [](CFoBlock& l) {
       Styled(l, [](CFoInline& r) {
         r.m_charProps.m_nUnderlineStyle = LS_DOTTED;
         // The same 3 that made a solid underline thick writes no width for a dotted one.
         r.m_charProps.m_nUnderlineWidth = 3;
       });
     },
     Run(std::string(kRunFont) + " text-decoration=\"underline\" text-underline-style=\"dotted\"", "sp[1]"),
     "<dai><sp>x</sp></dai>"},
    {"ColoursPatternsBorderShiftStretch",
     [](CFoBlock& l) {
       Styled(l, [](CFoInline& r) {
         r.m_fontProps.m_nFontStretch = CFontProperties::StretchCondensed;
         // Pure red is written by name, while the background below comes out as its hex digits,
         // #123456.
         r.m_colorProps.m_crColor = RGB(255, 0, 0);
         r.m_borderProps.m_crBackground = RGB(0x12, 0x34, 0x56);
         // Pattern 1 goes with the plain background colour and writes no background-image; pattern
         // 6 in the next run becomes diagcross.
         r.m_borderProps.m_nBackgroundPattern = 1;
         r.m_borderProps.m_nBorderStyle = LS_SOLID;
         r.m_borderProps.m_nBorderWidth = 3;
         r.m_alignmentProps.m_nBaselineShift = CAreaAlignmentProperties::ShiftSub;
       });
       Styled(l, [](CFoInline& r) {
         r.m_fontProps.m_nFontStretch = CFontProperties::StretchExpanded;
         r.m_borderProps.m_nBackgroundPattern = 6;
         r.m_borderProps.m_nBorderStyle = LS_DASHED;
         // A dashed border drops its width of 3, where the solid one above wrote
         // border-width="thick".
         r.m_borderProps.m_nBorderWidth = 3;
         r.m_alignmentProps.m_nBaselineShift = CAreaAlignmentProperties::ShiftSuper;
       });
     },
     Run(std::string(kRunFont) +
             " font-stretch=\"condensed\" color=\"Red\" background-color=\"#123456\" border-style=\"solid\""
             " border-width=\"thick\" baseline-shift=\"sub\"",
         "sp[1]") +
         Run(std::string(kRunFont) +
                 " font-stretch=\"expanded\" background-image=\"diagcross\" border-style=\"dashed\""
                 " baseline-shift=\"super\"",
             "sp[2]"),
     "<dai><sp>x</sp><sp>x</sp></dai>"},
    {"KaeritenSpacing",
     [](CFoBlock& l) {
       Styled(l, [](CFoInline& r) {
         // The size loses its sign and the letter spacing keeps it: -176 gives 5pt here and -5pt
         // below.
         r.m_fontProps.m_nFontSize = -176;
         r.m_charProps.m_nLetterSpacing = -176;
       });
     },
     Run("font-family=\"ＭＳ Ｐ明朝\" font-size=\"5pt\" letter-spacing.optimum=\"-5pt\"", "sp[1]"),
     "<dai><sp>x</sp></dai>"},
    {"NumberingOfAStringType",
     [](CFoBlock& l) {
       Styled(l, [](CFoInline& r) {
         r.m_kasenProps.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
           k.nNumberStyle = CKasenRenbanProperties::NumberString;
           // Zero stands for no forced number, so bango-force is left out; the face and size are
           // written although the row does not set them.
           k.nForcedNumber = 0;
         });
         r.m_kasenProps.m_strKasenString = u"問";
       });
     },
     Run(std::string(kRunFont) +
             " bango-type=\"string\" bango-string=\"問\" bango-font-family=\"ＭＳ Ｐ明朝\" bango-font-size=\"5pt\"",
         "sp[1]"),
     "<dai><sp>x</sp></dai>"},
    {"NumberingOfAnUnknownTypeAndForcedNumber",
     [](CFoBlock& l) {
       Styled(l, [](CFoInline& r) {
         r.m_kasenProps.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
           // A style without a name still writes bango-type, but with an empty value.
           k.nNumberStyle = 9;
           k.nForcedNumber = 3;
           // An empty face and a zero size each leave out their attribute.
           k.szNumberFace[0] = 0;
           k.nNumberSize = 0;
         });
       });
     },
     Run(std::string(kRunFont) + " bango-type=\"\" bango-force=\"3\"", "sp[1]"), "<dai><sp>x</sp></dai>"},
    {"Pictures",
     [](CFoBlock& l) {
       for (const char* file : {"sheet-01.png", "sheet-02.bmp"}) {
         auto* picture = Add<CFoExternalGraphic>(l);
         picture->m_strSource = file;
         // Sizes are in hundredths of a millimetre and are cut to whole millimetres, not rounded:
         // 2599 is 25.99 mm and is written as 25mm.
         picture->m_dimensionProps.m_nAreaWidth = 2599;
         picture->m_dimensionProps.m_nAreaHeight = 1000;
       }
     },
     "<fo:external-graphic src=\"{img[1]/@src}\" width=\"25mm\" height=\"10mm\"/>"
     "<fo:external-graphic src=\"{img[2]/@src}\" width=\"25mm\" height=\"10mm\"/>",
     "<dai><img src=\"sheet-01.png\"/><img src=\"sheet-02.bmp\"/></dai>"},
    {"InTextAnswersStartTheirOwnCounters",
     [](CFoBlock& l) {
       // Takes sp[1] directly under dai. Within each answer the count starts again at one and runs
       // on across its two blocks, giving sp[1] and sp[2].
       AddRun(l, u"q");
       for (int i = 0; i < 2; ++i) {
         auto* answer = AddSpecial(l, BK_CYUKAI);
         AddRun(*Add<CFoBlock>(*answer), u"a");
         AddRun(*Add<CFoBlock>(*answer), u"b");
       }
     },
     PlainRun("sp[1]") + "<fo:inline-container id=\"cyukai0011\">" + Line(PlainRun("cyukai[1]/sp[1]")) +
         Line(PlainRun("cyukai[1]/sp[2]")) + "</fo:inline-container><fo:inline-container id=\"cyukai0012\">" +
         Line(PlainRun("cyukai[2]/sp[1]")) + Line(PlainRun("cyukai[2]/sp[2]")) + "</fo:inline-container>",
     "<dai><sp>q</sp><cyukai><sp>a</sp><sp>b</sp></cyukai><cyukai><sp>a</sp><sp>b</sp></cyukai></dai>"},
    {"UnderlineInsideAnAnswer",
     [](CFoBlock& l) {
       // The answer and the underline each open an element in the data, so the path to the text
       // nests as cyukai[1]/kasen[1]/sp[1].
       auto* answer = AddSpecial(l, BK_CYUKAI);
       auto* underline = AddSpecial(*Add<CFoBlock>(*answer), BK_KASEN);
       AddRun(*Add<CFoBlock>(*underline), u"k");
       // A run without text writes a bare fo:inline and adds no sp to the data.
       Add<CFoInline>(*underline);
     },
     "<fo:inline-container id=\"cyukai0011\">" +
         Line("<fo:inline-container id=\"kasen0011\">" + Line(PlainRun("cyukai[1]/kasen[1]/sp[1]")) +
              "<fo:inline/></fo:inline-container>") +
         "</fo:inline-container>",
     "<dai><cyukai><kasen><sp>k</sp></kasen></cyukai></dai>"},
    {"KanbunAndRuby",
     [](CFoBlock& l) {
       // Kanbun and ruby open no element in the data, so 漢 stays directly under dai as sp[1].
       auto* kanA = AddSpecial(l, BK_KANA);
       kanA->m_borderProps.m_nBorderBeforeStyle = LS_DOUBLE;
       AddRun(*Add<CFoBlock>(*kanA), u"漢");
       Add<CFoFloat>(*kanA);
       // Continues the numbering of kanA and gets 0012, while the ruby below starts its own at
       // 0011.
       auto* kanB = AddSpecial(l, BK_KANB);
       // Style 9 has no name and is not written, yet the width of 3 beside it still becomes thick.
       kanB->m_borderProps.m_nBorderBeforeStyle = 9;
       kanB->m_borderProps.m_nBorderBeforeWidth = 3;
       auto* plainRuby = AddSpecial(l, BK_RUBY);
       // With no style set, the width alone writes nothing.
       plainRuby->m_borderProps.m_nBorderAfterWidth = 3;
       auto* ruby = AddSpecial(l, BK_RUBY);
       ruby->m_borderProps.m_nBorderAfterStyle = 9;
       ruby->m_borderProps.m_nBorderAfterWidth = 3;
       ruby->m_kasenProps.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
         k.nNumberStyle = CKasenRenbanProperties::NumberCircled;
         // 195 hundredths are 1.95 mm; times 72 and divided by 25.4 that is 5.528, written as
         // 5.53pt.
         k.nNumberSize = -195;
       });
     },
     "<fo:inline-container id=\"kanA0011\" border-before-style=\"double\">" + Line(PlainRun("sp[1]")) +
         "<fo:float/></fo:inline-container>"
         "<fo:inline-container id=\"kanB0012\" border-before-width=\"thick\"/>"
         "<fo:inline-container id=\"ruby0011\"/>"
         "<fo:inline-container id=\"ruby0012\" border-after-width=\"thick\" bango-type=\"maru\""
         " bango-font-family=\"ＭＳ Ｐ明朝\" bango-font-size=\"5.53pt\"/>",
     "<dai><sp>漢</sp></dai>"},
    {"PlainInlineContainerKeepsItsDataParent",
     [](CFoBlock& l) { AddRun(*Add<CFoBlock>(*AddSpecial(l, BK_NONE)), u"p"); },
     "<fo:inline-container>" + Line(PlainRun("sp[1]")) + "</fo:inline-container>", "<dai><sp>p</sp></dai>"},
};

class FoInlineRows : public FoWriterTest, public ::testing::WithParamInterface<INLINE_ROW> {};

TEST_P(FoInlineRows, WritesTemplateAndData) {
  // The line goes straight under the root, which itself writes the outer fo:block-container.
  GetParam().build(*Add<CFoBlock>(m_root));
  FO_WRITE_RESULT result = Write(m_root);
  EXPECT_TRUE(result.bWritten);
  EXPECT_EQ(result.templ, "<fo:block-container>" + Line(GetParam().line) + "</fo:block-container>");
  EXPECT_EQ(result.data, GetParam().data);
}

INSTANTIATE_TEST_SUITE_P(Rows, FoInlineRows, ::testing::ValuesIn(kInlineRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts that XML must escape or that close a CDATA section come back from the saved file.
TEST_F(FoWriterTest, RunTextsSurviveSaveAndReload) {
  // The second text would end a CDATA section early, the third also needs escaping for its "<",
  // and the last would be lost on loading unless marked as preserved.
  const char16_t* texts[] = {u"A&B", u"]]>", u"a]]>b<c", u"   "};
  CFoBlock* line = Add<CFoBlock>(m_root);
  for (const char16_t* text : texts) AddRun(*line, text);
  ASSERT_TRUE(Write(m_root).bWritten);
  CDomDocument reloaded;
  ASSERT_TRUE(reloaded.load(m_dir.filePath("sheet.xml").toStdU16String()));
  // The four runs share one line and so become siblings under dai, in the order of texts.
  CDomNodeList runs = reloaded.selectNodes(u"/print/dai/sp");
  ASSERT_EQ(runs.length(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(runs.item(i).text(), texts[i]);
}

}  // namespace
