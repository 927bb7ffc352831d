/*
 * Exercises CSheetReader in two ways: on template texts altered by string replacement, and on
 * sheets changed in memory, written with WriteSheetXml and read back into a fresh root. The
 * fixture lends a root, a reader and a temporary folder, while tests that loop over rows make
 * their own root for each read. A successful read sets the global g_bVerticalWriting, so the
 * fixture puts the earlier value back after every test.
 */
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "elements/EditCyukai.h"
#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "model/FoPageElements.h"
#include "model/GdiCache.h"
#include "model/XslElements.h"
#include "tests/support/StringWPrint.h"
#include "xmlformat/FoItemFactory.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"
#include "xmlformat/XmlResources.h"

namespace {

// A failed load is recorded but does not stop the test, which goes on with whatever text came
// back.
std::u16string Template(int nId) {
  std::u16string text;
  EXPECT_TRUE(LoadXmlResource(nId, text));
  return text;
}

// Replaces the first occurrence only. A pattern that is not found fails the test and leaves the
// text as it was, so a changed template is reported here by the missing pattern and not just by a
// puzzling result later.
std::u16string Replaced(std::u16string text, std::u16string_view from, std::u16string_view to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::u16string::npos) << QString::fromUtf16(from.data(), qsizetype(from.size())).toStdString();
  if (at != std::u16string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Utf8(const CStringW& s) { return QString::fromStdU16String(s.str()).toStdString(); }

// Counts nodes of exactly this type at any depth, leaving out the starting node. The points tests
// need the number because FindDescendant hands back a single node and would not reveal a doubled
// one.
int CountDescendants(const CQVXMLNode& node, DWORD nType) {
  int count = 0;
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CQVXMLNode* child = node.GetChildAt(i);
    count += (child->m_nType == nType) + CountDescendants(*child, nType);
  }
  return count;
}

// The question part of minor question 1 of major 1, holding a points node and a line end.
CEditSentence* AppendMinorQuestion(CEditPrint& root) {
  auto* part = new CEditSentence();
  // Kind, major and minor number are the keys by which the points test finds this part again after
  // the round trip.
  part->m_nKind = CEditSentence::KindQuestion;
  part->m_nMajor = 1;
  part->m_nMinor = 1;
  part->AppendChild(new CEditHaiten());
  part->AppendChild(new CEditCR());
  root.AppendChild(part);
  return part;
}

// Objects are only made from side files that exist, and the tests' sheets name none that do.
class CNoItems : public CFoItemFactory {
 public:
  // Records a failure but still returns a node, so the reader can carry on and the test ends with
  // a report.
  CEditNode* CreateObjectNode(CArchive&, const CStringW&, int, int) override {
    ADD_FAILURE() << "no object should be made";
    return new CEditNode;
  }
};

class SheetReaderTest : public ::testing::Test {
 protected:
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }

  // Reads into the fixture's own root and gives no document path. Tests call it once, because a
  // second read would meet a root that is already filled.
  BOOL Read(const std::u16string& xml) { return m_reader.LoadXmlString(&m_root, xml.c_str()); }

  std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }
  // A file that cannot be opened gives an empty array, so two missing files would compare equal.
  // Callers therefore assert that the write succeeded first.
  QByteArray Bytes(const char* name) const {
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Collects the select expressions of the template calls directly under the body flow, in
  // document order. Other children are skipped, and a root without a body flow gives an empty
  // list.
  std::vector<std::string> Selects(const CEditPrint& root) const {
    std::vector<std::string> out;
    for (int i = 0; root.m_pBodyFlow && i < root.m_pBodyFlow->GetChildCount(); ++i)
      if (auto* call = dynamic_cast<CXslApplyTemplates*>(root.m_pBodyFlow->GetChildAt(i)))
        out.push_back(Utf8(call->m_strSelect));
    return out;
  }

  // Taken while the fixture is built, before the test body can read a sheet. GoogleTest builds a
  // new fixture for each test, so the value is the one from before that test.
  int m_bSavedVertical = g_bVerticalWriting;
  QTemporaryDir m_dir;
  CEditPrint m_root;
  CSheetReader m_reader;
};

}  // namespace

