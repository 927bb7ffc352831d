/*
 * Feeds small sheets to the converter and checks what comes out: the part list, the writing
 * direction, the message boxes and the exported text. Convert writes the XML to a temporary file
 * and converts it; TextOf also exports the result and reads it back. SetUp ties m_messages to the
 * converter, so a test can tell a quiet failure from one that shows boxes.
 */
#include <gtest/gtest.h>

#include "convert/TextConverter.h"
#include "model/QVXMLNode.h"
#include "model/XslElements.h"
#include "tests/convert/SheetXmlFixture.h"

using namespace sheet_xml;

namespace {

class XmlConverterTest : public ::testing::Test {
 protected:
  BOOL Convert(const std::string& xml) {
    const std::string path = m_dir.filePath("sheet.tmp").toStdString();
    WriteFile(path, xml);
    return m_converter.Convert(path);
  }
  // Converts and writes the text export; the file read back from CP932.
  std::u16string TextOf(const std::string& xml) {
    const std::string target = m_dir.filePath("out.txt").toStdString();
    // A failed conversion or export gives a text that none of the expected strings match, so the
    // comparison fails with a readable value.
    if (!Convert(xml) || !m_converter.Write(target, FALSE)) return u"<failed>";
    return AnsiToWide(ReadFile(target));
  }

