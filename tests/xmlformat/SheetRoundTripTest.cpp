#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "elements/EditHaiten.h"
#include "elements/EditKan.h"
#include "elements/EditOkurigana.h"
#include "elements/EditPrint.h"
#include "math/EditMath.h"
#include "math/EditMathChar.h"
#include "math/EditMathCyukai.h"
#include "tests/math/FormulaSamples.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/NodeTypes.h"
#include "platform/AnsiCodePage.h"
#include "tests/support/TestPaths.h"
#include "model/GdiCache.h"
#include "tests/support/StringWPrint.h"
#include "tests/xmlformat/RichSheet.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

class SheetRoundTripTest : public ::testing::TestWithParam<BOOL> {
 protected:
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }

  void BuildRichSheet(CEditPrint& sheet) {
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, GetParam()));
    rich_sheet::FillRichSheet(sheet, m_dir.path());
  }

  // The first part of a new sheet of the test's writing direction; null when none loads.
  CEditNode* NewSheetsFirstPart(CEditPrint& sheet) const {
    return CSheetReader().LoadDefaultPrint(&sheet, GetParam()) ? sheet.GetEditChildAt(0) : nullptr;
  }

  QByteArray Bytes(const std::string& path) const {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // The sample opens in the editor from the build folder: the picture it names goes beside it.
  void KeepSample(const std::string& path, const std::string& name) const {
    CopyToBuildFolder(QString::fromStdString(path), name);
    CopyToBuildFolder(m_dir.filePath("sheet-01.png"), "sheet-01.png");
  }

  static void CopyToBuildFolder(const QString& from, const std::string& name) {
    QFile::remove(QString::fromStdString(BuildPath(name)));
    QFile::copy(from, QString::fromStdString(BuildPath(name)));
  }

  const int m_bSavedVertical = g_bVerticalWriting;
  QTemporaryDir m_dir;
};

}  // namespace

// Written, read into a fresh root and written again under the same file title: the same bytes.
TEST_P(SheetRoundTripTest, ARichSheetSavesTheSameAfterReading) {
  CEditPrint first;
  BuildRichSheet(first);
  const std::string path = m_dir.filePath("sheet.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
  const QByteArray written = Bytes(path);
  const std::u16string declaration = u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
  EXPECT_TRUE(written.startsWith(QByteArray(reinterpret_cast<const char*>(declaration.data()), qsizetype(declaration.size() * 2))));
  KeepSample(path, GetParam() ? "sample-sheet-vertical.xml" : "sample-sheet-horizontal.xml");

  CEditPrint second;
  CSheetReader reader;
  ASSERT_TRUE(reader.LoadXmlFile(&second, path.c_str())) << QString::fromStdU16String(reader.GetError().str()).toStdString();
  EXPECT_TRUE(reader.GetWarnings().empty());
  ASSERT_TRUE(WriteSheetXml(&second, path.c_str()));
  const QString again = QString::fromUtf16(reinterpret_cast<const char16_t*>(Bytes(path).constData()), Bytes(path).size() / 2);
  const QString before = QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData()), written.size() / 2);
  int at = 0;
  while (at < again.size() && at < before.size() && again[at] == before[at]) ++at;
  EXPECT_EQ(again.toStdString(), before.toStdString()) << "first difference: " << before.mid(at - 150, 300).toStdString() << "\n---\n" << again.mid(at - 150, 300).toStdString();
  EXPECT_EQ(Bytes(path), written);
}

namespace {

// The fonts of the line ends that begin a run (empty lines, a line end after a number) as
// "height weight face" lines, in document order.
std::string LineEndFonts(const CEditNode& node) {
  std::string out;
  const CEditNode* before = nullptr;
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CEditNode* child = node.GetEditChildAt(i);
    if (!child) continue;
    const bool afterText = before && (before->m_nType & NT_CHARACTER) && !(before->m_nType & NT_LINEBREAK);
    if (child->m_nType == NTYPE_EDITCR && !afterText)
      out += std::to_string(child->m_lf->lfHeight) + " " + std::to_string(child->m_lf->lfWeight) + " " +
             child->m_lf->lfFaceName + "\n";
    out += LineEndFonts(*child);
    before = child;
  }
  return out;
}

}  // namespace