TEST_F(SheetReaderTest, NewSheetsFromBothTemplates) {
  for (BOOL bVertical : {FALSE, TRUE}) {
    CEditPrint root;
    CSheetReader reader;
    ASSERT_TRUE(reader.LoadDefaultPrint(&root, bVertical)) << Utf8(reader.GetError());
    // m_nReserved0 carries the sheet's own writing direction, 1 for vertical, and must agree with
    // the global that the read sets.
    EXPECT_EQ(root.m_nReserved0, bVertical);
    EXPECT_EQ(g_bVerticalWriting, bVertical);
    ASSERT_EQ(root.GetChildCount(), 4);
    // The four children are the parts of major question 1 in the order of their kinds, so kind 1
    // is child 0 and kind 4 is child 3.
    for (int kind = 1; kind <= 4; ++kind) {
      CEditSentence* part = root.FindMajorPart(1, kind);
      ASSERT_TRUE(part) << kind;
      EXPECT_EQ(part, root.GetChildAt(kind - 1));
      // The first part of each question shows its points.
      EXPECT_EQ(part->FindDescendant(NTYPE_EDITHAITEN) != nullptr, kind == 1) << kind;
    }
    // The calls stand in the same order as the parts: dai, ran, kai and setsu for kinds 1 to 4.
    EXPECT_EQ(Selects(root), (std::vector<std::string>{"print/dmon[1]/mon/dai", "print/dmon[1]/mon/ran",
                                                       "print/dmon[1]/mon/kai", "print/dmon[1]/mon/setsu"}));
    // Sizes are in hundredths of a millimetre: 21000 by 29700 is A4 upright, 210 by 297 mm. The
    // vertical sheet must report the same upright size.
    SIZE size;
    root.GetPageSize(&size);
    EXPECT_EQ(size.cx, 21000);
    EXPECT_EQ(size.cy, 29700);
    EXPECT_FALSE(reader.HasSearchInfo());
    EXPECT_TRUE(reader.GetMessages().empty());
  }
}

// Written, read back into a fresh root and written again under the same name: the same bytes.
TEST_F(SheetReaderTest, NewSheetsSurviveARoundTrip) {
  for (BOOL bVertical : {FALSE, TRUE}) {
    CEditPrint first;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&first, bVertical));
    const std::string path = Path(bVertical ? "vertical.qvp" : "horizontal.qvp");
    ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
    // Taken before the second write, which overwrites this file.
    const QByteArray written = Bytes(bVertical ? "vertical.qvp" : "horizontal.qvp");

    CEditPrint second;
    CSheetReader reader;
    ASSERT_TRUE(reader.LoadXmlFile(&second, path.c_str())) << Utf8(reader.GetError());
    EXPECT_EQ(second.m_nReserved0, bVertical);
    // The sheet's name comes from the path, without folder and extension. Writing back under the
    // same path keeps that name from making the two files differ.
    EXPECT_EQ(Utf8(second.m_strFname), bVertical ? "vertical" : "horizontal");
    ASSERT_TRUE(WriteSheetXml(&second, path.c_str()));
    EXPECT_EQ(Bytes(bVertical ? "vertical.qvp" : "horizontal.qvp"), written) << bVertical;
  }
}

// The attribute is compared as text rather than converted: "02" would convert to 2 but gives 0, as
// do "5" and an empty value.
TEST_F(SheetReaderTest, FieldSequenceTakesOneToFourOnly) {
  const std::pair<const char16_t*, int> rows[] = {{u"2", 2}, {u"4", 4}, {u"5", 0}, {u"02", 0}, {u"", 0}};
  for (auto [value, expected] : rows) {
    CEditPrint root;
    std::u16string xml = Replaced(Template(IDR_XML_NEW_HORIZONTAL), u"<print>",
                                  u"<print field-sequence=\"" + std::u16string(value) + u"\">");
    ASSERT_TRUE(CSheetReader().LoadXmlString(&root, xml.c_str()));
    EXPECT_EQ(root.m_nFieldSequence, expected) << QString::fromUtf16(value).toStdString();
  }
}

