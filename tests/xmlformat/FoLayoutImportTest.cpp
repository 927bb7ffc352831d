/*
 * Checks how the import turns the FO flow of a page into an edit tree. The parameterised cases
 * wrap a flow body in a document, import it into m_root and compare a dump of the whole tree,
 * which shows where line ends, floats and filled-in table cells land. The single tests look at
 * what a dump cannot show: that a completed table can be copied, that the FO tree is emptied along
 * the way, that unreadable input fails with a message, and how lengths are converted. A second set
 * of cases covers the formats of the question numbers.
 */
#include <gtest/gtest.h>

#include "elements/EditCell.h"
#include "tests/xmlformat/FoImportFixture.h"

namespace {

struct FLOW_CASE {
  const char* name;
  // The children of fo:flow, so a case can hold several containers and also blocks outside them.
  std::u16string body;
  // The whole tree from the root down. Attributes such as side or border follow the class name,
  // and | separates the characters of a text.
  const char* dump;
};

class FoFlowImportTest : public FoImportTest, public ::testing::WithParamInterface<FLOW_CASE> {};

TEST_P(FoFlowImportTest, BuildsTheEditTree) {
  // Stops here on a failed import, since the dump of a partly built tree would only hide the error
  // message.
  ASSERT_TRUE(Import(FoFlowDocument(GetParam().body))) << FoUtf8(m_error);
  EXPECT_EQ(Dump(), GetParam().dump);
}

// The cases pin down three rules. A line gets a CR only if its content did not bring one: an empty
// container gets none, an empty block gets one. A float goes to the start of a line: after the
// first of two blocks it begins the second line, and after the last block it begins that same
// line, behind floats already there. Two rows of two and one cells become a 2x2 table, the added
// cell having border=1. An id decides the class, so kaipage1 loses its text while gai1 keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoFlowImportTest,
    ::testing::Values(
        FLOW_CASE{"BareBlockIsPassedOver",
                  u"<fo:block><fo:inline>x</fo:inline></fo:block>"
                  u"<fo:block-container><fo:block><fo:inline>ab</fo:inline><fo:inline>c</fo:inline></fo:block>"
                  u"</fo:block-container>",
                  "CEditPrint\n"
                  "  CEditSentence\n"
                  "    text a|b|c\n"
                  "    CR\n"},
        FLOW_CASE{"LineEndOnlyWhereMissing",
                  u"<fo:block-container/>"
                  u"<fo:block-container><fo:block/></fo:block-container>"
                  u"<fo:block-container><fo:table-and-caption/></fo:block-container>",
                  "CEditPrint\n"
                  "  CEditSentence\n"
                  "  CEditSentence\n"
                  "    CR\n"
                  "  CEditSentence\n"
                  "    CEditTable 0x0\n"
                  "    CR\n"},
        FLOW_CASE{"PageBreakIgnoresItsContentTextBoxKeepsIt",
                  u"<fo:block-container id=\"kaipage1\"><fo:block><fo:inline>x</fo:inline></fo:block>"
                  u"</fo:block-container>"
                  u"<fo:block-container id=\"gai1\"><fo:block><fo:inline>y</fo:inline></fo:block></fo:block-container>",
                  "CEditPrint\n"
                  "  CEditKaiPage\n"
                  "    CR\n"
                  "  CEditGai\n"
                  "    text y\n"
                  "    CR\n"},
        FLOW_CASE{"FloatWithOnlyItsLineEndDisappears",
                  u"<fo:block-container><fo:block><fo:inline>a</fo:inline></fo:block>"
                  u"<fo:float float=\"left\"><fo:block/></fo:float>"
                  u"<fo:float float=\"right\"><fo:block><fo:inline>b</fo:inline></fo:block></fo:float>"
                  u"</fo:block-container>",
                  "CEditPrint\n"
                  "  CEditSentence\n"
                  "    CEditFloat side=2\n"
                  "      text b\n"
                  "      CR\n"
                  "    text a\n"
                  "    CR\n"},
        // Written after the block of the line that held them: one between lines begins the next
        // line, those that end the part begin its last line.
        FLOW_CASE{"FloatsStayInTheLinesTheyWereWrittenFrom",
                  u"<fo:block-container><fo:block><fo:inline>a</fo:inline></fo:block>"
                  u"<fo:float float=\"right\"><fo:block><fo:inline>f</fo:inline></fo:block></fo:float>"
                  u"<fo:block><fo:inline>b</fo:inline></fo:block>"
                  u"<fo:float float=\"right\"><fo:block><fo:inline>g</fo:inline></fo:block></fo:float>"
                  u"<fo:float float=\"left\"><fo:block><fo:inline>h</fo:inline></fo:block></fo:float>"
                  u"</fo:block-container>",
                  "CEditPrint\n"
                  "  CEditSentence\n"
                  "    text a\n"
                  "    CR\n"
                  "    CEditFloat side=2\n"
                  "      text f\n"
                  "      CR\n"
                  "    CEditFloat side=2\n"
                  "      text g\n"
                  "      CR\n"
                  "    CEditFloat side=1\n"
                  "      text h\n"
                  "      CR\n"
                  "    text b\n"
                  "    CR\n"},
        // As an older sheet holds them: each goes to the start of its line.
        FLOW_CASE{"FloatsInsideABlockBeginItsLine",
                  u"<fo:block-container><fo:block><fo:inline>a</fo:inline></fo:block><fo:block><fo:inline>b</fo:inline>"
                  u"<fo:float float=\"right\"><fo:block><fo:inline>f</fo:inline></fo:block></fo:float>"
                  u"<fo:inline>c</fo:inline>"
                  u"<fo:float float=\"left\"><fo:block><fo:inline>g</fo:inline></fo:block></fo:float>"
                  u"</fo:block></fo:block-container>",
                  "CEditPrint\n"
                  "  CEditSentence\n"
                  "    text a\n"
                  "    CR\n"
                  "    CEditFloat side=2\n"
                  "      text f\n"
                  "      CR\n"
                  "    CEditFloat side=1\n"
                  "      text g\n"
                  "      CR\n"
                  "    text b|c\n"
                  "    CR\n"},
        FLOW_CASE{"FloatsEndingAFloatOrACellBeginItsLastLine",
                  u"<fo:block-container><fo:float><fo:block><fo:inline>a</fo:inline></fo:block>"
                  u"<fo:float><fo:block><fo:inline>b</fo:inline></fo:block></fo:float></fo:float>"
                  u"<fo:block><fo:table-and-caption><fo:table><fo:table-body><fo:table-row><fo:table-cell>"
                  u"<fo:block><fo:inline>c</fo:inline></fo:block><fo:float><fo:block><fo:inline>d</fo:inline>"
                  u"</fo:block></fo:float></fo:table-cell></fo:table-row></fo:table-body></fo:table>"
                  u"</fo:table-and-caption></fo:block></fo:block-container>",
                  "CEditPrint\n"
                  "  CEditSentence\n"
                  "    CEditFloat side=0\n"
                  "      CEditFloat side=0\n"
                  "        text b\n"
                  "        CR\n"
                  "      text a\n"
                  "      CR\n"
                  "    CEditTable 1x1\n"
                  "      CEditCell\n"
                  "        CEditFloat side=0\n"
                  "          text d\n"
                  "          CR\n"
                  "        text c\n"
                  "        CR\n"
                  "    CR\n"},
        FLOW_CASE{"KimAndKunAddTheirContentToTheLine",
                  u"<fo:block-container><fo:block><fo:inline>a</fo:inline>"
                  u"<fo:inline-container id=\"kim1\"><fo:block><fo:inline>b</fo:inline></fo:block></fo:inline-container>"
                  u"<fo:inline-container id=\"kun2\"><fo:block><fo:inline>c</fo:inline></fo:block></fo:inline-container>"
                  u"<fo:inline-container id=\"kim3\"/>"
                  u"<fo:character character=\"z\"/></fo:block></fo:block-container>",
                  "CEditPrint\n"
                  "  CEditSentence\n"
                  "    text a|b\n"
                  "    CR\n"
                  "    text c\n"
                  "    CR\n"
                  "    CR\n"},
        FLOW_CASE{"CharacterBeyondTheBasicPlaneStaysWhole",
                  u"<fo:block-container><fo:block><fo:inline>a\U00020BB7b</fo:inline></fo:block></fo:block-container>",
                  "CEditPrint\n"
                  "  CEditSentence\n"
                  "    text a|\U00020BB7|b\n"
                  "    CR\n"},
        FLOW_CASE{"RaggedTableTakesItsWidestRow",
                  u"<fo:block-container><fo:block><fo:table-and-caption><fo:table><fo:table-body>"
                  u"<fo:table-row><fo:table-cell border-style=\"dotted\"><fo:block><fo:inline>a</fo:inline>"
                  u"</fo:block></fo:table-cell><fo:table-cell border-style=\"dashed\"/></fo:table-row>"
                  u"<fo:table-row><fo:table-cell border-style=\"solid\"><fo:block/></fo:table-cell></fo:table-row>"
                  u"</fo:table-body></fo:table></fo:table-and-caption></fo:block></fo:block-container>",
                  "CEditPrint\n"
                  "  CEditSentence\n"
                  "    CEditTable 2x2 border=1\n"
                  "      CEditCell border=3\n"
                  "        text a\n"
                  "        CR\n"
                  "      CEditCell border=4\n"
                  "        CR\n"
                  "      CEditCell border=1\n"
                  "        CR\n"
                  "      CEditCell border=1\n"
                  "        CR\n"
                  "    CR\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the short row comes first, so the width of three is known only after the second row and the
// first has to be completed afterwards.
TEST_F(FoImportTest, ARaggedTableLaysOutAndSavesWhole) {
  ASSERT_TRUE(Import(FoFlowDocument(
      u"<fo:block-container><fo:block><fo:table-and-caption><fo:table><fo:table-body>"
      u"<fo:table-row><fo:table-cell/></fo:table-row>"
      u"<fo:table-row><fo:table-cell/><fo:table-cell/><fo:table-cell/></fo:table-row>"
      u"</fo:table-body></fo:table></fo:table-and-caption></fo:block></fo:block-container>")));
  // The container is the root's first child and the table is the first child of that.
  auto* table = dynamic_cast<CEditTable*>(m_root.GetChildAt(0)->GetChildAt(0));
  ASSERT_TRUE(table);
  // Visits all six places of the 2x3 grid; two of them, in the first row, had no cell in the FO
  // text.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_TRUE(table->GetCell(row, col)) << row << "," << col;
  CEditTable copy;
  // Copying has to work on the filled-in cells too, and equal dumps show that none was lost on the
  // way.
  ASSERT_TRUE(table->CopyInto(&copy));
  EXPECT_EQ(DumpEditTree(copy), DumpEditTree(*table));
}

// A read never holds both whole trees: each container of the flow is emptied once imported.
TEST_F(FoImportTest, TheFlowsContainersAreEmptiedAsTheyAreImported) {
  // Reads the FO tree by hand instead of through the fixture's Import, because the test has to
  // look at that tree after the import has run.
  std::unique_ptr<CQVXMLNode> fo = ReadFoText(FoFlowDocument(
      u"<fo:block-container><fo:block><fo:inline>ab</fo:inline></fo:block></fo:block-container>"
      u"<fo:block-container><fo:block><fo:inline>c</fo:inline></fo:block></fo:block-container>"));
  ASSERT_TRUE(fo);
  CFoLayoutImport import(&m_root, &m_items, FALSE);
  ASSERT_TRUE(import.Import(fo.get(), &m_root)) << FoUtf8(import.GetError());
  // Points into the tree held by fo, so fo has to live until the loop below is done.
  CQVXMLNode* flow = fo->FindDescendant(XE_FO_FLOW);
  ASSERT_TRUE(flow);
  // The containers themselves stay in the flow; only their children go. The FO tree therefore
  // cannot be imported a second time.
  ASSERT_EQ(flow->GetChildCount(), 2);
  for (const CQVXMLNode* container : flow->m_arrChildren) EXPECT_EQ(container->GetChildCount(), 0);
  // The edit tree is complete even though its source was emptied, so it does not depend on the FO
  // nodes any more.
  EXPECT_EQ(Dump(),
            "CEditPrint\n"
            "  CEditSentence\n"
            "    text a|b\n"
            "    CR\n"
            "  CEditSentence\n"
            "    text c\n"
            "    CR\n");
}

TEST_F(FoImportTest, AGridBeyondTheBoundFailsTheRead) {
  std::u16string cells;
  // The <= makes one cell more than kMaxTableSide, the smallest row that is too wide.
  for (int i = 0; i <= CFoLayoutImport::kMaxTableSide; ++i) cells += u"<fo:table-cell/>";
  EXPECT_FALSE(Import(FoFlowDocument(u"<fo:block-container><fo:block><fo:table-and-caption><fo:table><fo:table-body>"
                                     u"<fo:table-row>" + cells + u"</fo:table-row>"
                                     u"</fo:table-body></fo:table></fo:table-and-caption></fo:block></fo:block-container>")));
  // A refused table has to leave a message as well, not just a false result.
  EXPECT_FALSE(m_error.IsEmpty());
}

TEST_F(FoImportTest, ContentThatCannotBeReadFailsTheRead) {
  // Without a document to make its item, an embedded object cannot be read.
  std::unique_ptr<CQVXMLNode> fo = ReadFoText(FoFlowDocument(
      u"<fo:block-container><fo:block><fo:instream-foreign-object><object data=\"x.bin\"/>"
      u"</fo:instream-foreign-object></fo:block></fo:block-container>"));
  ASSERT_TRUE(fo);
  // The null takes the place of m_items. The import then has to fail as a whole instead of leaving
  // the object out, and say why.
  CFoLayoutImport import(&m_root, nullptr, FALSE);
  EXPECT_FALSE(import.Import(fo.get(), &m_root));
  EXPECT_FALSE(import.GetError().IsEmpty());
}

// Lengths arrive in millimetres and are kept in hundredths: 5mm becomes 500 and 1mm becomes 100.
// The property set stands inside one container, yet the root takes the same values.
TEST_F(FoImportTest, SpacingGoesToThePartAndTheRoot) {
  ASSERT_TRUE(Import(FoFlowDocument(
      u"<fo:block-container><fo:initial-property-set line-height.optimum=\"5mm\" letter-spacing.optimum=\"1mm\"/>"
      u"<fo:block/></fo:block-container>")));
  // The container's class does not matter here, only that it carries the spacing fields; the
  // assertion guards the reads below.
  auto* part = dynamic_cast<CEditContainer*>(m_root.GetChildAt(0));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->m_nLineSpacing, 500);
  EXPECT_EQ(part->m_nLetterSpacing, 100);
  EXPECT_EQ(m_root.m_nLineSpacing, 500);
  EXPECT_EQ(m_root.m_nLetterSpacing, 100);
}

}  // namespace

namespace {

struct NUMBER_CASE {
  const char* name;
  // Goes verbatim into both number elements; an empty string leaves them without a type.
  const char16_t* attributes;
  // Decides which defaults apply when the type is absent or out of range.
  BOOL bVertical;
  // Expected for dno, while nMinor is expected for no. The two differ only where defaults apply,
  // as a given type holds for both.
  int nMajor;
  int nMinor;
};

class FoNumberImportTest : public FoImportTest, public ::testing::WithParamInterface<NUMBER_CASE> {};

// One document holds both kinds of number with the same attributes, so a single import shows both
// results, each with its own default.
TEST_P(FoNumberImportTest, TakesTheFormatOrTheDirectionsDefault) {
  // Copied into a string because a literal and a plain pointer cannot be joined with +.
  std::u16string attributes = GetParam().attributes;
  ASSERT_TRUE(Import(FoFlowDocument(u"<fo:block-container><fo:block>"
                                    u"<fo:instream-foreign-object><dno " + attributes + u"/></fo:instream-foreign-object>"
                                    u"<fo:instream-foreign-object><no " + attributes + u"/></fo:instream-foreign-object>"
                                    u"</fo:block></fo:block-container>"),
                     GetParam().bVertical));
  EXPECT_EQ(Dump(), "CEditPrint\n"
                    "  CEditSentence\n"
                    "    CEditDmonno format=" + std::to_string(GetParam().nMajor) + "\n"
                    "    CEditMonno format=" + std::to_string(GetParam().nMinor) + "\n"
                    "    CR\n");
}

// Letters count from a, so f is 5 and p, the last one accepted, is 15. From q on the type is
// ignored and the defaults return: 0 and 1 for horizontal, 2 and 3 for vertical. "Given" is
// vertical, which shows that a valid type wins over the direction.
INSTANTIATE_TEST_SUITE_P(Cases, FoNumberImportTest,
                         ::testing::Values(NUMBER_CASE{"NoneHorizontal", u"", FALSE, 0, 1},
                                           NUMBER_CASE{"NoneVertical", u"", TRUE, 2, 3},
                                           NUMBER_CASE{"Given", u"type=\"f\"", TRUE, 5, 5},
                                           NUMBER_CASE{"LastStyle", u"type=\"p\"", FALSE, 15, 15},
                                           NUMBER_CASE{"OutOfRangeHorizontal", u"type=\"q\"", FALSE, 0, 1},
                                           NUMBER_CASE{"OutOfRangeVertical", u"type=\"z\"", TRUE, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
