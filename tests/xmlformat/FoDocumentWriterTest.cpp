/*
 * Saves sheets built in code through WriteFoDocument into a temporary folder, then inspects what
 * is on disk. SheetBuilder grows two structures in step, the edit tree in m_print and the FO flow
 * in m_body, and the writer receives both together with the name field container. Successful saves
 * are loaded again and queried with XPath; failed ones are judged by the bytes or the files left
 * behind. Tests build the sheet first, because Write passes on whatever the builder holds at that
 * moment. The two row tables hold lambdas that shape a fresh sheet for each case.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "elements/EditGai.h"
#include "tests/support/TestPaths.h"
#include "elements/EditKaiPage.h"
#include "elements/EditKimeiran.h"
#include "elements/EditPrint.h"
#include "model/EditSentence.h"
#include "model/FoBlockContainer.h"
#include "model/FoFlowElements.h"
#include "model/FoPageElements.h"
#include "tests/support/StringWPrint.h"
#include "tests/support/WholeFileFault.h"
#include "xmlformat/FoDocumentWriter.h"

namespace {

// A sheet built in code, with one FO block container per top-level part holding one run.
class SheetBuilder {
 public:
  // This flow belongs to the sheet and is a different object from m_body, which the tests fill and
  // pass to the writer themselves.
  SheetBuilder() { m_print.m_pBodyFlow = std::make_unique<CFoFlow>(); }

  // Minor 0 is the major's own question and is saved under mon, while minors from 1 up are saved
  // under smon. The part is returned so that a row can change a field after both trees have grown,
  // as the failing rows do with m_nMajor and m_nKind.
  CEditSentence* Part(int major, int minor, int kind) {
    auto* part = new CEditSentence();
    part->m_nMajor = major;
    part->m_nMinor = minor;
    part->m_nKind = kind;
    return Append(part, BK_NONE);
  }
  // Adds the four kinds in the order in which their templates are expected, so kind 1 is saved as
  // dai and kind 2 as ran.
  void Question(int major, int minor) {
    for (int kind = 1; kind <= 4; ++kind) Part(major, minor, kind);
  }
  void TextBox() { Append(new CEditGai(), BK_GAI); }
  void PageBreak() { Append(new CEditKaiPage(), BK_KAIPAGE); }
  // Marks each listed page and adds one name field node for it, so {1, 3} gives two nodes and
  // leaves page 2 unmarked.
  void NameFieldOn(std::initializer_list<int> pages) {
    for (int page : pages) {
      m_print.SetNameFieldPage(page, 1);
      m_print.m_nodePageKimeiran.AppendChild(new CEditKimeiran());
    }
  }

  CEditPrint m_print;
  CFoFlow m_body;
  CFoBlockContainer m_nameField;

 private:
  // Keeps both trees parallel: the part goes to the end of m_print, and a container with one line
  // and one run goes to the end of m_body. The nth part therefore belongs to the nth container, a
  // match that FewerFoPartsThanParts breaks on purpose.
  template <class N>
  N* Append(N* part, int nBlockKind) {
    m_print.AppendChild(part);
    auto* container = new CFoBlockContainer();
    container->m_nBlockKind = nBlockKind;
    auto* run = new CFoInline();
    run->SetText(CStringW(u"text"));
    auto* line = new CFoBlock();
    line->AppendChild(run);
    container->AppendChild(line);
    m_body.AppendChild(container);
    return part;
  }
};

// One check on the saved file: the nodes an expression selects, and the text of each.
struct XPATH_CHECK {
  const char16_t* expression;
  // The exact number of nodes, so 0 states that nothing may match.
  LONG count;
  // When set, every selected node must have this text; a count of 6 with the text 1 means six
  // nodes that all read 1.
  const char16_t* text = nullptr;  // null: only the count
};

// Each test gets its own folder and sheet, so the target does not exist until the test or the
// writer creates it.
class FoDocumentWriterTest : public ::testing::Test {
 protected:
  std::u16string Target() const { return m_dir.filePath("sheet.qvp").toStdU16String(); }

  // Gives the writer's result, 1 for a saved file and 0 for a failure. The name field container is
  // passed even when it is empty, and NoNameField expects no trace of it in the file.
  int Write() {
    return WriteFoDocument(&m_sheet.m_print, &m_sheet.m_body, CStringW(Target()), &m_sheet.m_nameField);
  }

  CDomDocument Saved() {
    CDomDocument doc;
    EXPECT_TRUE(doc.load(Target()));
    // Binds the prefixes xsl and fo that the rows use in their expressions.
    doc.setProperty(u"SelectionNamespaces",
                    u"xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:fo='http://www.w3.org/1999/XSL/Format'");
    return doc;
  }

  // Loads the file once for all checks. A wrong count does not stop the loop, so one run reports
  // each failing expression, and the texts are compared for the nodes that were found.
  void Check(const std::vector<XPATH_CHECK>& checks) {
    CDomDocument doc = Saved();
    for (const XPATH_CHECK& check : checks) {
      CDomNodeList nodes = doc.selectNodes(check.expression);
      std::string expression = QString::fromUtf16(check.expression).toStdString();
      EXPECT_EQ(nodes.length(), check.count) << expression;
      for (LONG i = 0; check.text && i < nodes.length(); ++i)
        EXPECT_EQ(CStringW(nodes.item(i).text()), CStringW(check.text)) << expression;
    }
  }

  // A target that cannot be opened gives an empty array, which then differs from the expected old
  // content and fails the comparison.
  QByteArray TargetBytes() const {
    QFile file(QString::fromStdU16String(Target()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
  SheetBuilder m_sheet;
};

struct SHEET_ROW {
  const char* name;
  std::function<void(SheetBuilder&)> build;
  std::vector<XPATH_CHECK> checks;
};

// GoogleTest finds this overload by argument type and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const SHEET_ROW& row, std::ostream* os) { *os << row.name; }

// Checks on page masters and their body regions expect six nodes, because a page setting has to
// reach all the masters in the file and not just the one in use.
const SHEET_ROW kSheetRows[] = {
    {"NoNameField", [](SheetBuilder& s) { s.Part(1, 0, 1); },
     {{u"/print/kim", 0},
      {u"//fo:static-content[@flow-name='kimei-region']/node()", 0},
      {u"//xsl:template[@match='/print/kim']", 0},
      {u"//fo:single-page-master-reference/@master-reference", 1, u"BodyPage"},
      {u"/print/dmon/mon/dai/sp", 1, u"text"}}},
    {"NameFieldOnPagesOneAndThree",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       // Three pages with the field on the first and third, so the page references must run
       // KimeiBodyPage, BodyPage, KimeiBodyPage.
       s.m_print.m_nPageCount = 3;
       s.NameFieldOn({1, 3});
       s.m_nameField.m_nBlockKind = BK_KIM;
       // The text of this run must turn up in the data as kim/sp, while the template only refers
       // to it as sp[1].
       auto* line = new CFoBlock();
       auto* run = new CFoInline();
       run->SetText(CStringW(u"氏名"));
       line->AppendChild(run);
       s.m_nameField.AppendChild(line);
     },
     {{u"//fo:single-page-master-reference[1]/@master-reference", 1, u"KimeiBodyPage"},
      {u"//fo:single-page-master-reference[2]/@master-reference", 1, u"BodyPage"},
      {u"//fo:single-page-master-reference[3]/@master-reference", 1, u"KimeiBodyPage"},
      {u"/print/kim[following-sibling::*[1][self::dmon]]/sp", 1, u"氏名"},
      {u"//fo:static-content[@flow-name='kimei-region']/xsl:apply-templates/@select", 1, u"/print/kim"},
      {u"/print/xsl:stylesheet/xsl:template[2][@match='/print/kim']/fo:block-container/fo:block/fo:inline/"
       u"xsl:value-of/@select",
       1, u"sp[1]"}}},
    {"OneColumn", [](SheetBuilder& s) { s.Part(1, 0, 1); }, {{u"//fo:region-body/@column-count", 6, u"1"}}},
    {"ThreeColumns",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       s.m_print.m_page.m_nColumnCount = 3;
     },
     {{u"//fo:region-body/@column-count", 6, u"3"}}},
    {"FieldSequenceZero", [](SheetBuilder& s) { s.Part(1, 0, 1); }, {{u"/print/@field-sequence", 0}}},
    {"FieldSequenceTwo",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       // The row before this one leaves the sequence unset and expects no attribute at all; a
       // value of 2 is written out.
       s.m_print.m_nFieldSequence = 2;
     },
     {{u"/print/@field-sequence", 1, u"2"}}},
    {"MajorsWithNoneAndTwoMinors",
     [](SheetBuilder& s) {
       // Major 1 gets a single part, yet its mon must hold four elements with ran empty, so the
       // writer fills in the kinds that were not added. The last part is the fourth container,
       // which makes the fourth call in the flow select dmon[2]/smon[2]/dai.
       s.Part(1, 0, 1);
       s.Part(2, 0, 1);
       s.Part(2, 1, 1);
       s.Part(2, 2, 1);
     },
     {{u"/print/dmon", 2},
      {u"/print/dmon[1]/*", 1},
      {u"/print/dmon[1]/mon/*", 4},
      {u"/print/dmon[1]/mon/ran/node()", 0},
      {u"/print/dmon[2]/smon", 2},
      {u"/print/dmon[2]/smon[2]/*", 4},
      {u"/print/dmon[2]/smon[2]/dai/sp", 1, u"text"},
      {u"//fo:flow/xsl:apply-templates[4]/@select", 1, u"/print/dmon[2]/smon[2]/dai"}}},
    {"TextBoxBetweenMajors",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       // The box must stay between the two majors in the data and also take the second place in
       // the flow.
       s.TextBox();
       s.Part(2, 0, 1);
     },
     {{u"/print/dmon[1]/following-sibling::*[1][self::gai]/sp", 1, u"text"},
      {u"/print/gai/following-sibling::*[1][self::dmon]", 1},
      {u"//fo:flow/xsl:apply-templates[2]/@select", 1, u"/print/gai[1]"},
      {u"//xsl:template[@match='/print/gai[1]']/fo:block-container/@id", 1, u"gai0011"}}},
    {"TwoPageBreaks",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       // Page breaks become block containers directly in the flow and get no template. Four parts
       // thus give four flow children, but only three templates: the first one and one for each
       // question.
       s.PageBreak();
       s.Part(2, 0, 1);
       s.PageBreak();
     },
     {{u"//fo:flow/fo:block-container[1]/@id", 1, u"kaipage0011"},
      {u"//fo:flow/fo:block-container[2]/@id", 1, u"kaipage0012"},
      {u"//fo:flow/fo:block-container/@break-after", 2, u"page"},
      {u"//fo:flow/*", 4},
      {u"//xsl:template", 3},
      {u"//xsl:template[@match='/print/dmon[2]/mon/dai']", 1}}},
    {"MarginsInWholeMillimetres",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       // The sides are left, top, right and bottom in hundredths of a millimetre. The fraction is
       // cut towards zero: 1050 and 1099 both give 10mm, and -150 gives -1mm.
       RECT margins{1050, 1099, 0, -150};
       s.m_print.SetMargins(&margins);
     },
     {{u"//fo:simple-page-master/@margin-left", 6, u"10mm"},
      {u"//fo:simple-page-master/@margin-top", 6, u"10mm"},
      {u"//fo:simple-page-master/@margin-right", 6, u"0mm"},
      {u"//fo:simple-page-master/@margin-bottom", 6, u"-1mm"},
      {u"//fo:simple-page-master/@writing-mode", 0}}},
    {"VerticalPageIsTurned",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       // This value selects vertical writing, for which the page is written turned. Width and
       // height change places, and each written margin takes the next side round: left gets the
       // top's 2000 as 20mm, top the right's 30mm, right the bottom's 40mm and bottom the left's
       // 10mm.
       s.m_print.m_nReserved0 = 1;
       SIZE size{21000, 29700};
       RECT margins{1000, 2000, 3000, 4000};
       s.m_print.SetPageSize(&size);
       s.m_print.SetMargins(&margins);
     },
     {{u"//fo:simple-page-master/@writing-mode", 6, u"tb-rl"},
      {u"//fo:simple-page-master/@page-width", 6, u"297mm"},
      {u"//fo:simple-page-master/@page-height", 6, u"210mm"},
      {u"//fo:simple-page-master/@margin-left", 6, u"20mm"},
      {u"//fo:simple-page-master/@margin-top", 6, u"30mm"},
      {u"//fo:simple-page-master/@margin-right", 6, u"40mm"},
      {u"//fo:simple-page-master/@margin-bottom", 6, u"10mm"}}},
    {"EmptyQuestionListIsFilledWithProvisionalIds",
     [](SheetBuilder& s) {
       s.m_print.m_strSearchProgID = u"prog";
       // The ampersand has to survive escaping on save and come back as one character on load.
       // Neither id list is set here, so the writer must supply an entry for the major and one for
       // its minor.
       s.m_print.m_strSearchInfo = u"a & b";
       s.Part(1, 0, 1);
       s.Part(1, 1, 1);
     },
     {{u"/print/SearchProgID", 1, u"prog"},
      {u"/print/SearchInfo", 1, u"a & b"},
      {u"/print/MondaiID", 1, u"9998000100000,0,9998000120001,0,"},
      {u"/print/MondaiID2", 1, u"999,0,0,0,0,0,99980001,0,0,999,0,0,0,0,0,99980001,20001,0,"}}},
    {"IdsRestartInEveryTemplate",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       // Both boxes expect the id gai0011, since counting starts again in each template. The page
       // breaks above share one template and so count on from 0011 to 0012.
       s.TextBox();
       s.TextBox();
     },
     {{u"//xsl:template/fo:block-container/@id", 2, u"gai0011"},
      {u"//xsl:template/fo:block-container/fo:block/fo:inline/xsl:value-of/@select", 3, u"sp[1]"}}},
};

class SheetRows : public FoDocumentWriterTest, public ::testing::WithParamInterface<SHEET_ROW> {};

TEST_P(SheetRows, SavedFileHolds) {
  GetParam().build(m_sheet);
  // Without a saved file the checks would only repeat the same failure, so the test stops here.
  ASSERT_EQ(Write(), 1);
  Check(GetParam().checks);
}

// The row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, SheetRows, ::testing::ValuesIn(kSheetRows),
                         [](const auto& info) { return std::string(info.param.name); });

// One major with two minors, all four parts each: twelve templates in the flow's order.
TEST_F(FoDocumentWriterTest, TwelveTemplatesInFlowOrder) {
  for (int minor = 0; minor <= 2; ++minor) m_sheet.Question(1, minor);
  ASSERT_EQ(Write(), 1);
  CDomDocument doc = Saved();
  CDomNodeList calls = doc.selectNodes(u"//fo:flow/xsl:apply-templates/@select");
  // The first template belongs to no part, so it is skipped to line the rest up with the calls.
  CDomNodeList templates = doc.selectNodes(u"/print/xsl:stylesheet/xsl:template[position() > 1]/@match");
  ASSERT_EQ(calls.length(), 12);
  ASSERT_EQ(templates.length(), 12);
  for (LONG i = 0; i < 12; ++i) EXPECT_EQ(templates.item(i).nodeValue(), calls.item(i).nodeValue());
  // Items count from 0: 0 to 3 are the major's own parts and 4 to 7 those of minor 1, so item 5 is
  // the second kind of smon[1].
  EXPECT_EQ(calls.item(5).nodeValue(), u"/print/dmon[1]/smon[1]/ran");
  EXPECT_EQ(doc.selectNodes(u"/print/dmon/smon").length(), 2);
  // Three questions of four parts, with one run of text in each.
  EXPECT_EQ(doc.selectNodes(u"/print/dmon/*/*/sp").length(), 12);
  // QFile::copy does not overwrite, so a sheet kept from an earlier run has to go first.
  QFile::remove(QString::fromStdString(BuildPath("sample-sheet.qvp")));
  QFile::copy(QString::fromStdU16String(Target()), QString::fromStdString(BuildPath("sample-sheet.qvp")));
}