// A line end keeps the font it was written with, not the program's default of the moment.
TEST_P(SheetRoundTripTest, EmptyLinesKeepTheirFontsThroughAFile) {
  CEditPrint first;
  ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&first, GetParam()));
  const std::string face = WideToAnsi(GetParam() ? u"@ＭＳ ゴシック" : u"ＭＳ ゴシック");
  std::function<void(CEditNode&)> restyle = [&](CEditNode& node) {
    for (int i = 0; i < node.GetChildCount(); ++i) {
      CEditNode* child = node.GetEditChildAt(i);
      if (!child) continue;
      if (child->m_nType == NTYPE_EDITCR) {
        child->SetLogFontHeight(i % 2 ? -494 : -423);  // 14 and 12 points
        child->m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 700; });
        child->m_lf.Modify([&](LOGFONTA& lf) { std::strcpy(lf.lfFaceName, face.c_str()); });
      }
      restyle(*child);
    }
  };
  restyle(first);
  const std::string fonts = LineEndFonts(first);
  ASSERT_NE(fonts, "");
  const std::string path = m_dir.filePath("fonts.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
  CEditPrint second;
  CSheetReader reader;
  ASSERT_TRUE(reader.LoadXmlFile(&second, path.c_str()));
  EXPECT_EQ(LineEndFonts(second), fonts);
}

// Text typed after a part's hidden points node, which has no value and writes nothing, is
// read back before it: the same file either way.
TEST_P(SheetRoundTripTest, TextAfterEmptyPointsSavesTheSameAfterReading) {
  CEditPrint first;
  ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&first, GetParam()));
  CEditNode* part = first.GetEditChildAt(0);
  ASSERT_TRUE(part && part->FindDescendant(NTYPE_EDITHAITEN));
  CEditNode* lineEnd = part->GetEditChildAt(part->GetChildCount() - 1);
  ASSERT_EQ(part->GetChildAt(part->GetChildCount() - 2)->m_nType, NTYPE_EDITHAITEN);
  for (char16_t c : std::u16string(u"あい")) {
    auto* character = new CEditChar(c);
    character->m_lf = lineEnd->m_lf;
    lineEnd->InsertBefore(character);
  }
  const std::string path = m_dir.filePath("points.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
  const QByteArray written = Bytes(path);
  CEditPrint second;
  ASSERT_TRUE(CSheetReader().LoadXmlFile(&second, path.c_str()));
  ASSERT_TRUE(WriteSheetXml(&second, path.c_str()));
  EXPECT_EQ(Bytes(path), written);
}

// Points are written when a value their form writes is above 0: whatever the record holds
// besides, a file read back writes the same.
TEST_P(SheetRoundTripTest, PointsSaveTheSameAfterReadingWhateverTheirValues) {
  const struct {
    int form, each, total;
  } cases[] = {{1, 10, 0}, {1, 0, 5}, {2, 3, 0}, {3, 0, 0}, {4, 7, 0}, {4, 0, 9}, {0, 5, 5}, {9, 5, 5}};
  for (const auto& c : cases) {
    CEditPrint first;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&first, GetParam()));
    auto* part = dynamic_cast<CEditSentence*>(first.GetEditChildAt(0));
    auto* points = part ? dynamic_cast<CEditHaiten*>(part->FindDescendant(NTYPE_EDITHAITEN)) : nullptr;
    ASSERT_TRUE(points);
    points->m_haiten.m_nForm = c.form;
    points->m_haiten.m_nEach = c.each;
    points->m_haiten.m_nTotal = c.total;
    part->m_haiten = points->m_haiten;
    const std::string path = m_dir.filePath("points.qvp").toStdString();
    ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
    const QByteArray written = Bytes(path);
    CEditPrint second;
    ASSERT_TRUE(CSheetReader().LoadXmlFile(&second, path.c_str()));
    ASSERT_TRUE(WriteSheetXml(&second, path.c_str()));
    EXPECT_EQ(Bytes(path), written) << c.form << " " << c.each << " " << c.total;
  }
}

