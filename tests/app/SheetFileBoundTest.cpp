// The bound the editor keeps on a sheet's file: counted as the writer writes it and as the
// reader lays it out, it holds the densest sheets that read back, and typing or pasting past it
// is taken back at once.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>

#include "app/doc/SheetFileBound.h"
#include "app/doc/SheetSize.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "app/desktop/VorelAppSettings.h"
#include "elements/EditDmonno.h"
#include "elements/EditGai.h"
#include "elements/EditGraphic.h"
#include "elements/EditHaiten.h"
#include "elements/EditKaiPage.h"
#include "elements/EditMonno.h"
#include "elements/EditKasen.h"
#include "elements/EditTable.h"
#include "tests/support/DenseSheet.h"
#include "tests/support/HeapState.h"
#include "tests/support/RealisticSheet.h"
#include "platform/DomDocument.h"
#include "platform/DomEncoding.h"
#include "model/EditCR.h"
#include "model/HiddenPointsNode.h"
#include "model/NodeListArchive.h"
#include "platform/ClipboardFormats.h"
#include "model/UndoGroup.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/SheetLayOut.h"
#include "app/commands/KuntenEditing.h"
#include "elements/EditKan.h"
#include "elements/EditKanChar.h"
#include "math/EditMath.h"
#include "ui/GlyphCombo.h"
#include "ui/KuntenSettingDlg.h"
#include "xmlformat/FoValueForms.h"
#include "xmlformat/SheetReadBounds.h"
#include "xmlformat/SheetWriter.h"

