/*
 * Checks how an imported document sets up its pages: size, margins and columns from the page
 * masters, the pages that carry the name field, and that field's content. The tests assemble
 * XSL-FO from small string builders, splice static content in ahead of the flow where they need
 * it, and read the result from m_root. The field is held once in m_kimeiran and copied under
 * m_nodePageKimeiran for the pages whose reference asks for it. Page geometry that leaves no room
 * fails the import, whereas surplus page references do not.
 */
#include <gtest/gtest.h>

#include "tests/xmlformat/FoImportFixture.h"

namespace {

std::u16string PageMaster(const char16_t* attributes, const char16_t* columns = u"1") {
  return u"<fo:simple-page-master master-name=\"Body\" " + std::u16string(attributes) +
         u"><fo:region-body column-count=\"" + columns + u"\"/></fo:simple-page-master>";
}

TEST_F(FoImportTest, PageSetupComesFromTheLastPageMaster) {
  // Both masters carry the name Body but differ in size, so the values checked below can come only
  // from the second.
  ASSERT_TRUE(Import(FoFlowDocument(u"", PageMaster(u"page-width=\"100mm\" page-height=\"100mm\"") +
                                             PageMaster(u"page-width=\"257mm\" page-height=\"364mm\" margin-left=\"10mm\" "
                                                        u"margin-top=\"20mm\" margin-right=\"30mm\" margin-bottom=\"40mm\"",
                                                        u"3"))));
  SIZE page;
  m_root.GetPageSize(&page);
  EXPECT_EQ(page.cx, 25700);
  EXPECT_EQ(page.cy, 36400);
  RECT margins;
  m_root.GetMargins(&margins);
  EXPECT_EQ(margins.left, 1000);
  EXPECT_EQ(margins.top, 2000);
  EXPECT_EQ(margins.right, 3000);
  EXPECT_EQ(margins.bottom, 4000);
  EXPECT_EQ(m_root.m_page.m_nColumnCount, 3);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from case to case.
struct PAGE_CASE {
  const char* name;
  const char16_t* attributes;
  const char16_t* columns;
};

class FoBadPageTest : public FoImportTest, public ::testing::WithParamInterface<PAGE_CASE> {};

TEST_P(FoBadPageTest, FailsTheRead) {
  EXPECT_FALSE(Import(FoFlowDocument(u"", PageMaster(GetParam().attributes, GetParam().columns))));
  EXPECT_FALSE(m_error.IsEmpty());
}

// Margins of 60mm and 40mm use up a height of 100mm exactly, so a remainder of zero is already
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoBadPageTest,
    ::testing::Values(PAGE_CASE{"NoWidth", u"page-width=\"0mm\"", u"1"},
                      PAGE_CASE{"MarginsFillThePage", u"page-height=\"100mm\" margin-top=\"60mm\" margin-bottom=\"40mm\"",
                                u"1"},
                      PAGE_CASE{"NegativeMargin", u"margin-left=\"-5mm\"", u"1"},
                      PAGE_CASE{"NoColumn", u"", u"0"},
                      PAGE_CASE{"ColumnsLeaveNoWidth", u"page-width=\"30mm\"", u"9"}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives one reference per page and marks the pages whose zero-based index divides evenly by
// nameFieldEvery, which must not be zero. With a count of 3 and a step of 2 the indexes 0 and 2
// match, that is pages 1 and 3.
std::u16string PageReferences(int count, int nameFieldEvery) {
  std::u16string refs = u"<fo:page-sequence-master master-name=\"Seq\">";
  for (int i = 0; i < count; ++i)
    refs += i % nameFieldEvery == 0 ? u"<fo:single-page-master-reference master-reference=\"KimeiBodyPage\"/>"
                                    : u"<fo:single-page-master-reference master-reference=\"BodyPage\"/>";
  return refs + u"</fo:page-sequence-master>";
}

TEST_F(FoImportTest, PageReferencesBeyondThePageTableAreIgnored) {
  ASSERT_TRUE(Import(FoFlowDocument(u"", PageReferences(1100, 1))));
  EXPECT_EQ(m_root.m_nodePageKimeiran.GetChildCount(), CEditPrint::kPageTableSize);
  // Pages count from 1, so the table's size is itself the last page number with an entry.
  EXPECT_TRUE(m_root.IsNameFieldPage(CEditPrint::kPageTableSize));
  EXPECT_FALSE(m_root.IsNameFieldPage(CEditPrint::kPageTableSize + 1));
}

TEST_F(FoImportTest, TheNameFieldIsCopiedToEachPageThatCarriesIt) {
  std::u16string xml = FoFlowDocument(u"", PageReferences(3, 2));
  // XSL-FO puts static content ahead of the flow in a page sequence, hence the insertion point.
  xml.insert(xml.find(u"<fo:flow"),
             u"<fo:static-content flow-name=\"kimei-region\"><fo:block-container><fo:block><fo:inline>名前</fo:inline>"
             u"</fo:block></fo:block-container></fo:static-content>");
  ASSERT_TRUE(Import(xml)) << FoUtf8(m_error);
  EXPECT_TRUE(m_root.IsNameFieldPage(1));
  EXPECT_FALSE(m_root.IsNameFieldPage(2));
  EXPECT_TRUE(m_root.IsNameFieldPage(3));
  const char* field =
      "CEditKimeiran\n"
      "  text 名|前\n"
      "  CR\n";
  EXPECT_EQ(DumpEditTree(m_root.m_kimeiran), field);
  // Pages 1 and 3 ask for the field, so there are two copies and no empty placeholder for page 2.
  ASSERT_EQ(m_root.m_nodePageKimeiran.GetChildCount(), 2);
  for (CQVXMLNode* page : m_root.m_nodePageKimeiran.m_arrChildren) EXPECT_EQ(DumpEditTree(*page), field);
  // The first page's copy has nodes of its own, so editing them does not touch the field it was
  // made from.
  EXPECT_NE(m_root.m_nodePageKimeiran.GetChildAt(0)->GetChildAt(0), m_root.m_kimeiran.GetChildAt(0));
}

// The region's name decides: content for xsl-region-before leaves the name field empty and does
// not fail the import.
TEST_F(FoImportTest, StaticContentOfAnotherRegionIsPassedOver) {
  std::u16string xml = FoFlowDocument(u"");
  xml.insert(xml.find(u"<fo:flow"),
             u"<fo:static-content flow-name=\"xsl-region-before\"><fo:block-container><fo:block/></fo:block-container>"
             u"</fo:static-content>");
  ASSERT_TRUE(Import(xml));
  EXPECT_EQ(m_root.m_kimeiran.GetChildCount(), 0);
}

// An older sheet holds a float inside the name field's line: the field and each page's copy of
// it keep it at the line's start.
TEST_F(FoImportTest, AFloatInsideTheNameFieldsLineBeginsTheLine) {
  std::u16string xml = FoFlowDocument(u"", PageReferences(1, 1));
  xml.insert(xml.find(u"<fo:flow"),
             u"<fo:static-content flow-name=\"kimei-region\"><fo:block-container><fo:block><fo:inline>名</fo:inline>"
             u"<fo:float float=\"right\"><fo:block><fo:inline>f</fo:inline></fo:block></fo:float>"
             u"</fo:block></fo:block-container></fo:static-content>");
  ASSERT_TRUE(Import(xml)) << FoUtf8(m_error);
  // The float stands behind the text in the source but ahead of it here, and it keeps a line end
  // of its own.
  const char* field =
      "CEditKimeiran\n"
      "  CEditFloat side=2\n"
      "    text f\n"
      "    CR\n"
      "  text 名\n"
      "  CR\n";
  EXPECT_EQ(DumpEditTree(m_root.m_kimeiran), field);
  ASSERT_EQ(m_root.m_nodePageKimeiran.GetChildCount(), 1);
  EXPECT_EQ(DumpEditTree(*m_root.m_nodePageKimeiran.GetChildAt(0)), field);
}

}  // namespace
