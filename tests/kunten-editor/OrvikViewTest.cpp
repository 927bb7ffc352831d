#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <cstdlib>

#include "platform/ClipboardFormats.h"
#include "tests/kunten-editor/OrvikViewFixture.h"
#include "tests/support/ScriptedMessages.h"

namespace {

class OrvikViewTest : public OrvikViewFixture {
 protected:
  void Wheel(int delta) {
    QWheelEvent event(QPointF(10, 10), m_view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(0, 0),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_view.viewport(), &event);
  }
  int OriginX() { return m_view.GetMapper().m_nOriginX; }
  int OriginY() { return m_view.GetMapper().m_nOriginY; }
};

// The first column stands at the right edge, its top 3 pixels below the client's top.
TEST_F(OrvikViewTest, ModelOriginMapsToTheTopRightCorner) {
  Show();
  POINT origin{0, 0};
  m_view.ModelToClient(&origin);
  EXPECT_EQ(origin.x, m_view.viewport()->width());
  EXPECT_EQ(origin.y, 3);
  POINT down{2540, 2540};  // one inch along the column, one inch to the left
  m_view.ModelToClient(&down);
  EXPECT_EQ(down.x, m_view.viewport()->width() - 96);
  EXPECT_EQ(down.y, 3 + 96);
}

TEST_F(OrvikViewTest, MappingRoundTripsAtEachZoom) {
  Show();
  for (int zoom : {100, 250}) {
    m_doc.m_nZoom = zoom;
    m_view.OnUpdate(nullptr, 0, nullptr);
    for (POINT client : {POINT{0, 0}, POINT{150, 3}, POINT{299, 199}, POINT{17, 121}}) {
      POINT point = client;
      m_view.ClientToModel(&point);
      m_view.ModelToClient(&point);
      EXPECT_LE(std::abs(point.x - client.x), 1) << zoom;
      EXPECT_LE(std::abs(point.y - client.y), 1) << zoom;
    }
    for (POINT model : {POINT{0, 0}, POINT{1000, 3000}, POINT{12345, 678}}) {
      POINT point = model;
      m_view.ModelToClient(&point);
      m_view.ClientToModel(&point);
      const int unit = 2540 * 100 / 96 / zoom + 1;  // one pixel in 0.01 mm
      EXPECT_LE(std::abs(point.x - model.x), unit) << zoom;
      EXPECT_LE(std::abs(point.y - model.y), unit) << zoom;
    }
  }
}

TEST_F(OrvikViewTest, LayoutDependsNeitherOnZoomNorOnScroll) {
  Show(QSize(120, 150));
  const RECT before = Child(5)->m_rcInk;
  m_doc.m_nZoom = 250;
  m_view.GetMapper().m_nOriginX = 2000;
  m_view.OnUpdate(nullptr, 0, nullptr);
  const RECT after = Child(5)->m_rcInk;
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(OrvikViewTest, BarsAreHiddenWhenThePassageFitsAndAlwaysInPlace) {
  Show(QSize(700, 700));
  EXPECT_EQ(m_view.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(m_view.horizontalScrollBar()->maximum(), 0);

  m_view.resize(60, 100);
  m_view.UpdateScrollSizes();
  EXPECT_GT(m_view.verticalScrollBar()->maximum(), 0);
  EXPECT_GT(m_view.horizontalScrollBar()->maximum(), 0);

  m_doc.SetInPlaceActive(TRUE);
  m_view.UpdateScrollSizes();
  EXPECT_EQ(m_view.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(m_view.horizontalScrollBar()->maximum(), 0);
}

// The horizontal bar starts at its right end, over the first column; Page Down shows the
// columns to the left, Page Up brings the first ones back.
TEST_F(OrvikViewTest, PageDownShowsTheNextColumnsAndPageUpTheFirst) {
  Show(QSize(50, 400));
  QScrollBar* bar = m_view.horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(OriginY(), 0);
  Key(Qt::Key_PageDown);
  const int room = bar->maximum();
  EXPECT_EQ(OriginY(), std::min(bar->pageStep(), room));
  EXPECT_EQ(bar->value(), room - OriginY());
  Key(Qt::Key_PageUp);
  EXPECT_EQ(OriginY(), 0);
  EXPECT_EQ(bar->value(), room);
}

TEST_F(OrvikViewTest, AWheelNotchScrollsTenMillimetres) {
  Show(QSize(300, 100));
  ASSERT_GT(m_view.verticalScrollBar()->maximum(), 1000);
  Wheel(-120);
  EXPECT_EQ(OriginX(), 1000);
  Wheel(-60);
  EXPECT_EQ(OriginX(), 1000);
  Wheel(-60);
  EXPECT_EQ(OriginX(), 2000);
  Wheel(120);
  EXPECT_EQ(OriginX(), 1000);
  EXPECT_EQ(m_view.verticalScrollBar()->value(), 1000);
}

// Scrolled as far as the bars go, along the lines and across them, the view ends at the
// passage's end: its last part fills the window's far edge, and nothing blank lies beyond.
TEST_F(OrvikViewTest, ScrollingToTheEndStopsAtThePassagesLastPart) {
  Show(QSize(60, 100));
  const SIZE visible = m_view.VisibleExtent();
  ASSERT_GT(Root().m_nWidth, visible.cx);
  ASSERT_GT(Root().m_nHeight, visible.cy);
  for (int i = 0; i < 200; ++i) {
    m_view.OnVScroll(COrvikView::SB_PAGEDOWN);
    m_view.OnHScroll(COrvikView::SB_LINEUP);
  }
  EXPECT_EQ(OriginX(), Root().m_nWidth - visible.cx);
  EXPECT_EQ(OriginY(), Root().m_nHeight - visible.cy);
  EXPECT_EQ(m_view.verticalScrollBar()->value(), m_view.verticalScrollBar()->maximum());
  EXPECT_EQ(m_view.horizontalScrollBar()->value(), 0);
}

TEST_F(OrvikViewTest, HintsChangeWhatTheyName) {
  Show();
  QCoreApplication::processEvents();
  struct Case {
    LPARAM hint;
    bool bLayout;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{6, false}, Case{10, false}}) {
    const int passes = m_view.GetLayoutPassCount();
    m_view.grab();  // paints, so nothing is left to draw
    m_view.OnUpdate(nullptr, c.hint, nullptr);
    EXPECT_EQ(m_view.GetLayoutPassCount() - passes, c.bLayout ? 1 : 0) << c.hint;
    EXPECT_EQ(m_view.GetDirtyRect().isEmpty(), !c.bLayout) << c.hint;
  }

  // 5: the node's box, a pixel wider on the left and top and two on the right and bottom.
  m_view.grab();
  CEditNode* node = Child(10);
  m_view.OnUpdate(nullptr, 5, node);
  CRect box(node->m_rcInk);
  m_view.ModelToClientRect(&box);
  box.NormalizeRect();
  const QRect widened(QPoint(box.left - 1, box.top - 1), QPoint(box.right + 1, box.bottom + 1));
  ASSERT_TRUE(m_view.viewport()->rect().contains(widened));
  EXPECT_EQ(m_view.GetDirtyRect(), widened);

  // 10: the kunten settings dialog, while there is one, is closed.
  QWidget dialog;
  dialog.show();
  m_view.SetKuntenDialog(&dialog);
  m_view.OnUpdate(nullptr, 10, nullptr);
  EXPECT_FALSE(dialog.isVisible());

  // 2: a reset, the caret back at the default input font and the origin at 0.
  m_view.GetMapper().m_nOriginX = 500;
  Caret().m_lfNew.lfHeight = -9999;
  m_view.OnUpdate(nullptr, 2, nullptr);
  EXPECT_EQ(m_view.GetMapper().m_nOriginX, 0);
  EXPECT_EQ(Caret().m_lfNew.lfHeight, -COrvikView::kDefaultInputHeight);
  EXPECT_EQ(Caret().m_pCaretNode, nullptr);
}

// The item keeps its right and top edges; its left edge moves by the new column's width at
// the zoom, and the container is asked for that place.
TEST_F(OrvikViewTest, AColumnAddedInPlaceGrowsTheItemToTheLeft) {
  m_container.position = RECT{400, 20, 500, 300};
  Show();
  m_doc.SetInPlaceActive(TRUE);
  m_doc.m_nZoom = 150;
  m_view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_FALSE(m_container.requests.empty());
  const RECT before = m_container.requests.back();
  const int stackBefore = Root().m_nHeight;

  PutCaret(ChildCount() - 1);
  m_view.OnChar(13);
  m_view.TypeChar(0x4E4B);
  const RECT after = m_container.requests.back();
  const int stackAfter = Root().m_nHeight;
  ASSERT_GT(stackAfter, stackBefore);

  CCoordMapper mapper;
  mapper.SetResolution(96, 96, 150);
  mapper.m_bVertical = 1;
  SIZE grown{0, stackAfter};
  SIZE old{0, stackBefore};
  mapper.LPtoDPSize(&grown);
  mapper.LPtoDPSize(&old);
  EXPECT_EQ(after.right, 500);
  EXPECT_EQ(after.top, 20);
  EXPECT_EQ(before.right - before.left, old.cx);
  EXPECT_EQ(after.right - after.left, grown.cx);
  SIZE length{Root().m_nWidth, 0};
  mapper.LPtoDPSize(&length);
  EXPECT_EQ(after.bottom - after.top, length.cy);
  EXPECT_EQ(m_view.horizontalScrollBar()->maximum(), 0);
}

// The caret ends one scroll bar's thickness inside the window.
TEST_F(OrvikViewTest, TypingAtAColumnsFootScrollsTheCaretInside) {
  Show(QSize(300, 120));
  PutCaret(8);  // the first column's line end
  m_view.OnChar(0x88);
  m_view.OnChar(0x9F);
  const RECT caret = m_view.GetCaretRect();
  const SIZE margin = m_view.ScrollMargin();
  const SIZE visible = m_view.VisibleExtent();
  ASSERT_GT(caret.left, visible.cx);
  EXPECT_EQ(OriginX(), caret.right + margin.cx - visible.cx);
  POINT foot{caret.right, caret.top};
  m_view.ModelToClient(&foot);
  const int bar = m_view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_view);
  EXPECT_NEAR(m_view.viewport()->height() - foot.y, bar - 3, 1);
}

// Esc in place leaves the object's user interface, which closes the kunten input.
TEST_F(OrvikViewTest, EscapeInPlaceClosesTheKuntenInput) {
  Show();
  QWidget dialog;
  dialog.show();
  m_view.SetKuntenDialog(&dialog);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  m_doc.SetInPlaceActive(TRUE);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
}

// The input method here answers Unicode and cannot say whether it composes vertically: neither
// warning shows. The node-list format is registered before the application starts.
TEST_F(OrvikViewTest, OpeningShowsNoInputMethodWarning) {
  CScriptedMessages messages;
  m_view.SetMessageService(&messages);
  Show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(messages.m_shown.empty());
  EXPECT_STREQ(g_cfListChar, kClipboardNodeListFormat);
}

TEST_F(OrvikViewTest, WithoutARootTheViewIsWhiteAndHasNoCaret) {
  COrvikDoc empty;
  COrvikView view(&empty);
  view.resize(120, 90);
  view.show();
  view.setFocus();
  view.OnInitialUpdate();
  const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
  EXPECT_TRUE(view.GetCaretBar().isEmpty());
  EXPECT_EQ(view.GetCaret().m_pCaretNode, nullptr);
  view.OnChar(u'a');
  EXPECT_EQ(empty.GetHistory().GetGroupCount(), 0);
}

}  // namespace