namespace {

using dense_sheet::KanjiWithEveryMark;
using dense_sheet::Underline;

CEditNode* Table() {
  auto* table = new CEditTable;
  table->CreateCells(2, 2);
  return table;
}

struct DENSE_KIND {
  const char* name;
  CEditNode* (*make)();
  long nReadmeCharacters = 0;  // the characters the README says a question of them holds
};

const DENSE_KIND kKinds[] = {
    {"KanbunWithEveryMark", KanjiWithEveryMark, 110000},
    {"RubyOnEveryWord", [] { return static_cast<CEditNode*>(realistic_sheet::MakeRuby()); }, 200000},
    {"NumberedUnderlines", Underline, 80000},
    {"OneCharacterParagraphs", [] { return static_cast<CEditNode*>(new CEditCR); }},
    {"Formulas", [] { return static_cast<CEditNode*>(realistic_sheet::MakeFormula()); }},
    {"Tables", Table},
};

void PrintTo(const DENSE_KIND& kind, std::ostream* os) { *os << kind.name; }

std::unique_ptr<CEditPrint> DenseSheet(const DENSE_KIND& kind, int count, bool bVertical) {
  return dense_sheet::DenseSheet(kind.make, count, bVertical);
}

// Elements and attributes, as the reader's bounds count them.
long NodesOf(QXmlStreamReader& reader) {
  long count = 0;
  while (!reader.atEnd())
    if (reader.readNext() == QXmlStreamReader::StartElement)
      count += 1 + reader.attributes().size() + reader.namespaceDeclarations().size();
  return reader.hasError() ? -1 : count;
}

long FileNodesOf(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  QXmlStreamReader reader(&file);
  return NodesOf(reader);
}

// The layout the reader makes of the file: its stylesheet applied to its data.
long LayoutNodesOf(const std::string& path) {
  CDomDocument doc;
  if (!doc.load(Utf8ToUtf16(path))) return -1;
  doc.setProperty(u"SelectionLanguage", u"XPath");
  doc.setProperty(u"SelectionNamespaces", u"xmlns:xsl='http://www.w3.org/1999/XSL/Transform'");
  CDomNode stylesheet = doc.selectSingleNode(u"//xsl:stylesheet");
  if (!stylesheet) return -1;
  CDomNode removed = doc.documentElement().removeChild(stylesheet);
  QXmlStreamReader reader(QString::fromStdU16String(doc.transformNode(removed)));
  return NodesOf(reader);
}

long CountedLayoutNodes(CEditPrint& sheet) { return CSheetFileBound().Count(sheet).nLayoutNodes; }

class SheetFileCountTest : public testing::TestWithParam<std::tuple<DENSE_KIND, bool>> {};

long KanbunBlocksOf(const CQVXMLNode& node) {
  long count = node.m_nType == NTYPE_EDITKAN ? 1 : 0;
  for (const CQVXMLNode* child : node.m_arrChildren) count += KanbunBlocksOf(*child);
  return count;
}

// Never less than the file and its layout hold, and not much more: the sheet's own elements
// and those of each part's skeleton are the only ones not counted as written, and the spacing
// of each return mark, which a sheet not laid out has not measured yet.
TEST_P(SheetFileCountTest, IsWhatTheWriterWritesAndTheReaderLaysOut) {
  const auto& [kind, bVertical] = GetParam();
  const std::unique_ptr<CEditPrint> sheet = DenseSheet(kind, 300, bVertical);
  ASSERT_TRUE(sheet);
  QTemporaryDir dir;
  const std::string path = dir.filePath("dense.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(sheet.get(), path.c_str()));
  const long written = FileNodesOf(path);
  const long laidOut = LayoutNodesOf(path);
  ASSERT_GT(written, 0);
  ASSERT_GT(laidOut, 0);
  const CSheetFileBound::SIZE_BOUND counted = CSheetFileBound().Count(*sheet);
  EXPECT_GE(counted.nFileNodes, written);
  const long unmeasured = KanbunBlocksOf(*sheet);
  EXPECT_LE(counted.nFileNodes, written + 2000 + unmeasured);
  EXPECT_GE(counted.nLayoutNodes, laidOut);
  EXPECT_LE(counted.nLayoutNodes, laidOut + 2000 + laidOut / 4 + unmeasured);
  EXPECT_EQ(counted.nCharacters, CountSheetCharacters(*sheet));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SheetFileCountTest, testing::Combine(testing::ValuesIn(kKinds), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Vertical" : "Horizontal");
                         });

// Many parts, pictures among them, in both directions.
TEST(SheetFileCount, OfARealisticSheetIsWhatTheWriterWrites) {
  QTemporaryDir dir;
  const std::string picture = dir.filePath("picture.png").toStdString();
  ASSERT_TRUE(realistic_sheet::MakePictureSource(QString::fromStdString(picture)));
  for (const BOOL bVertical : {FALSE, TRUE}) {
    CEditPrint sheet;
    ASSERT_TRUE(realistic_sheet::BuildRealisticSheet(sheet, 60, bVertical, picture));
    const std::string path = dir.filePath(bVertical ? "v.qvp" : "h.qvp").toStdString();
    ASSERT_TRUE(WriteSheetXml(&sheet, path.c_str()));
    const long written = FileNodesOf(path);
    const long laidOut = LayoutNodesOf(path);
    const CSheetFileBound::SIZE_BOUND counted = CSheetFileBound().Count(sheet);
    const long parts = sheet.GetChildCount();
    EXPECT_GE(counted.nFileNodes, written) << bVertical;
    EXPECT_LE(counted.nFileNodes, written + 2000 + 8 * parts) << bVertical;
    EXPECT_GE(counted.nLayoutNodes, laidOut) << bVertical;
    EXPECT_LE(counted.nLayoutNodes, laidOut + 2000 + 8 * parts) << bVertical;
  }
}

// A number writes its format only where it is not the direction's own: the count follows the
// sheet's direction, so that what it leaves out is the same whatever the numbers' format.
TEST(SheetFileCount, FollowsTheNumbersFormatsInEachDirection) {
  const struct {
    const char* what;
    CEditNode* (*make)(int nFormat);
  } numbers[] = {
      {"major", [](int nFormat) { return static_cast<CEditNode*>(new CEditDmonno(nFormat)); }},
      {"minor", [](int nFormat) { return static_cast<CEditNode*>(new CEditMonno(nFormat)); }},
  };
  QTemporaryDir dir;
  const std::string path = dir.filePath("numbers.qvp").toStdString();
  for (const BOOL bVertical : {FALSE, TRUE}) {
    for (const auto& number : numbers) {
      long firstFileGap = 0;
      long firstLayoutGap = 0;
      for (int format = 0; format < kNumberFormatCount; ++format) {
        const std::unique_ptr<CEditPrint> sheet = dense_sheet::DenseSheet(Underline, 0, bVertical);
        ASSERT_TRUE(sheet);
        CEditNode* question = sheet->GetEditChildAt(0);
        for (int i = 0; i < 100; ++i) question->InsertChild(0, number.make(format));
        ASSERT_TRUE(WriteSheetXml(sheet.get(), path.c_str()));
        const CSheetFileBound::SIZE_BOUND counted = CSheetFileBound().Count(*sheet);
        const long fileGap = counted.nFileNodes - FileNodesOf(path);
        const long layoutGap = counted.nLayoutNodes - LayoutNodesOf(path);
        if (format == 0) {
          firstFileGap = fileGap;
          firstLayoutGap = layoutGap;
        }
        EXPECT_EQ(fileGap, firstFileGap) << number.what << " format " << format << " vertical " << bVertical;
        EXPECT_EQ(layoutGap, firstLayoutGap) << number.what << " format " << format << " vertical " << bVertical;
      }
    }
  }
}

CEditNode* Question(int nMajor) {
  CEditSentence* part = realistic_sheet::MakePart(nMajor, 0, CEditSentence::KindQuestion, 0);
  realistic_sheet::AppendLine(*part, u"春はあけぼの");
  return part;
}

struct PART_KIND {
  const char* name;
  CEditNode* (*make)(int nMajor);
};

const PART_KIND kPartKinds[] = {
    {"question", Question},
    {"gai", [](int) {
       auto* gai = new CEditGai;
       realistic_sheet::AppendLine(*gai, u"春はあけぼの");
       return static_cast<CEditNode*>(gai);
     }},
    {"page break", [](int) { return static_cast<CEditNode*>(new CEditKaiPage); }},
};

struct WRITTEN_SIZE {
  long nCountedFile, nCountedLayout, nFile, nLayout;
};

WRITTEN_SIZE WrittenSize(const PART_KIND& kind, int nParts, BOOL bVertical, const std::string& path) {
  const std::unique_ptr<CEditPrint> sheet = dense_sheet::DenseSheet(Underline, 0, bVertical);
  for (int i = 0; i < nParts; ++i) sheet->AppendChild(kind.make(2 + i));
  const CSheetFileBound::SIZE_BOUND counted = CSheetFileBound().Count(*sheet);
  if (!WriteSheetXml(sheet.get(), path.c_str())) return {};
  return {counted.nFileNodes, counted.nLayoutNodes, FileNodesOf(path), LayoutNodesOf(path)};
}

// Each part adds to the count what its write adds to the sheet XML and to its layout, or a
// little more, never less: the sheet's own nodes aside, the count is what is written.
TEST(SheetFileCount, OfEachPartKindIsWhatItsWriteAdds) {
  constexpr int kParts = 200;
  QTemporaryDir dir;
  const std::string path = dir.filePath("parts.qvp").toStdString();
  for (const BOOL bVertical : {FALSE, TRUE}) {
    for (const PART_KIND& kind : kPartKinds) {
      const WRITTEN_SIZE one = WrittenSize(kind, 1, bVertical, path);
      const WRITTEN_SIZE many = WrittenSize(kind, 1 + kParts, bVertical, path);
      const long countedFile = many.nCountedFile - one.nCountedFile;
      const long countedLayout = many.nCountedLayout - one.nCountedLayout;
      const long file = many.nFile - one.nFile;
      const long layout = many.nLayout - one.nLayout;
      const std::string what = std::string(kind.name) + (bVertical ? " vertical" : " horizontal");
      EXPECT_GE(countedFile, file) << what;
      EXPECT_LE(countedFile, file + 12 * kParts) << what;
      EXPECT_GE(countedLayout, layout) << what;
      EXPECT_LE(countedLayout, layout + 2 * kParts) << what;
    }
  }
}

// A question renumbered takes the number's text of its new place as it is laid out, and its
// points their text each time they are measured, but its file keeps only the number's format
// and the points record: the bound does not count the renumbered parts again, and its count
// stays the sheet's own.
TEST(SheetFileCount, PartsOnlyRenumberedAreNotCountedAgain) {
  for (const BOOL bVertical : {FALSE, TRUE}) {
    const std::unique_ptr<CEditPrint> sheet = dense_sheet::DenseSheet(Underline, 0, bVertical);
    ASSERT_TRUE(sheet);
    sheet->DeleteAllChildren();
    for (int major = 1; major <= 12; ++major) {
      CEditNode* question = Question(major);
      question->InsertChild(0, new CEditDmonno(0));
      auto* points = new CEditHaiten;
      points->m_bHidden = 1;
      question->InsertChild(question->GetChildCount() - 1, points);
      sheet->AppendChild(question);
    }
    LayOutSheet(*sheet);
    CSheetFileBound bound;
    bound.Count(*sheet);
    const long counted = bound.PartsCounted();
    const CEditNode* number = sheet->GetEditChildAt(1)->GetEditChildAt(0);
    const CStringW before = number->m_strText;
    sheet->DeleteChildAt(0);
    sheet->RenumberQuestions();
    LayOutSheet(*sheet);
    ASSERT_NE(number->m_strText, before) << "the number kept its text";
    const CSheetFileBound::SIZE_BOUND kept = bound.Count(*sheet);
    const CSheetFileBound::SIZE_BOUND fresh = CSheetFileBound().Count(*sheet);
    EXPECT_EQ(bound.PartsCounted(), counted) << bVertical;
    EXPECT_EQ(kept.nFileNodes, fresh.nFileNodes) << bVertical;
    EXPECT_EQ(kept.nLayoutNodes, fresh.nLayoutNodes) << bVertical;
    EXPECT_EQ(kept.nCharacters, fresh.nCharacters) << bVertical;
  }
}

// Counting writes no picture and needs no folder: a new sheet is counted too, and the side
// files of a saved one stay as it saved them.
TEST(SheetFileCount, WritesNoSideFileAndNeedsNoFolder) {
  QTemporaryDir dir;
  const std::string picture = dir.filePath("picture.png").toStdString();
  ASSERT_TRUE(realistic_sheet::MakePictureSource(QString::fromStdString(picture)));
  const QString folder = dir.filePath("sheet");
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const std::string& path : {std::string(), QDir(folder).filePath("s.qvp").toStdString()}) {
    CEditPrint sheet;
    ASSERT_TRUE(realistic_sheet::BuildRealisticSheet(sheet, 1, FALSE, picture));
    if (!path.empty()) sheet.SetPathName(path.c_str());
    EXPECT_GE(CSheetFileBound().Count(sheet).nFileNodes, 0) << path;
    EXPECT_TRUE(QDir(folder).isEmpty()) << path;
  }
}

// A changed value may add to the file done, undone or redone alike; a removal adds its nodes
// back when undone.
TEST(SheetFileBoundGrow, RaisesTheBoundByWhatTheGroupCanAdd) {
  CEditChar character(u'あ');
  CUndoGroup change;
  change.AddValueAction(UNDO_BOLD, &character, 0, 1);
  CUndoGroup removal;
  removal.AddNodeAction(UNDO_REMOVE_AT, &character, nullptr, 0, 0);
  const struct {
    const char* name;
    const CUndoGroup& group;
    bool bForwards;
    long nMinNodes;
    long nMinCharacters;
  } cases[] = {
      {"change done", change, true, 1, 0},
      {"change undone", change, false, 1, 0},
      {"removal undone", removal, false, 1, 1},
  };
  for (const auto& c : cases) {
    CSheetFileBound bound;
    bound.Keep({1000, 1000, 10});
    bound.Grow(c.group, c.bForwards);
    EXPECT_GE(bound.Kept().nFileNodes, 1000 + c.nMinNodes) << c.name;
    EXPECT_GE(bound.Kept().nLayoutNodes, 1000 + c.nMinNodes) << c.name;
    EXPECT_GE(bound.Kept().nCharacters, 10 + c.nMinCharacters) << c.name;
  }
}

class SheetAtTheBoundTest : public testing::TestWithParam<DENSE_KIND> {};

// Of each kind, the most runs the bound lets a question hold: the file reads back, and holds
// about as many characters as the README says.
TEST_P(SheetAtTheBoundTest, ReadsBack) {
  // The reader's memory is counted as the C library's allocator gives it: the sanitizer's
  // counts otherwise, and takes minutes over each of these sheets.
  if (UnderAddressSanitizer()) GTEST_SKIP() << "the reader's memory bound is the C library's";
  const DENSE_KIND& kind = GetParam();
  const long none = CountedLayoutNodes(*DenseSheet(kind, 0, FALSE));
  const double perRun = double(CountedLayoutNodes(*DenseSheet(kind, 1000, FALSE)) - none) / 1000;
  ASSERT_GT(perRun, 0);
  // The count grows a little faster than the runs: as many fewer as it is past the bound.
  int count = int((CSheetFileBound::kMaxLayoutNodes - none) / perRun);
  std::unique_ptr<CEditPrint> sheet;
  long counted = 0;
  for (;;) {
    sheet = DenseSheet(kind, count, FALSE);
    counted = CountedLayoutNodes(*sheet);
    if (counted <= CSheetFileBound::kMaxLayoutNodes) break;
    count -= int((counted - CSheetFileBound::kMaxLayoutNodes) / perRun) + 1;
  }
  EXPECT_GT(counted, CSheetFileBound::kMaxLayoutNodes - 6 * perRun);
  if (kind.nReadmeCharacters) {
    const long characters = CountSheetCharacters(*sheet);
    EXPECT_GE(characters, kind.nReadmeCharacters * 9 / 10) << "the README's figure";
    EXPECT_LE(characters, kind.nReadmeCharacters * 11 / 10) << "the README's figure";
  }
  QTemporaryDir dir;
  const std::string path = dir.filePath("dense.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(sheet.get(), path.c_str()));
  sheet.reset();
  EXPECT_EQ(CheckSheetReadBounds(path.c_str()), SheetReadBounds::Within) << count << " runs";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SheetAtTheBoundTest, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A sheet exactly at each bound is held, one past any of them is not. The file's bound is met
// by a dense question, then runs in a part of its own and page breaks, each counted alone.
TEST(SheetFileBound, HoldsASheetExactlyAtEachBound) {
  constexpr long kMax = CSheetFileBound::kMaxFileNodes;
  const long none = CSheetFileBound().Count(*dense_sheet::DenseSheet(Underline, 0, FALSE)).nFileNodes;
  const double perRun =
      double(CSheetFileBound().Count(*dense_sheet::DenseSheet(Underline, 1000, FALSE)).nFileNodes - none) / 1000;
  std::unique_ptr<CEditPrint> small = dense_sheet::DenseSheet(Underline, 0, FALSE);
  small->AppendChild(new CEditKaiPage);
  const long perPageBreak = CSheetFileBound().Count(*small).nFileNodes - none;
  ASSERT_GT(perRun, 0);
  ASSERT_GT(perPageBreak, 0);

  std::unique_ptr<CEditPrint> sheet = dense_sheet::DenseSheet(Underline, int((kMax - none) / perRun) - 40, FALSE);
  CEditSentence* tail = realistic_sheet::MakePart(2, 0, CEditSentence::KindQuestion, 0);
  sheet->AppendChild(tail);
  CSheetFileBound bound;
  long counted = bound.Count(*sheet).nFileNodes;
  while (counted < kMax && (kMax - counted) % perPageBreak) {
    tail->AppendChild(Underline());
    counted = bound.Count(*sheet).nFileNodes;
  }
  while (counted < kMax) {
    sheet->AppendChild(new CEditKaiPage);
    counted = bound.Count(*sheet).nFileNodes;
  }
  const CSheetFileBound::SIZE_BOUND atBound = bound.Count(*sheet);
  ASSERT_EQ(atBound.nFileNodes, kMax);

  const struct {
    const char* what;
    long nMaxCharacters;
    long nMaxLayoutNodes;
    bool bHolds;
  } cases[] = {
      {"at every bound", atBound.nCharacters, atBound.nLayoutNodes, true},
      {"a character past", atBound.nCharacters - 1, atBound.nLayoutNodes, false},
      {"a layout node past", atBound.nCharacters, atBound.nLayoutNodes - 1, false},
  };
  for (const auto& c : cases) {
    bound.Keep(CSheetFileBound::SIZE_BOUND{});
    EXPECT_EQ(bound.Admits(*sheet, CUndoGroup(), {c.nMaxCharacters, c.nMaxLayoutNodes}), c.bHolds) << c.what;
  }
  sheet->AppendChild(new CEditKaiPage);
  bound.Keep(CSheetFileBound::SIZE_BOUND{});
  constexpr long kAny = std::numeric_limits<long>::max();
  EXPECT_FALSE(bound.Admits(*sheet, CUndoGroup(), {kAny, kAny})) << "a page break past";
}

// A document whose bounds are set by the test.
class CBoundedDoc : public CVorelDoc {
 public:
  using CVorelDoc::CVorelDoc;
  long MaxSheetCharacters() const override { return m_nMaxCharacters; }
  long MaxSheetLayoutNodes() const override { return m_nMaxLayoutNodes; }
  long m_nMaxCharacters = kMaxSheetCharacters;
  long m_nMaxLayoutNodes = CSheetFileBound::kMaxLayoutNodes;
};

class SheetFileBoundTest : public testing::Test {
 protected:
  void SetUp() override {
    QGuiApplication::clipboard()->clear();
    m_view.SetAppSettings(&m_settings);
    ASSERT_TRUE(m_doc.OnNewDocument());
    m_view.resize(800, 600);
    m_view.show();
    QApplication::setActiveWindow(&m_view);
    m_view.setFocus();
    m_view.OnInitialUpdate();
    const CSheetFileBound::SIZE_BOUND now = CSheetFileBound().Count(*m_doc.GetPrint());
    m_nLayoutNodes = now.nLayoutNodes;
    m_nCharacters = now.nCharacters;
  }
  void TearDown() override { QGuiApplication::clipboard()->clear(); }

  void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    m_view.OnEditPaste();
  }

  void Type(const QString& text) {
    for (QChar c : text) {
      QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(&m_view, &event);
    }
  }
  std::u16string SheetText() {
    CStringW text;
    m_doc.GetPrint()->GetEditChildAt(0)->GetText(text);
    return text.str();
  }
  static QString Lines(int count) { return QString(u"線\n"_qs).repeated(count); }
  std::u16string LastMessage() const {
    return m_messages.m_shown.empty() ? std::u16string() : m_messages.m_shown.back().text.str();
  }

  // A layout bound just under the sheet as it is, as a sheet read past the bound or taken
  // there by formats meets it.
  void PutJustPastTheBound() {
    m_doc.m_nMaxLayoutNodes = CSheetFileBound().Count(*m_doc.GetPrint()).nLayoutNodes - 1;
  }
  // The typed text saved and opened again, with the bound just under it, as a sheet saved past
  // the bound opens.
  bool ReopenedJustPastTheBound(const QString& typed) {
    Type(typed);
    const std::string path = m_saved.filePath("past.qvp").toStdString();
    if (!m_doc.OnSaveDocument(path) || !m_doc.OpenDocument(path)) return false;
    m_view.OnInitialUpdate();
    PutJustPastTheBound();
    return true;
  }
  // The question's first plain characters.
  std::vector<CEditNode*> FirstCharacters(size_t count) {
    std::vector<CEditNode*> found;
    CEditNode* question = m_doc.GetPrint()->GetEditChildAt(0);
    for (int i = 0; i < question->GetChildCount() && found.size() < count; ++i)
      if (question->GetEditChildAt(i)->m_nType == NTYPE_EDITCHAR) found.push_back(question->GetEditChildAt(i));
    return found;
  }
  // The text with the characters from `at` on, `count` of them, taken out.
  static std::u16string Without(std::u16string text, const std::u16string& at, size_t count) {
    const size_t found = text.find(at);
    return found == std::u16string::npos ? std::u16string() : text.erase(found, count);
  }

  static constexpr char16_t kEditRefused[] =
      u"この操作をすると、シートが大きくなりすぎて保存できなくなります。操作は取り消しました。";
  static constexpr char16_t kPasteRefused[] =
      u"貼り付けると、シートが大きくなりすぎて保存できなくなります。貼り付けは取り消しました。";
  static constexpr char16_t kTypingRefused[] =
      u"これ以上入力すると、シートが大きくなりすぎて保存できなくなります。入力した文字は取り消しました。";

  QTemporaryDir m_saved;
  CVorelAppSettings m_settings;
  CScriptedMessages m_messages;
  CBoundedDoc m_doc{&m_messages};
  CVorelView m_view{&m_doc};
  long m_nLayoutNodes = 0;
  long m_nCharacters = 0;
};

// A paste that would take the file past its bound leaves the sheet, its history and its saved
// state as they were, and says why; a smaller one goes in.
TEST_F(SheetFileBoundTest, APastePastTheBoundIsTakenBackWhole) {
  m_doc.m_nMaxLayoutNodes = m_nLayoutNodes + 100;
  const std::u16string before = SheetText();
  const int groups = m_doc.GetHistory().GetGroupCount();
  Paste(Lines(40));
  EXPECT_EQ(LastMessage(), kPasteRefused);
  EXPECT_EQ(SheetText(), before);
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_TRUE(m_view.GetCaret().m_pCaretNode && m_doc.GetPrint()->IsDescendant(m_view.GetCaret().m_pCaretNode));
  m_messages.m_shown.clear();
  Paste(Lines(5));
  EXPECT_TRUE(m_messages.m_shown.empty());
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups + 1);
  EXPECT_LE(CSheetFileBound().Count(*m_doc.GetPrint()).nLayoutNodes, m_doc.m_nMaxLayoutNodes);
}

// The character that would pass the sheet's characters is taken back, the ones before it stay,
// and undo goes on from them.
TEST_F(SheetFileBoundTest, TypingPastTheCharactersStopsAtTheBound) {
  m_doc.m_nMaxCharacters = m_nCharacters + 2;
  const std::u16string before = SheetText();
  Type(u"あいう"_qs);
  EXPECT_EQ(SheetText(), u"あい" + before);
  EXPECT_EQ(LastMessage(), kTypingRefused);
  m_view.OnEditUndo();
  EXPECT_EQ(SheetText(), u"あ" + before);
}

// What an undo puts back counts: a deletion undone brings its characters back into the bound,
// though the count kept was taken while they were gone.
TEST_F(SheetFileBoundTest, WhatAnUndoPutsBackCounts) {
  m_doc.m_nMaxCharacters = m_nCharacters + 10;
  const std::u16string before = SheetText();
  Type(u"一二三四五六七八"_qs);
  for (int i = 0; i < 8; ++i) QTest::keyClick(&m_view, Qt::Key_Backspace);
  ASSERT_EQ(SheetText(), before);
  Type(u"あいうえお"_qs);
  for (int i = 0; i < 5 + 8; ++i) m_view.OnEditUndo();
  ASSERT_EQ(SheetText(), u"一二三四五六七八" + before);
  m_messages.m_shown.clear();
  Type(u"かきく"_qs);
  EXPECT_EQ(SheetText(), u"一二三四五六七八かき" + before);
  EXPECT_EQ(LastMessage(), kTypingRefused);
}

// Past the bound, an edit that takes the sheet no further past it goes in: a key in a run, a
// BackSpace, a Delete of a selection. A line end, which adds to the layout, is refused with the
// bound's general text, not the typing one.
TEST_F(SheetFileBoundTest, PastTheBoundWhatDoesNotGrowTheSheetGoesIn) {
  Type(u"春は曙"_qs);
  QTest::keyClick(&m_view, Qt::Key_Return);
  Type(u"夏は夜"_qs);
  PutJustPastTheBound();
  std::u16string text = SheetText();
  QTest::keyClick(&m_view, Qt::Key_Backspace);
  EXPECT_EQ(SheetText(), Without(text, u"夜", 1));
  Type(u"月"_qs);
  EXPECT_EQ(SheetText(), Without(text, u"夜", 1).insert(text.find(u"夜"), u"月"));
  text = SheetText();
  CEditNode* lineEnd = m_view.GetCaret().m_pCaretNode;
  ASSERT_TRUE(lineEnd);
  m_view.GetCaret().m_pAnchor = dynamic_cast<CEditNode*>(lineEnd->GetPrevSibling()->GetPrevSibling());
  QTest::keyClick(&m_view, Qt::Key_Delete);
  EXPECT_EQ(SheetText(), Without(text, u"は月", 2));
  EXPECT_TRUE(m_messages.m_shown.empty()) << QString::fromStdU16String(LastMessage()).toStdString();
  text = SheetText();
  QTest::keyClick(&m_view, Qt::Key_Return);
  EXPECT_EQ(SheetText(), text);
  EXPECT_EQ(LastMessage(), kEditRefused);
}

// A sheet saved past the bound, read again, takes the edits that do not grow it.
TEST_F(SheetFileBoundTest, ASheetReadPastTheBoundIsEditedAgain) {
  ASSERT_TRUE(ReopenedJustPastTheBound(u"春は曙"_qs));
  const std::u16string text = SheetText();
  QTest::keyClick(&m_view, Qt::Key_End);
  QTest::keyClick(&m_view, Qt::Key_Backspace);
  EXPECT_EQ(SheetText(), Without(text, u"曙", 1));
  Type(u"夜"_qs);
  EXPECT_EQ(SheetText(), Without(text, u"曙", 1).insert(text.find(u"曙"), u"夜"));
  EXPECT_TRUE(m_messages.m_shown.empty()) << QString::fromStdU16String(LastMessage()).toStdString();
}

// At the bound, a key that joins the run beside it adds nothing to the file but its text: the
// sheet is not counted again for it.
TEST_F(SheetFileBoundTest, AKeyInARunAtTheBoundCountsNothing) {
  Type(u"春は"_qs);
  m_doc.m_nMaxLayoutNodes = CSheetFileBound().Count(*m_doc.GetPrint()).nLayoutNodes;
  Type(u"あ"_qs);
  const long counted = m_doc.FileBound().PartsCounted();
  Type(u"けぼのやうやうしろくなりゆく"_qs);
  EXPECT_EQ(m_doc.FileBound().PartsCounted(), counted);
  EXPECT_NE(SheetText().find(u"春はあけぼのやうやうしろくなりゆく"), std::u16string::npos);
  EXPECT_TRUE(m_messages.m_shown.empty());
  EXPECT_EQ(CSheetFileBound().Count(*m_doc.GetPrint()).nLayoutNodes, m_doc.m_nMaxLayoutNodes);
}

// A paste over a line's last character, taken back past the bound, leaves the caret where it
// shows: on the line end, not on the question's hidden points node before it, where undo puts it.
TEST_F(SheetFileBoundTest, APasteTakenBackLeavesTheCaretOffTheHiddenPoints) {
  Type(u"春は"_qs);
  CEditNode* lineEnd = m_view.GetCaret().m_pCaretNode;
  ASSERT_TRUE(lineEnd && IsHiddenPointsNode(lineEnd->GetPrevSibling()));
  const std::u16string before = SheetText();
  m_view.GetCaret().m_pAnchor = dynamic_cast<CEditNode*>(lineEnd->GetPrevSibling()->GetPrevSibling());
  m_doc.m_nMaxLayoutNodes = m_nLayoutNodes + 100;
  Paste(Lines(40));
  ASSERT_EQ(LastMessage(), kPasteRefused);
  EXPECT_EQ(SheetText(), before);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, lineEnd);
}

