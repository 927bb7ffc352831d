/*
 * Feeds XML to CDomDocument as UTF-16 text or as files and checks what comes back: the tree, the
 * error record or the exact bytes saved. A parse that fails returns false and leaves its details
 * in parseError(), while a save that fails throws CDomException. Round trips go through a
 * temporary folder: build or load a document, save it, then compare raw bytes or reread the file
 * into a second document, so that nothing held in memory can stand in for what the file contains.
 * The later tests press on the bounds for attributes, memory and file size.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "platform/AnsiCodePage.h"
#include "platform/DomDocument.h"
#include "platform/DomException.h"
#include "platform/DomMemoryBudget.h"
#include "platform/DomShapeCheck.h"

namespace {

// googletest builds a fresh fixture for each test, so each one starts with its own empty folder
// and file names can repeat between tests without clashing.
class DomFiles : public ::testing::Test {
 protected:
  std::u16string PathOf(const char* name) const { return m_dir.filePath(name).toStdU16String(); }
  // The file is opened without text translation, so line ends and zero bytes come through
  // unchanged and can be compared exactly. EXPECT is used because the ASSERT macros work only in
  // functions that return void.
  std::string ReadBytes(const std::u16string& path) const {
    QFile file(QString::fromStdU16String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }
  void WriteBytes(const std::u16string& path, const std::string& bytes) const {
    QFile file(QString::fromStdU16String(path));
    // A failed ASSERT leaves only this helper, not the calling test. WriteOnly truncates, so a
    // test may write the same path twice.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
  }

  // Removes the folder and its files when the fixture is destroyed, whether or not the test
  // passed.
  QTemporaryDir m_dir;
};

}  // namespace

TEST(DomParse, ReportsWhereAndWhyParsingStopped) {
  struct Case {
    const char16_t* xml;
    long line, linepos;
    const char16_t* reasonPart;
  } cases[] = {
      {u"<a>\n  <b></a>", 2, 10, u"Opening and ending tag mismatch"},
      {u"<a x='1' x='2'/>", 1, 15, u"Attribute x redefined"},
      {u"<print>\n<fo:block/></print>", 2, 10, u"Namespace prefix fo"},
      {u"<a>&bogus;</a>", 1, 11, u"Entity 'bogus' not defined"},
      {u"", 1, 1, u"Document is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::u16string(c.xml)));
    CDomDocument doc;
    EXPECT_FALSE(doc.loadXML(c.xml));
    CDomParseError error = doc.parseError();
    EXPECT_NE(error.errorCode(), 0);
    EXPECT_EQ(error.line(), c.line);
    EXPECT_EQ(error.linepos(), c.linepos);
    EXPECT_NE(error.reason().find(c.reasonPart), std::u16string::npos) << ::testing::PrintToString(error.reason());
    // A failed parse must leave no partial tree that could be mistaken for content, even where
    // elements were read before the fault.
    EXPECT_FALSE(doc.documentElement());
  }
}

TEST(DomParse, MessageHasTheFormatTheReadersShow) {
  CDomDocument doc;
  ASSERT_FALSE(doc.loadXML(u"<a>\n<b></a>"));
  CDomParseError error = doc.parseError();
  EXPECT_EQ(error.errorCode(), 0x4c);
  // rfind with start position 0 can match only at the front, so this tests a prefix without
  // pinning the wording that follows.
  EXPECT_EQ(error.Message().rfind(u"XML Parsing Error: Code=0x4c Source=Line:2; Char:", 0), 0u);
  EXPECT_EQ(error.Message(u"FO Parsing Error").rfind(u"FO Parsing Error: Code=0x4c", 0), 0u);
  EXPECT_NE(error.Message().find(u" Error Description=" + error.reason()), std::u16string::npos);
}

TEST(DomParse, SuccessClearsTheErrorAndReplacesTheContent) {
  CDomDocument doc;
  ASSERT_FALSE(doc.loadXML(u"<a>"));
  // The unclosed element above left an error record in this object, which the next parse must
  // reset to 0.
  ASSERT_TRUE(doc.loadXML(u"<b/>"));
  EXPECT_EQ(doc.parseError().errorCode(), 0);
  EXPECT_EQ(doc.documentElement().nodeName(), u"b");
}

TEST(DomParse, DropsWhitespaceOnlyTextUnlessPreserved) {
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(
      u"<r>\n  <a> </a>\n  <sp xml:space=\"preserve\">   </sp>\n"
      u"  <p xml:space=\"preserve\"><q> </q><d xml:space=\"default\"> </d></p>\n"
      u"  <c><![CDATA[ ]]></c><m> x </m>\n</r>"));
  CDomNode root = doc.documentElement();
  CDomNodeList children = root.childNodes();
  // The five are a, sp, p, c and m. The line breaks and indents between them would otherwise be
  // text nodes and shift the indexes that item() takes.
  ASSERT_EQ(children.length(), 5);
  for (LONG i = 0; i < children.length(); ++i) EXPECT_EQ(children.item(i).nodeType(), NODE_ELEMENT);
  EXPECT_EQ(doc.selectSingleNode(u"/r/a").childNodes().length(), 0);
  EXPECT_EQ(doc.selectSingleNode(u"/r/sp").text(), u"   ");
  // xml:space is inherited, so q keeps its blank because of p, while d switches back to the
  // default and loses its own.
  EXPECT_EQ(doc.selectSingleNode(u"/r/p/q").text(), u" ");
  EXPECT_EQ(doc.selectSingleNode(u"/r/p/d").childNodes().length(), 0);
  // A blank CDATA section stays without any xml:space, since it is a node of its own kind and not
  // whitespace-only text.
  EXPECT_EQ(doc.selectSingleNode(u"/r/c").childNodes().item(0).nodeType(), NODE_CDATA_SECTION);
  // Dropping applies to whole nodes and does not trim: text with one visible character keeps its
  // outer blanks.
  EXPECT_EQ(doc.selectSingleNode(u"/r/m").text(), u" x ");
}

// A UTF-16 string is already decoded, so the declaration cannot describe it. Obeying Shift-JIS
// here would decode the text a second time and garble or reject it.
TEST(DomParse, TextIgnoresTheDeclaredEncoding) {
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>①漢文</a>"));
  EXPECT_EQ(doc.documentElement().text(), u"①漢文");
  ASSERT_TRUE(doc.loadXML(u"<?xml version='1.0' encoding='Shift-JIS'?><a>①漢文</a>"));
  EXPECT_EQ(doc.documentElement().text(), u"①漢文");
}

TEST(DomParse, MalformedInputFailsCleanly) {
  // 5,000 start tags and no end tag, 15,000 characters that try deep nesting as well as the check
  // for unclosed elements.
  std::u16string deep;
  for (int i = 0; i < 5000; ++i) deep += u"<a>";
  // The long entity chain multiplies by ten at each level: l0 is 10 characters, l1 is 100, and l9
  // would be 10 to the power of 10. It must be refused rather than expanded, as must the two
  // entities that refer to each other.
  const std::u16string inputs[] = {
      u"<a",
      u"<a></b>",
      u"\u0001<a/>",
      u"<a>\u0000</a>",
      std::u16string(u"<a>") + char16_t(0xD800) + u"</a>",
      u"<a/><b/>",
      u"<?xml version='9.9' encoding='nonsense'?><a/>",
      u"<!DOCTYPE a [<!ENTITY a '&b;'><!ENTITY b '&a;'>]><a>&a;</a>",
      u"<!DOCTYPE a [<!ENTITY l0 'xxxxxxxxxx'><!ENTITY l1 '&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;'>"
      u"<!ENTITY l2 '&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;'><!ENTITY l3 '&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;'>"
      u"<!ENTITY l4 '&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;'><!ENTITY l5 '&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;'>"
      u"<!ENTITY l6 '&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;'><!ENTITY l7 '&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;'>"
      u"<!ENTITY l8 '&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;'><!ENTITY l9 '&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;'>]>"
      u"<a b='&l9;'>&l9;</a>",
      deep,
  };
  for (const std::u16string& input : inputs) {
    // Just the first 60 characters go into the trace, as the deep input alone would put thousands
    // into the log.
    SCOPED_TRACE(::testing::PrintToString(input.substr(0, 60)));
    CDomDocument doc;
    EXPECT_FALSE(doc.loadXML(input));
    EXPECT_NE(doc.parseError().errorCode(), 0);
    EXPECT_FALSE(doc.parseError().reason().empty());
  }
}

// The brackets make a leak visible: a skipped reference leaves them side by side, while content
// fetched from a file or host would appear between them. The parse itself still succeeds.
TEST(DomParse, NeitherExternalEntitiesNorExternalDtdsAreRead) {
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(
      u"<!DOCTYPE a SYSTEM \"file:///etc/passwd\" [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>[&x;]</a>"));
  EXPECT_EQ(doc.documentElement().text(), u"[]");
  ASSERT_TRUE(doc.loadXML(u"<!DOCTYPE a [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><a>[&x;]</a>"));
  EXPECT_EQ(doc.documentElement().text(), u"[]");
  // The rules forbid them in attribute values.
  EXPECT_FALSE(doc.loadXML(u"<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a b='&x;'/>"));
}

TEST_F(DomFiles, MissingFileGivesAParseErrorRecord) {
  CDomDocument doc;
  // A file that cannot be opened is reported like a syntax error, by a false result and a record,
  // so callers of load() need one path for both.
  EXPECT_FALSE(doc.load(PathOf("missing.xml")));
  EXPECT_NE(doc.parseError().errorCode(), 0);
  EXPECT_NE(doc.parseError().reason().find(u"Cannot open"), std::u16string::npos);
}

TEST_F(DomFiles, ShiftJisSavesAsCp932AndReadsBackByteForByte) {
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(u"<?xml version='1.0' encoding='Shift-JIS'?>"
                          u"<fo:root xmlns:fo='http://www.w3.org/1999/XSL/Format' version='1.0'>"
                          u"<fo:block-container/></fo:root>"));
  // XPath does not see the prefixes declared inside the document, so this mapping must be set
  // before the query that uses fo.
  doc.setProperty(u"SelectionNamespaces", u"xmlns:fo='http://www.w3.org/1999/XSL/Format'");
  CDomNode container = doc.selectSingleNode(u"//fo:block-container");
  CDomNode inline_ = container.appendChild(doc.createElement(u"fo:inline"));
  inline_.put_text(u"①漢文");
  std::u16string path = PathOf("fragment.qvh");
  doc.save(path);

  // cp932 holds the three characters as 87 40, 8A BF and 95 B6. The encoding name stays spelled as
  // declared, single quotes become double, and the added element carries no declaration of its own
  // because it binds to the one on the root.
  std::string expected =
      "<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\n"
      "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\" version=\"1.0\">"
      "<fo:block-container><fo:inline>\x87\x40\x8A\xBF\x95\xB6</fo:inline></fo:block-container></fo:root>\n";
  std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes, expected);

  CDomDocument reread;
  ASSERT_TRUE(reread.load(path)) << ::testing::PrintToString(reread.parseError().Message());
  EXPECT_EQ(reread.documentElement().text(), u"①漢文");
  std::u16string again = PathOf("again.qvh");
  reread.save(again);
  // Saving what was just read must give the same bytes, so that repeated cycles of load and save
  // do not let the file drift.
  EXPECT_EQ(ReadBytes(again), bytes);
}

TEST_F(DomFiles, ShiftJisKeepsWhatCp932CannotHold) {
  // The first text has characters without a code in cp932, which text and attributes can carry as
  // character references. The second contains the sequence that ends a CDATA section, and the
  // third puts markup characters next to an unmappable one.
  const std::u16string texts[] = {u"😀 and ℵ", u"a]]>b", u"<😀>"};
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    CDomDocument doc;
    ASSERT_TRUE(doc.loadXML(u"<?xml version='1.0' encoding='Shift-JIS'?><r><t/><c/></r>"));
    doc.selectSingleNode(u"/r/t").put_text(text);
    doc.selectSingleNode(u"/r/c").appendChild(doc.createCDATASection(text));
    CDomNode attribute = doc.createAttribute(u"v");
    attribute.put_nodeValue(text);
    doc.documentElement().attributes().setNamedItem(attribute);
    std::u16string path = PathOf("kept.xml");
    doc.save(path);

    CDomDocument reread;
    ASSERT_TRUE(reread.load(path));
    EXPECT_EQ(reread.selectSingleNode(u"/r/t").text(), text);
    CDomNodeList cdata = reread.selectSingleNode(u"/r/c").childNodes();
    // References are not recognised inside CDATA and its end sequence cannot occur there, so one
    // plain section cannot hold these texts on disk. After rereading, the content must still count
    // as one child; its node type is not checked.
    ASSERT_EQ(cdata.length(), 1);
    EXPECT_EQ(cdata.item(0).nodeValue(), text);
    EXPECT_EQ(reread.selectSingleNode(u"/r/@v").nodeValue(), text);
  }
}

TEST_F(DomFiles, Utf16SheetsSaveAsUtf16) {
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><!--<?xml-stylesheet type=\"text/xsl\" href=\"#style1\"?>--><print>①漢文</print>"));
  std::u16string path = PathOf("sheet.qvp");
  doc.save(path);
  std::string bytes = ReadBytes(path);
  // A mark of two bytes and five characters of two bytes each make 12.
  ASSERT_GE(bytes.size(), 12u);
  // The length is given because the literal contains zero bytes and would otherwise be cut at the
  // first of them.
  EXPECT_EQ(bytes.substr(0, 12), std::string("\xFF\xFE<\0?\0x\0m\0l\0", 12));
  CDomDocument reread;
  ASSERT_TRUE(reread.load(path));
  EXPECT_EQ(reread.documentElement().text(), u"①漢文");
  // The declaration is not a child node, so index 0 is the comment. Its text resembles a
  // processing instruction, yet it stays a comment.
  EXPECT_EQ(reread.childNodes().item(0).nodeType(), NODE_COMMENT);
}

// What the sheet writer produces: a byte-order mark, then UTF-16LE with the declaration.
TEST_F(DomFiles, Utf16FileSavesBackByteForByte) {
  const std::u16string text =
      u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
      u"<!--<?xml-stylesheet type=\"text/xsl\" href=\"#style1\"?>-->\n"
      u"<print xmlns:fo=\"http://www.w3.org/1999/XSL/Format\"><fo:block a=\"①\">漢文<![CDATA[x<y]]></fo:block></print>\n";
  // Views the UTF-16 units as raw bytes, two per unit, which is UTF-16LE on a little-endian
  // machine.
  const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  std::u16string path = PathOf("sheet.qvp");
  WriteBytes(path, bytes);
  CDomDocument doc;
  ASSERT_TRUE(doc.load(path)) << ::testing::PrintToString(doc.parseError().Message());
  std::u16string again = PathOf("again.qvp");
  doc.save(again);
  EXPECT_EQ(ReadBytes(again), bytes);
}

TEST_F(DomFiles, ReadsCp932FilesDeclaredShiftJis) {
  std::u16string path = PathOf("sjis.xml");
  // The name is spelled with an underscore here, yet the bytes are read as cp932: 87 40 is one of
  // its extensions to plain Shift JIS.
  WriteBytes(path, "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\x87\x40\x8A\xBF\x95\xB6</a>");
  CDomDocument doc;
  ASSERT_TRUE(doc.load(path));
  EXPECT_EQ(doc.documentElement().text(), u"①漢文");
  // 87 is the first half of a two-byte character, and the less-than sign after it cannot be the
  // second half. The load must fail rather than swallow the sign or put in a substitute.
  WriteBytes(path, "<?xml version=\"1.0\" encoding=\"Shift-JIS\"?><a>\x87</a>");
  EXPECT_FALSE(doc.load(path));
  EXPECT_NE(doc.parseError().errorCode(), 0);
}

TEST_F(DomFiles, FailedSaveThrowsAndLeavesNoFile) {
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(u"<a/>"));
  std::u16string path = PathOf("no-such-folder/out.xml");
  try {
    doc.save(path);
    // Reached only if save() returns. An exception of another type is not caught below and fails
    // the test by itself.
    ADD_FAILURE() << "save into a missing folder succeeded";
  } catch (const CDomException& e) {
    EXPECT_EQ(e.Error(), DOM_E_FAIL);
    EXPECT_FALSE(e.Description().empty());
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdU16String(path)));
}

TEST_F(DomFiles, UnknownDeclaredEncodingFailsTheSaveNotTheLoad) {
  CDomDocument doc;
  // Text needs no decoder, so the unknown name does no harm yet; save() is the first step that
  // must turn characters into that encoding.
  ASSERT_TRUE(doc.loadXML(u"<?xml version='1.0' encoding='x-unknown'?><a/>"));
  EXPECT_THROW(doc.save(PathOf("out.xml")), CDomException);
}

namespace {

// An element of n attributes whose values hold the markup characters that end a tag or
// start a value.
QString ElementWith(const char* name, int n) {
  QString element = QString("<") + name;
  // arg() fills in both markers, so a7 has the value =>7' and then the kanji. The single quote
  // inside double quotes would mislead a scan that took either quote as the end of the value.
  for (int i = 0; i < n; ++i) element += QString(" a%1=\"=>%1'漢\"").arg(i);
  return element + "/>";
}

// A file of many attributes is refused, where and why, in every form the bytes come in; one
// just within the bound reads whole.
TEST_F(DomFiles, AnElementOfTooManyAttributesIsRefusedInEveryEncoding) {
  // 256 and 257 sit on either side of the bound, so being off by one in either direction fails the
  // test.
  const QString within = ElementWith("e", 256);
  const QString beyond = ElementWith("f", 257);
  struct FORM {
    const char* encoding;
    std::string (*bytes)(const QString&);
  };
  // The first UTF-16 form is little-endian with a byte-order mark. The second is big-endian
  // without one, so its order has to be told from the leading bytes. The position found must be
  // the same in all four forms.
  const FORM forms[] = {
      {"UTF-8", [](const QString& text) { return text.toStdString(); }},
      {"Shift-JIS", [](const QString& text) { return WideToAnsi(text.toStdU16String()); }},
      {"UTF-16", [](const QString& text) {
         return std::string("\xFF\xFE", 2) + std::string(reinterpret_cast<const char*>(text.utf16()), size_t(text.size()) * 2);
       }},
      {"UTF-16", [](const QString& text) {
         std::string bytes;
         // Writes the high byte first, whatever the order of the machine.
         for (const QChar c : text) bytes += {char(c.unicode() >> 8), char(c.unicode() & 0xFF)};
         return bytes;
       }},
  };
  for (const FORM& form : forms) {
    const QString head = QString("<?xml version=\"1.0\" encoding=\"%1\"?>\n<r>\n").arg(form.encoding);
    CDomDocument doc;
    WriteBytes(PathOf("beyond.xml"), form.bytes(head + within + "\n" + beyond + "</r>"));
    EXPECT_FALSE(doc.load(PathOf("beyond.xml"))) << form.encoding;
    EXPECT_EQ(doc.parseError().line(), 4) << form.encoding;
    EXPECT_EQ(doc.parseError().linepos(), 1) << form.encoding;
    EXPECT_NE(doc.parseError().reason().find(u"attributes"), std::u16string::npos) << form.encoding;

    WriteBytes(PathOf("within.xml"), form.bytes(head + within + "</r>"));
    ASSERT_TRUE(doc.load(PathOf("within.xml"))) << form.encoding;
    CDomNode element = doc.selectSingleNode(u"/r/e");
    ASSERT_TRUE(element) << form.encoding;
    EXPECT_EQ(element.attributes().length(), 256) << form.encoding;
    // The value made with i = 255 shows that the last attribute within the bound arrives uncut.
    EXPECT_EQ(element.attributes().item(255).nodeValue(), u"=>255'漢") << form.encoding;
  }
  CDomDocument text;
  EXPECT_FALSE(text.loadXML((QString("<r>") + beyond + "</r>").toStdU16String()));
  // The opening r tag takes three characters, so the element starts at column 4; text is held to
  // the same bound as files.
  EXPECT_EQ(text.parseError().linepos(), 4);
}

// Text within the file and shape bounds whose tree would take far more memory than any sheet's
// (two million elements, some 250 MB in libxml2) stops as it outgrows the bound, from a file or
// from text; the next parse runs in full.
TEST_F(DomFiles, ATreeLargerThanAnySheetsIsRefused) {
  std::string dense = "<r>";
  // Starting at 2 keeps the total one under the element bound: with a limit of 5, n runs 2, 3, 4
  // and gives three children plus r, 4 elements. The refusal must then come from memory use and
  // not from the count.
  for (long n = 2; n < kXmlShapeLimits.nElements; ++n) dense += "<a>x</a>";
  dense += "</r>";
  QFile file(QString::fromStdU16String(PathOf("dense.xml")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(dense.data(), qint64(dense.size())), qint64(dense.size()));
  // Flushes what QFile still buffers, so that load() finds the whole file when it opens the path.
  file.close();
  CDomDocument doc;
  EXPECT_FALSE(doc.load(PathOf("dense.xml")));
  EXPECT_EQ(doc.parseError().reason(), u"The document is too large.");
  // Widening byte by byte is correct because the text is plain ASCII.
  EXPECT_FALSE(doc.loadXML(std::u16string(dense.begin(), dense.end())));
  EXPECT_EQ(doc.parseError().reason(), u"The document is too large.");
  // The same object parses again right after two refusals, so usage from those parses must not
  // carry over.
  EXPECT_TRUE(doc.loadXML(u"<r><a/><a/></r>"));
  EXPECT_EQ(doc.selectNodes(u"/r/a").length(), 2);
}

// A file larger than any sheet is refused before it is read, as a package may unpack to one.
TEST_F(DomFiles, AFileLargerThanAnySheetIsNotRead) {
  QFile file(QString::fromStdU16String(PathOf("huge.xml")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write("<r>"), 3);
  // One byte past the bound. What resize() adds after the start tag is not XML, so reading it
  // would end in a syntax error instead of the size message checked below.
  ASSERT_TRUE(file.resize(kXmlMaxFileBytes + 1));
  file.close();
  CDomDocument doc;
  EXPECT_FALSE(doc.load(PathOf("huge.xml")));
  EXPECT_EQ(doc.parseError().reason(), u"The document is too large.");
}

}  // namespace

// The bytes of a large document go out as they are made: libxml2 holds no growing copy of them,
// which it would copy again for every chunk it adds. Its memory stays far below their size.
TEST(DomWrite, ALargeDocumentIsWrittenWithoutLibxmlHoldingItsBytes) {
  constexpr int kElements = 200000;
  std::u16string xml = u"<r>";
  for (int n = 0; n < kElements; ++n) xml += u"<a>xyz</a>";
  xml += u"</r>";
  CDomDocument doc;
  ASSERT_TRUE(doc.loadXML(xml));
  std::string bytes;
  {
    // Opened after the parse and closed before the checks on the bytes, so it watches xmlBytes()
    // alone. 256 KB is about an eighth of the 2 MB of output, so a libxml2 buffer holding the
    // whole text would exceed it.
    CDomMemoryBudget budget(256 * 1024);
    bytes = doc.xmlBytes();
    EXPECT_FALSE(budget.Exceeded());
  }
  // The r tags take 7 characters and each of the 200,000 children 10, which makes 2,000,007, one
  // byte each; the extra byte is the final newline. The source had no declaration and none is
  // added, so the bytes begin with the root.
  EXPECT_EQ(bytes.size(), xml.size() + 1);
  EXPECT_EQ(bytes.substr(0, 8), "<r><a>xy");
}
