// A sentence line holding a numbered underline of more than a page, in a view: the line is
// carried over the pages between the underline's own lines; the view prints every character
// and keeps the caret on the page of the slice it stands in.

#include <QImage>
#include <QStandardPaths>

#include <string>
#include <vector>

#include "elements/EditKasen.h"
#include "elements/PrintPagePlan.h"
#include "model/EditBox.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/RealisticSheet.h"

namespace {

// Somewhat more than a page of text at the default size in either direction.
constexpr int kMoreThanAPage = 4000;

class LineOverPagesViewTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }

  // The sheet with the underline after the first part's text, laid out whole.
  void OpenWithLongUnderline(int nCharacters = kMoreThanAPage) {
    MakeSheet(GetParam());
    m_pUnderline = new CEditKasen;
    realistic_sheet::AppendText(*m_pUnderline, nCharacters);
    m_pUnderline->AppendChild(new CEditCR);
    AtPartEnd(FirstPart(), m_pUnderline);
    m_view.OnUpdate(nullptr, 0, nullptr);
    m_view.CompleteLayout();
  }
  const CEditBox* UnderlineBox() {
    auto* part = dynamic_cast<CEditContainer*>(FirstPart());
    return part ? part->GetBox(m_pUnderline->m_nBox) : nullptr;
  }

  CEditKasen* m_pUnderline = nullptr;
  const int m_bSavedVertical = g_bVerticalWriting;
};

// End on the underline's last line takes the caret to the last page the line reaches, Home on
// its first line to the line's first page: the page pane says so and the view shows the caret.
TEST_P(LineOverPagesViewTest, TheCaretIsOnThePageOfItsSlice) {
  OpenWithLongUnderline();
  const CEditBox* box = UnderlineBox();
  ASSERT_TRUE(box);
  ASSERT_TRUE(box->IsSplit());
  const int first = int(box->m_props.m_nPage);
  const int last = box->LastPage();
  ASSERT_GT(last, first);
  const int count = m_pUnderline->GetChildCount();
  const struct {
    CEditNode* from;
    Qt::Key key;
    int page;
  } moves[] = {{m_pUnderline->GetEditChildAt(count - 2), Qt::Key_End, last},
               {m_pUnderline->GetEditChildAt(1), Qt::Key_Home, first}};
  for (const auto& move : moves) {
    m_view.SetCaretNode(move.from);
    Key(move.key);
    const CEditNode* caret = m_view.GetCaret().m_pCaretNode;
    ASSERT_TRUE(caret);
    EXPECT_EQ(caret->m_nPage, move.page);
    EXPECT_EQ(QString::fromStdU16String(m_view.GetPagePaneText().str()), QString::asprintf("%3dページ", move.page));
    RECT rect = m_view.GetCaretRect();
    m_view.DocToClientRect(&rect);
    const QPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    EXPECT_TRUE(m_view.viewport()->rect().contains(middle)) << middle.x() << "," << middle.y() << " on page " << move.page;
  }
}

// A page placed again for a second print leaves the line's ink as the first placing left it.
TEST_P(LineOverPagesViewTest, APagePlacedAgainLeavesTheLinesInkAsItWas) {
  OpenWithLongUnderline();
  const CEditBox* box = UnderlineBox();
  ASSERT_TRUE(box);
  ASSERT_TRUE(box->IsSplit());
  const CPrintPagePlan plan = Root().PlanPages();
  const int page = int(box->m_props.m_nPage);
  Root().ArrangePlannedPage(plan, page, GetParam());
  const RECT ink = box->m_props.m_rcInk;
  Root().ArrangePlannedPage(plan, page, GetParam());
  EXPECT_EQ((std::vector<LONG>{box->m_props.m_rcInk.left, box->m_props.m_rcInk.top, box->m_props.m_rcInk.right,
                               box->m_props.m_rcInk.bottom}),
            (std::vector<LONG>{ink.left, ink.top, ink.right, ink.bottom}));
}

// Scrolled to the first or the last page the line reaches, the others out of sight, the view
// draws the line's slice on it: the characters after the caret at the line's start show, and
// those before it at the line's end.
TEST_P(LineOverPagesViewTest, EachEndPageOfTheLineShowsItsSlice) {
  // The line ends far down its last page, and the view there shows no other.
  OpenWithLongUnderline(kMoreThanAPage * 7 / 4);
  // Empty lines after it fill further pages, which stay out of sight with the first.
  for (int i = 0; i < 150; ++i) AtPartEnd(FirstPart(), new CEditCR);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.CompleteLayout();
  const CEditBox* box = UnderlineBox();
  ASSERT_TRUE(box);
  ASSERT_GT(box->LastPage(), int(box->m_props.m_nPage));
  const int count = m_pUnderline->GetChildCount();
  const struct {
    CEditNode* from;
    Qt::Key key;
    int page;
    bool bAfter;  // the characters lie after the caret
  } ends[] = {{m_pUnderline->GetEditChildAt(count - 2), Qt::Key_End, box->LastPage(), false},
              {m_pUnderline->GetEditChildAt(1), Qt::Key_Home, int(box->m_props.m_nPage), true}};
  constexpr int kReach = 120;
  for (const auto& end : ends) {
    m_view.SetCaretNode(end.from);
    Key(end.key);
    ASSERT_EQ(m_view.GetCaret().m_pCaretNode->m_nPage, end.page);
    const QImage shown = Grab();
    RECT rect = m_view.GetCaretRect();
    m_view.DocToClientRect(&rect);
    const QRect caret(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    QRect strip = GetParam() ? QRect(caret.left(), caret.top() - kReach, caret.width(), kReach)
                             : QRect(caret.left() - kReach, caret.top(), kReach, caret.height());
    if (end.bAfter)
      strip = GetParam() ? QRect(caret.left(), caret.bottom() + 1, caret.width(), kReach)
                         : QRect(caret.right() + 1, caret.top(), kReach, caret.height());
    strip = strip.intersected(shown.rect());
    ASSERT_FALSE(strip.isEmpty()) << end.page;
    int ink = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
      for (int x = strip.left(); x <= strip.right(); ++x) ink += qGray(shown.pixel(x, y)) < 128;
    EXPECT_GT(ink, 0) << "on page " << end.page;
  }
}

class LongUnderlinePrintTest : public LineOverPagesViewTest {};

TEST_P(LongUnderlinePrintTest, ThePrintHoldsEveryCharacter) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  OpenWithLongUnderline();
  const CEditBox* box = UnderlineBox();
  ASSERT_TRUE(box);
  ASSERT_TRUE(box->IsSplit());
  EXPECT_EQ(QString::fromStdU16String(MissingFromPdf(ShownText(Root()), PrintToPdf().toStdString())).toStdString(), "");
}

std::string Direction(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Vertical" : "Horizontal"; }

INSTANTIATE_TEST_SUITE_P(BothDirections, LineOverPagesViewTest, ::testing::Bool(), Direction);
// Horizontal only: the turned forms of the vertical stops and commas carry no text in the PDF.
INSTANTIATE_TEST_SUITE_P(Horizontal, LongUnderlinePrintTest, ::testing::Values(false), Direction);

}  // namespace