// Past one bound, a key that takes another measure to exactly its own bound goes in; the next,
// which would take it past, does not.
TEST_F(SheetFileBoundTest, PastOneBoundAKeyTakesAnotherToItsBoundAndNoFurther) {
  Type(u"春は曙"_qs);
  PutJustPastTheBound();
  m_doc.m_nMaxCharacters = CSheetFileBound().Count(*m_doc.GetPrint()).nCharacters + 1;
  Type(u"夜"_qs);
  EXPECT_NE(SheetText().find(u"春は曙夜"), std::u16string::npos);
  EXPECT_TRUE(m_messages.m_shown.empty()) << QString::fromStdU16String(LastMessage()).toStdString();
  Type(u"月"_qs);
  EXPECT_EQ(SheetText().find(u"月"), std::u16string::npos);
  EXPECT_EQ(LastMessage(), kTypingRefused);
}

// The nodes as a node list on the clipboard.
void OfferNodes(const std::vector<CEditNode*>& nodes) {
  const std::vector<BYTE> bytes = CNodeListArchive::Store(nodes);
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kClipboardNodeListFormat),
                QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

void OfferNodes(const std::vector<std::unique_ptr<CEditNode>>& owned) {
  std::vector<CEditNode*> nodes;
  for (const auto& node : owned) nodes.push_back(node.get());
  OfferNodes(nodes);
}

