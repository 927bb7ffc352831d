/*
 * Checks the fragment writers byte for byte over a table of small trees. For each row, one test
 * builds the tree and writes it with the kunten writer, and another builds it anew for the formula
 * writer; each result is compared with the golden file the row names for that profile. A
 * deliberate change in output therefore means changing the golden files, and a row whose profiles
 * start to differ needs a second file.
 */
#include <functional>

#include "tests/support/TestPaths.h"
#include "tests/xmlformat/FragmentFixture.h"

namespace {

// Each row writes a tiny FO tree in both fragment profiles and compares the files with the
// golden files in tests/data/fragments; a row names one file when both profiles agree.
struct PROFILE_ROW {
  const char* name;
  std::function<void(CFoBlockContainer&)> build;
  const char* kunten;
  const char* formula;
};

// Lets GoogleTest show a failing row by its name.
void PrintTo(const PROFILE_ROW& row, std::ostream* os) { *os << row.name; }

// Sets the size on the root itself and adds one line of text, so rows that use this differ only in
// size and block kind.
void Size(CFoBlockContainer& r, int nWidth, int nHeight) {
  r.m_nWidth = nWidth;
  r.m_nHeight = nHeight;
  AddRun(*Add<CFoBlock>(r), u"漢文");
}

CFoInline* AddPatternRun(CFoBlock& line, int nPattern) {
  CFoInline* run = AddRun(line, u"x");
  run->m_borderProps.m_nBackgroundPattern = nPattern;
  return run;
}

CFoExternalGraphic* AddPicture(CQVXMLNode& parent, const char* file) {
  auto* picture = Add<CFoExternalGraphic>(parent);
  picture->m_strSource = file;
  picture->m_dimensionProps.m_nAreaWidth = 2599;
  picture->m_dimensionProps.m_nAreaHeight = 1000;
  return picture;
}

// Each call makes a whole new table down to its first cell, since a cell is expected inside a body
// and a row.
CFoTableCell* AddCell(CFoBlockContainer& r) {
  auto* table = Add<CFoTable>(*Add<CFoTableAndCaption>(r));
  return Add<CFoTableCell>(*Add<CFoTableRow>(*Add<CFoTableBody>(*table)));
}

const PROFILE_ROW kProfileRows[] = {
    {"SizedContainerIsConverted", [](CFoBlockContainer& r) { Size(r, 5000, 1200); }, "sized.xml", "sized.xml"},
    {"SizeZeroHasNoneOfTheThree", [](CFoBlockContainer& r) { Size(r, 0, 0); }, "unsized.xml", "unsized.xml"},
    {"HeightAloneIsConverted", [](CFoBlockContainer& r) { Size(r, 0, 1299); }, "height-only.xml", "height-only.xml"},
    {"TextBoxIsNeverConverted",
     [](CFoBlockContainer& r) {
       Size(r, 5000, 1200);
       // Same size as in the first row, so the block kind alone decides that this container is not
       // converted.
       r.m_nBlockKind = BK_GAI;
     },
     "text-box.xml", "text-box.xml"},
    {"PageBreakIsNeverConverted",
     [](CFoBlockContainer& r) {
       Size(r, 5000, 1200);
       r.m_nBlockKind = BK_KAIPAGE;
     },
     "page-break.xml", "page-break.xml"},
    {"RunsHoldTheirText",
     [](CFoBlockContainer& r) {
       CFoBlock* line = Add<CFoBlock>(r);
       // The three runs cover angle brackets, an ampersand and text made of spaces only, which
       // must survive as written.
       AddRun(*line, u"a<b>c");
       AddRun(*line, u"A&B");
       AddRun(*line, u"  ");
     },
     "runs.xml", "runs.xml"},
    {"BackgroundPatterns",
     [](CFoBlockContainer& r) {
       CFoBlock* line = Add<CFoBlock>(r);
       AddPatternRun(*line, 1);
       AddPatternRun(*line, 3);
     },
     "patterns-kunten.xml", "patterns-formula.xml"},
    {"FormulaInABlock", [](CFoBlockContainer& r) { AddFragmentFormula(*Add<CFoBlock>(r), u"x"); },
     "formula-kunten.xml", "formula-formula.xml"},
    {"IslandsInAFloatAndACellLeaveNoTrace",
     [](CFoBlockContainer& r) {
       // Here the formula islands hang directly on the float and the cell, with no block between.
       // Both profiles share one golden file, so even the formula writer gives them no special
       // output.
       AddFragmentFormula(*Add<CFoFloat>(r), u"f");
       AddFragmentFormula(*AddCell(r), u"c");
     },
     "float-and-cell.xml", "float-and-cell.xml"},
    {"IslandWithoutAFormulaFirst",
     [](CFoBlockContainer& r) {
       CFoBlock* line = Add<CFoBlock>(r);
       // The first island does have a formula, but behind another node; the second island is
       // empty. Together they cover a first child of the wrong class and no child at all.
       auto* island = Add<CFoInstreamForeignObject>(*line);
       Add<CMondaiDno>(*island);
       Add<CMathMLMath>(*island);
       Add<CFoInstreamForeignObject>(*line);
     },
     "no-formula-kunten.xml", "no-formula-formula.xml"},
    {"PictureHoldsItsImg", [](CFoBlockContainer& r) { AddPicture(*Add<CFoBlock>(r), "a-01.png"); }, "picture.xml",
     "picture.xml"},
    {"AnswerInsideANumberedUnderline",
     [](CFoBlockContainer& r) {
       // The tree runs from the answer container through a block to the underline container, whose
       // line holds a formula and a picture. This takes both kinds of content through two nested
       // containers.
       auto* answer = AddSpecial(*Add<CFoBlock>(r), BK_CYUKAI);
       auto* underline = AddSpecial(*Add<CFoBlock>(*answer), BK_KASEN);
       CFoBlock* line = Add<CFoBlock>(*underline);
       AddFragmentFormula(*line, u"a");
       AddPicture(*line, "a-01.png");
     },
     "answer-kunten.xml", "answer-formula.xml"},
    {"KanbunAndRuby",
     [](CFoBlockContainer& r) {
       CFoBlock* line = Add<CFoBlock>(r);
       // Each special container gets a block of its own, and the run goes into that block and not
       // straight into the container.
       AddRun(*Add<CFoBlock>(*AddSpecial(*line, BK_KANA)), u"漢");
       AddRun(*Add<CFoBlock>(*AddSpecial(*line, BK_KANB)), u"文");
       AddRun(*Add<CFoBlock>(*AddSpecial(*line, BK_RUBY)), u"かな");
     },
     "kanbun.xml", "kanbun.xml"},
};

class FragmentProfileRows : public FragmentTest, public ::testing::WithParamInterface<PROFILE_ROW> {
 protected:
  void Expect(Writer write, const char* golden) {
    CFoBlockContainer root;
    GetParam().build(root);
    std::string written = Written(write, root);
    // Stops here on an empty result. A failed write and a missing golden file both read as an
    // empty string, so without this check they would compare as equal.
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written, FileBytes(DataPath(std::string("fragments/") + golden))) << golden;
  }
};

TEST_P(FragmentProfileRows, KuntenMatchesGolden) { Expect(WriteKuntenFragment, GetParam().kunten); }

TEST_P(FragmentProfileRows, FormulaMatchesGolden) { Expect(WriteMathFragment, GetParam().formula); }

// Every row is run by both tests above, so a failure's test name shows the profile as well as the
// row.
INSTANTIATE_TEST_SUITE_P(Rows, FragmentProfileRows, ::testing::ValuesIn(kProfileRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