namespace {

// The heights of every node inside the kanbun blocks, in document order.
std::string KanbunHeights(const CEditNode& node, bool bInside = false) {
  std::string out;
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CEditNode* child = node.GetEditChildAt(i);
    if (!child) continue;
    const bool inside = bInside || child->m_nType == NTYPE_EDITKAN;
    if (inside) out += std::to_string(child->m_lf->lfHeight) + " ";
    out += KanbunHeights(*child, inside);
  }
  return out;
}

}  // namespace

// Kanbun marks are half the kanji's height, which at 10.5 points is no whole half point: a
// file keeps the height itself, so that the block measures and saves the same once reopened.
TEST_P(SheetRoundTripTest, KanbunMarksKeepTheirHeightsThroughAFile) {
  CEditPrint first;
  CEditNode* part = NewSheetsFirstPart(first);
  ASSERT_TRUE(part);
  for (BOOL bHyphen : {FALSE, TRUE}) {
    auto* kan = rich_sheet::InsertBeforeLineEnd(part, new CEditKan);
    CEditChar kanji(u'人');
    kanji.m_lf = part->GetEditChildAt(part->GetChildCount() - 1)->m_lf;
    kanji.SetLogFontHeight(-371);
    kan->m_bHyphen = bHyphen;
    kan->CreatePartsFromChar(&kanji, bHyphen);
    kan->SetKaeritenText(CStringW(u"二"), nullptr);
    auto* kana = new CEditChar(u'ト');
    kana->m_lf = kanji.m_lf;
    kana->m_lf.Modify([](LOGFONTA& lf) { lf.lfHeight /= 2; });
    kan->GetRightKanaBox()->InsertChild(0, kana);
    kan->LockParts(TRUE);
  }
  const std::string heights = KanbunHeights(first);
  ASSERT_NE(heights.find("-185"), std::string::npos) << heights;
  const std::string path = m_dir.filePath("kanbun.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
  const QByteArray written = Bytes(path);
  CEditPrint second;
  ASSERT_TRUE(CSheetReader().LoadXmlFile(&second, path.c_str()));
  EXPECT_EQ(KanbunHeights(second), heights);
  ASSERT_TRUE(WriteSheetXml(&second, path.c_str()));
  EXPECT_EQ(Bytes(path), written);
}

// The line after an in-text answer and after a numbered underline keeps its style and width.
TEST_P(SheetRoundTripTest, TheLinesAfterAnswersAndUnderlinesKeepTheirWidth) {
  CEditPrint first;
  CEditNode* part = NewSheetsFirstPart(first);
  ASSERT_TRUE(part);
  CEditNode* answer = rich_sheet::InsertBeforeLineEnd(part, new CEditCyukai);
  rich_sheet::AddLine(answer, u"答");
  CEditNode* underline = rich_sheet::InsertBeforeLineEnd(part, new CEditKasen);
  rich_sheet::AddLine(underline, u"線");
  answer->m_nBorderAfterStyle = LS_DOUBLE;
  answer->m_nBorderAfterWidth = 3;
  underline->m_nBorderAfterStyle = LS_DOTTED;
  underline->m_nBorderAfterWidth = 3;
  const std::string path = m_dir.filePath("lines.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
  CEditPrint second;
  ASSERT_TRUE(CSheetReader().LoadXmlFile(&second, path.c_str()));
  const auto* answerRead = dynamic_cast<CEditNode*>(second.FindDescendant(NTYPE_EDITCYUKAI));
  const auto* underlineRead = dynamic_cast<CEditNode*>(second.FindDescendant(NTYPE_EDITKASEN));
  ASSERT_TRUE(answerRead && underlineRead);
  EXPECT_EQ(answerRead->m_nBorderAfterStyle, LS_DOUBLE);
  EXPECT_EQ(answerRead->m_nBorderAfterWidth, 3);
  EXPECT_EQ(underlineRead->m_nBorderAfterStyle, LS_DOTTED);
  EXPECT_EQ(underlineRead->m_nBorderAfterWidth, 3);
}

// A formula under a numbered underline keeps the number's style with the line drawn after it.
TEST_P(SheetRoundTripTest, AFormulaUnderANumberedUnderlineKeepsItsNumberStyle) {
  CEditPrint first;
  CEditNode* part = NewSheetsFirstPart(first);
  ASSERT_TRUE(part);
  CEditMath* formula = rich_sheet::InsertBeforeLineEnd(part, MakeFormula(u"x"));
  formula->m_nBorderAfterStyle = LS_SOLID;
  formula->m_nBorderAfterWidth = 3;
  formula->m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = CKasenRenbanProperties::NumberBracketed; });
  const std::string path = m_dir.filePath("underline.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
  CEditPrint second;
  ASSERT_TRUE(CSheetReader().LoadXmlFile(&second, path.c_str()));
  const auto* read = dynamic_cast<CEditNode*>(second.FindDescendant(NTYPE_EDITFORMULA));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->m_nBorderAfterStyle, LS_SOLID);
  EXPECT_EQ(read->m_kasen->nNumberStyle, CKasenRenbanProperties::NumberBracketed);
}

