/*
 * Checks that reading positional child selects through CChildStepIndex does not change what a
 * stylesheet produces. The same source and templates go through libxslt twice, once untouched and
 * once with the selects rewritten, and the two results must be equal as text. A second group of
 * checks looks at the select attribute itself to see which expressions are rewritten and which
 * stay as they are. The rewrite has to come before the stylesheet is compiled, and the index has
 * to exist while the transformation runs.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <string>

#include "platform/ChildStepIndex.h"
#include "platform/DomLibrary.h"

namespace {

// Left open on purpose: the callers add the templates and the closing tag.
const char kStylesheetStart[] = "<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='1.0'>";

// Gives null when the text is not well formed; otherwise the caller has to free the document.
xmlDoc* Parse(const std::string& text) { return xmlReadMemory(text.data(), int(text.size()), nullptr, nullptr, 0); }

// libxslt's own result, or the result with the positional selects read through the index.
std::string Apply(const std::string& source, const std::string& templates, bool indexed) {
  InitDomLibrary();
  xmlDoc* input = Parse(source);
  xmlDoc* styleDoc = Parse(kStylesheetStart + templates + "</xsl:stylesheet>");
  if (!input || !styleDoc) {
    ADD_FAILURE() << "the fixture does not parse";
    // Either document may be null here, which xmlFreeDoc accepts.
    xmlFreeDoc(input);
    xmlFreeDoc(styleDoc);
    return {};
  }
  // The rewrite edits the attributes in the tree. Compiling reads them, so a later rewrite would
  // have no effect on the result.
  if (indexed) CChildStepIndex::RewriteSelects(styleDoc);
  // On success the sheet owns styleDoc and frees it in xsltFreeStylesheet, which is why styleDoc
  // has no xmlFreeDoc of its own below.
  xsltStylesheet* sheet = xsltParseStylesheetDoc(styleDoc);
  xsltTransformContext* context = sheet ? xsltNewTransformContext(sheet, input) : nullptr;
  xmlDoc* output = nullptr;
  if (context) {
    // Declared inside the block so that it lives through the transformation and is gone before its
    // context and input are freed.
    CChildStepIndex index(context, input);
    output = xsltApplyStylesheetUser(sheet, input, nullptr, nullptr, nullptr, context);
  }
  std::string text;
  xmlChar* bytes = nullptr;
  int length = 0;
  // If any step failed the text stays empty, and the caller treats that as a failure. The frees
  // below accept null, so one path serves both outcomes.
  if (output && xsltSaveResultToString(&bytes, &length, output, sheet) == 0 && bytes)
    text.assign(reinterpret_cast<const char*>(bytes), std::size_t(length));
  xmlFree(bytes);
  xmlFreeDoc(output);
  xsltFreeTransformContext(context);
  xsltFreeStylesheet(sheet);
  xmlFreeDoc(input);
  return text;
}

// The select of the stylesheet's only instruction of that name after the rewrite.
std::string SelectAfterRewrite(const std::string& instruction) {
  xmlDoc* style = Parse(kStylesheetStart + std::string("<xsl:template match='/'>") + instruction +
                        "</xsl:template></xsl:stylesheet>");
  if (!style) return "(does not parse)";
  CChildStepIndex::RewriteSelects(style);
  // Root, then template, then the instruction, each being the first element child of the one
  // before.
  xmlNode* node = xmlFirstElementChild(xmlFirstElementChild(xmlDocGetRootElement(style)));
  // libxml2 returns a copy of the attribute value, so it is freed separately from the document.
  xmlChar* select = node ? xmlGetNoNsProp(node, BAD_CAST "select") : nullptr;
  std::string text = select ? reinterpret_cast<const char*>(select) : "";
  xmlFree(select);
  xmlFreeDoc(style);
  return text;
}

// The first dai has four sp children in no namespace: a, b, c and an empty one. Those inside kasen
// and the x:sp do not count, so sp[3] is c, sp[4] is empty and sp[5] is missing. The second dai
// has just d.
const char kSource[] =
    "<print xmlns:x='urn:x'><dai><sp>a</sp><kasen><sp>k1</sp><sp>k2</sp></kasen><sp>b</sp><x:sp>ns</x:sp>"
    "<math><m>1</m></math><kasen><sp>k3</sp></kasen><sp>c</sp><sp/></dai><dai><sp>d</sp></dai></print>";

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
struct SELECT_CASE {
  const char* name;
  const char* templates;
};

// Runs among siblings of other names and namespaces, nested, missing, copied, and from the
// document itself.
const SELECT_CASE kSelects[] = {
    {"RunsByPosition",
     "<xsl:template match='/'><r><xsl:apply-templates select='print/dai'/></r></xsl:template>"
     "<xsl:template match='dai'><p><xsl:value-of select='sp[1]'/>|<xsl:value-of select='sp[3]'/>|"
     "<xsl:value-of select='sp[4]'/>|<xsl:value-of select='sp[5]'/></p></xsl:template>"},
    {"NestedSteps",
     "<xsl:template match='/'><r><xsl:apply-templates select='print/dai'/></r></xsl:template>"
     "<xsl:template match='dai'><p><xsl:value-of select='kasen[1]/sp[2]'/>|<xsl:value-of select='kasen[2]/sp[1]'/>|"
     "<xsl:value-of select='kasen[2]/sp[2]'/>|<xsl:value-of select='kasen[3]/sp[1]'/></p></xsl:template>"},
    {"CopiedElements",
     "<xsl:template match='/'><r><xsl:for-each select='print/dai'><xsl:copy-of select='math[1]'/>"
     "<xsl:copy-of select='kasen[2]'/><xsl:copy-of select='math[2]'/></xsl:for-each></r></xsl:template>"},
    {"FromTheDocument",
     "<xsl:template match='/'><r><xsl:value-of select='print[1]/dai[2]/sp[1]'/><xsl:copy-of select='print[2]'/></r>"
     "</xsl:template>"},
    {"HugePosition",
     "<xsl:template match='/'><r><xsl:value-of select='print[1]/dai[99999999999999999999]/sp[1]'/>"
     "<xsl:value-of select='print[1]/dai[4294967297]/sp[1]'/></r></xsl:template>"},
    {"ContextOfAnotherKind",
     "<xsl:template match='/'><r><xsl:for-each select='print/dai/sp/text()'><xsl:value-of select='sp[1]'/>"
     "</xsl:for-each><xsl:for-each select='print/namespace::*'><xsl:value-of select='sp[1]'/></xsl:for-each></r>"
     "</xsl:template>"},
};

// In HugePosition, 4294967297 is 2 to the 32nd plus 1. Cut to 32 bits it would become 1 and select
// the first dai, where libxslt selects nothing.
class ChildStepIndexSelects : public testing::TestWithParam<SELECT_CASE> {};

TEST_P(ChildStepIndexSelects, GiveLibxsltsOwnResult) {
  const std::string plain = Apply(kSource, GetParam().templates, false);
  // Two failed runs would both give an empty text and compare equal, so the plain result must hold
  // something first.
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(Apply(kSource, GetParam().templates, true), plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildStepIndexSelects, testing::ValuesIn(kSelects),
                         [](const testing::TestParamInfo<SELECT_CASE>& info) { return std::string(info.param.name); });

TEST(ChildStepIndex, RewritesOnlyChildStepsWithAPositionEach) {
  const std::string rewritten = SelectAfterRewrite("<xsl:value-of select='a.b-c_1[12]/sp[3]'/>");
  EXPECT_NE(rewritten, "a.b-c_1[12]/sp[3]");
  // Each step turns into a pair of arguments, the quoted name and its position, in the order of
  // the path.
  EXPECT_NE(rewritten.find("'a.b-c_1', 12, 'sp', 3"), std::string::npos) << rewritten;
  EXPECT_NE(SelectAfterRewrite("<xsl:copy-of select='math[1]'/>"), "math[1]");
  // These have to stay untouched: positions other than a plain number from 1 without leading zero
  // or space, steps without a position, other axes, prefixed names, unions, absolute or malformed
  // paths, and elements other than the supported instructions. The last one binds the prefix
  // qr70-steps to another namespace.
  for (const char* instruction :
       {"<xsl:value-of select='sp[0]'/>", "<xsl:value-of select='sp[01]'/>", "<xsl:value-of select='sp'/>",
        "<xsl:value-of select='sp[1]/text()'/>", "<xsl:value-of select='sp[ 1]'/>", "<xsl:value-of select='sp[last()]'/>",
        "<xsl:value-of select='../sp[1]'/>", "<xsl:value-of select='x:sp[1]' xmlns:x='urn:x'/>",
        "<xsl:value-of select='sp[1]|sp[2]'/>", "<xsl:value-of select='/sp[1]'/>", "<xsl:value-of select='sp[1]/'/>",
        "<xsl:value-of select='sp[1]sp[2]'/>", "<xsl:value-of select='.[1]'/>", "<xsl:value-of select='sp[1]/-a[1]'/>",
        "<xsl:value-of select='@a[1]'/>", "<xsl:apply-templates select='sp[1]'/>",
        "<sp select='sp[1]'/>", "<xsl:value-of select='sp[1]' xmlns:qr70-steps='urn:other'/>"}) {
    const std::string select = instruction;
    // The expected value is cut from the instruction itself: 8 is the length of select=' and the
    // text runs to the next quote.
    const std::size_t start = select.find("select='") + 8;
    EXPECT_EQ(SelectAfterRewrite(instruction), select.substr(start, select.find('\'', start) - start)) << instruction;
  }
}

}  // namespace