// `count` nodes, each as make() gives it.
template <class Make>
std::vector<std::unique_ptr<CEditNode>> NodesOf(int count, Make make) {
  std::vector<std::unique_ptr<CEditNode>> owned;
  for (int i = 0; i < count; ++i) owned.emplace_back(make());
  return owned;
}

// Kanbun blocks, characters and line ends, as a copy from the kunten editor brings them.
void OfferBlocksAndLines(int nBlocks) {
  std::vector<std::unique_ptr<CEditNode>> owned;
  for (int i = 0; i < nBlocks; ++i) {
    owned.emplace_back(realistic_sheet::MakeKanbun());
    if (i % 3 == 2) owned.emplace_back(new CEditCR);
  }
  owned.emplace_back(new CEditChar(u'矣'));
  OfferNodes(owned);
}

// A paste that takes the sheet exactly to its bounds goes in, wherever the caret stands in the
// running text, one that takes it a layout node or a character past them is refused: what a
// paste surely adds is never weighed above what it adds.
TEST_F(SheetFileBoundTest, APasteExactlyToTheBoundGoesIn) {
  const struct {
    const char* what;
    std::function<void()> offer;
  } pastes[] = {
      {"lines of text", [] { QGuiApplication::clipboard()->setText(u"春は\r\n曙\n\n夏は\r夜"_qs); }},
      {"line ends alone", [] { QGuiApplication::clipboard()->setText(u"\n\n\n"_qs); }},
      {"kanbun blocks and lines", [] { OfferBlocksAndLines(7); }},
      {"characters of the run's format", [this] { OfferNodes(FirstCharacters(2)); }},
  };
  const struct {
    const char* what;
    std::vector<Qt::Key> keys;
  } places[] = {{"at the line's start", {Qt::Key_Home}},
                {"inside a run", {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right}},
                {"before the line end", {Qt::Key_End}}};
  Type(u"春はあけぼの"_qs);
  for (const auto& paste : pastes) {
    for (const auto& place : places) {
      const std::string what = std::string(paste.what) + " " + place.what;
      for (const Qt::Key key : place.keys) QTest::keyClick(&m_view, key);
      CEditNode* at = m_view.GetCaret().m_pCaretNode;
      paste.offer();
      m_view.OnEditPaste();
      const CSheetFileBound::SIZE_BOUND after = CSheetFileBound().Count(*m_doc.GetPrint());
      const std::u16string pasted = SheetText();
      m_view.OnEditUndo();
      const std::u16string before = SheetText();
      ASSERT_NE(pasted, before) << what;
      // A sheet already past a bound takes a paste that adds nothing to it: characters joining
      // a run add only characters.
      const CSheetFileBound::SIZE_BOUND unpasted = CSheetFileBound().Count(*m_doc.GetPrint());
      const bool bAddsLayout = after.nLayoutNodes > unpasted.nLayoutNodes;
      const bool bAddsCharacters = after.nCharacters > unpasted.nCharacters;
      const struct {
        long nLayoutNodes, nCharacters;
        bool bGoesIn;
      } bounds[] = {{after.nLayoutNodes, after.nCharacters, true},
                    {after.nLayoutNodes - 1, after.nCharacters, !bAddsLayout},
                    {after.nLayoutNodes, after.nCharacters - 1, !bAddsCharacters}};
      for (const auto& bound : bounds) {
        m_doc.m_nMaxLayoutNodes = bound.nLayoutNodes;
        m_doc.m_nMaxCharacters = bound.nCharacters;
        m_messages.m_shown.clear();
        m_view.GetCaret().m_pCaretNode = at;
        m_view.OnEditPaste();
        EXPECT_EQ(m_messages.m_shown.empty(), bound.bGoesIn) << what << " " << bound.nLayoutNodes;
        EXPECT_EQ(SheetText(), bound.bGoesIn ? pasted : before) << what << " " << bound.nLayoutNodes;
        if (bound.bGoesIn) m_view.OnEditUndo();
      }
      m_doc.m_nMaxLayoutNodes = CSheetFileBound::kMaxLayoutNodes;
      m_doc.m_nMaxCharacters = kMaxSheetCharacters;
    }
  }
}

