// Content wider and taller than its place, in each kind of container, on sheets of both writing
// directions: every page drawn keeps its ink on the paper, inside its element and over no other
// ink, and every character is drawn; what the view prints holds every character too.

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/doc/VorelCntrItem.h"
#include "elements/EditCyukai.h"
#include "elements/EditFloat.h"
#include "elements/EditGai.h"
#include "elements/EditGraphic.h"
#include "elements/EditHaiten.h"
#include "elements/EditKasen.h"
#include "elements/EditKimeiran.h"
#include "elements/EditObject.h"
#include "elements/EditTable.h"
#include "model/CoordMapper.h"
#include "model/GdiCache.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/DenseSheet.h"
#include "tests/support/AuditSheets.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/PictureOfPixels.h"
#include "tests/support/PngBytes.h"
#include "tests/support/RealisticSheet.h"
#include "tests/support/RecordingBackend.h"
#include "xmlformat/SheetWriter.h"

namespace {

using audit_sheets::SheetHolding;

template <class T>
T* Filled(T* element, int nCharacters) {
  realistic_sheet::AppendText(*element, nCharacters);
  element->AppendChild(new CEditCR);
  return element;
}

// A table whose cells each hold the character 表 so many times.
CEditTable* FilledTable(int nRows, int nColumns, int nCharacters) {
  auto* table = new CEditTable;
  table->CreateCells(nRows, nColumns);
  for (int row = 0; row < nRows; ++row)
    for (int column = 0; column < nColumns; ++column) {
      CEditNode* cell = table->GetCell(row, column);
      for (int i = 0; i < nCharacters; ++i) cell->InsertChild(cell->GetChildCount() - 1, new CEditChar(u'表'));
    }
  return table;
}

// Somewhat more than a page of text at the default size in either direction.
constexpr int kMoreThanAPage = 4000;

class LayoutAuditTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { g_bVerticalWriting = Vertical(); }
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }
  bool Vertical() const { return GetParam(); }
  const int m_bSavedVertical = g_bVerticalWriting;
};

// Every kind of element once, from the sample sheet: ruby, kanbun, formulas, an answer, an
// underline and a picture. The summation signs keep their ink in the room their formulas give
// them, off their limits and the terms beside them.
TEST_P(LayoutAuditTest, TheRichSample) {
  QTemporaryDir dir;
  CEditPrint sheet;
  ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, Vertical()));
  rich_sheet::FillRichSheet(sheet, dir.path());
  CLayoutAudit audit(sheet);
  EXPECT_EQ(audit.Faults(), "");
}

