/*
 * Runs each stylesheet through libxslt twice, as written and after DispatchPathTemplatesByMode has
 * worked on its parsed document, and expects the same text from both. Apply takes source and
 * templates from text to serialized result and also passes on whether the rewrite took place. The
 * table sets out which shapes are to be rewritten and which refused, and a last test pins the
 * exact output, so that two equally wrong results cannot pass as equal.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <string>

#include "platform/DomLibrary.h"
#include "platform/TemplateDispatch.h"

namespace {

struct RESULT {
  std::string text;
  // Stays false when no rewrite was asked for.
  bool rewritten = false;
};

// libxslt's own result, with or without the templates keyed by mode first.
RESULT Apply(const std::string& source, const std::string& templates, bool dispatchByMode) {
  InitDomLibrary();
  RESULT result;
  const std::string style =
      "<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='1.0'>" + templates + "</xsl:stylesheet>";
  xmlDoc* input = xmlReadMemory(source.data(), int(source.size()), nullptr, nullptr, 0);
  xmlDoc* styleDoc = xmlReadMemory(style.data(), int(style.size()), nullptr, nullptr, 0);
  if (!input || !styleDoc) {
    ADD_FAILURE() << "the fixture does not parse";
    // Either document may be null here, which xmlFreeDoc accepts, so the one that did parse is
    // still released.
    xmlFreeDoc(input);
    xmlFreeDoc(styleDoc);
    return result;
  }
  // The rewrite has to come before xsltParseStylesheetDoc: it edits the document tree, and
  // templates already compiled from that tree would not follow the change.
  if (dispatchByMode) result.rewritten = DispatchPathTemplatesByMode(styleDoc);
  // A stylesheet that compiles owns styleDoc, and xsltFreeStylesheet frees both; freeing the
  // document separately after that would free it twice.
  xsltStylesheet* sheet = xsltParseStylesheetDoc(styleDoc);
  // Without a stylesheet there is no output, and the text stays empty, which the table test
  // refuses before it compares.
  xmlDoc* output = sheet ? xsltApplyStylesheet(sheet, input, nullptr) : nullptr;
  xmlChar* bytes = nullptr;
  int length = 0;
  if (output && xsltSaveResultToString(&bytes, &length, output, sheet) == 0 && bytes)
    result.text.assign(reinterpret_cast<const char*>(bytes), std::size_t(length));
  xmlFree(bytes);
  xmlFreeDoc(output);
  xsltFreeStylesheet(sheet);
  xmlFreeDoc(input);
  return result;
}

// The two dmon elements hold different texts, so a template run for the wrong position shows up as
// q1 in place of q2. The second has no smon.
const char kSource[] =
    "<print><kim><sp>name</sp></kim>"
    "<dmon><mon><dai><sp>q1</sp></dai><ran><sp>a1</sp></ran></mon><smon><dai><sp>m1</sp></dai></smon></dmon>"
    "<dmon><mon><dai><sp>q2</sp></dai><ran><sp>a2</sp></ran></mon></dmon>"
    "<gai><sp>g1</sp></gai></print>";

// The writer's shape: every call names the template of its part.
const char kWriterCalls[] =
    "<xsl:template match='/'><r><xsl:apply-templates select='/print/kim'/>"
    "<xsl:apply-templates select='/print/dmon[2]/mon/dai'/><xsl:apply-templates select='/print/dmon[1]/mon/dai'/>"
    "<xsl:apply-templates select='/print/dmon[1]/smon[1]/dai'/><xsl:apply-templates select='/print/dmon[1]/mon/ran'/>"
    "<xsl:apply-templates select='/print/gai[1]'/><xsl:call-template name='end'/></r></xsl:template>";
// Each match path here equals a select in kWriterCalls letter for letter, and no node matches two
// of them. The n attribute records which position's template ran, apart from the text it read.
const char kWriterTemplates[] =
    "<xsl:template match='/print/kim'><k><xsl:value-of select='sp[1]'/></k></xsl:template>"
    "<xsl:template match='/print/dmon[1]/mon/dai'><p n='1'><xsl:value-of select='sp[1]'/></p></xsl:template>"
    "<xsl:template match='/print/dmon[2]/mon/dai'><p n='2'><xsl:value-of select='sp[1]'/></p></xsl:template>"
    "<xsl:template match='/print/dmon[1]/smon[1]/dai'><m><xsl:value-of select='sp[1]'/></m></xsl:template>"
    "<xsl:template match='/print/dmon[1]/mon/ran'><a><xsl:value-of select='.'/></a></xsl:template>"
    "<xsl:template match='/print/gai[1]'><g><xsl:value-of select='sp'/></g></xsl:template>"
    "<xsl:template name='end'><e/></xsl:template>";

struct DISPATCH_CASE {
  const char* name;
  std::string templates;
  // What DispatchPathTemplatesByMode must return for these templates; false goes with a sheet that
  // is left to ordinary matching.
  bool rewritten;
};

// Each case gives libxslt's own result either way; those where a node could match two
// templates, or a call could reach one by another route, are left to libxslt as they are.
const DISPATCH_CASE kCases[] = {
    {"WriterShape", std::string(kWriterCalls) + kWriterTemplates, true},
    {"CallOfAPartWithoutTemplate",
     "<xsl:template match='/'><r><xsl:apply-templates select='/print/dmon[2]/mon/ran'/></r></xsl:template>" +
         std::string(kWriterTemplates),
     false},
    {"SamePathTwice",
     std::string(kWriterCalls) + kWriterTemplates + "<xsl:template match='/print/dmon[1]/mon/dai'><twice/></xsl:template>",
     false},
    {"OverlappingPaths",
     std::string(kWriterCalls) + kWriterTemplates + "<xsl:template match='/print/dmon/mon/dai'><any/></xsl:template>",
     false},
    {"GeneralPattern", std::string(kWriterCalls) + kWriterTemplates + "<xsl:template match='sp'><s/></xsl:template>",
     false},
    {"RelativeCall",
     std::string(kWriterCalls) + kWriterTemplates +
         "<xsl:template match='/print/dmon[2]/mon/ran'><xsl:apply-templates select='../dai'/></xsl:template>",
     false},
    {"CallWithoutSelect",
     "<xsl:template match='/'><r><xsl:apply-templates/></r></xsl:template>" + std::string(kWriterTemplates), false},
    {"ModesOfTheirOwn",
     std::string(kWriterCalls) + kWriterTemplates + "<xsl:template match='/print/gai[1]' mode='x'><x/></xsl:template>",
     false},
    {"PositionWithLeadingZero",
     "<xsl:template match='/'><r><xsl:apply-templates select='/print/dmon[01]/mon/dai'/></r></xsl:template>"
     "<xsl:template match='/print/dmon[01]/mon/dai'><z/></xsl:template>",
     false},
};

class TemplateDispatch : public testing::TestWithParam<DISPATCH_CASE> {};

// Equal text alone would also hold if nothing were ever rewritten, and the flag alone would not
// show a changed result, so each case checks both.
TEST_P(TemplateDispatch, GivesLibxsltsOwnResult) {
  const DISPATCH_CASE& c = GetParam();
  const RESULT plain = Apply(kSource, c.templates, false);
  const RESULT keyed = Apply(kSource, c.templates, true);
  // Two failed transformations would give equal empty strings and prove nothing.
  ASSERT_FALSE(plain.text.empty());
  EXPECT_EQ(keyed.text, plain.text);
  EXPECT_EQ(keyed.rewritten, c.rewritten);
}

// The case name becomes part of the test's name, so names in the table must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateDispatch, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DISPATCH_CASE>& info) { return std::string(info.param.name); });

// The parts follow the order of the calls, not of the source: dmon[2] is called first, so q2
// stands before q1.
TEST(TemplateDispatch, WriterShapeReadsEveryPart) {
  EXPECT_EQ(Apply(kSource, std::string(kWriterCalls) + kWriterTemplates, true).text,
            "<?xml version=\"1.0\"?>\n<r><k>name</k><p n=\"2\">q2</p><p n=\"1\">q1</p><m>m1</m><a>a1</a><g>g1</g><e/></r>\n");
}

}  // namespace