// At the bound, a paste that surely passes it is refused before it is made: the sheet is not
// changed, counted and changed back for it, and nothing of it stays.
TEST_F(SheetFileBoundTest, APasteSurelyPastTheBoundIsRefusedUnmade) {
  Type(u"春は"_qs);
  const CSheetFileBound::SIZE_BOUND size = CSheetFileBound().Count(*m_doc.GetPrint());
  const std::u16string before = SheetText();
  const int groups = m_doc.GetHistory().GetGroupCount();
  CEditNode* caret = m_view.GetCaret().m_pCaretNode;
  m_doc.SetModifiedFlag(FALSE);
  constexpr long kAnyLayout = CSheetFileBound::kMaxLayoutNodes;
  constexpr long kAnyCharacters = kMaxSheetCharacters;
  // Lines, kanbun blocks, and characters alone, which pass the characters' bound only; then
  // each kind of node a list brings, alone, past the one bound it adds to.
  const struct {
    const char* what;
    std::function<void()> offer;
    long nMaxLayoutNodes, nMaxCharacters;
  } pastes[] = {
      {"lines", [] { QGuiApplication::clipboard()->setText(Lines(40)); }, size.nLayoutNodes, size.nCharacters},
      {"kanbun blocks and lines", [] { OfferBlocksAndLines(40); }, size.nLayoutNodes, size.nCharacters},
      {"characters", [] { QGuiApplication::clipboard()->setText(u"あけぼの"_qs); }, size.nLayoutNodes, size.nCharacters},
      {"listed kanbun blocks", [] { OfferNodes(NodesOf(40, [] { return realistic_sheet::MakeKanbun(); })); },
       size.nLayoutNodes, kAnyCharacters},
      {"listed line ends", [] { OfferNodes(NodesOf(40, [] { return new CEditCR; })); }, size.nLayoutNodes,
       kAnyCharacters},
      {"listed characters", [] { OfferNodes(NodesOf(4, [] { return new CEditChar(u'曙'); })); }, kAnyLayout,
       size.nCharacters},
      {"listed kanbun characters", [] { OfferNodes(NodesOf(4, [] { return new CEditKanChar(u'ム'); })); },
       kAnyLayout, size.nCharacters},
  };
  for (const auto& paste : pastes) {
    m_doc.m_nMaxLayoutNodes = paste.nMaxLayoutNodes;
    m_doc.m_nMaxCharacters = paste.nMaxCharacters;
    paste.offer();
    m_view.OnEditPaste();
    ASSERT_EQ(LastMessage(), kPasteRefused) << paste.what;
    const long counted = m_doc.FileBound().PartsCounted();
    // Again with the bound counted, and with it kept only from above, as an edit leaves it: the
    // parts, unchanged, keep their count.
    for (const bool bExact : {true, false}) {
      const std::string what = std::string(paste.what) + (bExact ? "" : ", the bound from above");
      CSheetFileBound::SIZE_BOUND kept = m_doc.FileBound().Kept();
      kept.bExact = bExact;
      m_doc.FileBound().Keep(kept);
      m_messages.m_shown.clear();
      m_view.OnEditPaste();
      EXPECT_EQ(LastMessage(), kPasteRefused) << what;
      EXPECT_EQ(m_doc.FileBound().PartsCounted(), counted) << what << ": the sheet was changed and counted";
      EXPECT_EQ(SheetText(), before) << what;
      EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups) << what;
      EXPECT_FALSE(m_doc.IsModified()) << what;
      EXPECT_EQ(m_view.GetCaret().m_pCaretNode, caret) << what;
    }
  }
}