TEST_F(SheetReaderTest, SearchTextsLoseTheirBlanks) {
  struct ROW {
    const char16_t* element;
    const char* progId;
    BOOL bHasSearchInfo;
  } rows[] = {
      {u"<SearchProgID>Find.App 2\r\n</SearchProgID>", "Find.App2", TRUE},
      // The DOM drops text of blanks only, so such an id counts as none.
      {u"<SearchProgID> \r\n </SearchProgID>", "", FALSE},
      {u"", "", FALSE},
  };
  for (const ROW& row : rows) {
    CEditPrint root;
    CSheetReader reader;
    std::u16string xml = Replaced(Template(IDR_XML_NEW_HORIZONTAL), u"<SearchProgID></SearchProgID>", row.element);
    // The info text is the same for every row and loses blanks and line feeds inside as well as at
    // the ends: " a b\nc " becomes "abc".
    xml = Replaced(xml, u"<SearchInfo></SearchInfo>", u"<SearchInfo> a b\nc </SearchInfo>");
    ASSERT_TRUE(reader.LoadXmlString(&root, xml.c_str()));
    EXPECT_EQ(Utf8(root.m_strSearchProgID), row.progId);
    EXPECT_EQ(Utf8(root.m_strSearchInfo), "abc");
    // The flag follows the program id alone. Rows without an id still have "abc" as their info,
    // yet report FALSE.
    EXPECT_EQ(reader.HasSearchInfo(), row.bHasSearchInfo) << row.progId;
  }
}

// The first form alone would give a record of kind 1 with id 12345678. The second gives kind 2
// with id 77 and sub id 88, and the single record shows that the two lists are not joined.
TEST_F(SheetReaderTest, TheSecondIdFormWins) {
  std::u16string xml = Replaced(Template(IDR_XML_NEW_HORIZONTAL), u"<MondaiID></MondaiID>",
                                u"<MondaiID>1234567800001,1,</MondaiID><MondaiID2>1,0,0,0,0,0,77,88,0,</MondaiID2>");
  ASSERT_TRUE(Read(xml)) << Utf8(m_reader.GetError());
  EXPECT_EQ(m_root.m_nMondaiIdForm, 2);
  ASSERT_EQ(m_root.m_listMondaiInfo.size(), 1u);
  EXPECT_EQ(m_root.m_listMondaiInfo[0]->m_nId, 77);
  EXPECT_EQ(m_root.m_listMondaiInfo[0]->m_nKind, 2);
}

TEST_F(SheetReaderTest, AStylesheetWithoutFlowCallsItsFirstTemplate) {
  std::u16string xml = Template(IDR_XML_NEW_HORIZONTAL);
  // Start and end tag are both exchanged, so the stylesheet stays well formed and the failure
  // comes from the absent flow, not from the parser.
  xml = Replaced(xml, u"<fo:flow flow-name=\"xsl-region-body\">", u"<fo:block>");
  xml = Replaced(xml, u"</fo:flow>", u"</fo:block>");
  // Its parts no longer pair with a template call, so the read fails after the body template.
  EXPECT_FALSE(Read(xml));
  // The failed read leaves the root partly built: the body flow is there with one template call,
  // which is what this test examines.
  ASSERT_TRUE(m_root.m_pBodyFlow);
  ASSERT_EQ(m_root.m_pBodyFlow->GetChildCount(), 1);
  EXPECT_TRUE(dynamic_cast<CXslApplyTemplates*>(m_root.m_pBodyFlow->GetChildAt(0)));
}

// The stylesheet here has no page layout, no flow and no template call, just a block container.
// The call found afterwards was therefore added by reading, and its path starts at the root with a
// slash, unlike those of the new-sheet templates.
TEST_F(SheetReaderTest, AFragmentGoesIntoThePageSetAsTheFirstQuestion) {
  const std::u16string xml =
      u"<print><dmon><mon><dai><sp>x</sp></dai></mon></dmon>"
      u"<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
      u"xmlns:fo=\"http://www.w3.org/1999/XSL/Format\"><xsl:template match=\"/\">"
      u"<fo:block-container><fo:block><fo:inline>本文</fo:inline>"
      u"</fo:block></fo:block-container></xsl:template></xsl:stylesheet></print>";
  ASSERT_TRUE(Read(xml)) << Utf8(m_reader.GetError());
  EXPECT_EQ(Selects(m_root), std::vector<std::string>{"/print/dmon[1]/mon/dai"});
  CEditSentence* part = m_root.FindMajorPart(1, 1);
  ASSERT_TRUE(part);
  CStringW text;
  part->GetText(text);
  // Searched for rather than compared, since the part's text may hold more than the fragment's
  // characters.
  EXPECT_NE(text.str().find(u"本文"), std::u16string::npos);
}

