/*
 * Runs the kunten and formula fragment writers against real files and checks the bytes, the ids,
 * the encoding and what is left on disk after a failure. The writers return 1 on success and 0
 * otherwise, and most tests loop over both with a new tree for each, since the two must agree
 * except where a test says they differ. The failure tests look at the folder as well as the return
 * value. Whether answers are shown is a global flag, which the fixture sets back after each test.
 */
#include <QDir>
#include <QFileInfo>

#include "model/ShowCyukai.h"
#include "tests/support/StringWPrint.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WholeFileFault.h"
#include "tests/xmlformat/FragmentFixture.h"

namespace {

class FragmentFileTest : public FragmentTest {
 protected:
  // The flag is global to the process, so it is set back here even when a test ends early;
  // otherwise later tests would run with answers hidden.
  ~FragmentFileTest() override { g_bShowCyukai = 1; }

  // The texts of the fragment's runs, read back through the DOM.
  static std::vector<std::u16string> RunTexts(const std::string& path) {
    CDomDocument doc;
    EXPECT_TRUE(doc.load(QString::fromStdString(path).toStdU16String()));
    // Without this mapping the fo prefix in the query below could not be resolved.
    doc.setProperty(u"SelectionNamespaces", u"xmlns:fo='http://www.w3.org/1999/XSL/Format'");
    std::vector<std::u16string> texts;
    CDomNodeList runs = doc.selectNodes(u"//fo:inline");
    for (LONG i = 0; i < runs.length(); ++i) texts.push_back(runs.item(i).text());
    return texts;
  }
};

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\n";

TEST_F(FragmentFileTest, HiddenAnswersMarkOnlyTheFormulaFragment) {
  g_bShowCyukai = 0;
  CFoBlockContainer kunten, formula;
  const std::string hidden = "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\" version=\"1.0\" id=\"cyukaiinvisible\">";
  EXPECT_EQ(Written(WriteMathFragment, formula, "f.qvi"), kDeclaration + hidden + "<fo:block-container/></fo:root>\n");
  std::string written = Written(WriteKuntenFragment, kunten);
  // Written gives an empty string on failure, and a search in that would also find nothing, so the
  // next check means something only after this one.
  EXPECT_NE(written, std::string());
  EXPECT_EQ(written.find("cyukaiinvisible"), std::string::npos);
}

// Nothing of one write reaches the next: ids start again in every fragment.
TEST_F(FragmentFileTest, EveryFragmentNumbersFromTheStart) {
  // The kunten writer runs twice in a row and the formula writer follows, which covers both a
  // repeated writer and a change of writer.
  for (auto write : {WriteKuntenFragment, WriteKuntenFragment, WriteMathFragment}) {
    CFoBlockContainer root;
    CFoBlock* line = Add<CFoBlock>(root);
    // The two kanbun kinds share one count, so the second container ends in 2 although it is the
    // first of its kind (kanA0011, kanB0012). The answer has a count of its own and ends in 1
    // again.
    AddSpecial(*line, BK_KANA);
    AddSpecial(*line, BK_KANB);
    AddSpecial(*line, BK_CYUKAI);
    std::string written = Written(write, root);
    EXPECT_NE(written.find("id=\"kanA0011\""), std::string::npos) << written;
    EXPECT_NE(written.find("id=\"kanB0012\""), std::string::npos) << written;
    EXPECT_NE(written.find("id=\"cyukai0011\""), std::string::npos) << written;
  }
}

// CP932 bytes for what CP932 has (the circled one among them), a character reference for
// what it lacks, also inside a run that would be a CDATA section.
TEST_F(FragmentFileTest, TextIsCp932AndReadsBackTheSame) {
  // The second character is U+20BB7, two UTF-16 units but one code point, so it must become the
  // single reference 134071 and not one for each half. The third text adds angle brackets: a
  // reference inside CDATA would be read as plain characters, so escaped text is expected instead.
  const std::vector<std::u16string> texts = {u"①漢文かな", u"𠮷", u"<𠮷>"};
  for (auto write : {WriteKuntenFragment, WriteMathFragment}) {
    CFoBlockContainer root;
    CFoBlock* line = Add<CFoBlock>(root);
    for (const std::u16string& text : texts) AddRun(*line, text.c_str());
    std::string written = Written(write, root);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the declaration.
    EXPECT_EQ(written.rfind(kDeclaration, 0), 0u);
    EXPECT_NE(written.find(">\x87\x40\x8A\xBF\x95\xB6\x82\xA9\x82\xC8</fo:inline>"), std::string::npos);
    EXPECT_NE(written.find(">&#134071;</fo:inline>"), std::string::npos) << written;
    EXPECT_NE(written.find(">&lt;&#134071;&gt;</fo:inline>"), std::string::npos) << written;
    EXPECT_EQ(RunTexts(PathOf("fragment.qvh")), texts);
  }
}

TEST_F(FragmentFileTest, MissingFolderGivesZeroAndNoFile) {
  const std::string path = PathOf("missing/fragment.qvh");
  for (auto write : {WriteKuntenFragment, WriteMathFragment}) {
    CFoBlockContainer root;
    AddRun(*Add<CFoBlock>(root), u"漢");
    EXPECT_EQ(write(&root, path.c_str(), nullptr), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
  }
  // Also shows that the writers did not create the missing folder.
  EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

// A writer that fails leaves the fragment incomplete: nothing is saved, and a file already
// at the path keeps its bytes.
TEST_F(FragmentFileTest, WriterFailureSavesNothing) {
  const std::string path = PathOf("fragment.qvh");
  const std::string absent = PathOf("absent.qvh");
  {
    QFile old(QString::fromStdString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  for (auto write : {WriteKuntenFragment, WriteMathFragment}) {
    CFoBlockContainer root;
    AddRun(*Add<CFoBlock>(root), u"a\u0001b");
    // A good run after the bad one; it must not lead to a file being saved either.
    AddRun(*Add<CFoBlock>(root), u"after");
    EXPECT_EQ(write(&root, path.c_str(), nullptr), 0);
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(write(&root, absent.c_str(), nullptr), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(absent)));
  }
}

// A failing write, fsync or close gives 0 and leaves the old fragment and nothing beside it.
class FragmentFaultTest : public FragmentTest, public ::testing::WithParamInterface<WHOLE_FILE_FAULT> {};

TEST_P(FragmentFaultTest, AFailedStepGivesZeroAndKeepsTheOldFile) {
  const std::string path = PathOf("fragment.qvh");
  for (auto write : {WriteKuntenFragment, WriteMathFragment}) {
    {
      QFile old(QString::fromStdString(path));
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write(std::string(2002, 'o').c_str());
    }
    CFoBlockContainer root;
    AddRun(*Add<CFoBlock>(root), u"after");
    // Made only after the old file is written and closed, and destroyed at the end of each pass,
    // before the next pass writes that file again.
    CWholeFileFault fault(GetParam());
    EXPECT_EQ(write(&root, path.c_str(), nullptr), 0);
    EXPECT_EQ(FileBytes(path), std::string(2002, 'o'));
    // The old file has to be the only entry, so a temporary file left by the failed write would
    // show up here.
    EXPECT_EQ(FolderEntries(m_dir.path().toStdString()), std::vector<std::string>{"fragment.qvh"});
  }
}

INSTANTIATE_TEST_SUITE_P(EachFault, FragmentFaultTest, ::testing::ValuesIn(AllWholeFileFaults()),
                         [](const auto& info) { return WholeFileFaultName(info.param); });

// A formula the formula fragment cannot write whole fails it; the kunten fragment drops it.
TEST_F(FragmentFileTest, IncompleteFormulaFailsOnlyTheFormulaFragment) {
  for (auto [write, expected] : {std::pair<Writer, int>{WriteKuntenFragment, 1}, {WriteMathFragment, 0}}) {
    CFoBlockContainer root;
    auto* math = Add<CMathMLMath>(*Add<CFoInstreamForeignObject>(*Add<CFoBlock>(root)));
    Add<CMondaiSp>(*math);
    const std::string path = PathOf("formula.qvi");
    // Both passes use one path and the kunten pass leaves a file there. Without the removal the
    // formula pass would find that file and its check for no file would fail.
    QFile::remove(QString::fromStdString(path));
    EXPECT_EQ(write(&root, path.c_str(), nullptr), expected);
    EXPECT_EQ(QFileInfo::exists(QString::fromStdString(path)), expected == 1);
  }
}

// The parse message goes to the caller; a template without a block container fails silently.
TEST_F(FragmentFileTest, TemplateFailuresGiveZeroAndNoFile) {
  // The first template is cut off and does not parse; the second parses but has no
  // fo:block-container.
  const struct {
    const char16_t* templ;
    const char16_t* message;
  } rows[] = {
      {u"<fo:root xmlns:fo='http://www.w3.org/1999/XSL/Format'><fo:block-container>",
       u"XML Parsing Error: Code=0x"},
      {u"<fo:root xmlns:fo='http://www.w3.org/1999/XSL/Format'><fo:block/></fo:root>", u""},
  };
  const std::string path = PathOf("fragment.qvh");
  for (const auto& row : rows) {
    CFoBlockContainer root;
    // Starts with text in it, so the second row shows that a silent failure still clears the
    // caller's message.
    CStringW message = u"left over";
    EXPECT_EQ(WriteFoFragment(&root, path.c_str(), FoProfile::Kunten, row.templ, &message), 0);
    // Only the start is compared, because the rest depends on the parser. For the empty message
    // this comparison is true whatever the text is, so the next line does the real check there.
    EXPECT_EQ(std::u16string(message.str()).substr(0, std::u16string(row.message).size()), row.message);
    EXPECT_EQ(message.IsEmpty(), *row.message == 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
  }
}

TEST_F(FragmentFileTest, NullRootOrPathGivesZero) {
  CFoBlockContainer root;
  const std::string path = PathOf("fragment.qvh");
  EXPECT_EQ(WriteKuntenFragment(nullptr, path.c_str()), 0);
  EXPECT_EQ(WriteMathFragment(&root, nullptr), 0);
  EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

}  // namespace