struct FAILING_ROW {
  const char* name;
  std::function<void(SheetBuilder&)> build;
};

void PrintTo(const FAILING_ROW& row, std::ostream* os) { *os << row.name; }

// Each row breaks one condition the writer needs, and the expected outcome is the same for all of
// them.
const FAILING_ROW kFailingRows[] = {
    {"NoMajorQuestion", [](SheetBuilder& s) { s.TextBox(); }},
    {"WriterFailure",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       // Goes from container to line to run. U+0001 is not allowed in XML 1.0, so this text cannot
       // be saved.
       s.m_body.GetChildAt(0)->GetFirstChild()->GetFirstChild()->SetText(CStringW(u"\u0001"));
     }},
    {"FewerFoPartsThanParts",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       s.Part(1, 0, 2);
       // Leaves two parts facing a single container.
       s.m_body.DeleteChildAt(1);
     }},
    {"MajorNumberOutsideTheCount",
     [](SheetBuilder& s) {
       s.Part(1, 0, 1);
       // The majors are now 1 and 7, with nothing in between.
       s.Part(1, 0, 1)->m_nMajor = 7;
     }},
    {"PartOfAnotherKind", [](SheetBuilder& s) { s.Part(1, 0, 1)->m_nKind = 9; }},
};

class FailingRows : public FoDocumentWriterTest, public ::testing::WithParamInterface<FAILING_ROW> {};

// A failed write gives 0 and leaves an existing target byte for byte.
TEST_P(FailingRows, LeaveTheTargetAsItWas) {
  QFile old(QString::fromStdU16String(Target()));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old sheet");
  // Closing flushes the old content to disk before the writer meets the same path.
  old.close();
  GetParam().build(m_sheet);
  EXPECT_EQ(Write(), 0);
  EXPECT_EQ(TargetBytes(), QByteArray("old sheet"));
}

INSTANTIATE_TEST_SUITE_P(Rows, FailingRows, ::testing::ValuesIn(kFailingRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoDocumentWriterTest, FailingSaveWritesNothing) {
  m_sheet.Part(1, 0, 1);
  // The folder named missing is never created, so the file cannot be opened for writing.
  std::u16string path = m_dir.filePath("missing/sheet.qvp").toStdU16String();
  EXPECT_EQ(WriteFoDocument(&m_sheet.m_print, &m_sheet.m_body, CStringW(path), &m_sheet.m_nameField), 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdU16String(path)));
}

// A write, fsync or close that fails as a full disk does: the save fails.
TEST_F(FoDocumentWriterTest, FailingSaveLeavesTheTargetAsItWas) {
  m_sheet.Part(1, 0, 1);
  // A name of 250 characters is close to the limit of 255 on common file systems, which leaves
  // little room for a longer temporary name beside it.
  QString path = m_dir.filePath(QString(250, QChar('s')));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old sheet");
  old.close();
  for (const WHOLE_FILE_FAULT& fault : AllWholeFileFaults()) {
    SCOPED_TRACE(WholeFileFaultName(fault));
    // Made anew in each turn, so every fault meets the same intact target.
    CWholeFileFault failing(fault);
    EXPECT_EQ(
        WriteFoDocument(&m_sheet.m_print, &m_sheet.m_body, CStringW(path.toStdU16String()), &m_sheet.m_nameField), 0);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old sheet"));
    old.close();
  }
  // The target must be the only entry, so a failed save may not leave a temporary file behind.
  EXPECT_EQ(FolderEntries(m_dir.path().toStdString()), std::vector<std::string>{path.section(u'/', -1).toStdString()});
}

// Unlike the failing row for the same sheet, no target exists beforehand, and the refused write
// must not create one.
TEST_F(FoDocumentWriterTest, NoMajorQuestionWritesNoFile) {
  m_sheet.TextBox();
  EXPECT_EQ(Write(), 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdU16String(Target())));
}

}  // namespace
