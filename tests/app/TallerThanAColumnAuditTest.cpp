// A line taller than a whole column that cannot be broken, on sheets of both writing directions:
// the print cuts it at the printable area, drawing nothing on the margins or off the paper,
// and the sheet answers that it cuts the pages the line stands on; the print command says so.

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/VorelApp.h"
#include "elements/EditCyukai.h"
#include "math/EditMath.h"
#include "model/EditBox.h"
#include "model/EditChar.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/AuditSheets.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/RealisticSheet.h"

namespace {

enum class Tall { Character, Fractions, CharacterInAnAnswer, None };

const char* TallName(Tall tall) {
  switch (tall) {
    case Tall::Character: return "Character";
    case Tall::Fractions: return "Fractions";
    case Tall::CharacterInAnAnswer: return "CharacterInAnAnswer";
    case Tall::None: return "None";
  }
  return "";
}

// A character at 900 pt, taller and wider than any page.
CEditChar* HugeCharacter() {
  auto* character = new CEditChar(u'巨');
  character->SetLogFontHeight(-31750);
  return character;
}

// A character at 900 pt on a line of an answer of several lines: the sheet's line of the answer
// may be cut between the answer's lines, but not through that one.
CEditNode* AnswerHolding(CEditNode* node) {
  auto* answer = new CEditCyukai;
  realistic_sheet::AppendText(*answer, 200);
  answer->AppendChild(node);
  realistic_sheet::AppendText(*answer, 200);
  answer->AppendChild(new CEditCR);
  return answer;
}

CEditNode* Content(Tall tall) {
  switch (tall) {
    case Tall::Character: return HugeCharacter();
    case Tall::Fractions: {
      auto* formula = new CEditMath;
      formula->InitMath(TRUE);
      realistic_sheet::NestFractions(formula->GetEditChildAt(0), 80);
      return formula;
    }
    case Tall::CharacterInAnAnswer: return AnswerHolding(HugeCharacter());
    case Tall::None: return new CEditChar(u'字');
  }
  return nullptr;
}

// The pages that the boxes of the sheet's first child overflowing their column stand on.
std::vector<int> PagesOfOverflowingBoxes(const CEditPrint& sheet, int nPages) {
  std::vector<int> pages;
  const auto* part = dynamic_cast<const CEditContainer*>(sheet.GetEditChildAt(0));
  for (int page = 1; part && page <= nPages; ++page)
    for (int b = 0; b < part->GetBoxCount(); ++b)
      if (part->GetBox(b)->m_bOverflows && part->GetBox(b)->IsOnPage(page)) {
        pages.push_back(page);
        break;
      }
  return pages;
}

class TallerThanAColumnAuditTest : public audit_sheets::DirectionTest<std::tuple<bool, Tall>> {
 protected:
  Tall Kind() const { return std::get<1>(GetParam()); }
};

// The line is cut on the page it stands on; a sheet without one cuts nothing.
TEST_P(TallerThanAColumnAuditTest, ThePrintIsCutAtThePrintableAreaOnThePagesSaidCut) {
  auto sheet = audit_sheets::SheetHolding(Content(Kind()), Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.PrintableAreaFaults(), "");
  const std::vector<int> cut = PagesOfOverflowingBoxes(*sheet, audit.PageCount());
  EXPECT_EQ(cut.empty(), Kind() == Tall::None);
  EXPECT_EQ(sheet->HasClippedBoxOn(1, audit.PageCount()), !cut.empty());
  for (int page = 1; page <= audit.PageCount(); ++page)
    EXPECT_EQ(sheet->HasClippedBoxOn(page, page), std::count(cut.begin(), cut.end(), page) > 0) << "page " << page;
  // What the cut leaves of the character is drawn.
  if (Kind() != Tall::Fractions) {
    EXPECT_EQ(QString::fromStdU16String(audit.Missing()).toStdString(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, TallerThanAColumnAuditTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(Tall::Character, Tall::Fractions,
                                                                                 Tall::CharacterInAnAnswer, Tall::None)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  TallName(std::get<1>(info.param));
                         });

}  // namespace

namespace {

class TallerThanAColumnPrintTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  ~TallerThanAColumnPrintTest() override { m_printer->setOutputFileName(QString()); }

  // The print command on the pages, into a PDF file.
  void PrintThroughTheDialog(int nFirst, int nLast) {
    m_messages.m_shown.clear();
    m_messages.m_printRange = {nFirst, nLast};
    m_printer->setOutputFileName(m_dir.filePath(QStringLiteral("print.pdf")));
    m_view.OnFilePrint();
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("print.pdf"))));
  }
  int CutMessages() const {
    int count = 0;
    for (const auto& shown : m_messages.m_shown)
      if (shown.text == CStringW(CVorelView::kContentCut) && shown.caption == CStringW(u"印刷")) ++count;
    return count;
  }

  QPrinter* m_printer = GetVorelApp()->GetPrinterDeviceDefaults();
};