// What a paste surely adds is what goes in where the caret stands: a formula takes neither
// kanbun blocks nor line ends, and a picture takes the caret into a float of its own, where
// the blocks after it do not go. Such a paste that takes the sheet exactly to its bounds goes in.
TEST_F(SheetFileBoundTest, APasteIsWeighedByWhatGoesInWhereTheCaretStands) {
  Type(u"春は"_qs);
  CEditNode* question = m_doc.GetPrint()->GetEditChildAt(0);
  CEditMath* formula = realistic_sheet::MakeFormula();
  question->InsertChild(question->GetChildCount() - 2, formula);
  m_view.OnInitialUpdate();
  const QString source = m_saved.filePath("picture.png");
  ASSERT_TRUE(realistic_sheet::MakePictureSource(source));
  const auto pictureAndBlocks = [&] {
    auto* picture = new CEditGraphic;
    picture->LoadFile(source.toStdString(), m_view.GetCoordMapper());
    std::vector<std::unique_ptr<CEditNode>> owned = NodesOf(40, [] { return realistic_sheet::MakeKanbun(); });
    owned.emplace(owned.begin(), picture);
    OfferNodes(owned);
  };
  const struct {
    const char* what;
    std::function<CEditNode*()> at;
    std::function<void()> offer;
  } pastes[] = {
      {"kanbun blocks and lines into a formula", [&] { return formula->GetEditChildAt(formula->GetChildCount() - 1); },
       [] { OfferBlocksAndLines(40); }},
      {"a picture and kanbun blocks into text", [&] { return question->GetEditChildAt(question->GetChildCount() - 1); },
       pictureAndBlocks},
  };
  for (const auto& paste : pastes) {
    const CSheetFileBound::SIZE_BOUND before = CSheetFileBound().Count(*m_doc.GetPrint());
    m_view.SetCaretNode(paste.at());
    paste.offer();
    m_view.OnEditPaste();
    const CSheetFileBound::SIZE_BOUND after = CSheetFileBound().Count(*m_doc.GetPrint());
    ASSERT_NE(after.nLayoutNodes, before.nLayoutNodes) << paste.what;
    m_view.OnEditUndo();
    ASSERT_EQ(CSheetFileBound().Count(*m_doc.GetPrint()).nLayoutNodes, before.nLayoutNodes) << paste.what;
    m_doc.m_nMaxLayoutNodes = after.nLayoutNodes;
    m_doc.m_nMaxCharacters = after.nCharacters;
    m_messages.m_shown.clear();
    m_view.SetCaretNode(paste.at());
    m_view.OnEditPaste();
    EXPECT_TRUE(m_messages.m_shown.empty()) << paste.what << ": " << QString::fromStdU16String(LastMessage()).toStdString();
    EXPECT_EQ(CSheetFileBound().Count(*m_doc.GetPrint()).nLayoutNodes, after.nLayoutNodes) << paste.what;
    m_view.OnEditUndo();
    m_doc.m_nMaxLayoutNodes = CSheetFileBound::kMaxLayoutNodes;
    m_doc.m_nMaxCharacters = kMaxSheetCharacters;
  }
}

