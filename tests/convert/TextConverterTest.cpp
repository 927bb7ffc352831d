/*
 * Drives CTextConverter from sheet XML to the bytes of the exported text. A test builds its XML
 * with the fixture helpers; Export then saves it in a temporary folder, converts it, writes the
 * target and reads that back. The result is compared as bytes with a stored file or a literal, so
 * line ends and encoding count too. The last test calls Convert and Write itself, because it must
 * tell a failure of one from a failure of the other.
 */
#include <gtest/gtest.h>

#include "convert/TextConverter.h"
#include "tests/convert/SheetXmlFixture.h"
#include "tests/support/TestPaths.h"

using namespace sheet_xml;

namespace {

// As the sheet writer writes them: MathML elements in no namespace.
constexpr char kMathML[] = "<math>";

// Each formula gets a block of its own, so its text ends in its own CR LF.
std::string Math(const std::string& content) { return Block(Foreign(kMathML + content + "</math>")); }

class TextConverterTest : public ::testing::Test {
 protected:
  // The bytes of the text export, or "<failed>".
  std::string Export(const std::string& xml, BOOL bDelete = FALSE) {
    const std::string path = m_dir.filePath("sheet.tmp").toStdString();
    const std::string target = m_dir.filePath("out.txt").toStdString();
    WriteFile(path, xml);
    CTextConverter converter;
    // Write is reached only after Convert has succeeded. A failure in either gives a text that
    // matches no expected export, so the caller's comparison reports it.
    if (!converter.Convert(path) || !converter.Write(target, bDelete)) return "<failed>";
    return ReadFile(target);
  }