  QTemporaryDir m_dir;
  CTextConverter m_converter;
  std::vector<std::u16string> m_messages;
  void SetUp() override { RecordMessages(m_converter, &m_messages); }
};

TEST_F(XmlConverterTest, SelectPathsGiveMajorMinorAndKind) {
  struct CASE {
    const char16_t* select;
    int major, minor, kind;
  };
  // The index of dmon gives major and counts as 1 when left out; smon[n] gives minor n and mon
  // gives 0. A gai path leaves both at 0, even with index 4, and braces around a path are
  // accepted.
  const CASE cases[] = {
      {u"/print/dmon[2]/smon[3]/kai", 2, 3, CXslApplyTemplates::PartKai},
      {u"/print/dmon[1]/mon/dai", 1, 0, CXslApplyTemplates::PartDai},
      {u"/print/dmon/mon/ran", 1, 0, CXslApplyTemplates::PartRan},
      {u"/print/dmon[2]/smon[1]/setsu", 2, 1, CXslApplyTemplates::PartSetsu},
      {u"{/print/gai[4]}", 0, 0, CXslApplyTemplates::PartGai},
      {u"/print/gai[4]", 0, 0, CXslApplyTemplates::PartGai},
  };
  for (const CASE& c : cases) {
    CXslApplyTemplates part;
    part.m_strSelect = c.select;
    EXPECT_TRUE(CXmlConverter::ReadPartPath(&part));
    EXPECT_EQ(part.m_nMajor, c.major) << PathFromWide(c.select);
    EXPECT_EQ(part.m_nMinor, c.minor) << PathFromWide(c.select);
    EXPECT_EQ(part.m_nPartKind, c.kind) << PathFromWide(c.select);
  }
  // Refused are an unknown last name, a path that stops before it names a part, and an empty one.
  for (const char16_t* bad : {u"/print/kim", u"/print", u"", u"/print/dmon[1]/mon"}) {
    CXslApplyTemplates part;
    part.m_strSelect = bad;
    EXPECT_FALSE(CXmlConverter::ReadPartPath(&part)) << PathFromWide(bad);
  }
}

TEST_F(XmlConverterTest, ConvertFillsThePartListInFlowOrder) {
  ASSERT_TRUE(Convert(SheetXml({{"/print/dmon[2]/smon[3]/kai", ""}, {"/print/dmon/mon/ran", ""}, {"/print/gai[4]", ""}},
                               PageMasters(false), "<fo:block-container/>")));
  const CQVXMLNode* list = m_converter.GetPartList();
  ASSERT_TRUE(list);
  // Three paths and the block container make four children; the container comes last and keeps its
  // own node type.
  ASSERT_EQ(list->GetChildCount(), 4);
  const auto* first = dynamic_cast<const CXslApplyTemplates*>(list->GetChildAt(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->m_nMajor, 2);
  EXPECT_EQ(first->m_nMinor, 3);
  EXPECT_EQ(first->m_nPartKind, CXslApplyTemplates::PartKai);
  const auto* textBox = dynamic_cast<const CXslApplyTemplates*>(list->GetChildAt(2));
  ASSERT_TRUE(textBox);
  EXPECT_EQ(textBox->m_nPartKind, CXslApplyTemplates::PartGai);
  EXPECT_EQ(list->GetChildAt(3)->m_nType, DWORD(XE_FO_BLOCK_CONTAINER));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(XmlConverterTest, QuietFailuresShowNoBox) {
  // One unknown path fails the whole conversion, even though the first part is valid.
  EXPECT_FALSE(Convert(SheetXml({{"/print/dmon[1]/mon/dai", ""}, {"/print/kim", ""}})));
  EXPECT_FALSE(Convert("<?xml version=\"1.0\"?><print><dmon/></print>"));
  EXPECT_FALSE(m_converter.Convert(""));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(XmlConverterTest, SyntaxErrorShowsOneParseBox) {
  EXPECT_FALSE(Convert("<?xml version=\"1.0\"?><print><dmon></print>"));
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].rfind(u"XML Parsing Error: Code=0x", 0), 0u);
  EXPECT_NE(m_messages[0].find(u"Source=Line:1; Char:"), std::u16string::npos);
}

TEST_F(XmlConverterTest, StylesheetThatFailsShowsTheXsltBoxes) {
  // The XML itself is well-formed; the lone bracket is a bad XPath expression, so parsing succeeds
  // and the stylesheet fails.
  const std::string broken = SheetXml({{"/print/dmon[1]/mon/dai", Part("<xsl:value-of select=\"(\"/>")}});
  EXPECT_FALSE(Convert(broken));
  ASSERT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[0], u"XSLTでのエラー");
  EXPECT_EQ(m_messages[1].rfind(u"XSLT Error: Code=0x", 0), 0u);
}

TEST_F(XmlConverterTest, OnlyTheFirstPageMasterDecidesTheDirection) {
  const std::vector<PART> parts{{"/print/dmon[1]/mon/dai", Part(Block("本文"))}};
  const std::string secondOnly =
      "<fo:layout-master-set><fo:simple-page-master master-name=\"A\"/>"
      "<fo:simple-page-master master-name=\"B\" writing-mode=\"tb-rl\"/></fo:layout-master-set>";
  // Master A has no writing-mode and B is vertical, yet the sheet is horizontal. The later calls
  // turn the same converter vertical and back again, so each conversion has to set the flag anew.
  ASSERT_TRUE(Convert(SheetXml(parts, secondOnly)));
  EXPECT_FALSE(m_converter.IsVertical());
  ASSERT_TRUE(Convert(SheetXml(parts, true)));
  EXPECT_TRUE(m_converter.IsVertical());
  ASSERT_TRUE(Convert(SheetXml(parts, false)));
  EXPECT_FALSE(m_converter.IsVertical());
}

TEST_F(XmlConverterTest, PointsTextsInBothDirections) {
  struct CASE {
    const char* select;
    const char* hai;
    const char16_t* horizontal;
    const char16_t* vertical;
  };
  // Type 1 shows the total p3, type 2 adds each p1 and the count p2 (5×4=20), type 3 has each p1
  // and the total. Type 4 depends on the path: plain under smon, with 計 under mon. Types 0 and 5,
  // or none, give no text. Vertical sheets change the digits to full width, not the signs.
  const CASE cases[] = {
      {"/print/dmon[1]/mon/dai", "type=\"1\" p3=\"10\"", u"(10点)", u"(１０点)"},
      {"/print/dmon[1]/mon/dai", "type=\"2\" p1=\"5\" p2=\"4\" p3=\"20\"", u"(各5点×4=20点)", u"(各５点×４=２０点)"},
      {"/print/dmon[1]/mon/dai", "type=\"3\" p1=\"5\" p3=\"15\"", u"(各5点:計15点)", u"(各５点:計１５点)"},
      {"/print/dmon[2]/smon[1]/dai", "type=\"4\" p3=\"7\"", u"(7点)", u"(７点)"},
      {"/print/dmon[2]/mon/dai", "type=\"4\" p3=\"30\"", u"(計30点)", u"(計３０点)"},
      {"/print/dmon[1]/mon/dai", "type=\"0\" p3=\"30\"", u"", u""},
      {"/print/dmon[1]/mon/dai", "type=\"5\" p3=\"30\"", u"", u""},
      {"/print/dmon[1]/mon/dai", "p3=\"30\"", u"", u""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.hai);
    const std::string body = Part(Block(Foreign(std::string("<hai ") + c.hai + "/>")));
    EXPECT_EQ(TextOf(SheetXml({{c.select, body}}, false)), std::u16string(c.horizontal) + u"\r\n");
    EXPECT_EQ(TextOf(SheetXml({{c.select, body}}, true)), std::u16string(c.vertical) + u"\r\n");
  }
}

TEST_F(XmlConverterTest, WithoutACurrentPartNumbersAndPointsWriteNothing) {
  const std::string numbers = Block(Foreign("<dno/><no/><hai type=\"1\" p3=\"5\"/>") + "x");
  // A flow of one part whose template gives two block containers: the second has no part.
  EXPECT_EQ(TextOf(SheetXml({{"/print/dmon[1]/mon/dai", Part(numbers) + Part(numbers)}})),
            u"[1]　(0)(5点)x\r\nx\r\n");
}

}  // namespace