// A format that would take the sheet past its bound is taken back whole: the sheet, its history,
// its saved state and the caret with its selection stay as they were, and the user is told.
TEST_F(SheetFileBoundTest, AFormatPastTheBoundIsTakenBack) {
  Type(u"春は曙"_qs);
  QTest::keyClick(&m_view, Qt::Key_Left);
  QTest::keyClick(&m_view, Qt::Key_Left, Qt::ShiftModifier);
  const CEditCaret caret = m_view.GetCaret();
  ASSERT_TRUE(caret.m_pAnchor);
  m_doc.m_nMaxLayoutNodes = CSheetFileBound().Count(*m_doc.GetPrint()).nLayoutNodes;
  m_doc.SetModifiedFlag(FALSE);
  const std::u16string text = SheetText();
  const int groups = m_doc.GetHistory().GetGroupCount();
  const auto weights = [&] {
    std::vector<LONG> all;
    CEditNode* question = m_doc.GetPrint()->GetEditChildAt(0);
    for (int i = 0; i < question->GetChildCount(); ++i) all.push_back(question->GetEditChildAt(i)->m_lf->lfWeight);
    return all;
  };
  const std::vector<LONG> before = weights();
  m_view.OnFormatBold();
  EXPECT_EQ(LastMessage(), kEditRefused);
  EXPECT_EQ(weights(), before);
  EXPECT_EQ(SheetText(), text);
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, caret.m_pCaretNode);
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, caret.m_pAnchor);
}