// The parse tree is not kept beside the sheet made from it.
TEST_F(SheetReaderTest, TheDocumentIsEmptiedOnceRead) {
  std::u16string xml = Template(IDR_XML_NEW_HORIZONTAL);
  // The resource text may begin with a byte order mark. It is removed here because this test hands
  // the text to the DOM itself, without going through LoadXmlString.
  if (!xml.empty() && xml.front() == u'\uFEFF') xml.erase(0, 1);
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(xml));
  ASSERT_TRUE(m_reader.ParsePrintXml(&m_root, doc)) << Utf8(m_reader.GetError());
  // The tree is gone while the sheet still has its four parts, so nothing in the sheet may point
  // back into the document after ParsePrintXml.
  EXPECT_FALSE(doc.documentElement());
  EXPECT_EQ(m_root.GetChildCount(), 4);
}

TEST_F(SheetReaderTest, OnlyTheFirstPageMasterSetsTheDirection) {
  std::u16string xml = Template(IDR_XML_NEW_HORIZONTAL);
  // The value tb-rl means vertical writing. It goes on the HeaderBodyPage master, and the sheet
  // must stay horizontal all the same, both in its own field and in the global.
  xml = Replaced(xml, u"master-name=\"HeaderBodyPage\"", u"master-name=\"HeaderBodyPage\" writing-mode=\"tb-rl\"");
  ASSERT_TRUE(Read(xml));
  EXPECT_EQ(m_root.m_nReserved0, 0);
  EXPECT_EQ(g_bVerticalWriting, 0);
}

// The points of a part are written from its points node and read back into the part and one
// points node, which the reader then refreshes from the part: a minor question that does not
// show a total loses its show flag.
TEST_F(SheetReaderTest, AnExistingPointsNodeIsRefreshedNotDoubled) {
  struct ROW {
    const char* name;
    int nMinor;
    int nForm;
    int nEach;
    int nTotal;
    int bVisibleAfter;
  };
  const ROW rows[] = {
      {"per question only", 0, HAITEN_INFO::FormEachCount, 7, 0, 1},
      {"total only", 0, HAITEN_INFO::FormSum, 0, 12, 1},
      {"minor question with both", 1, HAITEN_INFO::FormEachSum, 3, 9, 0},
      {"minor question with a total only", 1, HAITEN_INFO::FormSum, 0, 12, 1},
  };
  for (const ROW& row : rows) {
    // A fresh sheet per row keeps the minor question added for one row out of the next.
    CEditPrint first;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&first, FALSE));
    // The template has only parts of major question 1 itself, so rows with a minor number get
    // their part built and appended.
    CEditSentence* part = row.nMinor ? AppendMinorQuestion(first) : first.FindMajorPart(1, 1);
    auto* node = dynamic_cast<CEditHaiten*>(part->FindDescendant(NTYPE_EDITHAITEN));
    ASSERT_TRUE(node) << row.name;
    part->m_haiten.m_nForm = row.nForm;
    part->m_haiten.m_nEach = row.nEach;
    part->m_haiten.m_nTotal = row.nTotal;
    part->m_haiten.m_bVisible = 1;
    // The file's points come from the node, so a record set on the part alone would not be
    // written.
    node->m_haiten = part->m_haiten;
    ASSERT_TRUE(WriteSheetXml(&first, Path("points.qvp").c_str()));

    CEditPrint second;
    ASSERT_TRUE(CSheetReader().LoadXmlFile(&second, Path("points.qvp").c_str())) << row.name;
    CEditSentence* read = row.nMinor ? second.FindMinorPart(1, row.nMinor, 1) : second.FindMajorPart(1, 1);
    ASSERT_TRUE(read) << row.name;
    EXPECT_EQ(CountDescendants(*read, NTYPE_EDITHAITEN), 1) << row.name;
    auto* points = dynamic_cast<CEditHaiten*>(read->FindDescendant(NTYPE_EDITHAITEN));
    ASSERT_TRUE(points) << row.name;
    // Part and node are checked against the same values, because the reader fills the part first
    // and then copies its record to the node.
    for (const HAITEN_INFO* info : {&read->m_haiten, &points->m_haiten}) {
      EXPECT_EQ(info->m_nForm, row.nForm) << row.name;
      EXPECT_EQ(info->m_nEach, row.nEach) << row.name;
      EXPECT_EQ(info->m_nTotal, row.nTotal) << row.name;
      // All rows are written with the flag at 1. The minor question with FormEachSum comes back
      // with 0, while the one with FormSum and both major rows keep 1.
      EXPECT_EQ(info->m_bVisible, row.bVisibleAfter) << row.name;
    }
  }
}

