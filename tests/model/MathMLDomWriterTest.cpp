/*
 * Builds small MathML trees in memory, writes them into a DOM document with WriteDomAttributes and
 * compares the saved XML text with the exact string expected. The fixture's Write does the round
 * through a temporary file and also checks the writer's return value. Because whole strings are
 * compared, the tests fix the order of the attributes and the absence of those left at their
 * defaults. The last test goes the other way too, feeding the written attributes into a new node
 * through SetAttribute.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <string>

#include "model/AttributeReader.h"
#include "model/MathMLDomWriter.h"
#include "model/MathMLLayoutElements.h"
#include "model/MathMLScriptElements.h"
#include "model/MathMLTableElements.h"
#include "model/MathMLTokenElements.h"
#include "model/NodeFactory.h"
#include "platform/AnsiCodePage.h"

namespace {

// Appends the new node before handing it back, so a test can go on setting fields on a node that
// is already in the tree. The tests don't delete what they get from here.
template <class N, class... Args>
N* Add(CQVXMLNode& parent, Args... args) {
  N* child = new N(args...);
  parent.AppendChild(child);
  return child;
}

// The code picks the element name, since mi, mn and mtext share this one class.
CMathMLToken* AddToken(CQVXMLNode& parent, DWORD code, const char16_t* text) {
  CMathMLToken* token = Add<CMathMLToken>(parent, code);
  token->SetText(CStringW(text));
  return token;
}

class MathMLDomWriter : public ::testing::Test {
 protected:
  // Writes the island under a "math" element and returns the saved document.
  std::string Write(CMathMLMath& math, BOOL expected = TRUE) {
    CDomDocument doc;
    CDomNode element = doc.appendChild(doc.createElement(u"math"));
    // EXPECT rather than ASSERT: the document is still saved and returned when the result differs,
    // so the caller's comparison shows what was written. A test of a failing child passes FALSE
    // and still gets the partial XML.
    EXPECT_EQ(WriteDomAttributes(&math, DOM_TARGET{doc, element}), expected);
    // Kept for the read-back test, which looks at the written element after this function has
    // returned and doc has gone out of scope.
    m_element = element;
    // Tests that call Write in a loop reuse this one name, so each save has to replace the content
    // of the one before.
    QString path = m_dir.filePath("island.xml");
    doc.save(path.toStdU16String());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::string bytes = file.readAll().toStdString();
    // Drops a single final line feed so that the expected strings can end at the closing tag. The
    // check for empty comes first because back() on an empty string is undefined.
    if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
    return bytes;
  }

  // QTemporaryDir removes the directory and the saved file when the fixture is destroyed, after
  // each test.
  QTemporaryDir m_dir;
  CDomNode m_element;
  CMathMLMath m_math;
};

// The numbering group's defaults give "ＭＳ Ｐ明朝" at 5 points.
const std::string kDefaultNumberFace = "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE6\x98\x8E\xE6\x9C\x9D";

}  // namespace

// Family and size are written even when nobody set them, while weight, slant and colours stay out
// until they are changed.
TEST_F(MathMLDomWriter, TokenWithTheClassDefaults) {
  AddToken(m_math, XE_MI, u"x");
  EXPECT_EQ(Write(m_math), "<math><mi mathfamily=\"Times New Roman\" mathsize=\"10.5pt\">x</mi></math>");
}

// Three tokens cover the attribute order and the merged values. Bold and italic become one
// mathvariant, "bold-italic" when both are set and the single word otherwise. Pure red is written
// by its name, but RGB(255, 128, 0) as "#ff8000".
TEST_F(MathMLDomWriter, TokenAttributesInTheirOrder) {
  auto* mo = Add<CMathMLOperator>(m_math);
  mo->SetText(CStringW(u"+"));
  mo->m_fontProps.m_nFontWeight = FW_BOLD;
  mo->m_fontProps.m_nFontItalic = 1;
  mo->m_colorProps.m_crColor = RGB(255, 0, 0);
  mo->m_nStretchy = 1;
  auto* mn = AddToken(m_math, XE_MN, u"2");
  // A negative font size gives a positive point size: -423 is written as "12pt". The read-back
  // test uses +423.
  mn->m_fontProps.m_nFontSize = -423;
  mn->m_fontProps.m_nFontItalic = 1;
  mn->m_borderProps.m_crBackground = RGB(255, 128, 0);
  mn->m_charProps.m_nUnderlineStyle = LS_SOLID;
  mn->m_charProps.m_nUnderlineWidth = 3;
  auto* mtext = AddToken(m_math, XE_MTEXT, u"t");
  mtext->m_fontProps.m_nFontWeight = FW_BOLD;
  // The width is 3 here as it is for mn above, but a wave line is written with its style alone,
  // without mathunderlinewidth.
  mtext->m_charProps.m_nUnderlineStyle = LS_WAVE;
  mtext->m_charProps.m_nUnderlineWidth = 3;
  EXPECT_EQ(Write(m_math),
            "<math>"
            "<mo mathfamily=\"Times New Roman\" mathsize=\"10.5pt\" mathvariant=\"bold-italic\" mathcolor=\"Red\" "
            "stretchy=\"true\">+</mo>"
            "<mn mathfamily=\"Times New Roman\" mathsize=\"12pt\" mathvariant=\"italic\" mathbackground=\"#ff8000\" "
            "mathunderlinestyle=\"solid\" mathunderlinewidth=\"thick\">2</mn>"
            "<mtext mathfamily=\"Times New Roman\" mathsize=\"10.5pt\" mathvariant=\"bold\" "
            "mathunderlinestyle=\"wave\">t</mtext>"
            "</math>");
}

// Each token needs a different treatment of its text: the blank gets xml:space="preserve" ahead of
// its other attributes, "<" goes into a CDATA section and "&" is escaped as an entity.
TEST_F(MathMLDomWriter, BlanksMarkupAndAmpersands) {
  CMathMLToken* blank = AddToken(m_math, XE_MTEXT, u" ");
  blank->m_bSpaceOnly = 1;
  AddToken(m_math, XE_MO, u"<");
  AddToken(m_math, XE_MI, u"a&b");
  EXPECT_EQ(Write(m_math),
            "<math>"
            "<mtext xml:space=\"preserve\" mathfamily=\"Times New Roman\" mathsize=\"10.5pt\"> </mtext>"
            "<mo mathfamily=\"Times New Roman\" mathsize=\"10.5pt\"><![CDATA[<]]></mo>"
            "<mi mathfamily=\"Times New Roman\" mathsize=\"10.5pt\">a&amp;b</mi>"
            "</math>");
}

// Layout elements write their own attributes but not the colour and weight set on them, so the
// msub comes out bare although it is red and bold. Context 2 appears as qvtype="cyukai" on both
// math and mrow.
TEST_F(MathMLDomWriter, ElementAttributesWithoutStyles) {
  m_math.m_nContext = 2;
  auto* row = Add<CMathMLRow>(m_math, XE_MROW);
  row->m_nContext = 2;
  auto* sub = Add<CMathMLScript>(*row, XE_MSUB);
  sub->m_colorProps.m_crColor = RGB(255, 0, 0);
  sub->m_fontProps.m_nFontWeight = FW_BOLD;
  Add<CMathMLFrac>(*row)->m_bBevelled = 1;
  auto* fenced = Add<CMathMLFenced>(*row);
  // An opening fence that was emptied is not the same as one left alone: it is written as open="".
  fenced->m_strOpen.Empty();
  fenced->m_strClose = u"]";
  EXPECT_EQ(Write(m_math),
            "<math qvtype=\"cyukai\"><mrow qvtype=\"cyukai\">"
            "<msub/><mfrac bevelled=\"true\"/><mfenced open=\"\" close=\"]\"/>"
            "</mrow></math>");
}

// Alignment 1 writes no attribute, while 0, 2 and 3 give left, right and center. A border style on
// the table is written as its frame.
TEST_F(MathMLDomWriter, TableFrameAndColumnAlignment) {
  const std::pair<LONG, const char*> aligns[] = {
      {1, "<mtable/>"},
      {0, "<mtable columnalign=\"left\"/>"},
      {2, "<mtable columnalign=\"right\"/>"},
      {3, "<mtable columnalign=\"center\"/>"},
  };
  for (const auto& [align, expected] : aligns) {
    // A new root for each alignment; with the fixture's m_math the tables of the earlier passes
    // would pile up in the output.
    CMathMLMath math;
    Add<CMathMLTable>(math)->m_lineProps.m_nTextAlign = align;
    EXPECT_EQ(Write(math), "<math>" + std::string(expected) + "</math>");
  }
  CMathMLMath framed;
  auto* table = Add<CMathMLTable>(framed);
  table->m_borderProps.m_nBorderStyle = LS_SOLID;
  // The inner Add runs first and returns the row, which then receives the cell, giving mtable,
  // mtr, mtd.
  Add<CMathMLTd>(*Add<CMathMLTr>(*table));
  EXPECT_EQ(Write(framed), "<math><mtable frame=\"solid\"><mtr><mtd/></mtr></mtable></math>");
}

// The same side line and number are set on a row and on a token. The row writes both the
// border-after pair and the bango attributes; the token writes only the bango ones, after its font
// attributes.
TEST_F(MathMLDomWriter, SideLineWithItsRunningNumber) {
  auto sideLine = [](CMathMLNode& node) {
    node.m_borderProps.m_nBorderAfterStyle = LS_WAVE;
    node.m_borderProps.m_nBorderAfterWidth = 3;
    node.m_kasenProps.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
      k.nNumberStyle = CKasenRenbanProperties::NumberString;
    });
    node.m_kasenProps.m_strKasenString = u"(ア)";
  };
  sideLine(*Add<CMathMLRow>(m_math, XE_MROW));
  sideLine(*AddToken(m_math, XE_MI, u"y"));
  // Face and size are not set by the test, so they come from the defaults. The string keeps its
  // parentheses, and without a forced number there is no bango-force.
  const std::string bango = " bango-type=\"string\" bango-string=\"(\xE3\x82\xA2)\" bango-font-family=\"" +
                            kDefaultNumberFace + "\" bango-font-size=\"5pt\"";
  EXPECT_EQ(Write(m_math), "<math>"
                           "<mrow border-after-style=\"wave\" border-after-width=\"thick\"" + bango + "/>"
                           "<mi mathfamily=\"Times New Roman\" mathsize=\"10.5pt\"" + bango + ">y</mi>"
                           "</math>");
}

TEST_F(MathMLDomWriter, NumberSizesAndForcedNumbers) {
  const std::pair<LONG, const char*> sizes[] = {{176, "5pt"}, {367, "10.5pt"}, {375, "11pt"}};
  for (const auto& [size, text] : sizes) {
    CMathMLMath math;
    auto* row = Add<CMathMLRow>(math, XE_MROW);
    row->m_borderProps.m_nBorderAfterStyle = LS_SOLID;
    // The init-capture copies the value under a new name because a C++17 lambda cannot capture a
    // structured binding such as size.
    row->m_kasenProps.m_kasen.Modify([numberSize = size](KASEN_RENBAN_FIELDS& k) {
      k.nNumberStyle = CKasenRenbanProperties::NumberCircled;
      k.nForcedNumber = 3;
      k.nNumberSize = numberSize;
      // A zeroed face name leaves bango-font-family out, so the expected text goes from
      // bango-force straight to bango-font-size.
      std::memset(k.szNumberFace, 0, LF_FACESIZE);
    });
    EXPECT_EQ(Write(math), "<math><mrow border-after-style=\"solid\" bango-type=\"maru\" bango-force=\"3\" "
                           "bango-font-size=\"" + std::string(text) + "\"/></math>");
  }
}

// One bad child makes the whole result FALSE but does not stop the walk. The node without a name
// and the null child vanish, the token with the control character keeps its element and attributes
// but loses its text, and the row after them is written in full.
TEST_F(MathMLDomWriter, AFailingChildIsLeftOutAndTheRestWritten) {
  AddToken(m_math, XE_MI, u"a");
  Add<CMathMLNode>(m_math, 0x202);  // a code without an element name
  AddToken(m_math, XE_MI, u"b\x01");  // text that XML cannot hold
  // Pushed straight into the child array, because the point is a null entry in the list itself.
  m_math.m_arrChildren.push_back(nullptr);
  auto* row = Add<CMathMLRow>(m_math, XE_MROW);
  AddToken(*row, XE_MN, u"1");
  EXPECT_EQ(Write(m_math, FALSE),
            "<math>"
            "<mi mathfamily=\"Times New Roman\" mathsize=\"10.5pt\">a</mi>"
            "<mi mathfamily=\"Times New Roman\" mathsize=\"10.5pt\"/>"
            "<mrow><mn mathfamily=\"Times New Roman\" mathsize=\"10.5pt\">1</mn></mrow>"
            "</math>");
}

// The first node carries the code of mrow but is a plain CQVXMLNode, so the class decides and not
// the code. The other two calls lack the node and the target element.
TEST_F(MathMLDomWriter, RefusesWhatIsNoMathMLNodeOrHasNoElement) {
  CDomDocument doc;
  CQVXMLNode plain(XE_MROW);
  EXPECT_FALSE(WriteDomAttributes(&plain, DOM_TARGET{doc, doc.createElement(u"mrow")}));
  EXPECT_FALSE(WriteDomAttributes(nullptr, DOM_TARGET{doc, doc.createElement(u"mrow")}));
  EXPECT_FALSE(WriteDomAttributes(&m_math, DOM_TARGET{doc, CDomNode()}));
}

TEST_F(MathMLDomWriter, WhatIsWrittenReadsBack) {
  auto* mo = Add<CMathMLOperator>(m_math);
  mo->SetText(CStringW(u"∑"));
  mo->m_fontProps.SetFontFamily(WideToAnsi(u"ＭＳ 明朝").c_str());
  mo->m_fontProps.m_nFontSize = 423;
  mo->m_fontProps.m_nFontWeight = FW_BOLD;
  mo->m_colorProps.m_crColor = RGB(0, 0, 128);
  mo->m_borderProps.m_crBackground = RGB(1, 2, 3);
  mo->m_charProps.m_nUnderlineStyle = LS_SOLID;
  mo->m_charProps.m_nUnderlineWidth = 3;
  mo->m_nStretchy = 1;
  mo->m_kasenProps.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
    k.nNumberStyle = CKasenRenbanProperties::NumberAlphaCap;
    k.nForcedNumber = 7;
  });
  // The returned text is not needed here; the call is made for m_element, whose first child is the
  // written mo.
  Write(m_math);

  CDomNode element = m_element.childNodes().item(0);
  std::unique_ptr<CQVXMLNode> read(CreateNode(XE_MO));
  CDomNamedNodeMap attributes = element.attributes();
  for (LONG i = 0; i < attributes.length(); ++i)
    SetAttribute(read.get(), CStringW(attributes.item(i).nodeName()), CStringW(attributes.item(i).nodeValue()));
  // The cast relies on CreateNode building a CMathMLOperator for XE_MO, which the node factory's
  // test checks.
  auto& back = static_cast<CMathMLOperator&>(*read);
  EXPECT_EQ(std::string(back.m_fontProps.m_szFontFamily), std::string(mo->m_fontProps.m_szFontFamily));
  // The size travels as text, "12pt", and must come back as exactly 423.
  EXPECT_EQ(back.m_fontProps.m_nFontSize, 423);
  EXPECT_EQ(back.m_fontProps.m_nFontWeight, FW_BOLD);
  EXPECT_EQ(back.m_fontProps.m_nFontItalic, 0);
  EXPECT_EQ(back.m_colorProps.m_crColor, mo->m_colorProps.m_crColor);
  EXPECT_EQ(back.m_borderProps.m_crBackground, mo->m_borderProps.m_crBackground);
  EXPECT_EQ(back.m_charProps.m_nUnderlineStyle, LS_SOLID);
  EXPECT_EQ(back.m_charProps.m_nUnderlineWidth, 3);
  EXPECT_EQ(back.m_nStretchy, 1);
  EXPECT_EQ(back.m_kasenProps.m_kasen->nNumberStyle, CKasenRenbanProperties::NumberAlphaCap);
  EXPECT_EQ(back.m_kasenProps.m_kasen->nForcedNumber, 7);
  EXPECT_EQ(std::string(back.m_kasenProps.m_kasen->szNumberFace), std::string(mo->m_kasenProps.m_kasen->szNumberFace));
  // Not set above: the default of 176 is written as "5pt" and read back as 176, matching the first
  // pair in the size test.
  EXPECT_EQ(back.m_kasenProps.m_kasen->nNumberSize, 176);
  // Only attributes were passed to the new node, so the text is checked on the DOM element.
  EXPECT_EQ(element.text(), u"∑");
}
