#include <gtest/gtest.h>

#include <memory>

#include "tests/app/ViewFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"
#include "ui/MainFrame.h"
#include "ui/StandardToolBar.h"

// Pictures of the main window for a person to look at, in the build folder.
namespace {

class VorelViewGrabTest : public ViewFixture {
 protected:
  // The fixture's view goes into a frame for the picture and comes back out before the end.
  void TearDown() override {
    if (m_pFrame) m_pFrame->takeCentralWidget();
  }
  void ShowInFrame() {
    m_pFrame = std::make_unique<CMainFrame>(nullptr);
    m_pFrame->setCentralWidget(&m_view);
    m_pFrame->resize(1200, 900);
    m_pFrame->show();
    QApplication::setActiveWindow(m_pFrame.get());
    m_view.setFocus();
    m_view.OnInitialUpdate();
    QApplication::processEvents();
  }
  // The frame's picture, saved; what the view shows of it, in the view's own coordinates.
  QImage Save(const char* name) {
    QApplication::processEvents();
    const QImage image = m_pFrame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image.save(QString::fromStdString(BuildPath("")) + QString::fromLatin1(name)));
    const QWidget* viewport = m_view.viewport();
    return image.copy(QRect(viewport->mapTo(m_pFrame.get(), QPoint(0, 0)), viewport->size()));
  }
  // The pixels of a rectangle of the sheet (0.01 mm) that are darker than the paper.
  int InkOn(const QImage& shown, RECT rect) {
    m_view.DocToClientRect(&rect);
    return DarkPixels(shown, QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)).normalized(), 160);
  }
  // White pages met going down the middle of the pages.
  int PagesDown(const QImage& shown) {
    SIZE page;
    Root().GetPageSize(&page);
    CPoint middle(Root().m_nPageGapX + page.cx / 2, 0);
    m_view.DocToClient(&middle);
    int pages = 0;
    bool bWhite = false;
    for (int y = 0; y < shown.height(); ++y) {
      const bool now = shown.pixel(middle.x, y) == qRgb(255, 255, 255);
      pages += now && !bWhite;
      bWhite = now;
    }
    return pages;
  }

  std::unique_ptr<CMainFrame> m_pFrame;
};

}  // namespace

TEST_F(VorelViewGrabTest, NewVerticalSheet) {
  MakeSheet(true);
  ShowInFrame();
  const QImage shown = Save("frame-new-vertical.png");
  // Each part of the first page shows its label.
  for (int i = 0; i < Root().GetChildCount(); ++i) {
    auto* part = dynamic_cast<CEditSentence*>(Root().GetEditChildAt(i));
    if (!part || part->m_nPage != 1) continue;
    EXPECT_GT(InkOn(shown, part->m_label.m_rcInk), 20) << "label of part " << i;
  }
}

TEST_F(VorelViewGrabTest, HorizontalThreePagesAtHalfSize) {
  MakeSheet(false);
  ShowInFrame();
  while (Root().m_nPageCount < 3) AddParagraphs(20);
  m_pFrame->GetStandardToolBar()->SetZoom(50);
  m_view.OnZoomCombo();
  const QImage shown = Save("frame-horizontal-three-pages.png");
  EXPECT_GE(PagesDown(shown), 2);
}

TEST_F(VorelViewGrabTest, CommittedTextWithCaretAndComposition) {
  for (bool bVertical : {true, false}) {
    MakeSheet(bVertical);
    ShowInFrame();
    Commit(QString::fromUtf16(u"春はあけぼの。やうやう白くなりゆく山ぎは、"));
    QInputMethodEvent preedit(QString::fromUtf16(u"すこしあかりて"),
                              {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 3, 1)});
    QCoreApplication::sendEvent(&m_view, &preedit);
    m_view.UpdateCaret(FALSE);
    const QImage shown = Save(bVertical ? "frame-typed-vertical.png" : "frame-typed-horizontal.png");
    // Every committed character shows its ink.
    for (int i = 0; i < FirstPart()->GetChildCount(); ++i) {
      CEditNode* node = FirstPart()->GetEditChildAt(i);
      if (node->m_nType != NTYPE_EDITCHAR || node->m_strText == CStringW(u"　")) continue;
      EXPECT_GT(InkOn(shown, node->m_rcInk), 3) << "character " << i << (bVertical ? " vertical" : " horizontal");
    }
    m_pFrame->takeCentralWidget();
    m_pFrame.reset();
  }
}