// A points node that an in-text answer took in still gives the part its points.
TEST_F(SheetReaderTest, PointsInsideAnInTextAnswerKeepThePartsRecord) {
  CEditPrint first;
  ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&first, FALSE));
  CEditSentence* part = first.FindMajorPart(1, 1);
  auto* node = dynamic_cast<CEditHaiten*>(part->FindDescendant(NTYPE_EDITHAITEN));
  ASSERT_TRUE(node);
  part->m_haiten.m_nForm = HAITEN_INFO::FormSum;
  part->m_haiten.m_nTotal = 12;
  node->m_haiten = part->m_haiten;
  auto* answer = new CEditCyukai;
  // The answer is put in front of the node while the node still has its place, and only then is
  // the node taken out and moved into the answer. Detached first, it would no longer mark the
  // position.
  node->InsertBefore(answer);
  node->Detach();
  answer->AppendChild(node);
  answer->AppendChild(new CEditCR);
  ASSERT_TRUE(WriteSheetXml(&first, Path("answer.qvp").c_str()));

  CEditPrint second;
  ASSERT_TRUE(CSheetReader().LoadXmlFile(&second, Path("answer.qvp").c_str()));
  CEditSentence* read = second.FindMajorPart(1, 1);
  ASSERT_TRUE(read);
  // The node must be found inside the answer, and the reader must not add another one directly
  // under the part.
  EXPECT_EQ(CountDescendants(*read, NTYPE_EDITHAITEN), 1);
  EXPECT_EQ(read->m_haiten.m_nForm, HAITEN_INFO::FormSum);
  EXPECT_EQ(read->m_haiten.m_nTotal, 12);
}

// Size, the four margins (all different) and the columns come back as they were written;
// vertical sheets are written turned and turned back on reading.
TEST_F(SheetReaderTest, PageGeometrySurvivesARoundTrip) {
  struct ROW {
    const char* name;
    BOOL bVertical;
    LONG nColumns;
  };
  const ROW rows[] = {
      {"horizontal", FALSE, 1}, {"vertical", TRUE, 1},         {"two columns", FALSE, 2},
      {"vertical, two columns", TRUE, 2}, {"three columns", FALSE, 3},
  };
  // Width and height differ, so a vertical sheet that was not turned back on reading would show
  // them exchanged.
  const SIZE size{21000, 29700};
  const RECT margins{1000, 2000, 3000, 4000};
  for (const ROW& row : rows) {
    CEditPrint first;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&first, row.bVertical));
    // Set after loading, so these values replace the ones the template brought.
    first.SetPageSize(&size);
    first.SetMargins(&margins);
    first.m_page.m_nColumnCount = row.nColumns;
    ASSERT_TRUE(WriteSheetXml(&first, Path("page.qvp").c_str())) << row.name;

    CEditPrint second;
    CSheetReader reader;
    ASSERT_TRUE(reader.LoadXmlFile(&second, Path("page.qvp").c_str())) << row.name << ": " << Utf8(reader.GetError());
    EXPECT_EQ(second.m_nReserved0, row.bVertical) << row.name;
    SIZE readSize;
    second.GetPageSize(&readSize);
    EXPECT_EQ(readSize.cx, size.cx) << row.name;
    EXPECT_EQ(readSize.cy, size.cy) << row.name;
    RECT readMargins;
    second.GetMargins(&readMargins);
    EXPECT_EQ(readMargins.left, margins.left) << row.name;
    EXPECT_EQ(readMargins.top, margins.top) << row.name;
    EXPECT_EQ(readMargins.right, margins.right) << row.name;
    EXPECT_EQ(readMargins.bottom, margins.bottom) << row.name;
    EXPECT_EQ(second.m_page.m_nColumnCount, row.nColumns) << row.name;
  }
}