// Ruby, formulas, pictures and answers over several pages: a reading wider than its base takes
// room of its own, not the raised numerator of the fraction before it.
TEST_P(LayoutAuditTest, ARealisticSheetOfSeveralPages) {
  QTemporaryDir dir;
  const std::string picture = dir.filePath("picture.png").toStdString();
  ASSERT_TRUE(realistic_sheet::MakePictureSource(QString::fromStdString(picture)));
  CEditPrint sheet;
  ASSERT_TRUE(realistic_sheet::BuildRealisticSheet(sheet, 6, Vertical(), picture));
  CLayoutAudit audit(sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

// Numbered underlines one after another over several pages, each breaking where the line ends.
TEST_P(LayoutAuditTest, UnderlinesOverSeveralPages) {
  auto sheet = dense_sheet::DenseSheet(dense_sheet::Underline, 1500, Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

// A table whose cells each hold more text than their share of the line: the cells fold it.
TEST_P(LayoutAuditTest, TableCellsOfLongText) {
  auto sheet = SheetHolding(FilledTable(2, 3, 200), Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");
}

// A table in an answer or a numbered underline: its cells' text stands inside the cells, which
// the sheet's line spacing does not move apart from it.
TEST_P(LayoutAuditTest, ATableInAnAnswerOrAnUnderlineKeepsItsTextInItsCells) {
  for (CEditContainer* holder : {static_cast<CEditContainer*>(new CEditCyukai), static_cast<CEditContainer*>(new CEditKasen)}) {
    const DWORD type = holder->m_nType;
    holder->AppendChild(FilledTable(2, 20, 2));
    holder->AppendChild(new CEditCR);
    auto sheet = SheetHolding(holder, Vertical());
    ASSERT_TRUE(sheet);
    CLayoutAudit audit(*sheet);
    EXPECT_EQ(audit.Faults(), "") << std::hex << type;
  }
}

// Kanbun blocks with every mark: each closing bracket stands after the kaeriten and the
// punctuation, inside its block, before the comma that follows.
TEST_P(LayoutAuditTest, KanbunWithEveryMarkOverSeveralPages) {
  auto sheet = dense_sheet::DenseSheet(dense_sheet::KanjiWithEveryMark, 600, Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

// A kanbun block with an opening bracket right after text: the bracket draws inside its block,
// not over the character before it.
TEST_P(LayoutAuditTest, KanbunOpeningBracketAfterText) {
  auto sheet = SheetHolding(dense_sheet::KanjiWithEveryMark(), Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");
}

// An answer of more than a page stands on one line of its sentence: the line is carried over
// the pages between the answer's own lines, each drawn whole on one of them.
TEST_P(LayoutAuditTest, AnInTextAnswerLongerThanAPage) {
  auto sheet = SheetHolding(Filled(new CEditCyukai, kMoreThanAPage), Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

// An underline of more than a page stands on one line of its sentence too, and is carried over
// the pages the same way, its label and rule with its last line or its first.
TEST_P(LayoutAuditTest, ANumberedUnderlineLongerThanAPage) {
  auto sheet = SheetHolding(Filled(new CEditKasen, kMoreThanAPage), Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

// A table of more columns than the line holds and points too large for it stand alone on a line
// longer than the column: the print cuts them at the printable area, off the paper's edge, and
// the sheet says it cuts their page.
TEST_P(LayoutAuditTest, AChildLongerThanTheLineIsCutAtThePrintableArea) {
  CEditTable* table = FilledTable(2, 99, 1);
  auto* points = new CEditHaiten;
  points->m_haiten.m_nForm = 1;
  points->m_haiten.m_nEach = 99;
  points->m_haiten.m_nCount = 9;
  points->m_haiten.m_nTotal = 999;
  points->SetFontHeightRecursive(CSize(0, -5000), TRUE, nullptr);
  for (CEditNode* child : {static_cast<CEditNode*>(table), static_cast<CEditNode*>(points)}) {
    const DWORD type = child->m_nType;
    auto sheet = SheetHolding(child, Vertical());
    ASSERT_TRUE(sheet);
    CLayoutAudit audit(*sheet);
    EXPECT_EQ(audit.PrintableAreaFaults(), "") << std::hex << type;
    EXPECT_TRUE(sheet->HasClippedBoxOn(1, audit.PageCount())) << std::hex << type;
  }
}

// On a sheet of two columns, a table longer than its column is cut at the column, off the text
// of the column beside it.
TEST_P(LayoutAuditTest, AChildLongerThanItsColumnIsCutAtTheColumn) {
  auto sheet = SheetHolding(FilledTable(2, 40, 1), Vertical());
  ASSERT_TRUE(sheet);
  sheet->m_page.m_nColumnCount = 2;
  realistic_sheet::AppendText(*sheet->GetEditChildAt(0), 1500);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.PrintableAreaFaults(), "");
  EXPECT_EQ(audit.Faults().find("drawn over"), std::string::npos) << audit.Faults();
  EXPECT_TRUE(sheet->HasClippedBoxOn(1, audit.PageCount()));
  // The print draws the text beside the table, and what of the table its column holds.
  const std::u16string missing = audit.Missing();
  const auto cutAway = std::count(missing.begin(), missing.end(), u'表');
  EXPECT_EQ(size_t(cutAway), missing.size());
  EXPECT_LT(cutAway, 2 * 40);

  // Where the pages stand one below another on screen, the table is cut at its column too.
  EDIT_LAYOUT_PARAM screen{};
  sheet->Arrange(&screen, Vertical());
  CCoordMapper mapper;
  mapper.m_bVertical = Vertical();
  CRecordingDC dc;
  sheet->Draw(&dc, &mapper, nullptr);
  RECT column = sheet->ScreenPrintableRect(1);
  column.right = column.left + (column.right - column.left - sheet->m_page.m_nColumnGap) / 2;
  mapper.LPtoDPRect(&column);
  int cells = 0;
  for (const DC_CALL& call : dc.Recorder().Calls())
    for (size_t i = 0; call.name == "Text" && i < call.text.size() && i < call.cells.size(); ++i) {
      if (call.text[i] != u'表') continue;
      const RECT& cell = call.cells[i];
      const LONG right = call.clipped ? std::min(cell.right, call.clipBox.right) : cell.right;
      const LONG bottom = call.clipped ? std::min(cell.bottom, call.clipBox.bottom) : cell.bottom;
      const LONG left = call.clipped ? std::max(cell.left, call.clipBox.left) : cell.left;
      const LONG top = call.clipped ? std::max(cell.top, call.clipBox.top) : cell.top;
      if (right <= left || bottom <= top) continue;
      ++cells;
      EXPECT_LE(right, std::max(column.left, column.right) + CLayoutAudit::kTolerance);
      EXPECT_LE(bottom, std::max(column.top, column.bottom) + CLayoutAudit::kTolerance);
      EXPECT_GE(left + CLayoutAudit::kTolerance, std::min(column.left, column.right));
      EXPECT_GE(top + CLayoutAudit::kTolerance, std::min(column.top, column.bottom));
    }
  EXPECT_GT(cells, 0);
}

// A stop or a comma that hangs past the end of a full line cuts nothing: it is drawn whole.
TEST_P(LayoutAuditTest, AStopHangingPastTheLineEndIsNotCut) {
  for (int before = 30; before <= 60; ++before) {
    CEditSentence* question = nullptr;
    auto sheet = audit_sheets::SheetOfOneQuestion(Vertical(), 0, &question);
    ASSERT_TRUE(sheet);
    for (int i = 0; i < before; ++i) question->InsertChild(0, new CEditChar(u'字'));
    question->InsertChild(before, new CEditChar(u'。'));
    CLayoutAudit audit(*sheet);
    EXPECT_EQ(audit.Faults(), "") << before << " characters before";
    EXPECT_FALSE(sheet->HasClippedBoxOn(1, audit.PageCount())) << before << " characters before";
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, LayoutAuditTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

class LayoutAuditPrintTest : public ViewFixture, public ::testing::WithParamInterface<bool> {};

// The sample sheet with paragraphs enough for several pages.
TEST_P(LayoutAuditPrintTest, TheRichSampleOverSeveralPagesPrintsEveryCharacter) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  OpenRichSample(GetParam());
  m_view.resize(800, 600);
  m_view.OnInitialUpdate();
  AddParagraphs(80);
  ASSERT_GT(Root().m_nPageCount, 1);
  EXPECT_EQ(QString::fromStdU16String(MissingFromPdf(ShownText(Root()), PrintToPdf().toStdString())).toStdString(), "");
}

// Horizontal only: the turned forms of the vertical stops and commas carry no text in the PDF.
INSTANTIATE_TEST_SUITE_P(Horizontal, LayoutAuditPrintTest, ::testing::Values(false),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

}  // namespace

namespace {

// The writing direction, and a picture's pixel size: wider than the line, taller than the page
// across the lines, or both.
class OversizedPictureAuditTest : public audit_sheets::DirectionTest<std::tuple<bool, QSize>> {
 protected:
  QSize Pixels() const { return std::get<1>(GetParam()); }
};

// The picture is drawn no larger than the printable area, inside the paper, and no text stands
// on it; the sheet's file keeps the picture's own size.
TEST_P(OversizedPictureAuditTest, AnInlinePictureIsDrawnWithinItsRoom) {
  CEditGraphic* picture = PictureOfPixels(m_dir.filePath("picture.png"), Pixels(), Vertical());
  ASSERT_TRUE(picture);
  const SIZE kept{picture->m_nWidth, picture->m_nHeight};
  auto sheet = SheetHolding(picture, Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");

  const std::string path = m_dir.filePath("sheet.qvp").toStdString();
  ASSERT_TRUE(WriteSheetXml(sheet.get(), path.c_str()));
  CEditPrint reopened;
  ASSERT_TRUE(CSheetReader().LoadXmlFile(&reopened, path.c_str()));
  auto* read = dynamic_cast<CEditGraphic*>(reopened.FindDescendant(NTYPE_EDITGRAPHIC));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->m_nWidth, kept.cx);
  EXPECT_EQ(read->m_nHeight, kept.cy);
}

// The same picture inside an element that lays its own lines without the sheet's spacing: a
// numbered underline, whose label stands beside it across the line, and an in-text answer. The
// line stands whole in the text area, the picture drawn smaller.
TEST_P(OversizedPictureAuditTest, APictureInsideAnElementIsDrawnWithinItsRoom) {
  using MAKE = CEditNode* (*)();
  for (MAKE make : {MAKE([] { return static_cast<CEditNode*>(new CEditKasen); }),
                    MAKE([] { return static_cast<CEditNode*>(new CEditCyukai); })}) {
    CEditNode* element = make();
    const DWORD type = element->m_nType;
    element->AppendChild(PictureOfPixels(m_dir.filePath("picture.png"), Pixels(), Vertical()));
    element->AppendChild(new CEditChar(u'字'));
    element->AppendChild(new CEditCR);
    auto sheet = SheetHolding(element, Vertical());
    ASSERT_TRUE(sheet);
    CLayoutAudit audit(*sheet);
    EXPECT_EQ(audit.Faults(), "") << std::hex << type;
    // Across the lines the element stands within the text area, as its line does.
    RECT margins{};
    sheet->GetMargins(&margins);
    SIZE area{};
    sheet->GetPrintableSize(&area);
    EXPECT_GE(element->m_rcInk.top + CLayoutAudit::kTolerance, margins.top) << std::hex << type;
    EXPECT_LE(element->m_rcInk.bottom, margins.top + area.cy + CLayoutAudit::kTolerance) << std::hex << type;
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, OversizedPictureAuditTest,
                         audit_sheets::OversizedPictures(), audit_sheets::OversizedPictureName);

}  // namespace

namespace {

// A floating frame on the side (1 left, 2 right) holding the node, on a line of its own.
void AppendFloat(CEditSentence& sentence, int nSide, CEditNode* content) {
  auto* frame = new CEditFloat;
  frame->m_floatDim.m_nAreaHeight = nSide;
  frame->AppendChild(content);
  frame->AppendChild(new CEditCR);
  sentence.AppendChild(frame);
  sentence.AppendChild(new CEditCR);
}

// The writing direction, and the sides of the floats put one after another.
class FloatsNearThePageEndAuditTest : public audit_sheets::DirectionTest<std::tuple<bool, std::vector<int>>> {
 protected:
  // Text of the count of characters, then the floats, each holding a picture and then text,
  // then text again.
  std::unique_ptr<CEditPrint> Sheet(int nCharacters, QSize pixels) {
    CEditSentence* question = nullptr;
    auto sheet = audit_sheets::SheetOfOneQuestion(Vertical(), nCharacters, &question);
    if (!sheet) return nullptr;
    int n = 0;
    for (int side : std::get<1>(GetParam())) {
      const QString path = m_dir.filePath(QString("float-%1.png").arg(n++));
      AppendFloat(*question, side, PictureOfPixels(path, pixels, Vertical()));
      realistic_sheet::AppendText(*question, 30);
    }
    question->AppendChild(new CEditCR);
    return sheet;
  }
  void ExpectApartAtEveryDistanceFromThePageEnd();
};

// Floats of a picture of a few centimetres and of one wider than the page, with the text before
// them ending from a page's foot to some 80 mm above it: each float stands whole on a page,
// beside or below the text and the other floats.
void FloatsNearThePageEndAuditTest::ExpectApartAtEveryDistanceFromThePageEnd() {
  // Where the text alone breaks its first line and its first page.
  auto probe = Sheet(kMoreThanAPage, QSize(48, 32));
  ASSERT_TRUE(probe);
  CLayoutAudit text(*probe);
  int nLine = 0;
  int nPage = 0;
  audit_sheets::FirstLineAndPageEnds(*probe, &nLine, &nPage);
  ASSERT_GT(nLine, 0);
  ASSERT_GT(nPage, nLine);
  for (QSize pixels : {QSize(120, 90), QSize(1600, 300)})
    for (int lines = 0; lines <= 12; lines += 2) {
      auto sheet = Sheet(nPage - lines * nLine, pixels);
      ASSERT_TRUE(sheet);
      CLayoutAudit audit(*sheet);
      EXPECT_EQ(audit.Faults(), "") << pixels.width() << " px, " << lines << " lines above the page end";
    }
}

TEST_P(FloatsNearThePageEndAuditTest, FloatsOfOneSideStandApartAtEveryDistanceFromThePageEnd) {
  ExpectApartAtEveryDistanceFromThePageEnd();
}

// Floats of both sides one after another, a left one after the text of its line among them: it
// opens a line of its own, not over that text.
class FloatsOfBothSidesNearThePageEndAuditTest : public FloatsNearThePageEndAuditTest {};

TEST_P(FloatsOfBothSidesNearThePageEndAuditTest, FloatsStandApartAtEveryDistanceFromThePageEnd) {
  ExpectApartAtEveryDistanceFromThePageEnd();
}

std::string FloatsName(const ::testing::TestParamInfo<std::tuple<bool, std::vector<int>>>& info) {
  std::string name = std::get<0>(info.param) ? "Vertical" : "Horizontal";
  for (int side : std::get<1>(info.param)) name += side == 1 ? "Left" : "Right";
  return name;
}

INSTANTIATE_TEST_SUITE_P(BothDirections, FloatsNearThePageEndAuditTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(std::vector<int>{1}, std::vector<int>{2, 2})),
                         FloatsName);
INSTANTIATE_TEST_SUITE_P(BothDirections, FloatsOfBothSidesNearThePageEndAuditTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(std::vector<int>{1, 2, 1},
                                                                                 std::vector<int>{2, 2, 1, 1})),
                         FloatsName);

}  // namespace

namespace {

// A black picture of the pixel size, as PNG bytes.
std::vector<BYTE> PngOfPixels(QSize pixels) {
  QImage image(pixels, QImage::Format_RGB32);
  image.fill(Qt::black);
  return PngBytesOf(image);
}

// A kunten object as the kunten editor sends it back, of the size along and across its line.
CEditObject* ObjectOfSize(LONG length, LONG across) {
  auto* object = new CEditObject;
  object->m_rcInk = RECT{0, 0, length, across};
  auto* item = new CVorelCntrItem;
  item->CreateFromData("Orvik.Document", {'n', 'a', 't'}, SIZE{across, length},
                       PngOfPixels(QSize(int(across / 100), int(length / 100))));
  object->SetItem(item);
  return object;
}

// An inline object longer than the line and wider than the page across the lines is drawn
// smaller, whole, within the printable area, with no text over it.
TEST_P(LayoutAuditTest, AnInlineObjectLargerThanThePage) {
  auto sheet = SheetHolding(ObjectOfSize(60000, 40000), Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");
}

// A text box holding more than a page of text and a picture larger than the page.
TEST_P(LayoutAuditTest, ATextBoxOfOverWideContent) {
  QTemporaryDir dir;
  auto sheet = SheetHolding(new CEditCR, Vertical());
  ASSERT_TRUE(sheet);
  auto* box = new CEditGai;
  realistic_sheet::AppendText(*box, 200);
  box->AppendChild(PictureOfPixels(dir.filePath("picture.png"), QSize(1600, 1000), Vertical()));
  realistic_sheet::AppendText(*box, kMoreThanAPage);
  box->AppendLineEnd();
  sheet->AppendChild(box);
  CLayoutAudit audit(*sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

}  // namespace

namespace {

// Shown points of many digits, standing at each place of a line's last characters.
TEST_P(LayoutAuditTest, PointsOfManyDigitsAtTheEndOfALine) {
  for (int before = 30; before <= 60; before += 3) {
    auto* points = new CEditHaiten;
    points->m_haiten.m_nForm = 1;
    points->m_haiten.m_nEach = 99999;
    points->m_haiten.m_nCount = 99;
    points->m_haiten.m_nTotal = 9999999;
    auto sheet = SheetHolding(points, Vertical());
    ASSERT_TRUE(sheet);
    CEditNode* question = sheet->GetEditChildAt(0);
    for (int i = 0; i < before; ++i) question->InsertChild(1, new CEditChar(u'点'));
    CLayoutAudit audit(*sheet);
    EXPECT_EQ(audit.Faults(), "") << before << " characters before";
  }
}

// The name field on every page of a sheet of several pages, and a picture larger than the page.
TEST_P(LayoutAuditTest, TheNameFieldOnEveryPage) {
  QTemporaryDir dir;
  auto sheet = SheetHolding(PictureOfPixels(dir.filePath("picture.png"), QSize(1600, 1000), Vertical()), Vertical());
  ASSERT_TRUE(sheet);
  auto* field = new CEditKimeiran;
  field->BuildDefaultNameField();
  sheet->m_nodePageKimeiran.DeleteAllChildren();
  sheet->m_nodePageKimeiran.AppendChild(field);
  for (int page = 1; page <= 3; ++page) sheet->SetNameFieldPage(page, 1);
  realistic_sheet::AppendText(*sheet->GetEditChildAt(0), kMoreThanAPage);
  CLayoutAudit audit(*sheet);
  EXPECT_GT(audit.PageCount(), 1);
  EXPECT_EQ(audit.Faults(), "");
}

}  // namespace
