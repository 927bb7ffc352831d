/*
 * Writes formulas as MathML, reads the text back and compares the two trees, mostly by exporting
 * again or by comparing fonts and sizes. The formulas come from the sample builders or from short
 * MathML bodies that the fixture wraps and converts. Other tests import through an edit root,
 * which reports failure by its result, and draw that root to a bitmap whose size and border pixels
 * are examined. Where a tree is compared by size it must be laid out first.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "math/EditEditMath.h"
#include "tests/support/TestPaths.h"
#include "math/EditIntegralSub.h"
#include "math/EditMathCyukai.h"
#include "math/EditOPresubSub.h"
#include "math/EditSub.h"
#include "math/EditSuper.h"
#include "math/EditSubsup.h"
#include "math/EditSigmaSubsup.h"
#include "math/EditRoot.h"
#include "math/EditOver.h"
#include "math/EditFrac.h"
#include "math/EditUnder2.h"
#include "math/FormulaBitmap.h"
#include "math/MathMLExport.h"
#include "math/MathMLImport.h"
#include "model/MathMLDomWriter.h"
#include "model/MathMLTokenElements.h"
#include "model/NodeFactory.h"
#include "platform/DomNodeList.h"
#include "tests/math/FormulaSamples.h"
#include "tests/math/MathMLFixture.h"

TEST_F(MathMLTest, RunsBecomeTokensByClassAndFormat) {
  std::unique_ptr<CEditMath> formula(MakeFormula(u"12x"));
  std::string xml = Exported(formula.get());
  EXPECT_NE(xml.find("<mn"), std::string::npos);
  // The start tag may carry font attributes, so the search covers only its last bracket, the text
  // and the end tag. Digits next to each other share one token.
  EXPECT_NE(xml.find(">12</mn>"), std::string::npos) << xml;
  EXPECT_NE(xml.find(">x</mi>"), std::string::npos) << xml;

  // The full-width plus and equals signs form one operator token, while the ASCII equals sign is
  // written as an identifier: the character decides the token, not its meaning.
  std::unique_ptr<CEditMath> symbols(MakeFormula(u"\uFF0B\uFF1D="));
  xml = Exported(symbols.get());
  EXPECT_NE(xml.find(">\uFF0B\uFF1D</mo>"), std::string::npos) << xml;
  EXPECT_NE(xml.find(">=</mi>"), std::string::npos) << xml;
}

TEST_F(MathMLTest, EveryFormulaClassSurvivesARoundTrip) {
  const std::function<CEditMath*()> rows[] = {MakeFractionRow, MakeOperatorRow, MakeScriptRow, MakeOverUnderRow,
                                              MakeSumRow};
  std::string all;
  for (const auto& make : rows) {
    std::unique_ptr<CEditMath> formula(make());
    // The first export is both the text to read back and the text to compare with, so whatever the
    // reader loses shows up as a difference between the two.
    const std::string first = Exported(formula.get());
    all += first;
    std::unique_ptr<CEditMath> read = Imported(first);
    const std::string second = Exported(read.get());
    // An over or under mark in a slot of its own comes back as the element's held mark.
    if (first.find("\uFE37") == std::string::npos) {
      EXPECT_EQ(second, first);
    }
    // After one trip the text must no longer change. This is checked for the over and under row
    // too, which is left out of the comparison above because it contains U+FE37.
    EXPECT_EQ(Exported(Imported(second).get()), second);
  }
  // Some names are sought with their closing bracket, because they begin longer names: "<msub"
  // would also be found in "<msubsup", and "<munder" in "<munderover".
  for (const char* element : {"<mfrac", "<mfenced", "<msub>", "<msup>", "<msubsup", "<mmultiscripts", "<mprescripts",
                              "<msqrt", "<mroot", "<menclose", "<mtable", "<munder>", "<mover>", "<munderover"})
    EXPECT_NE(all.find(element), std::string::npos) << element;
}

TEST_F(MathMLTest, ANestedFormulaAndEverySlotElementSurvive) {
  std::unique_ptr<CEditMath> formula(MakeFormula(u"a"));
  CEditMath* nested = MakeFormula(u"b+c");
  formula->GetEditChildAt(0)->InsertBefore(nested);
  // The nested formula has become child 0 and moved a to child 1, so d goes between them. The
  // order is now b+c, d, a, end.
  formula->GetEditChildAt(1)->InsertBefore(new CEditMathChar(u'd'));
  const std::string xml = Exported(formula.get());
  EXPECT_NE(xml.find("b"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<mrow"), std::string::npos) << xml;
  std::unique_ptr<CEditMath> read = Imported(xml);
  CStringW text;
  read->GetText(text);
  // Finding b+c in one piece shows that the nested characters kept their order and that nothing
  // came between them.
  EXPECT_NE(text.str().find(u"b+c"), std::u16string::npos);
  EXPECT_NE(text.str().find(u"d"), std::u16string::npos);
}

TEST_F(MathMLTest, EverySlotOfAFormulaIsWritten) {
  std::unique_ptr<CEditMath> formula(MakeFormula(u"ab"));
  // A second slot after the first one's end: "cd", then the closing end.
  formula->AppendChild(new CEditMathChar(u'c'));
  formula->AppendChild(new CEditMathChar(u'd'));
  // The children are now a, b, end, c, d, end. A slot is whatever lies between two ends, so this
  // end closes the second one.
  formula->AppendChild(new CEditMathCR);
  CMathMLMath math;
  // The fixture's Exported calls ExportMathChildren with slot 0, so the element is filled here by
  // ExportMathSlots and handed to Written directly.
  ExportMathSlots(formula.get(), &math);
  const std::string xml = Written(&math);
  EXPECT_NE(xml.find(">ab</mi>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<mrow"), std::string::npos) << xml;
  EXPECT_NE(xml.find(">cd</mi>"), std::string::npos) << xml;
  CStringW text;
  Imported(xml)->GetText(text);
  EXPECT_NE(text.str().find(u"ab"), std::u16string::npos);
  EXPECT_NE(text.str().find(u"cd"), std::u16string::npos);
}

TEST_F(MathMLTest, SpecialFormsImportAsTheirClasses) {
  // Pairs a MathML body with a check of the first node it gives. The same element can lead to
  // different classes: msub over the integral sign gives the integral class, over x the plain
  // subscript. An arrow above x gives the class that holds its mark, while the text ab above x
  // gives the class with a slot for it.
  struct ROW {
    const char16_t* body;
    std::function<bool(CEditNode*)> check;
  } rows[] = {
      {u"<msub><mo>\u222B</mo><mn>0</mn></msub>",
       [](CEditNode* n) { return dynamic_cast<CEditIntegralSub*>(n) != nullptr; }},
      {u"<msub><mi>x</mi><mn>0</mn></msub>", [](CEditNode* n) { return dynamic_cast<CEditSub*>(n) != nullptr; }},
      {u"<munder><mi>x</mi><mo>\uFE38</mo></munder>",
       [](CEditNode* n) {
         // The cast is tested before the mark is read, so a node of another class fails the check
         // without being used.
         auto* e = dynamic_cast<CEditUnder2*>(n);
         return e && e->m_under.m_strText == CStringW(u"\uFE38");
       }},
      {u"<mover><mi>x</mi><mo>\u2192</mo></mover>",
       [](CEditNode* n) { return dynamic_cast<CEditOver2*>(n) != nullptr; }},
      {u"<mover><mi>x</mi><mi>ab</mi></mover>", [](CEditNode* n) { return dynamic_cast<CEditOver*>(n) != nullptr; }},
      {u"<mmultiscripts><mi>C</mi><mi>r</mi><none/><mprescripts><mi>n</mi><none/></mprescripts></mmultiscripts>",
       [](CEditNode* n) {
         // The base C becomes the text of the held operator, with r and n as the scripts on either
         // side.
         auto* e = dynamic_cast<CEditOPresubSub*>(n);
         return e && e->m_operator.m_strText == CStringW(u"C");
       }},
      {u"<mi>abc</mi>", [](CEditNode* n) { return n->m_strText == CStringW(u"a") && n->GetNextSibling(); }},
      {u"<mrow qvtype=\"cyukai\"><mi>x</mi></mrow>",
       [](CEditNode* n) { return dynamic_cast<CEditMathCyukai*>(n) != nullptr; }},
  };
  for (const ROW& row : rows) {
    std::unique_ptr<CEditMath> formula = ImportedText(row.body);
    // One child is the formula's own end. With fewer than two nothing was read, and child 0 would
    // be that end, so the check would look at the wrong node.
    ASSERT_GE(formula->GetChildCount(), 2) << QString::fromUtf16(row.body).toStdString();
    EXPECT_TRUE(row.check(formula->GetEditChildAt(0))) << QString::fromUtf16(row.body).toStdString();
  }
}

// An empty slot is written with its end's font in an empty token; read back, its end takes the
// size its position gives where the token's half points agree, else the token's, so that the
// formula lays out as it did before it was written.
TEST_F(MathMLTest, AnEmptySlotKeepsTheSizeOfItsPosition) {
  struct ROW {
    const char* name;
    // In hundredths of a millimetre, negative as a character height: 20 points are 20 * 2540 / 72
    // = 705.6, hence -706, and 8 points are 282.2, hence -282.
    LONG lfHeight;
    std::function<void(CEditNode*)> put;
  };
  const ROW rows[] = {
      {"empty exponent", -371, [](CEditNode* end) { Put<CEditSuper>(end, {u"x", u""}); }},
      {"empty exponent at 20 points", -706, [](CEditNode* end) { Put<CEditSuper>(end, {u"x", u""}); }},
      {"empty subscript", -371, [](CEditNode* end) { Put<CEditSub>(end, {u"x", u""}); }},
      {"one empty script of two", -371, [](CEditNode* end) { Put<CEditSubsup>(end, {u"x", u"", u"1"}); }},
      {"empty root index", -371, [](CEditNode* end) { Put<CEditRoot>(end, {u"", u"x"}); }},
      {"empty over script", -371, [](CEditNode* end) { Put<CEditOver>(end, {u"", u"ab"}); }},
      {"empty denominator at 20 points", -706, [](CEditNode* end) { Put<CEditFrac>(end, {u"1", u""}); }},
      {"sum with an empty upper limit", -371, [](CEditNode* end) { Put<CEditSigmaSubsup>(end, {u"", u"k=1"}); }},
      {"empty fence at 8 points", -282, [](CEditNode* end) { Put<CEditFenced>(end, {u""}); }},
      {"empty fraction at 8 points", -282, [](CEditNode* end) { Put<CEditFrac>(end, {u"", u""}); }},
  };
  for (const ROW& row : rows) {
    std::unique_ptr<CEditMath> formula(MakeFormula(u""));
    CEditNode* end = formula->GetEditChildAt(0);
    // Has to come before the element is put in, because Put copies the height of this end to the
    // element.
    end->SetLogFontHeight(row.lfHeight);
    row.put(end);
    // Both formulas are laid out before the comparison, so that the heights of their nodes and
    // their measured sizes are settled in the same way.
    Layout(*formula);
    std::unique_ptr<CEditMath> read = Imported(Exported(formula.get()));
    Layout(*read);
    CEditNode* element = formula->GetEditChildAt(0);
    CEditNode* readElement = read->GetEditChildAt(0);
    // Stops here when the counts differ, since the loop below uses the same index in both
    // elements.
    ASSERT_EQ(readElement->GetChildCount(), element->GetChildCount()) << row.name;
    for (int i = 0; i < element->GetChildCount(); ++i)
      EXPECT_EQ(readElement->GetEditChildAt(i)->m_lf->lfHeight, element->GetEditChildAt(i)->m_lf->lfHeight)
          << row.name << ", child " << i;
    // The sizes of the whole formula also catch a difference that the heights of the element's
    // direct children do not show.
    EXPECT_EQ(read->m_nWidth, formula->m_nWidth) << row.name;
    EXPECT_EQ(read->m_nHeight, formula->m_nHeight) << row.name;
  }
}

TEST_F(MathMLTest, TooFewChildrenAndUnknownElementsGiveNothing) {
  // A fraction without its denominator, a double script with one script, an element the reader
  // does not know and a table without rows.
  for (const char16_t* body : {u"<mfrac><mn>1</mn></mfrac>", u"<msubsup><mi>x</mi><mn>1</mn></msubsup>",
                               u"<mstyle><mi>x</mi></mstyle>", u"<mtable/>"}) {
    std::unique_ptr<CEditMath> formula = ImportedText(body);
    // The one child left is the formula's end. No half-filled element stays behind, and the x
    // inside the unknown element is not read either.
    EXPECT_EQ(formula->GetChildCount(), 1) << QString::fromUtf16(body).toStdString();
  }
}

TEST_F(MathMLTest, DeepNestingFailsCleanly) {
  std::string xml;
  for (int i = 0; i < 230; ++i) xml += "<mrow>";
  xml += "<mi>x</mi>";
  for (int i = 0; i < 230; ++i) xml += "</mrow>";
  CDomDocument doc;
  // The parser accepts this depth, so the failure expected below comes from building the node tree
  // and not from reading the text.
  ASSERT_TRUE(doc.loadXML(QString::fromStdString("<math>" + xml + "</math>").toStdU16String()));
  std::unique_ptr<CQVXMLNode> tree(CreateNode(XE_MATH));
  EXPECT_THROW(LoadXmlNodeTree(tree.get(), doc.documentElement()), CMathMLTooDeep);

  CEditEditMath root;
  root.InitContent();
  // The edit root turns the failure into a FALSE result; the exception does not reach the caller.
  EXPECT_FALSE(root.ImportMathML(doc.documentElement()));
  // The two nodes are those of InitContent, so a failed import leaves the root with usable
  // content.
  EXPECT_EQ(root.GetChildCount(), 2);
}

TEST_F(MathMLTest, AnEditRootImportsAMathElement) {
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(u"<math><mfrac><mn>1</mn><mn>2</mn></mfrac></math>"));
  // Unlike the other root above, this one gets no InitContent first: the import has to build the
  // content by itself.
  CEditEditMath root;
  ASSERT_TRUE(root.ImportMathML(doc.documentElement()));
  // The formula and one node after it.
  ASSERT_EQ(root.GetChildCount(), 2);
  auto* formula = dynamic_cast<CEditMath*>(root.GetEditChildAt(0));
  ASSERT_TRUE(formula);
  EXPECT_TRUE(dynamic_cast<CEditFrac*>(formula->GetEditChildAt(0)));
}

// Every element inside an in-text answer carries its mark; only the outermost opens an answer.
TEST_F(MathMLTest, AnAnswerOpensOnceHoweverManyElementsCarryItsMark) {
  std::unique_ptr<CEditMath> formula =
      ImportedText(u"<mrow qvtype=\"cyukai\"><mrow qvtype=\"cyukai\"><mi qvtype=\"cyukai\">x</mi></mrow></mrow>");
  auto* answer = dynamic_cast<CEditMathCyukai*>(formula->GetEditChildAt(0));
  ASSERT_TRUE(answer);
  // The two children are x and the slot's end. Had an inner mark opened an answer as well, child 0
  // would be that answer and the text check below would fail.
  ASSERT_EQ(answer->GetChildCount(), 2);
  EXPECT_EQ(answer->GetEditChildAt(0)->m_strText, CStringW(u"x"));
}

TEST_F(MathMLTest, AFormulaRendersAtItsMeasuredSizeInColour) {
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(u"<math qvtype=\"cyukai\"><mfrac><mn>1</mn><mn>2</mn></mfrac></math>"));
  CEditEditMath root;
  ASSERT_TRUE(root.ImportMathML(doc.documentElement()));
  const QImage image = RenderToBitmap(&root);
  ASSERT_FALSE(image.isNull());
  image.save(QString::fromStdString(BuildPath("formula-bitmap.png")));
  // The measured size is in layout units. At 96 dots per inch 2540 of them become 96 pixels, and
  // the picture must be at least as large as the result.
  SIZE size{root.m_nWidth, root.m_nHeight};
  CCoordMapper mapper;
  mapper.SetResolution(96, 96, 100);
  mapper.LPtoDPSize(&size);
  EXPECT_GE(image.width(), size.cx);
  EXPECT_GE(image.height(), size.cy);
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
  // Looks for one clearly red pixel instead of an exact colour, because smoothed edges are blended
  // with the white ground. The mark on the math element is what gives the formula its colour.
  bool bRed = false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(image.pixel(x, y));
      bRed = bRed || (c.red() > 150 && c.green() < 100 && c.blue() < 100);
    }
  EXPECT_TRUE(bRed);
}

// Stretched fences reach past the formula's measured box, an italic letter's tail past its left
// edge, and a frame lies on its far edges: the picture holds all of the ink, with white all round it.
TEST_F(MathMLTest, AFormulaPictureHoldsAllOfItsInk) {
  const char16_t* const formulas[] = {
      u"<math><mfenced open=\"{\" close=\"}\"><mfenced open=\"(\" close=\")\"><mrow><mi>a</mi><mo>+</mo>"
      u"<mfrac><mi>b</mi><mi>c</mi></mfrac></mrow></mfenced></mfenced></math>",
      u"<math><mtable frame=\"solid\"><mtr><mtd><mn>1</mn></mtd><mtd><mn>0</mn></mtd></mtr>"
      u"<mtr><mtd><mi>a</mi></mtd><mtd><mn>3</mn></mtd></mtr></mtable></math>",
      u"<math><mi>j</mi></math>",
  };
  for (const char16_t* formula : formulas) {
    CDomDocument doc;
    ASSERT_TRUE(doc.loadXML(formula));
    CEditEditMath root;
    ASSERT_TRUE(root.ImportMathML(doc.documentElement()));
    const QImage image = RenderToBitmap(&root);
    // An empty picture has no rows, so the edge checks below would ask for pixels at index -1.
    ASSERT_FALSE(image.isNull());
    // True when the row has no pixel that differs from pure white; a faint smoothed edge is enough
    // to make it false.
    const auto whiteRow = [&image](int y) {
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
      return true;
    };
    const auto whiteColumn = [&image](int x) {
      for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
      return true;
    };
    const std::string name = QString::fromStdU16String(formula).left(40).toStdString();
    // Ink cut off by the picture would reach its outermost row or column, so four white edges show
    // that nothing is missing.
    EXPECT_TRUE(whiteRow(0)) << name;
    EXPECT_TRUE(whiteRow(image.height() - 1)) << name;
    EXPECT_TRUE(whiteColumn(0)) << name;
    EXPECT_TRUE(whiteColumn(image.width() - 1)) << name;
  }
}

// Ink that stays within the measured box adds nothing: the picture is the box with one white
// pixel round it, for a formula taller than wide as for one wider than tall.
TEST_F(MathMLTest, AFormulaPictureWithItsInkInsideItsBoxIsTheBoxAndOnePixelRound) {
  for (const char16_t* formula : {u"<math><msup><mi>x</mi><mn>2</mn></msup></math>",
                                  u"<math><mi>a</mi><mo>+</mo><mi>b</mi><mo>+</mo><mi>c</mi></math>"}) {
    CDomDocument doc;
    ASSERT_TRUE(doc.loadXML(formula));
    CEditEditMath root;
    ASSERT_TRUE(root.ImportMathML(doc.documentElement()));
    const QImage image = RenderToBitmap(&root);
    SIZE size{root.m_nWidth, root.m_nHeight};
    CCoordMapper mapper;
    // The same resolution as for the picture is needed here, because the comparison is exact and a
    // pixel of rounding would fail it.
    mapper.SetResolution(96, 96, 100);
    mapper.LPtoDPSize(&size);
    // One pixel on each side adds two to both measures: a box of 30 by 20 pixels gives a picture
    // of 32 by 22.
    EXPECT_EQ(image.size(), QSize(size.cx + 2, size.cy + 2)) << QString::fromStdU16String(formula).toStdString();
  }
}

// Without a width of its own, a formula is laid out within the screen: one wider than the screen
// is drawn folded within it.
TEST_F(MathMLTest, AFormulaWiderThanTheScreenRendersFoldedWithinIt) {
  std::u16string sum = u"<mn>1</mn>";
  // Gives 401 ones and 400 plus signs in a single numerator, so the folding has to happen inside
  // the fraction and not between the formula's own elements.
  for (int i = 0; i < 400; ++i) sum += u"<mo>+</mo><mn>1</mn>";
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(u"<math><mfrac><mrow>" + sum + u"</mrow><mn>2</mn></mfrac></math>"));
  CEditEditMath root;
  ASSERT_TRUE(root.ImportMathML(doc.documentElement()));
  const QImage image = RenderToBitmap(&root);
  ASSERT_FALSE(image.isNull());
  // An upper bound is enough: where the lines break depends on the fonts.
  EXPECT_LE(image.width(), kVirtualScreenWidth);
}

// Prescripts as MathML producers write them, after an empty <mprescripts/>, read into the same
// element as the nested form this program writes; a shape no element holds fails the import.
TEST_F(MathMLTest, StandardPrescriptsReadAsTheNestedFormAndOtherShapesFail) {
  auto imported = [this](const std::u16string& body, BOOL* ok) {
    CDomDocument doc;
    EXPECT_TRUE(doc.loadXML(u"<math><mmultiscripts>" + body + u"</mmultiscripts></math>"));
    CEditEditMath root;
    // Gives the root its two nodes before the import, so that after a failure there is still a
    // child 0 to export and the count below holds in both cases.
    root.InitContent();
    *ok = root.ImportMathML(doc.documentElement());
    EXPECT_EQ(root.GetChildCount(), 2);
    return Exported(root.GetEditChildAt(0));
  };
  // Each row has one formula in both spellings. Scripts come in pairs of lower and upper: in the
  // first row 1 and 2 follow the base, 3 and 4 stand before it, and none marks an empty place. The
  // fourth row has an empty pair behind the base, which must read like no pair at all.
  const struct {
    const char16_t* standard;
    const char16_t* nested;
  } same[] = {
      {u"<mi>x</mi><mn>1</mn><mn>2</mn><mprescripts/><mn>3</mn><mn>4</mn>",
       u"<mi>x</mi><mn>1</mn><mn>2</mn><mprescripts><mn>3</mn><mn>4</mn></mprescripts>"},
      {u"<mi>x</mi><mprescripts/><mn>3</mn><none/>", u"<mi>x</mi><mprescripts><mn>3</mn><none/></mprescripts>"},
      {u"<mi>x</mi><mprescripts/><none/><mn>4</mn>", u"<mi>x</mi><mprescripts><none/><mn>4</mn></mprescripts>"},
      {u"<mi>x</mi><none/><none/><mprescripts/><mn>3</mn><mn>4</mn>",
       u"<mi>x</mi><mprescripts><mn>3</mn><mn>4</mn></mprescripts>"},
      {u"<mi>x</mi><mn>1</mn><none/><mprescripts/><mn>3</mn><none/>",
       u"<mi>x</mi><mn>1</mn><none/><mprescripts><mn>3</mn><none/></mprescripts>"},
      {u"<mi>C</mi><mn>2</mn><none/><mprescripts/><mn>5</mn><none/>",
       u"<mi>C</mi><mn>2</mn><none/><mprescripts><mn>5</mn><none/></mprescripts>"},
  };
  for (const auto& c : same) {
    BOOL standardOk = FALSE, nestedOk = FALSE;
    const std::string standard = imported(c.standard, &standardOk);
    const std::string nested = imported(c.nested, &nestedOk);
    const std::string name = QString::fromStdU16String(c.standard).toStdString();
    EXPECT_TRUE(standardOk) << name;
    EXPECT_TRUE(nestedOk) << name;
    // Requires the prescripts in the text as well, since two exports that both lost them would
    // still be equal.
    EXPECT_NE(standard.find("<mprescripts>"), std::string::npos) << name << ": " << standard;
    EXPECT_EQ(standard, nested) << name;
  }
  // Shapes that fail: no prescripts, two pairs behind the base, two pairs before it, half a pair,
  // a pair of empty places, a lower script behind with an upper one before, the separator twice,
  // scripts after the nested form, and no children at all.
  for (const char16_t* unreadable : {
           u"<mi>x</mi><mn>1</mn><mn>2</mn>",
           u"<mi>x</mi><mn>1</mn><mn>2</mn><mn>5</mn><mn>6</mn><mprescripts/><mn>3</mn><mn>4</mn>",
           u"<mi>x</mi><mprescripts/><mn>3</mn><mn>4</mn><mn>5</mn><mn>6</mn>",
           u"<mi>x</mi><mprescripts/><mn>3</mn>",
           u"<mi>x</mi><mprescripts/><none/><none/>",
           u"<mi>x</mi><mn>1</mn><none/><mprescripts/><none/><mn>4</mn>",
           u"<mi>x</mi><mprescripts/><mprescripts/><mn>3</mn><mn>4</mn>",
           u"<mi>x</mi><mprescripts><mn>3</mn><mn>4</mn></mprescripts><mn>1</mn><mn>2</mn>",
           u"",
       }) {
    // Starts as TRUE, so that the FALSE expected below can only come from the import. The flags
    // above start as FALSE for the same reason.
    BOOL ok = TRUE;
    imported(unreadable, &ok);
    EXPECT_FALSE(ok) << QString::fromStdU16String(unreadable).toStdString();
  }
}

namespace {

// Each node's font below the node, one line each.
std::string Fonts(const CEditNode& node, const std::string& path = "") {
  // A line starts with the path of child indexes, so a failed comparison names the node: the
  // second child of the first child is /0/1. Height, weight, slant and face follow.
  const LOGFONTA& lf = *node.m_lf;
  std::string out = path + " " + std::to_string(lf.lfHeight) + " " + std::to_string(lf.lfWeight) +
                    (lf.lfItalic ? " italic " : " ") + lf.lfFaceName + "\n";
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (const CEditNode* child = node.GetEditChildAt(i)) out += Fonts(*child, path + "/" + std::to_string(i));
  return out;
}

// Changes a copy of the font and sets it through the node, so that the change applies to this node
// and is not written through its font handle.
void Reformat(CEditNode* node, const std::function<void(LOGFONTA&)>& change) {
  LOGFONTA lf = *node->m_lf;
  change(lf);
  node->SetLogFont(lf, nullptr);
}

}  // namespace

// A slot end keeps its own font when the slot's last token, which it would otherwise be read
// with, is formatted apart from it: after the token or after an element that follows it.
TEST_F(MathMLTest, ASlotEndFormattedApartFromItsLastTokenKeepsItsFont) {
  auto upright = [](LOGFONTA& lf) { lf.lfItalic = FALSE; };
  auto bold = [](LOGFONTA& lf) { lf.lfWeight = FW_BOLD; };
  auto face = [](LOGFONTA& lf) { std::strcpy(lf.lfFaceName, "\x82l\x82r \x82o\x96\xBE\x92\xA9"); };
  struct ROW {
    const char* name;
    std::function<CEditNode*(CEditNode*)> put;  // the element, and the character to reformat
    std::function<void(LOGFONTA&)> change;
  };
  // The indexes count slot ends too: an exponent on x has the children x, end, 2, end, so child 2
  // is the exponent's character.
  const ROW rows[] = {
      {"numerator made upright", [](CEditNode* end) { return Put<CEditFrac>(end, {u"1", u"2"})->GetEditChildAt(0); },
       upright},
      {"exponent made bold", [](CEditNode* end) { return Put<CEditSuper>(end, {u"x", u"2"})->GetEditChildAt(2); }, bold},
      {"numerator ending in an element after a character in another face",
       [](CEditNode* end) {
         // The numerator's children are a, +, end, so child 2 is its end. The power goes in before
         // that end, and child 1 is still the plus sign, which is then a character followed by an
         // element.
         auto* frac = Put<CEditFrac>(end, {u"a+", u"2"});
         Put<CEditSuper>(frac->GetEditChildAt(2), {u"x", u"2"});
         return frac->GetEditChildAt(1);
       },
       face},
      {"base in another face", [](CEditNode* end) { return Put<CEditSub>(end, {u"x", u"n"})->GetEditChildAt(0); }, face},
  };
  for (const ROW& row : rows) {
    std::unique_ptr<CEditMath> formula(MakeFormula(u""));
    // Only the one character is reformatted. Its slot's end keeps the former font, so the two
    // differ when the formula is written.
    Reformat(row.put(formula->GetEditChildAt(0)), row.change);
    Layout(*formula);
    std::unique_ptr<CEditMath> read = Imported(Exported(formula.get()));
    // Compares the fonts of the whole element, slot ends included, and not just that of the
    // changed character.
    EXPECT_EQ(Fonts(*read->GetEditChildAt(0)), Fonts(*formula->GetEditChildAt(0))) << row.name;
  }
}

// A character outside the basic plane is one node, as typing it makes one, and reads back as
// that one node: its two halves are no characters of their own.
TEST_F(MathMLTest, ACharacterOfTwoUnitsReadsBackAsOneNode) {
  const std::u16string pair = u"\U0002000B";
  // Two of the four characters lie outside the basic plane, so the token has six UTF-16 units but
  // must give four nodes.
  std::unique_ptr<CEditMath> read = ImportedText((u"<mi>a" + pair + u"b\U0001D465</mi>").c_str());
  std::vector<std::u16string> texts;
  // The type check leaves out the slot's end, which is a child as well but no character.
  for (CQVXMLNode* child : read->m_arrChildren)
    if (child->m_nType == NTYPE_EDITMATHCHAR) texts.push_back(child->m_strText.str());
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"a", pair, u"b", u"\U0001D465"}));
  // Writing must keep the pairs whole too: an export read back and written again gives the same
  // text.
  EXPECT_EQ(Exported(Imported(Exported(read.get())).get()), Exported(read.get()));
}

// A token of white space alone is marked to be kept, a tab as much as a blank: the DOM would
// drop it.
TEST_F(MathMLTest, ATokenOfATabAloneReadsBack) {
  std::unique_ptr<CEditMath> formula(MakeFormula(u"\t"));
  const std::string xml = Exported(formula.get());
  EXPECT_NE(xml.find("xml:space=\"preserve\""), std::string::npos) << xml;
  // Had the tab been dropped on reading, the second export would lack its token and the texts
  // would differ.
  EXPECT_EQ(Exported(Imported(xml).get()), xml);
}
