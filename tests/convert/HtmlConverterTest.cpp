/*
 * Runs small sheets through the HTML converter and compares the whole resulting tree with the
 * expected markup, down to styles and the order of elements. A test puts XSL-FO together with the
 * fixture's helpers, assigns it to parts by their path, exports it and reads the result with Tree.
 * Parts are matched to the block containers of the flow in order, and question numbers come from
 * the matched path. Some tests export the same parts in both writing directions, so that the
 * direction is the one difference between the results.
 */
#include <gtest/gtest.h>

#include "tests/convert/HtmlFixture.h"

using namespace sheet_xml;

namespace {

class HtmlConverterTest : public html_export::HtmlExport {};

TEST_F(HtmlConverterTest, HorizontalPartBecomesDivsAndSpans) {
  // The initial-property-set has no counterpart in the expected tree: it must leave no element
  // behind.
  const std::string body = Part("<fo:initial-property-set line-height.optimum=\"2pt\"/>" +
                                Block("<fo:inline font-size=\"10.5pt\">問題</fo:inline>"
                                      "<fo:inline-container><fo:block>枠</fo:block></fo:inline-container>"
                                      "<fo:inline><![CDATA[a<b]]></fo:inline>"));
  // A CDATA section reaches the XSL-FO only through the stylesheet's output settings.
  std::string xml = SheetXml({{"/print/dmon[1]/mon/dai", body}});
  const std::string top = "version=\"1.0\">";
  // xsl:output has to be a direct child of the stylesheet element, so it goes in right after that
  // element's opening tag.
  xml.replace(xml.find(top), top.size(), top + "<xsl:output cdata-section-elements=\"fo:inline\"/>");
  ASSERT_TRUE(Export(xml));
  // The setting covers the text of each fo:inline, so the first one comes as CDATA although its
  // source is plain text. The text in the inline container sits in an fo:block and stays plain.
  EXPECT_EQ(Tree(),
            u"<html><div><div><span style=\"font-size:10.5pt; \"><![CDATA[問題]]></span><span><div>枠</div></span>"
            u"<span><![CDATA[a<b]]></span></div></div></html>");
  const std::string bytes = ReadFile(OutPath("test.htm"));
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE")) << "a UTF-16 byte-order mark";
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(HtmlConverterTest, VerticalSheetGoesIntoOneDivAndTablesBecomeDivs) {
  // The first cell has text outside its blocks, which the two directions treat differently.
  const std::string table =
      "<fo:table><fo:table-body><fo:table-row>"
      "<fo:table-cell border=\"1pt\">落ちる<fo:block>甲</fo:block><fo:block>乙</fo:block></fo:table-cell>"
      "<fo:table-cell><fo:block>丙</fo:block></fo:table-cell>"
      "</fo:table-row></fo:table-body></fo:table>";
  const std::vector<PART> parts{{"/print/dmon[1]/mon/dai", Part(Block("縦") + table)}};
  ASSERT_TRUE(Export(SheetXml(parts, true)));
  // Vertically a row becomes one div with the texts of its cells' blocks run together, 甲乙丙. The
  // loose text and the border are lost.
  EXPECT_EQ(Tree(), u"<html><div style=\"writing-mode:tb-rl;\"><div><div>縦</div><div><div>甲乙丙</div></div></div>"
                    u"</div></html>");
  ASSERT_TRUE(Export(SheetXml(parts, false)));
  // Horizontally the table keeps its rows, cells and border, and the loose text stays in its cell.
  EXPECT_EQ(Tree(), u"<html><div><div>縦</div><table style=\"border-collapse:collapse;\"><tr>"
                    u"<td style=\"border:1pt; \">落ちる<div>甲</div><div>乙</div></td><td><div>丙</div></td>"
                    u"</tr></table></div></html>");
}

TEST_F(HtmlConverterTest, ScriptsFloatsAndHiddenElements) {
  const std::string body = Part(Block(
      "<fo:inline baseline-shift=\"super\" font-size=\"6pt\">2</fo:inline>"
      "<fo:inline baseline-shift=\"sub\">i</fo:inline><fo:inline baseline-shift=\"10%\">n</fo:inline>"
      "<fo:inline visibility=\"collapse\">隠す<fo:inline>中</fo:inline></fo:inline>"
      "<fo:float float=\"right\" id=\"f1\"><fo:block>浮</fo:block></fo:float>"));
  // The hidden part writes nothing but still uses up its entry in the list. Otherwise the next
  // container would be matched to dmon[1] and show [1] instead of [2].
  const std::string hidden = Part(Block(Foreign("<dno/>")), " visibility=\"collapse\"");
  const std::string next = Part(Block(Foreign("<dno/>")));
  ASSERT_TRUE(Export(SheetXml({{"/print/dmon[1]/mon/dai", body}, {"/print/dmon[1]/mon/kai", hidden},
                               {"/print/dmon[2]/mon/dai", next}})));
  // A baseline shift given as a percentage makes a plain span; the keywords super and sub make sup
  // and sub. The collapsed inline takes its nested inline with it.
  EXPECT_EQ(Tree(),
            u"<html><div><div><sup style=\"font-size:6pt; \">2</sup><sub>i</sub><span>n</span>"
            u"<div align=\"right\" style=\"float:right; id:f1; \"><div>浮</div></div></div></div>"
            u"<div><div><span>[2]</span></div></div></html>");
}

// The sheet writes the floats of a question's first line before its block: the number opening
// the block comes first on the page all the same, floating ahead of them, and floats before
// other blocks stay where they are; the next question's number and points stay in their line.
TEST_F(HtmlConverterTest, FloatsBeforeANumberedBlockFollowTheNumber) {
  const std::string floats = "<fo:float float=\"left\"><fo:block>甲</fo:block></fo:float>"
                             "<fo:float float=\"right\"><fo:block>乙</fo:block></fo:float>";
  const std::string body = Part(floats + Block(Foreign("<dno/>") + "<fo:inline>問</fo:inline>") + floats + Block("次"));
  const std::string next = Part(Block(Foreign("<dno/><hai type=\"1\" p3=\"5\"/>")));
  ASSERT_TRUE(Export(SheetXml({{"/print/dmon[1]/mon/dai", body}, {"/print/dmon[2]/mon/dai", next}})));
  // The first pair of floats moves into the numbered block, between the number and the text, while
  // the second pair stays beside its block. The number of the second question has no floats before
  // it, so it gets no float style.
  EXPECT_EQ(Tree(), u"<html><div><div><span style=\"float:left;\">[1]</span>"
                    u"<div align=\"left\" style=\"float:left; \"><div>甲</div></div>"
                    u"<div align=\"right\" style=\"float:right; \"><div>乙</div></div><span>問</span></div>"
                    u"<div align=\"left\" style=\"float:left; \"><div>甲</div></div>"
                    u"<div align=\"right\" style=\"float:right; \"><div>乙</div></div><div>次</div></div>"
                    u"<div><div><span>[2]</span><span>(5点)</span></div></div></html>");
}

TEST_F(HtmlConverterTest, RubyKanbunAndNumbers) {
  // With a single block there is no pair of reading and base text, and the result is an empty ruby
  // element.
  const std::string oneChild = "<fo:inline-container id=\"ruby002\"><fo:block>よみ</fo:block></fo:inline-container>";
  const std::string ruby =
      "<fo:inline-container id=\"ruby001\"><fo:block>かん</fo:block><fo:block>漢</fo:block></fo:inline-container>";
  // Of the three outer blocks only the inline text in the middle one, 人, reaches the page. The
  // brackets and the small blocks around it are dropped.
  const std::string kanbun =
      "<fo:inline-container id=\"kanA001\"><fo:block>(</fo:block>"
      "<fo:block><fo:block>x</fo:block><fo:inline>人</fo:inline><fo:block>ト</fo:block></fo:block>"
      "<fo:block>)</fo:block></fo:inline-container>";
  const std::string body = Part(Block(oneChild + ruby + kanbun + Foreign("<dno/><no/><hai type=\"0\"/>")));
  const std::vector<PART> parts{{"/print/dmon[2]/mon/dai", body}};
  ASSERT_TRUE(Export(SheetXml(parts, false)));
  // The path dmon[2] gives [2]. It names no numbered level below that, and the inner number comes
  // out as 0. Points of type 0 leave an empty span.
  EXPECT_EQ(Tree(), u"<html><div><div><ruby></ruby><ruby><rb>漢</rb><rt>かん</rt></ruby><span>人</span>"
                    u"<span>[2]</span><span>　(0)</span><span></span></div></div></html>");
  ASSERT_TRUE(Export(SheetXml(parts, true)));
  // The vertical page writes the same numbers without brackets, 二 and ０, in a font whose name
  // starts with @, the Windows mark for vertical glyphs.
  EXPECT_EQ(Tree(), u"<html><div style=\"writing-mode:tb-rl;\"><div><div><ruby></ruby><ruby><rb>漢</rb><rt>かん</rt>"
                    u"</ruby><span>人</span><span style=\"font-family:@ＭＳ 明朝; font-size:10.5pt;\">二</span>"
                    u"<span style=\"font-family:@ＭＳ 明朝; font-size:10.5pt;\">０</span><span></span></div></div>"
                    u"</div></html>");
}

TEST_F(HtmlConverterTest, CollapsedChildOfAnInstreamObjectEndsIt) {
  // The collapsed element stands in the middle on purpose: the number after it is not written
  // either, so it ends the object and is not just skipped.
  const std::string body = Part(Block(Foreign("<dno/><hai visibility=\"collapse\" type=\"1\" p3=\"5\"/><no/>")));
  ASSERT_TRUE(Export(SheetXml({{"/print/dmon[1]/mon/dai", body}})));
  EXPECT_EQ(Tree(), u"<html><div><div><span>[1]</span></div></div></html>");
}

TEST_F(HtmlConverterTest, WithoutACurrentPartNumbersAndPointsWriteNothing) {
  // The trailing x shows that a block without a part is still walked and loses nothing but its
  // numbers and points.
  const std::string numbers = Block(Foreign("<dno/><no/><hai type=\"1\" p3=\"5\"/>") + "x");
  // One part whose template gives two block containers: the second has no part.
  ASSERT_TRUE(Export(SheetXml({{"/print/dmon[1]/mon/dai", Part(numbers) + Part(numbers)}})));
  EXPECT_EQ(Tree(), u"<html><div><div><span>[1]</span><span>　(0)</span><span>(5点)</span>x</div></div>"
                    u"<div><div>x</div></div></html>");
}

TEST_F(HtmlConverterTest, NameFieldBeforeTheFlowTakesNoPartNumber) {
  ASSERT_TRUE(Export(SheetXml({{"/print/dmon[1]/mon/dai", Part(Block(Foreign("<dno/>")))}}, PageMasters(true), "",
                              kNameField)));
  // The name field has a container of its own but must not use up the part, or the question would
  // be left without its number 一.
  EXPECT_EQ(Tree(), u"<html><div style=\"writing-mode:tb-rl;\"><div><div>名前</div></div><div><div>"
                    u"<span style=\"font-family:@ＭＳ 明朝; font-size:10.5pt;\">一</span></div></div></div></html>");
}

TEST_F(HtmlConverterTest, FailuresBeforeTheWalk) {
  EXPECT_FALSE(m_converter.Write(OutPath("test.htm"), FALSE)) << "no Convert before";
  sheet_xml::WriteFile(TempPath("test.tmp"), SheetXml({{"/print/dmon[1]/mon/dai", Part(Block("x"))}}));
  // One conversion serves the failing writes that follow.
  ASSERT_TRUE(m_converter.Convert(TempPath("test.tmp")));
  EXPECT_FALSE(m_converter.Write("", FALSE));
  EXPECT_FALSE(m_converter.Write(OutPath("missing/test.htm"), FALSE));
  // A missing target folder is not created along the way.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(OutPath("missing"))));
  // These failures show in the return value alone, without a message.
  EXPECT_TRUE(m_messages.empty());
}

}  // namespace