// An answer inside a formula under a numbered underline stays an answer.
TEST_P(SheetRoundTripTest, AnAnswerInAFormulaUnderANumberedUnderlineStaysAnAnswer) {
  CEditPrint first;
  CEditNode* part = NewSheetsFirstPart(first);
  ASSERT_TRUE(part);
  auto* underline = rich_sheet::InsertBeforeLineEnd(part, new CEditKasen);
  rich_sheet::AddLine(underline, u"線");
  CEditMath* formula = MakeFormula(u"y=");
  auto* answer = new CEditMathCyukai;
  answer->AppendChild(new CEditMathChar(u'x'));
  answer->AppendChild(new CEditMathCR);
  formula->GetEditChildAt(formula->GetChildCount() - 1)->InsertBefore(answer);
  underline->GetEditChildAt(0)->InsertBefore(Finish(formula));
  const std::string path = m_dir.filePath("answer.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
  CEditPrint second;
  ASSERT_TRUE(CSheetReader().LoadXmlFile(&second, path.c_str()));
  CQVXMLNode* read = second.FindDescendant(NTYPE_EDITKASEN);
  ASSERT_TRUE(read && read->FindDescendant(NTYPE_EDITFORMULA));
  EXPECT_TRUE(read->FindDescendant(NTYPE_EDITMATHCYUKAI));
}

// A kana line is written in runs of one format with its line end joined to the last run: the
// line end kept in the editor has the format of that run's first character, as read.
TEST_P(SheetRoundTripTest, AKanaLineEndTakesTheFormatOfItsLastRun) {
  CEditPrint first;
  CEditNode* part = NewSheetsFirstPart(first);
  ASSERT_TRUE(part);
  auto* kan = rich_sheet::InsertBeforeLineEnd(part, new CEditKan);
  CEditChar kanji(u'人');
  kan->CreatePartsFromChar(&kanji, FALSE);
  CEditNode* kana = kan->GetRightKanaBox();
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)};
  for (int i = 0; i < 3; ++i) {
    auto* c = new CEditChar(u"トモノ"[i]);
    c->m_lf = kana->GetEditChildAt(kana->GetChildCount() - 1)->m_lf;
    c->m_crColor = colours[i];
    kana->InsertChild(i, c);
  }
  kan->KeepLineEndsAsRead(nullptr);
  kan->LockParts(TRUE);
  const CEditNode* lineEnd = kana->GetEditChildAt(kana->GetChildCount() - 1);
  EXPECT_EQ(lineEnd->m_crColor, RGB(0, 0, 255));
  const std::string path = m_dir.filePath("kana.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(&first, path.c_str()));
  CEditPrint second;
  ASSERT_TRUE(CSheetReader().LoadXmlFile(&second, path.c_str()));
  const auto* read = dynamic_cast<CEditKan*>(second.FindDescendant(NTYPE_EDITKAN));
  ASSERT_TRUE(read && read->GetRightKanaBox());
  const CEditNode* readKana = read->GetRightKanaBox();
  const CEditNode* readEnd = readKana->GetEditChildAt(readKana->GetChildCount() - 1);
  EXPECT_EQ(readEnd->m_crColor, lineEnd->m_crColor);
  EXPECT_TRUE(dynamic_cast<const CEditChar*>(readEnd)->IsSameFormat(*lineEnd));
}

INSTANTIATE_TEST_SUITE_P(Directions, SheetRoundTripTest, ::testing::Values(FALSE, TRUE),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });
