// The labels of numbered underlines reach the Word file as the print shows them: each label,
// small and below or beside the line, before the underlined run it numbers. Runs where
// LibreOffice Writer and python3-uno are installed.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/WordOffice.h"
#include "elements/EditGraphic.h"
#include "elements/EditKasen.h"
#include "elements/EditPrint.h"
#include "elements/KasenSelection.h"
#include "model/EditCR.h"
#include "model/CoordMapper.h"
#include "model/EditChar.h"
#include "model/KasenRenbanProperties.h"
#include "tests/support/TestPaths.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

// The text runs of a Word file's body, a line each: "text|shift|underline", the shift
// "subscript" or "superscript" however the file says it (an alignment, or a raised or lowered
// position).
const char kRunsScript[] = R"py(import re, sys, zipfile
body = zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode('utf-8')
for run in re.findall(r'<w:r[ >].*?</w:r>', body, re.S):
    text = ''.join(re.findall(r'<w:t[^>]*>([^<]*)</w:t>', run))
    if not text:
        continue
    align = re.search(r'<w:vertAlign w:val="(\w+)"', run)
    position = re.search(r'<w:position w:val="(-?\d+)"', run)
    shift = align.group(1) if align and align.group(1) != 'baseline' else ''
    if position and int(position.group(1)):
        shift = 'subscript' if int(position.group(1)) < 0 else 'superscript'
    line = re.search(r'<w:u w:val="(\w+)"', run)
    print('%s|%s|%s' % (text, shift, line.group(1) if line else ''))
)py";

// One run as the script prints it, after joining: shift is empty, "subscript" or "superscript",
// and underline is the w:u value, or empty when the run has none.
struct WORD_RUN {
  QString text, shift, underline;
};

// Hands the script to python3 with the file as its argument and turns each printed line into a
// run. An empty result covers a python3 that did not start as well as a file without text, so the
// caller must check for it before looking at runs.
std::vector<WORD_RUN> RunsOf(const QString& docx) {
  QProcess python;
  python.start("python3", {"-c", kRunsScript, docx});
  std::vector<WORD_RUN> runs;
  if (!python.waitForFinished(-1)) return runs;
  for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
    const QStringList fields = line.split('|');
    // Empty fields survive this split, so "甲||single" gives the three fields 甲, nothing and
    // single. A text that itself holds a bar gives more fields and is left out.
    if (fields.size() != 3) continue;
    // The office splits a run where the script changes: pieces of one format are one run.
    if (!runs.empty() && runs.back().shift == fields[1] && runs.back().underline == fields[2])
      runs.back().text += fields[0];
    else
      runs.push_back({fields[0], fields[1], fields[2]});
  }
  return runs;
}

// A label and the text of the run it numbers.
struct LABELLED {
  const char16_t* label;
  const char16_t* text;
};

// One run of each numbering style, then a numbered underline element.
std::string WriteSheet(const QString& folder, bool bVertical) {
  // Each insert goes in at GetChildCount() - 1, in front of the part's last child, so that child
  // stays last and the additions keep the order in which they are made here.
  CEditPrint sheet;
  // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function returning a
  // string cannot do.
  EXPECT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, bVertical));
  CEditNode* part = sheet.GetEditChildAt(0);
  const char16_t* texts[] = {u"甲", u"乙", u"丙", u"丁", u"戊", u"己"};
  // The style values serve as index into texts, less one, so they must run from 1 to at most 6. A
  // new style in this range needs a text here and a label at the same place in the test's list.
  for (int style = CKasenRenbanProperties::NumberCircled; style <= CKasenRenbanProperties::NumberString; ++style) {
    // The plain と keeps the underlines of two numbered characters from touching.
    part->InsertChild(part->GetChildCount() - 1, new CEditChar(u'と'));
    auto* c = new CEditChar(*texts[style - 1]);
    c->m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = style; });
    // This style has no counter to show: its label is the character's own string, and the test
    // looks for ア before 己.
    if (style == CKasenRenbanProperties::NumberString) c->m_strKasenString = CStringW(u"ア");
    CKasenSelection::SetSideLine(*c, 1, 1, nullptr);
    part->InsertChild(part->GetChildCount() - 1, c);
  }
  // No style is set on the element, so its label is the one it has by default, which differs by
  // direction: the test expects ① in horizontal and ㊀ in vertical writing.
  auto* element = new CEditKasen;
  element->AppendChild(new CEditChar(u'線'));
  element->AppendChild(new CEditCR);
  part->InsertChild(part->GetChildCount() - 1, element);
  const std::string path = (folder + (bVertical ? "/vertical.qvp" : "/horizontal.qvp")).toStdString();
  EXPECT_TRUE(WriteSheetXml(&sheet, path.c_str()));
  return path;
}

