// The page pane names the page the caret's line is drawn on, in a bank of many pages, on a
// middle page and on the last, in either writing direction: as the sheet opened, and after a
// line added at its start has moved every later line and the idle editor has laid them out.
// In a main window, the frame's pane follows once the idle editor ends, with no input since.

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

#include <string>

#include "app/commands/ViewCommands.h"
#include "tests/app/QuestionSheetView.h"
#include "ui/MainFrame.h"

namespace {

// The loop waits for events, as the idle editor does, and goes idle at least once.
void RunEventLoopAWhile(int nMilliseconds = 50) {
  QEventLoop loop;
  QTimer::singleShot(nMilliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// The loop's next wait, before any event comes: the frame brings its panes up to date then.
void GoIdleOnce() { emit QAbstractEventDispatcher::instance()->aboutToBlock(); }

// The view in a shown main window, its first update pass run; the window gives the view back.
struct CShownFrame {
  explicit CShownFrame(CVorelView& view) : m_commands(&view) {
    m_frame.SetActiveView(&view, &m_commands);
    m_frame.show();
    RunEventLoopAWhile();
  }
  ~CShownFrame() { m_frame.takeCentralWidget(); }

  CMainFrame m_frame{nullptr};
  CViewCommands m_commands;
};

class CaretPagePaneTest : public QuestionSheetView, public ::testing::WithParamInterface<bool> {
 protected:
  static constexpr int kMajors = 60;

  void BuildBank() {
    std::string layout;
    for (int q = 1; q <= kMajors; ++q) layout += "Q" + std::to_string(q) + " F" + std::to_string(q) + " ";
    Build(layout, 0, GetParam());
    for (int q = 1; q <= kMajors; ++q) AddParagraphsTo(PartNamed("Q" + std::to_string(q)), 3);
    m_view.OnUpdate(nullptr, 4, nullptr);
    SettleIdleLayout();
  }

  void PutCaretInMajor(int nMajor) {
    m_view.SetCaretNode(PartNamed("Q" + std::to_string(nMajor))->GetEditChildAt(10));
    m_view.ScrollCaretIntoView();
    SettleIdleLayout();
  }

  // The page of the stack that the caret's character is drawn on.
  int DrawnPage() {
    const CEditNode* caret = m_view.GetCaret().m_pCaretNode;
    const int pitch = Root().m_page.m_nPageHeight + Root().m_nPageGapY;
    return (caret->m_rcInk.top + caret->m_rcInk.bottom) / 2 / pitch + 1;
  }

  static std::u16string PaneOf(int nPage) { return QString::asprintf("%3d", nPage).toStdU16String() + u"ページ"; }

  void ExpectPaneNamesDrawnPage(const char* when) {
    for (int major : {kMajors / 2, kMajors}) {
      PutCaretInMajor(major);
      const int page = DrawnPage();
      EXPECT_GT(page, 1) << when << ", major " << major;
      EXPECT_EQ(m_view.GetPagePaneText().str(), PaneOf(page)) << when << ", major " << major;
    }
    EXPECT_EQ(DrawnPage(), Root().m_nPageCount) << when;
  }
};

TEST_P(CaretPagePaneTest, ThePaneNamesThePageTheCaretsLineIsDrawnOn) {
  BuildBank();
  ASSERT_GT(Root().m_nPageCount, 5);
  ExpectPaneNamesDrawnPage("as built");
  PutCaretInMajor(1);
  for (int i = 0; i < 40; ++i) Key(Qt::Key_Return);
  SettleIdleLayout();
  ExpectPaneNamesDrawnPage("after lines added at the start");
}

// The caret is put by code, as a search does, on a part whose lines the idle editor has yet to
// move: no input event follows, only the idle editor's slices and the event loop's waits.
TEST_P(CaretPagePaneTest, TheFramesPaneFollowsTheCaretOnceTheIdleLayoutEnds) {
  BuildBank();
  CShownFrame shown(m_view);
  CMainFrame& frame = shown.m_frame;
  EXPECT_EQ(frame.GetPageText().toStdU16String(), PaneOf(1));
  for (int major : {kMajors, kMajors / 2}) {
    m_view.SetCaretNode(PartNamed("Q1")->GetEditChildAt(10));
    for (int i = 0; i < 40; ++i) Key(Qt::Key_Return);
    m_view.SetCaretNode(PartNamed("Q" + std::to_string(major))->GetEditChildAt(10));
    // The keys' update pass runs as the loop first waits, before the idle editor's slices.
    RunEventLoopAWhile();
    for (int i = 0; i < 1000 && m_view.HasPendingLayout(); ++i) RunEventLoopAWhile(5);
    EXPECT_FALSE(m_view.HasPendingLayout());
    RunEventLoopAWhile();
    EXPECT_GT(DrawnPage(), 2) << "major " << major;
    EXPECT_EQ(m_view.GetPagePaneText().str(), PaneOf(DrawnPage())) << "major " << major;
    EXPECT_EQ(frame.GetPageText().toStdU16String(), m_view.GetPagePaneText().str()) << "major " << major;
  }
}

// The caret put by code on a sheet laid out whole, as a search puts it: the frame's pane follows
// at the loop's next wait, with no layout left to do and no input, nor any other event since.
TEST_P(CaretPagePaneTest, TheFramesPaneFollowsACaretPutByCode) {
  BuildBank();
  CShownFrame shown(m_view);
  CMainFrame& frame = shown.m_frame;
  ASSERT_FALSE(m_view.HasPendingLayout());
  ASSERT_EQ(frame.GetPageText().toStdU16String(), PaneOf(1));
  // The panes brought up to date: no update is left due but the one the caret's move asks for.
  GoIdleOnce();
  m_view.SetCaretNode(PartNamed("Q" + std::to_string(kMajors))->GetEditChildAt(10));
  m_view.UpdateCaret(TRUE);
  GoIdleOnce();
  EXPECT_GT(DrawnPage(), 2);
  EXPECT_EQ(frame.GetPageText().toStdU16String(), PaneOf(DrawnPage()));
}

// The caret put by code on a part whose lines the idle editor moves on: its slices alone, with
// no wait of the loop and no other event between them, leave the frame's pane due for its update.
TEST_P(CaretPagePaneTest, TheIdleSlicesLeaveTheFramesPaneDueForTheCaretsPage) {
  BuildBank();
  CShownFrame shown(m_view);
  CMainFrame& frame = shown.m_frame;
  AddParagraphsTo(PartNamed("Q1"), 40);
  m_view.OnUpdate(nullptr, 4, nullptr);
  ASSERT_TRUE(m_view.HasPendingLayout());
  QCoreApplication::sendPostedEvents();
  GoIdleOnce();
  ASSERT_EQ(frame.GetPageText().toStdU16String(), PaneOf(1));
  m_view.SetCaretNode(PartNamed("Q" + std::to_string(kMajors))->GetEditChildAt(10));
  SettleIdleLayout();
  ASSERT_FALSE(m_view.HasPendingLayout());
  GoIdleOnce();
  EXPECT_GT(DrawnPage(), 2);
  EXPECT_EQ(frame.GetPageText().toStdU16String(), PaneOf(DrawnPage()));
}

INSTANTIATE_TEST_SUITE_P(BothDirections, CaretPagePaneTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Vertical" : "Horizontal"; });

}  // namespace
