/*
 * Feeds small editor trees to the FO tree builder and compares an indented dump of the result with
 * the expected one. Most cases sit in a table: a function fills one sentence, the parameterized
 * test builds it, and the dump must match the text beside it. The remaining tests cover a whole
 * sheet, a single part, and trees that cannot be converted, where the build returns false and
 * leaves its cause in GetError. AddLineEnd gives the line end a format of its own, which is why
 * most expected blocks close with an inline that has no text.
 */
#include "elements/EditHaiten.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "tests/xmlformat/FoBuildFixture.h"

namespace {

// The float's side is stored in m_nAreaHeight, so the value set here appears as side=2 in the
// dumps and not as a height. The float gets a text and a line end because one without content is
// not written.
CEditFloat* AddFloat(CQVXMLNode* parent) {
  auto* fl = AddNode(parent, new CEditFloat());
  fl->m_floatDim.m_nAreaWidth = 3000;
  fl->m_floatDim.m_nAreaHeight = CFoFloat::SideRight;
  AddText(fl, u"f");
  AddLineEnd(fl);
  return fl;
}

// The lambdas in the table convert to this plain function pointer, so they cannot capture
// anything; what a case needs has to be built from the sentence it is given.
struct LINE_CASE {
  const char* name;
  void (*fill)(CEditSentence*);
  const char* expected;
};

const LINE_CASE kLineCases[] = {
    {"EmptyLine", [](CEditSentence* s) { AddLineEnd(s, "B"); },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:inline face=B size=371\n"},
    {"RunsOfTwoFormatsClosedByTheLineEnd",
     [](CEditSentence* s) {
       // Neighbouring characters of one format share an inline, so a and b come out together,
       // while c in another face starts a new one.
       AddText(s, u"ab");
       AddText(s, u"c", "B");
       // Alignment belongs to the line end but is written on the block it closes: the first block
       // has align=1 and the second none.
       AddLineEnd(s)->m_nTextAlign = CBlockLineRelatedProperties::AlignCenter;
       AddText(s, u"d");
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:block line=71 align=1\n"
     "    fo:inline face=A size=371 'ab'\n"
     "    fo:inline face=B size=371 'c'\n"
     "    fo:inline face=A size=371\n"
     "  fo:block line=71\n"
     "    fo:inline face=A size=371 'd'\n"
     "    fo:inline face=A size=371\n"},
    {"TextFormulaText",
     [](CEditSentence* s) {
       AddText(s, u"x");
       // The formula cuts the text into two runs and is itself split by kind: 12 becomes a number,
       // + an operator and y an identifier.
       AddFormula(s, u"12+y");
       AddText(s, u"z");
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:inline face=A size=371 'x'\n"
     "    fo:instream-foreign-object\n"
     "      math\n"
     "        mn face=Times New Roman '12'\n"
     "        mo face=Times New Roman '+'\n"
     "        mi face=Times New Roman 'y'\n"
     "    fo:inline face=A size=371 'z'\n"
     "    fo:inline face=A size=371\n"},
    {"FloatStartingALine",
     [](CEditSentence* s) {
       // With nothing ahead of it in the line, the float is written before the line's block. The
       // next case has text first, and there the float moves behind the block.
       AddFloat(s);
       AddText(s, u"ab");
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:float width=3000 side=2\n"
     "    fo:block line=71\n"
     "      fo:inline face=A size=371 'f'\n"
     "      fo:inline face=A size=371\n"
     "  fo:block line=71\n"
     "    fo:inline face=A size=371 'ab'\n"
     "    fo:inline face=A size=371\n"},
    {"FloatInsideALineKeepsTheRun",
     [](CEditSentence* s) {
       AddText(s, u"a");
       // The float must not break the run: a and b have the same format and come out as the one
       // inline 'ab', as if the float were not between them.
       AddFloat(s);
       AddText(s, u"b");
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:inline face=A size=371 'ab'\n"
     "    fo:inline face=A size=371\n"
     "  fo:float width=3000 side=2\n"
     "    fo:block line=71\n"
     "      fo:inline face=A size=371 'f'\n"
     "      fo:inline face=A size=371\n"},
    {"FloatEndingALine",
     [](CEditSentence* s) {
       AddText(s, u"a");
       // A line end alone after the float does not make it the start of a line; the text before it
       // decides, so it follows the block.
       AddFloat(s);
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:inline face=A size=371 'a'\n"
     "    fo:inline face=A size=371\n"
     "  fo:float width=3000 side=2\n"
     "    fo:block line=71\n"
     "      fo:inline face=A size=371 'f'\n"
     "      fo:inline face=A size=371\n"},
    {"FloatHoldingOnlyItsLineEndIsNotWritten",
     [](CEditSentence* s) {
       AddText(s, u"a");
       // Two kinds of empty float are tried, one with just a line end and one with no children at
       // all. Neither leaves a trace in the tree.
       AddLineEnd(AddNode(s, new CEditFloat()));
       AddNode(s, new CEditFloat());
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:inline face=A size=371 'a'\n"
     "    fo:inline face=A size=371\n"},
    {"ALineEndAsReadingMakesOneWritesNoRunOfItsOwn",
     [](CEditSentence* s) {
       AddText(s, u"ab");
       // Made directly and not through AddLineEnd, so it has no format set and the block closes
       // without an empty inline. Writing one would add a run that the sheet did not have when it
       // was read.
       AddNode(s, new CEditCR());
     },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:inline face=A size=371 'ab'\n"},
    {"RunWithoutClosingLineEndIsKept", [](CEditSentence* s) { AddText(s, u"ab"); },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:inline face=A size=371 'ab'\n"},
    {"QuestionNumbersKeepTheirFormats",
     [](CEditSentence* s) {
       AddNode(s, new CEditDmonno())->m_nFormat = 3;
       AddNode(s, new CEditMonno())->m_nFormat = 7;
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:instream-foreign-object\n"
     "      dno format=3\n"
     "    fo:instream-foreign-object\n"
     "      no format=7\n"
     "    fo:inline face=A size=371\n"},
    {"PointsWithoutPointsGiveNothing",
     [](CEditSentence* s) {
       // The first node keeps its default values and gives nothing, not even an empty foreign
       // object. The second one, with 2 each and 10 in total, is written.
       AddNode(s, new CEditHaiten());
       auto* points = AddNode(s, new CEditHaiten());
       points->m_haiten.m_nEach = 2;
       points->m_haiten.m_nTotal = 10;
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:instream-foreign-object\n"
     "      hai each=2 total=10\n"
     "    fo:inline face=A size=371\n"},
    {"RubyTextBeforeItsBase",
     [](CEditSentence* s) {
       auto* ruby = AddNode(s, new CEditRuby());
       // The base is added first and the reading second, but the expected output has them the
       // other way round, so the order of the children does not carry over.
       auto* base = AddNode(ruby, new CEditRubyBase());
       AddText(base, u"漢");
       AddLineEnd(base);
       auto* reading = AddNode(ruby, new CEditRubyText());
       AddText(reading, u"かん", "B");
       AddLineEnd(reading, "B");
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:inline-container kind=1\n"
     "      fo:block line=71\n"
     "        fo:inline face=B size=371 'かん'\n"
     "        fo:inline face=B size=371\n"
     "      fo:block line=71\n"
     "        fo:inline face=A size=371 '漢'\n"
     "        fo:inline face=A size=371\n"
     "    fo:inline face=A size=371\n"},
    {"TwoByTwoTable",
     [](CEditSentence* s) {
       auto* table = AddNode(s, new CEditTable());
       // Each new cell already ends in a line end, which the code below relies on when it casts
       // the last child.
       table->CreateCells(2, 2);
       const char16_t* texts[] = {u"1", u"2", u"3", u"4"};
       for (int i = 0; i < 4; ++i) {
         // Cells are stored row by row: indexes 0 and 1 make the first row, 2 and 3 the second.
         CQVXMLNode* cell = table->GetChildAt(i);
         // The line end came from CreateCells and not from AddLineEnd, so its face has to be set
         // here to match the dump.
         static_cast<CEditCR*>(cell->GetLastChild())->m_lf.Modify([&](LOGFONTA& lf) {
           CopyFaceName(lf.lfFaceName, "A");
         });
         // Inserted at index 0 to stand before the line end; appended, the character would come
         // after the end of its line.
         cell->InsertChild(0, new CEditChar(texts[i][0]));
         static_cast<CEditChar*>(cell->GetFirstChild())->m_lf.Modify([&](LOGFONTA& lf) {
           CopyFaceName(lf.lfFaceName, "A");
         });
       }
       AddLineEnd(s);
     },
     "fo:block-container\n"
     "  fo:block line=71\n"
     "    fo:inline-container\n"
     "      fo:table-and-caption\n"
     "        fo:table\n"
     "          fo:table-body\n"
     "            fo:table-row\n"
     "              fo:table-cell border=1 border-width=18\n"
     "                fo:block line=71\n"
     "                  fo:inline face=A size=371 '1'\n"
     "                  fo:inline face=A size=371\n"
     "              fo:table-cell border=1 border-width=18\n"
     "                fo:block line=71\n"
     "                  fo:inline face=A size=371 '2'\n"
     "                  fo:inline face=A size=371\n"
     "            fo:table-row\n"
     "              fo:table-cell border=1 border-width=18\n"
     "                fo:block line=71\n"
     "                  fo:inline face=A size=371 '3'\n"
     "                  fo:inline face=A size=371\n"
     "              fo:table-cell border=1 border-width=18\n"
     "                fo:block line=71\n"
     "                  fo:inline face=A size=371 '4'\n"
     "                  fo:inline face=A size=371\n"
     "    fo:inline face=A size=371\n"},
};

class FoLineTest : public FoBuildTest, public ::testing::WithParamInterface<LINE_CASE> {};

TEST_P(FoLineTest, BuildsTheExpectedTree) {
  // The sentence is built by itself and not through its sheet, so the expected trees have no
  // initial-property-set, which the sheet tests below do show.
  CEditSentence* sentence = NewSentence();
  GetParam().fill(sentence);
  EXPECT_EQ(Build(sentence), GetParam().expected);
}

// gtest takes the case name as part of the test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, FoLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoBuildTest, SheetRootGivesOneBlockContainerPerPartInOrder) {
  // These are sheet-wide values, yet they are expected in each container that holds lines, since
  // the flow itself has no place for them.
  m_print.m_nLineSpacing = 250;
  m_print.m_nLetterSpacing = 30;
  for (int i = 0; i < 2; ++i) {
    CEditSentence* part = NewSentence();
    AddText(part, i == 0 ? u"q" : u"r");
    AddLineEnd(part);
  }
  static_cast<CEditSentence*>(m_print.GetChildAt(1))->m_bHidden = 1;
  // Hidden state and width are set on the second part alone; the first container shows neither, so
  // default values are left out of the dump.
  static_cast<CEditSentence*>(m_print.GetChildAt(1))->m_nAreaWidth = 8000;
  // The page break becomes a container as well, with break-after=2 but no spacing properties and
  // no block, because it holds no lines.
  AddNode(&m_print, new CEditKaiPage());
  auto* box = AddNode(&m_print, new CEditGai());
  AddLineEnd(box);

  CFoFlow flow;
  CFoTreeBuilder builder;
  ASSERT_TRUE(builder.BuildFoTree(&m_print, &flow));
  EXPECT_EQ(DumpFoFields(&flow),
            "fo:flow\n"
            "  fo:block-container\n"
            "    fo:initial-property-set line=250 letter=30\n"
            "    fo:block line=71\n"
            "      fo:inline face=A size=371 'q'\n"
            "      fo:inline face=A size=371\n"
            "  fo:block-container hidden=1 width=8000\n"
            "    fo:initial-property-set line=250 letter=30\n"
            "    fo:block line=71\n"
            "      fo:inline face=A size=371 'r'\n"
            "      fo:inline face=A size=371\n"
            "  fo:block-container kind=8 break-after=2\n"
            "  fo:block-container kind=3\n"
            "    fo:initial-property-set line=250 letter=30\n"
            "    fo:block line=71\n"
            "      fo:inline face=A size=371\n");
}

// One part alone gives the block container the whole sheet gives it; without a sheet, nothing.
TEST_F(FoBuildTest, OnePartGivesItsOwnBlockContainer) {
  m_print.m_nLineSpacing = 250;
  CEditSentence* part = NewSentence();
  AddText(part, u"q");
  AddLineEnd(part);
  CFoFlow flow;
  CFoTreeBuilder builder;
  ASSERT_TRUE(builder.BuildFoPage(&m_print, part, &flow));
  EXPECT_EQ(DumpFoFields(&flow),
            "fo:flow\n"
            "  fo:block-container\n"
            "    fo:initial-property-set line=250 letter=0\n"
            "    fo:block line=71\n"
            "      fo:inline face=A size=371 'q'\n"
            "      fo:inline face=A size=371\n");
  CFoFlow none;
  // The part itself is valid here; the null sheet alone makes the call fail.
  EXPECT_FALSE(CFoTreeBuilder().BuildFoPage(nullptr, part, &none));
}

TEST_F(FoBuildTest, NullChildFailsWithItsCause) {
  CEditSentence* sentence = NewSentence();
  AddText(sentence, u"a");
  // Pushed straight into the child array to get a null in among the children.
  sentence->m_arrChildren.push_back(nullptr);
  CFoBlockContainer root;
  CFoTreeBuilder builder;
  EXPECT_FALSE(builder.BuildFoTree(sentence, &root));
  EXPECT_EQ(builder.GetError(), u"a container holds a null child");
  // A broken tree is an internal fault: its cause goes to GetError, and there is no message for
  // the user, unlike a picture that cannot be written.
  EXPECT_TRUE(builder.GetUserMessage().IsEmpty());
  // The null is taken out again so that the tree is whole when the fixture destroys it.
  sentence->m_arrChildren.pop_back();
}

TEST_F(FoBuildTest, TableWhoseCellsDoNotMatchItsGridFails) {
  CEditSentence* sentence = NewSentence();
  auto* table = AddNode(sentence, new CEditTable());
  table->CreateCells(2, 2);
  // Three rows of two columns call for six cells, but CreateCells(2, 2) made four.
  table->m_nRows = 3;
  AddLineEnd(sentence);
  CFoBlockContainer root;
  CFoTreeBuilder builder;
  EXPECT_FALSE(builder.BuildFoTree(sentence, &root));
  EXPECT_EQ(builder.GetError(), u"the table's cells do not match its rows and columns");
  // What was built before the failure stays in the root: the tree ends at the element that would
  // have held the table. A caller has to go by the return value, not by whether the root has
  // children.
  EXPECT_EQ(DumpFoFields(&root),
            "fo:block-container\n"
            "  fo:block line=71\n"
            "    fo:inline-container\n"
            "      fo:table-and-caption\n");
}

}  // namespace