// A sheet saved just past its bound opens again and takes a key that joins a run, BackSpace and
// Delete, none of which takes it further past.
TEST_F(SheetFileBoundTest, ASheetSavedPastTheBoundTakesTypingAndDeletion) {
  ASSERT_TRUE(ReopenedJustPastTheBound(u"春はあけぼの"_qs));
  const std::u16string text = SheetText();
  QTest::keyClick(&m_view, Qt::Key_End);
  Type(u"や"_qs);
  EXPECT_EQ(SheetText(), Without(text, u"", 0).insert(text.find(u"の") + 1, u"や"));
  QTest::keyClick(&m_view, Qt::Key_Backspace);
  QTest::keyClick(&m_view, Qt::Key_Backspace);
  EXPECT_EQ(SheetText(), Without(text, u"の", 1));
  QTest::keyClick(&m_view, Qt::Key_Home);
  QTest::keyClick(&m_view, Qt::Key_Delete);
  EXPECT_EQ(SheetText(), Without(Without(text, u"の", 1), u"春", 1));
  EXPECT_TRUE(m_messages.m_shown.empty()) << QString::fromStdU16String(LastMessage()).toStdString();
}

// A kanbun block edited in its dialog past the bound is taken back, saying so: the block, the
// sheet and its history stay as they were, and the dialog goes on from the block kept.
TEST_F(SheetFileBoundTest, AKanbunBlockEditedPastTheBoundIsTakenBack) {
  CEditNode* question = m_doc.GetPrint()->GetEditChildAt(0);
  CEditKan* block = realistic_sheet::MakeKanbun();
  question->InsertChild(question->GetChildCount() - 1, block);
  m_view.OnInitialUpdate();
  const CSheetFileBound::SIZE_BOUND counted = CSheetFileBound().Count(*m_doc.GetPrint());
  m_doc.m_nMaxLayoutNodes = counted.nLayoutNodes;
  m_doc.m_nMaxCharacters = counted.nCharacters;
  m_doc.SetModifiedFlag(FALSE);
  const std::u16string text = SheetText();
  const int groups = m_doc.GetHistory().GetGroupCount();
  m_view.SetCaretNode(block);
  CKuntenEditing editing(m_view);
  ASSERT_TRUE(editing.Begin());
  // Brackets and a punctuation mark the block did not have.
  for (UINT id : {CKuntenSettingDlg::IDC_OPEN_BRACKET, CKuntenSettingDlg::IDC_PUNCTUATION, CKuntenSettingDlg::IDC_CLOSE_BRACKET}) {
    CGlyphCombo* combo = editing.GetDialog()->GetCombo(id);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
  }
  editing.GetDialog()->m_nResult = CKuntenSettingDlg::RESULT_APPLY;
  EXPECT_TRUE(editing.CheckPass());
  EXPECT_EQ(LastMessage(), kEditRefused);
  EXPECT_EQ(editing.GetCurrentBlock(), block);
  EXPECT_EQ(block->GetParent(), question);
  EXPECT_EQ(SheetText(), text);
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups);
  editing.End();
}

// A sheet that cannot be written, whose size is not known, takes a paste as it takes any edit:
// saving says why it cannot be written.
TEST_F(SheetFileBoundTest, ASheetThatCannotBeWrittenTakesAPaste) {
  // A page break in a question's line cannot be written.
  CEditNode* question = m_doc.GetPrint()->GetEditChildAt(0);
  question->InsertChild(question->GetChildCount() - 1, new CEditKaiPage);
  m_view.OnInitialUpdate();
  ASSERT_LT(CSheetFileBound().Count(*m_doc.GetPrint()).nFileNodes, 0);
  const struct {
    const char* what;
    std::function<void()> offer;
  } pastes[] = {
      {"lines of text", [] { QGuiApplication::clipboard()->setText(u"春は\n曙"_qs); }},
      {"listed kanbun blocks", [] { OfferNodes(NodesOf(2, [] { return realistic_sheet::MakeKanbun(); })); }},
  };
  for (const auto& paste : pastes) {
    m_doc.FileBound().Forget();
    const std::u16string before = SheetText();
    paste.offer();
    m_view.OnEditPaste();
    EXPECT_TRUE(m_messages.m_shown.empty()) << paste.what << ": " << QString::fromStdU16String(LastMessage()).toStdString();
    EXPECT_NE(SheetText(), before) << paste.what;
  }
}

}  // namespace