TEST_F(SheetReaderTest, FailuresReportTheirMessageAndKeepTheDirection) {
  struct ROW {
    const char* name;
    std::u16string xml;
    std::vector<std::string> prefixes;
  };
  const std::u16string base = Template(IDR_XML_NEW_HORIZONTAL);
  // The rows fail at successive stages: parsing the sheet, finding its stylesheet, running the
  // transform and parsing the transform's result. In the last row the text output turns the
  // escaped characters into <a><b>, whose elements are never closed.
  const ROW rows[] = {
      {"malformed", u"<print>\n  <dmon></print>", {"XML Parsing Error: Code=0x"}},
      {"no stylesheet", u"<print/>", {}},
      {"empty transform",
       u"<print><xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
       u"<xsl:template match=\"/\"/></xsl:stylesheet></print>",
       {"XSLTでのエラー", "XSLT Error: Code=0x"}},
      {"result does not parse",
       u"<print><xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
       u"<xsl:output method=\"text\"/><xsl:template match=\"/\">&lt;a&gt;&lt;b&gt;</xsl:template>"
       u"</xsl:stylesheet></print>",
       {"FO Parsing Error: Code=0x"}},
  };
  for (const ROW& row : rows) {
    // Starts from vertical, so a failed read that set the direction to horizontal would be
    // noticed.
    g_bVerticalWriting = 1;
    CEditPrint root;
    CSheetReader reader;
    EXPECT_FALSE(reader.LoadXmlString(&root, row.xml.c_str())) << row.name;
    EXPECT_EQ(g_bVerticalWriting, 1) << row.name;
    EXPECT_FALSE(reader.GetError().IsEmpty()) << row.name;
    // The error text and the message list are separate: a sheet without a stylesheet sets the
    // error but adds no message, while an empty transform adds two.
    ASSERT_EQ(reader.GetMessages().size(), row.prefixes.size()) << row.name;
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test. The codes and details after the prefix are left open.
    for (size_t i = 0; i < row.prefixes.size(); ++i)
      EXPECT_EQ(Utf8(reader.GetMessages()[i]).rfind(row.prefixes[i], 0), 0u) << row.name << ": " << Utf8(reader.GetMessages()[i]);
  }
}

TEST_F(SheetReaderTest, AParseMessageNamesLineAndColumn) {
  // The end tag that does not match stands on the second line, hence Line:2. The column's value is
  // not pinned down.
  EXPECT_FALSE(Read(u"<print>\n  <dmon></print>"));
  ASSERT_EQ(m_reader.GetMessages().size(), 1u);
  EXPECT_NE(Utf8(m_reader.GetMessages()[0]).find("Source=Line:2; Char:"), std::string::npos)
      << Utf8(m_reader.GetMessages()[0]);
}

// One reader used again: each read reports its own messages and warnings, none of an earlier one.
TEST_F(SheetReaderTest, AReusedReaderReportsOnlyItsLastRead) {
  CNoItems items;
  CSheetReader reader(&items);
  const std::u16string malformed = u"<print>\n  <dmon></print>";
  std::u16string withMissingObject =
      Replaced(Template(IDR_XML_NEW_HORIZONTAL), u"<xsl:value-of select=\"sp[1]\"/></fo:inline>",
               u"<xsl:value-of select=\"sp[1]\"/></fo:inline><fo:instream-foreign-object>"
               u"<object data=\"missing-01.bin\" width=\"20mm\" height=\"10mm\"/></fo:instream-foreign-object>");
  // Gives the successful read a search program as well, so there is a flag for the following
  // failed read to clear.
  withMissingObject = Replaced(withMissingObject, u"<SearchProgID></SearchProgID>", u"<SearchProgID>prog</SearchProgID>");
  // Supplies the folder in which side files are looked up. No sheet is written there and no
  // missing-01.bin exists, so the object yields one warning and the factory is never asked for a
  // node.
  const std::string docPath = Path("sheet.qvp");

  EXPECT_FALSE(reader.LoadXmlString(&m_root, malformed.c_str()));
  EXPECT_EQ(reader.GetMessages().size(), 1u);

  CEditPrint second;
  ASSERT_TRUE(reader.LoadXmlString(&second, withMissingObject.c_str(), docPath.c_str())) << Utf8(reader.GetError());
  EXPECT_TRUE(reader.GetMessages().empty());
  EXPECT_TRUE(reader.GetError().IsEmpty());
  EXPECT_EQ(reader.GetWarnings().size(), 1u);
  EXPECT_TRUE(reader.HasSearchInfo());

  // Failing after a success is the harder case: parsing stops early, yet the warning and the
  // search flag of the second read must already be gone.
  CEditPrint third;
  EXPECT_FALSE(reader.LoadXmlString(&third, malformed.c_str()));
  EXPECT_EQ(reader.GetMessages().size(), 1u);
  EXPECT_TRUE(reader.GetWarnings().empty());
  EXPECT_FALSE(reader.HasSearchInfo());

  // LoadDefaultPrint has to reset the reader too, here dropping the message and error of the
  // failed read before it.
  CEditPrint fourth;
  ASSERT_TRUE(reader.LoadDefaultPrint(&fourth, FALSE));
  EXPECT_TRUE(reader.GetMessages().empty());
  EXPECT_TRUE(reader.GetWarnings().empty());
  EXPECT_TRUE(reader.GetError().IsEmpty());
}