// After a print of the page the line is cut on, the command says the print was cut; after a
// print of the other pages, or of a sheet without such a line, it says nothing.
TEST_P(TallerThanAColumnPrintTest, ThePrintCommandSaysWhenItCutThePrint) {
  MakeSheet(GetParam());
  PrintThroughTheDialog(1, Root().m_nPageCount);
  EXPECT_EQ(CutMessages(), 0);
  // A line before it sends the huge one to the next page.
  AtPartEnd(FirstPart(), new CEditChar(u'前'));
  AtPartEnd(FirstPart(), new CEditCR);
  AtPartEnd(FirstPart(), HugeCharacter());
  AtPartEnd(FirstPart(), new CEditChar(u'字'));
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.CompleteLayout();
  const std::vector<int> cut = PagesOfOverflowingBoxes(Root(), Root().m_nPageCount);
  ASSERT_EQ(cut.size(), 1u);
  ASSERT_GT(cut[0], 1);
  PrintThroughTheDialog(1, Root().m_nPageCount);
  EXPECT_EQ(CutMessages(), 1);
  EXPECT_EQ(m_messages.m_shown.size(), 1u);
  PrintThroughTheDialog(1, cut[0] - 1);
  EXPECT_EQ(CutMessages(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, TallerThanAColumnPrintTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

}  // namespace

namespace {

class TallerThanAColumnScreenTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The pixels of the grabbed view, across the printable width of the pages, from depth a to
  // depth b down the stack of pages (0.01 mm from its top), that are not of the colour given.
  int PixelsOtherThan(const QImage& image, int a, int b, QRgb colour) {
    RECT margins;
    Root().GetMargins(&margins);
    SIZE area;
    Root().GetPrintableSize(&area);
    const int left = Root().m_nPageGapX + margins.left;
    int count = 0;
    for (int depth = Px(a) + 1; depth < Px(b) - 1; ++depth)
      for (int across = Px(left) + 1; across < Px(left + area.cx) - 1; ++across) {
        const QPoint at = GetParam() ? QPoint(image.width() - depth, across) : QPoint(across, depth);
        if (image.valid(at) && image.pixel(at) != colour) ++count;
      }
    return count;
  }
  int PageTop(int i) {
    SIZE page;
    Root().GetPageSize(&page);
    return (i - 1) * page.cy + i * Root().m_nPageGapY;
  }
  struct PRINTABLE_DEPTHS {
    int top;
    int foot;
  };
  // The sheet laid out whole, and where the printable area of the node's page starts and ends.
  PRINTABLE_DEPTHS LayOutAndFindPrintableArea(const CEditNode& node) {
    m_view.OnUpdate(nullptr, 0, nullptr);
    m_view.CompleteLayout();
    RECT margins;
    Root().GetMargins(&margins);
    SIZE area;
    Root().GetPrintableSize(&area);
    const int top = PageTop(node.m_nPage) + margins.top;
    return {top, top + area.cy};
  }
  // The caret beside the character once its ink is moved to start at inkTop, as tall as given.
  RECT CaretWithInkAt(CEditChar& c, int inkTop, int height) {
    c.m_rcInk.top = inkTop;
    c.m_rcInk.bottom = inkTop + height;
    m_view.SetCaretNode(&c);
    m_view.UpdateCaret(FALSE);
    return m_view.GetCaretRect();
  }
};

// Drawn on the stack of pages, the line is cut at its page's printable area: nothing of it in
// the margin below, the gap or the next page's margin, whether every page is in view or only
// some.
TEST_P(TallerThanAColumnScreenTest, TheLineIsCutAtItsPagesPrintableArea) {
  constexpr QRgb kGrey = qRgb(160, 160, 160);
  constexpr QRgb kWhite = qRgb(255, 255, 255);
  SIZE page;
  MakeSheet(GetParam(), 0, GetParam() ? QSize(2000, 1200) : QSize(1000, 2500));
  Root().GetPageSize(&page);
  RECT margins;
  Root().GetMargins(&margins);
  SIZE area;
  Root().GetPrintableSize(&area);
  AtPartEnd(FirstPart(), HugeCharacter());
  AtPartEnd(FirstPart(), new CEditChar(u'字'));
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.CompleteLayout();
  ASSERT_EQ(PagesOfOverflowingBoxes(Root(), Root().m_nPageCount), std::vector<int>{1});
  const int printableFoot = PageTop(1) + margins.top + area.cy;
  int inkOfAllInView = 0;
  for (const bool allInView : {true, false}) {
    SCOPED_TRACE(allInView ? "every page in view" : "some pages in view");
    if (!allInView) {
      for (int i = 0; i < 200; ++i) AtPartEnd(FirstPart(), new CEditCR);
      m_view.OnUpdate(nullptr, 0, nullptr);
      m_view.CompleteLayout();
      ASSERT_GE(Root().m_nPageCount, 4);
    }
    const QImage image = Grab();
    // The first page shows the same whichever pages are drawn.
    const int ink = PixelsOtherThan(image, PageTop(1) + margins.top, printableFoot, kWhite);
    EXPECT_GT(ink, 0);
    if (allInView) inkOfAllInView = ink;
    EXPECT_EQ(ink, inkOfAllInView);
    EXPECT_EQ(PixelsOtherThan(image, printableFoot, PageTop(1) + page.cy, kWhite), 0);
    EXPECT_EQ(PixelsOtherThan(image, PageTop(1) + page.cy, PageTop(2), kGrey), 0);
    EXPECT_EQ(PixelsOtherThan(image, PageTop(2), PageTop(2) + margins.top, kWhite), 0);
  }
}

// The caret beside the line is as tall as the page lets the line show, no taller, on the first
// page as on a later one.
TEST_P(TallerThanAColumnScreenTest, TheCaretBesideTheLineIsCutWithIt) {
  for (const int page : {1, 2}) {
    SCOPED_TRACE(page);
    MakeSheet(GetParam());
    // A line before it sends the huge one to the second page.
    CEditChar* plain = nullptr;
    if (page == 2) {
      plain = new CEditChar(u'前');
      AtPartEnd(FirstPart(), plain);
      AtPartEnd(FirstPart(), new CEditCR);
    }
    CEditChar* huge = HugeCharacter();
    AtPartEnd(FirstPart(), huge);
    const PRINTABLE_DEPTHS printable = LayOutAndFindPrintableArea(*huge);
    m_view.SetCaretNode(huge);
    m_view.UpdateCaret(FALSE);
    EXPECT_EQ(m_view.GetCaretRect().top, std::max<int>(huge->m_rcInk.top, printable.top));
    EXPECT_EQ(m_view.GetCaretRect().bottom, printable.foot);
    ASSERT_EQ(huge->m_nPage, page);
    if (!plain) continue;
    // A caret on a line that fits keeps the character's own height.
    m_view.SetCaretNode(plain);
    m_view.UpdateCaret(FALSE);
    EXPECT_EQ(m_view.GetCaretRect().bottom, plain->m_rcInk.bottom);
  }
}

// A character that stands wholly in its page's margin keeps its own caret, also when its ink
// starts right at the printable foot or ends right at the printable top.
TEST_P(TallerThanAColumnScreenTest, TheCaretOfACharacterOffThePrintableAreaKeepsItsHeight) {
  MakeSheet(GetParam());
  auto* c = new CEditChar(u'字');
  AtPartEnd(FirstPart(), c);
  const auto [top, foot] = LayOutAndFindPrintableArea(*c);
  const int height = int(c->m_rcInk.bottom - c->m_rcInk.top);
  ASSERT_GT(height, 0);
  for (const int inkTop : {foot, foot + 1, top - height, top - height - 1}) {
    SCOPED_TRACE(inkTop);
    const RECT caret = CaretWithInkAt(*c, inkTop, height);
    EXPECT_EQ(caret.top, inkTop);
    EXPECT_EQ(caret.bottom, inkTop + height);
  }
}

// The sheet's last page cuts a caret as the others do: a character that reaches out of its
// printable area there, at the foot or at the top, has its caret cut at the area's edge.
TEST_P(TallerThanAColumnScreenTest, TheCaretOfACharacterOnTheLastPageIsCutToThePrintableArea) {
  MakeSheet(GetParam());
  auto* c = new CEditChar(u'字');
  AtPartEnd(FirstPart(), c);
  const auto [top, foot] = LayOutAndFindPrintableArea(*c);
  ASSERT_EQ(c->m_nPage, Root().m_nPageCount);
  const int height = int(c->m_rcInk.bottom - c->m_rcInk.top);
  ASSERT_GT(height, 1);
  for (const int inkTop : {foot - height / 2, top - height / 2}) {
    SCOPED_TRACE(inkTop);
    const RECT caret = CaretWithInkAt(*c, inkTop, height);
    EXPECT_EQ(caret.top, std::max(inkTop, top));
    EXPECT_EQ(caret.bottom, std::min(inkTop + height, foot));
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, TallerThanAColumnScreenTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

}  // namespace
