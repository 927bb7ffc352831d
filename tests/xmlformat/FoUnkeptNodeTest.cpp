// A node where the sheet file has no form for it stops the build with the reason, instead of
// being left out of the file.

#include "elements/EditCyukai.h"
#include "elements/EditGraphic.h"
#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "elements/EditRubyBase.h"
#include "math/EditMathCR.h"
#include "math/EditMathContainer.h"
#include "math/MathNodeTypes.h"
#include "tests/xmlformat/FoBuildFixture.h"

namespace {

// The returned node is already in the tree. Its kanji and kana boxes come from
// CreatePartsFromChar, so that call has to run before a case reaches for GetKanjiBox or
// GetRightKanaBox.
CEditKan* AddKanbun(CQVXMLNode* parent) {
  auto* kan = AddNode(parent, new CEditKan());
  CEditChar kanji(u'人');
  kan->CreatePartsFromChar(&kanji, FALSE);
  return kan;
}

// Returns an answer with its own text and line end that no tree holds yet; the caller has to
// insert it somewhere.
CEditNode* NewAnswer() {
  auto* answer = new CEditCyukai();
  AddText(answer, u"a");
  AddLineEnd(answer);
  return answer;
}

struct UNKEPT_CASE {
  const char* name;
  // Gets a sentence that already holds the text "t" and has no line end yet; the test adds that
  // after the call.
  void (*fill)(CEditSentence*);
  // The whole expected message, compared for equality, so a change of wording in the builder has
  // to be made here too.
  const char16_t* error;
};

const UNKEPT_CASE kCases[] = {
    {"TableInAFormula",
     [](CEditSentence* s) {
       auto* table = new CEditTable();
       table->CreateCells(1, 1);
       AddFormula(s, u"x")->InsertChild(1, table);
     },
     u"a formula holds a node that MathML cannot hold: CEditTable"},
    {"QuestionNumberInAFormula", [](CEditSentence* s) { AddFormula(s, u"x")->InsertChild(0, new CEditDmonno(0)); },
     u"a formula holds a node that MathML cannot hold: CEditDmonno"},
    {"PictureInAFormulasElement",
     [](CEditSentence* s) {
       // The picture sits one level down, inside a second formula node. The expected message names
       // CEditGraphic and not CEditMath, so the builder has to look into nested elements and
       // report the node that does not fit.
       CEditMath* formula = AddFormula(s, u"");
       auto* inner = new CEditMath();
       inner->AppendChild(new CEditGraphic());
       inner->AppendChild(new CEditMathCR());
       formula->InsertChild(0, inner);
     },
     u"a formula holds a node that MathML cannot hold: CEditGraphic"},
    // A formula element no MathML form is known for.
    {"UnknownElementInAFormula",
     [](CEditSentence* s) {
       // The node is made from the container class itself with a fraction's type code; the message
       // reports the class name and not the code.
       auto* element = new CEditMathContainer(NTYPE_EDITFRAC);
       element->AppendChild(new CEditMathCR());
       AddFormula(s, u"x")->InsertChild(1, element);
     },
     u"a formula holds a node that MathML cannot hold: CEditMathContainer"},
    {"AnswerAfterAKanji",
     [](CEditSentence* s) {
       CEditKunten* kanji = AddKanbun(s)->GetKanjiBox();
       kanji->InsertChild(1, NewAnswer());
     },
     u"a node of another class where a kanbun character belongs"},
    {"FormulaInAKanaBox", [](CEditSentence* s) { AddFormula(AddKanbun(s)->GetRightKanaBox(), u"x"); },
     u"a node of another class where a kanbun character belongs"},
    {"RubyBaseAloneInALine", [](CEditSentence* s) { AddLineEnd(AddNode(s, new CEditRubyBase())); },
     u"a line holds a node that the sheet file cannot hold"},
};

class FoUnkeptNodeTest : public FoBuildTest, public ::testing::WithParamInterface<UNKEPT_CASE> {};

// The fill step stands between ordinary text and the line end, so the odd node is met in the
// middle of a sentence. Both the FALSE result and the error text are checked.
TEST_P(FoUnkeptNodeTest, FailsTheBuildWithItsReason) {
  CEditSentence* sentence = NewSentence();
  AddText(sentence, u"t");
  GetParam().fill(sentence);
  AddLineEnd(sentence);
  CFoBlockContainer root;
  CFoTreeBuilder builder(&m_print);
  EXPECT_FALSE(builder.BuildFoTree(sentence, &root));
  EXPECT_EQ(builder.GetError(), GetParam().error);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FoUnkeptNodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UNKEPT_CASE>& info) { return info.param.name; });

}  // namespace