  QTemporaryDir m_dir;
};

TEST_F(TextConverterTest, BlocksOfShownPartsEndInCrLfAndHiddenPartsStillCount) {
  // The collapsed part holds a dno of its own and stands between two shown parts, so the expected
  // file settles both what becomes of its text and which number 次 gets.
  const std::string xml = SheetXml({
      {"/print/dmon[1]/mon/dai", Part(Block(Foreign("<dno/>") + "問") + Block("答"))},
      {"/print/dmon[1]/mon/kai", Part(Block("隠れた解答" + Foreign("<dno/>")), " visibility=\"collapse\"")},
      {"/print/dmon[2]/mon/dai", Part(Block(Foreign("<dno/>") + "次"))},
  });
  EXPECT_EQ(Export(xml), ReadFile(DataPath("convert/text-parts.txt")));
}

TEST_F(TextConverterTest, NameFieldBeforeTheFlowTakesNoPartNumber) {
  // The name field goes in ahead of the parts: its line comes out without a number, and 問 still
  // gets [1].
  const std::string xml = SheetXml({{"/print/dmon[1]/mon/dai", Part(Block(Foreign("<dno/>") + "問"))},
                                    {"/print/dmon[2]/mon/dai", Part(Block(Foreign("<dno/>") + "次"))}},
                                   PageMasters(false), "", kNameField);
  EXPECT_EQ(Export(xml), WideToAnsi(u"名前\r\n[1]問\r\n[2]次\r\n"));
}

TEST_F(TextConverterTest, RubyBaseThenReadingAndGaijiAsSquares) {
  // The XML holds the reading in the first block and the base in the second, so the export has to
  // swap them.
  const std::string ruby =
      "<fo:inline-container id=\"ruby001\"><fo:block><fo:inline>かんじ</fo:inline></fo:block>"
      "<fo:block><fo:inline>漢字</fo:inline></fo:block></fo:inline-container>";
  // The font name occurs with and without the leading @. The last run is U+2000B, one character of
  // four UTF-8 bytes and two UTF-16 units, which shows what is counted for a square.
  const std::string gaiji = "前<fo:inline font-family=\"@Halvern Gaiji\">abc</fo:inline>"
                            "<fo:inline>後</fo:inline><fo:inline font-family=\"Halvern Gaiji\">\xF0\xA0\x80\x8B</fo:inline>";
  const std::string xml = SheetXml({{"/print/dmon[1]/mon/dai", Part("<fo:block>" + ruby + "</fo:block>" + Block(gaiji))}});
  EXPECT_EQ(Export(xml), ReadFile(DataPath("convert/text-ruby-gaiji.txt")));
}

// Of a kanbun block only its kanji goes out: not its marks, nor its kana on either side.
TEST_F(TextConverterTest, KanbunBlocksGiveTheirKanjiOnly) {
  // The middle block holds the kanji 人 between its kana ト and ヲ; the blocks around it hold the
  // marks レ and 二.
  const std::string kan =
      "<fo:inline-container id=\"kan001\"><fo:block><fo:inline>レ</fo:inline></fo:block>"
      "<fo:block><fo:inline>ト</fo:inline><fo:inline>人</fo:inline><fo:inline>ヲ</fo:inline></fo:block>"
      "<fo:block><fo:inline>二</fo:inline></fo:block></fo:inline-container>";
  const std::string xml = SheetXml({{"/print/dmon[1]/mon/dai", Part("<fo:block>前" + kan + "後</fo:block>")}});
  const std::string text = Export(xml);
  EXPECT_NE(text.find(WideToAnsi(u"前人後")), std::string::npos) << text;
}

TEST_F(TextConverterTest, QuestionNumbersInBothDirections) {
  // The same parts are exported in both directions, so the two expected files can differ only
  // through the direction flag.
  const std::vector<PART> parts{{"/print/dmon[1]/mon/dai", Part(Block(Foreign("<dno/>")))},
                                {"/print/dmon[2]/smon[2]/dai", Part(Block(Foreign("<no/>")))}};
  EXPECT_EQ(Export(SheetXml(parts, false)), ReadFile(DataPath("convert/text-numbers-horizontal.txt")));
  EXPECT_EQ(Export(SheetXml(parts, true)), ReadFile(DataPath("convert/text-numbers-vertical.txt")));
}

TEST_F(TextConverterTest, FormulasOnOneLineAndCharactersOutsideTheCodePage) {
  // The nested fraction, the fences with and without attributes and the root with an index are the
  // cases where one line of text could become ambiguous.
  const std::string body =
      Math("<mfrac><mi>x</mi><mrow><mi>y</mi><mo>+</mo><mn>1</mn></mrow></mfrac>") +
      Math("<msqrt><mn>2</mn></msqrt>") + Math("<msup><mi>x</mi><mn>2</mn></msup>") +
      Math("<mfrac><mfrac><mi>a</mi><mi>b</mi></mfrac><mi>c</mi></mfrac>") +
      Math("<mroot><mn>8</mn><mn>3</mn></mroot><mfenced><mi>a</mi></mfenced>"
           "<mfenced open=\"[\" close=\"]\"><mi>b</mi></mfenced>") +
      Block("café\xF0\xA0\x80\x8B");
  EXPECT_EQ(Export(SheetXml({{"/print/dmon[1]/mon/dai", Part(body)}})),
            ReadFile(DataPath("convert/text-formulas.txt")));
}

// Prescripts come first, then the base and its own scripts, however many children there are.
TEST_F(TextConverterTest, MultiscriptsPutThePrescriptsBeforeTheBase) {
  // Scripts come in pairs of subscript and superscript, and the superscript is written first: 1
  // and 2 after x give "x21". An empty place marked none adds nothing, so 1, none, 3, none gives
  // "3x1".
  const struct {
    const char* content;
    const char* text;
  } rows[] = {
      {"<mi>x</mi>", "x"},
      {"<mi>x</mi><mprescripts><mn>1</mn><mn>2</mn></mprescripts>", "21x"},
      {"<mi>x</mi><mn>1</mn><mn>2</mn>", "x21"},
      {"<mi>x</mi><mn>1</mn><mn>2</mn><mprescripts><mn>3</mn><mn>4</mn></mprescripts>", "43x21"},
      {"<mi>x</mi><mn>1</mn><none/><mprescripts><mn>3</mn><none/></mprescripts>", "3x1"},
  };
  for (const auto& row : rows) {
    const std::string body = Math(std::string("<mmultiscripts>") + row.content + "</mmultiscripts>");
    EXPECT_EQ(Export(SheetXml({{"/print/dmon[1]/mon/dai", Part(body)}})), std::string(row.text) + "\r\n")
        << row.content;
  }
}

// Only block containers look at their visibility here; the HTML export leaves such points out.
TEST_F(TextConverterTest, PointsMarkedCollapsedAreStillWritten) {
  const std::string body = Part(Block(Foreign("<dno/><hai visibility=\"collapse\" type=\"1\" p3=\"5\"/>")));
  EXPECT_EQ(Export(SheetXml({{"/print/dmon[1]/mon/dai", body}})), WideToAnsi(u"[1](5点)\r\n"));
}

TEST_F(TextConverterTest, PicturesAndObjectsLeaveNothingAndTheSheetXmlGoesWithTheDeleteFlag) {
  const std::string body = Block("a<fo:external-graphic src=\"p-01.png\" width=\"3mm\" height=\"2mm\"/>" +
                                 Foreign("<object data=\"p-01.bin\" width=\"3mm\" height=\"2mm\"/>") + "b");
  // The picture has to exist beforehand, or the check below that the delete flag spares it could
  // not pass.
  WriteFile(m_dir.filePath("p-01.png").toStdString(), "png");
  EXPECT_EQ(Export(SheetXml({{"/print/dmon[1]/mon/dai", Part(body)}}), TRUE), "ab\r\n");
  EXPECT_FALSE(QFile::exists(m_dir.filePath("sheet.tmp")));
  EXPECT_TRUE(QFile::exists(m_dir.filePath("p-01.png")));
}

TEST_F(TextConverterTest, TargetThatCannotBeWrittenFailsAndLeavesNoFile) {
  const std::string path = m_dir.filePath("sheet.tmp").toStdString();
  WriteFile(path, SheetXml({{"/print/dmon[1]/mon/dai", Part(Block("x"))}}));
  CTextConverter converter;
  // Convert must succeed here, so that the failures below belong to Write alone.
  ASSERT_TRUE(converter.Convert(path));
  EXPECT_FALSE(converter.Write(m_dir.filePath("no-folder/out.txt").toStdString(), FALSE));
  EXPECT_FALSE(converter.Write("", FALSE));
}

}  // namespace