// Converts the sheet with QR70 in both directions, then walks through the runs once, looking for
// each label and checking the run right after it.
TEST(WordUnderlineLabels, EachLabelGoesBeforeItsUnderlinedRun) {
  if (!CWordOffice::IsInstalled()) GTEST_SKIP() << "LibreOffice Writer or python3-uno is not installed";
  const QString qr70 = QString::fromStdString(BuildPath("QR70"));
  if (!QFile::exists(qr70)) GTEST_SKIP() << "QR70 is not built here";
  for (bool bVertical : {false, true}) {
    QTemporaryDir dir;
    const QString sheet = QString::fromStdString(WriteSheet(dir.path(), bVertical));
    const QString out = dir.filePath("labels.docx");
    QProcess conversion;
    conversion.start(qr70, {"-wq", sheet, out});
    ASSERT_TRUE(conversion.waitForFinished(-1));
    ASSERT_EQ(conversion.exitCode(), 0);
    const std::vector<WORD_RUN> runs = RunsOf(out);
    ASSERT_FALSE(runs.empty()) << "the Word file's runs are read";
    // Listed in the order WriteSheet inserts the texts, which the forward search below relies on.
    const std::vector<LABELLED> labels = {
        {u"①", u"甲"},  {u"(１)", u"乙"}, {u"(ア)", u"丙"}, {u"(ａ)", u"丁"}, {u"(Ａ)", u"戊"},
        {u"ア", u"己"}, {bVertical ? u"㊀" : u"①", u"線"}};
    const QString shift = bVertical ? "superscript" : "subscript";
    // Kept from one label to the next, so the search only moves forward. In horizontal writing ①
    // occurs twice, for 甲 and for 線; going on from the first match makes the last search find the
    // element's own label.
    size_t at = 0;
    for (const LABELLED& l : labels) {
      const QString label = QString::fromUtf16(l.label);
      while (at < runs.size() && !(runs[at].text == label && runs[at].shift == shift)) ++at;
      // A label that is not found leaves at equal to the size, and one without a run behind it
      // leaves at + 1 equal to it. Both fail here, which also keeps runs[at + 1] in range.
      ASSERT_LT(at + 1, runs.size()) << label.toStdString() << (bVertical ? " vertical" : " horizontal");
      const WORD_RUN& numbered = runs[at + 1];
      // Only the start is compared, since RunsOf may have joined more text of the same format to
      // the character.
      EXPECT_TRUE(numbered.text.startsWith(QString::fromUtf16(l.text))) << numbered.text.toStdString();
      // A run can lack an underline in two ways: no w:u at all, read as empty, or w:u with the
      // value none.
      EXPECT_NE(numbered.underline, "") << numbered.text.toStdString() << " is underlined";
      EXPECT_NE(numbered.underline, "none") << numbered.text.toStdString() << " is underlined";
      // Only the label is small and shifted; the shift must end before the numbered text.
      EXPECT_EQ(numbered.shift, "") << numbered.text.toStdString();
      ++at;
    }
  }
}

// The underline of an element's content stays with it: the picture written next is plain.
const char kPictureRunsScript[] = R"py(import re, sys, zipfile
body = zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode('utf-8')
for run in re.findall(r'<w:r[ >].*?</w:r>', body, re.S):
    if '<w:drawing' in run or '<w:pict' in run:
        line = re.search(r'<w:u w:val="(\w+)"', run)
        print(line.group(1) if line else 'plain')
)py";

// Puts a picture directly behind an underline element, converts the sheet in both directions and
// reads the underline of the runs that hold a drawing.
TEST(WordUnderlineLabels, APictureAfterAnUnderlineElementIsNotUnderlined) {
  if (!CWordOffice::IsInstalled()) GTEST_SKIP() << "LibreOffice Writer or python3-uno is not installed";
  const QString qr70 = QString::fromStdString(BuildPath("QR70"));
  if (!QFile::exists(qr70)) GTEST_SKIP() << "QR70 is not built here";
  for (bool bVertical : {false, true}) {
    QTemporaryDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("red.png")));
    CEditPrint sheet;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, bVertical));
    CEditNode* part = sheet.GetEditChildAt(0);
    auto* element = new CEditKasen;
    element->AppendChild(new CEditChar(u'線'));
    element->AppendChild(new CEditCR);
    part->InsertChild(part->GetChildCount() - 1, element);
    auto* picture = new CEditGraphic;
    CCoordMapper mapper;
    mapper.SetFromDC(nullptr, 100);
    ASSERT_TRUE(picture->LoadFile(dir.filePath("red.png").toStdString(), &mapper));
    // Again in front of the last child, so the picture follows the element with nothing between
    // them.
    part->InsertChild(part->GetChildCount() - 1, picture);
    const std::string path = dir.filePath("sheet.qvp").toStdString();
    ASSERT_TRUE(WriteSheetXml(&sheet, path.c_str()));
    const QString out = dir.filePath("picture.docx");
    QProcess conversion;
    conversion.start(qr70, {"-wq", QString::fromStdString(path), out});
    // Three minutes for the conversion, and one for the script below; a process that hangs fails
    // the test.
    ASSERT_TRUE(conversion.waitForFinished(180000));
    ASSERT_EQ(conversion.exitCode(), 0);
    QProcess python;
    python.start("python3", {"-c", kPictureRunsScript, out});
    ASSERT_TRUE(python.waitForFinished(60000));
    const QStringList pictures = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Without a picture run the loop below would check nothing and the test would pass.
    ASSERT_FALSE(pictures.isEmpty()) << "the picture is in the Word file";
    for (const QString& line : pictures)
      EXPECT_TRUE(line == "plain" || line == "none") << line.toStdString() << (bVertical ? " vertical" : " horizontal");
  }
}

}  // namespace
