#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstring>
#include <fstream>

#include "tests/kunten-editor/OrvikViewFixture.h"
#include "tests/support/ConvertingComposition.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"

namespace {

class OrvikViewPaintTest : public OrvikViewFixture {
 protected:
  static LOGFONTA FontWithHeight(int height) {
    LOGFONTA lf{};
    GetDefaultFont(&lf, TRUE);
    lf.lfHeight = -height;
    return lf;
  }
  static int InkPixels(const QImage& image, const QRect& rect) { return DarkPixels(image, rect, 128); }
  // The client rectangle of a node's box.
  QRect ClientBox(CEditNode* node) {
    CRect box(node->m_rcInk);
    m_view.ModelToClientRect(&box);
    box.NormalizeRect();
    return QRect(box.left, box.top, box.Width(), box.Height());
  }
  void SaveGrab(const char* name) {
    const QImage image = Grab();
    EXPECT_TRUE(image.save(QString::fromStdString(BuildPath(name))));
  }
};

// Where the new text's font comes from, by the caret's place.
TEST_F(OrvikViewPaintTest, CaretFontSource) {
  Show();
  LOGFONTA defaultFont{};
  GetDefaultFont(&defaultFont, TRUE);
  auto* plain = new CEditChar(u'A');
  plain->m_lf = FontWithHeight(1111);
  CEditKanCR* first = LineEnd();
  first->SetLogFontHeight(-1222);
  CEditKanCR* second = LineEnd();
  second->SetLogFontHeight(-1333);
  Root().DeleteAllChildren();
  CEditNode* blockA = Block(u"春");
  CEditNode* blockB = Block(u"夏");
  Kanji(blockA)->SetLogFontHeight(-1444);
  for (CEditNode* node : {static_cast<CEditNode*>(plain), static_cast<CEditNode*>(first),
                          static_cast<CEditNode*>(second), blockA, blockB, static_cast<CEditNode*>(LineEnd())})
    Root().AppendChild(node);
  m_view.OnUpdate(nullptr, 0, nullptr);

  struct Case {
    int caret;
    int height;  // of the font taken, 0: the vertical default, -1: none taken
    const char* why;
  };
  constexpr int kUntouched = -4321;
  const Case cases[] = {
      {1, -1111, "after a usable character"},
      {2, -1333, "a line end after a line end takes its own font"},
      {5, 0, "a line end after a block: the vertical default"},
      {4, -1444, "a block after a block: the first kanji of the previous one"},
      {3, kUntouched, "a block after a line end: no font"},
      {0, kUntouched, "the first node, a character without a previous one, takes its own"},
  };
  for (const Case& c : cases) {
    Caret().m_lfNew.lfHeight = kUntouched;
    PutCaret(c.caret);
    if (c.caret == 0) {
      EXPECT_EQ(Caret().m_lfNew.lfHeight, -1111) << c.why;
      continue;
    }
    if (c.height == 0) {
      EXPECT_EQ(Caret().m_lfNew.lfHeight, defaultFont.lfHeight) << c.why;
      EXPECT_STREQ(Caret().m_lfNew.lfFaceName, defaultFont.lfFaceName) << c.why;
    } else {
      EXPECT_EQ(Caret().m_lfNew.lfHeight, c.height) << c.why;
    }
    EXPECT_EQ(Caret().m_nInputType, int(Child(c.caret)->m_nType)) << c.why;
  }
}

// The caret bar lies across the column at the top of the caret node; its rectangle answers
// the input method, and a composition is drawn there in the caret's font.
TEST_F(OrvikViewPaintTest, CaretAndCompositionStandAtTheCaret) {
  Show();
  PutCaret(9);
  const QRect box = ClientBox(Child(9));
  const QRect bar = m_view.GetCaretBar();
  ASSERT_FALSE(bar.isEmpty());
  EXPECT_EQ(bar.top(), box.top());
  EXPECT_NEAR(bar.right(), box.right(), 1);
  EXPECT_NEAR(bar.width(), box.width(), 1);
  const QRect answered = static_cast<QWidget&>(m_view).inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_EQ(answered.topLeft(), box.topLeft());

  // Without a cursor of the input method's, the composition's cursor is at its end.
  Preedit(QStringLiteral("かん"));
  const QRect cursor = static_cast<QWidget&>(m_view).inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_GT(cursor.top(), box.top());
  EXPECT_NEAR(cursor.right(), box.right(), 1);
  EXPECT_GT(InkPixels(Grab(), QRect(cursor.left(), box.top(), cursor.width(), cursor.top() - box.top())), 10);
  EXPECT_EQ(ChildCount(), 23);

  // The gaiji face has no kana: the vertical default face stands in, at the caret's size.
  CopyFaceName(Caret().m_lfNew.lfFaceName, "@Halvern Gaiji");
  LOGFONTA defaultFont{};
  GetDefaultFont(&defaultFont, TRUE);
  const LOGFONTA lf = m_view.CompositionFont();
  EXPECT_STREQ(lf.lfFaceName, defaultFont.lfFaceName);
  EXPECT_EQ(lf.lfEscapement, 2700);
  LOGFONTA scaled = Caret().m_lfNew;
  m_view.GetMapper().LPtoDPFontSize(&scaled);
  EXPECT_EQ(lf.lfHeight, scaled.lfHeight);
}

// The segment being converted is drawn on the input method's highlight, apart from the rest of
// the composition, and the input method's cursor rectangle lies on it, in the view's own
// coordinates, which hold the frame round the client area.
TEST_F(OrvikViewPaintTest, TheConvertedSegmentIsMarkedAndTheCursorLiesOnIt) {
  Show(QSize(300, 600));
  m_view.setFrameShape(QFrame::Box);
  m_view.setLineWidth(3);
  QCoreApplication::processEvents();
  PutCaret(9);
  QInputMethodEvent event = ConvertingComposition();
  QCoreApplication::sendEvent(&m_view, &event);
  const QRect cursor = static_cast<QWidget&>(m_view).inputMethodQuery(Qt::ImCursorRectangle).toRect();
  ASSERT_NE(m_view.viewport()->pos(), QPoint(0, 0));
  ExpectCursorOnSegment(cursor.translated(-m_view.viewport()->pos()),
                        PixelsOf(Grab(), CONVERTING_COMPOSITION::kHighlight), true);
}

// Columns from right to left: the first block right of the ninth, each drawn in its box.
TEST_F(OrvikViewPaintTest, PassageIsDrawnInVerticalColumns) {
  Show(QSize(400, 700));
  PutCaret(12);
  Caret().m_pAnchor = Child(10);
  m_view.Invalidate();
  const QImage image = Grab();
  EXPECT_GT(ClientBox(Child(0)).left(), ClientBox(Child(9)).right());
  EXPECT_GT(ClientBox(Child(1)).top(), ClientBox(Child(0)).top());
  for (int i : {0, 7, 9, 18}) EXPECT_GT(InkPixels(image, ClientBox(Child(i))), 20) << i;
  SaveGrab("orvik-view-100.png");
}

// In place the zoom makes one column as long as the item is high.
TEST_F(OrvikViewPaintTest, InPlaceViewDrawsAtTheItemsZoom) {
  m_container.position = RECT{100, 10, 400, 410};
  Show(QSize(300, 400));
  m_doc.SetInPlaceActive(TRUE);
  m_doc.OnShowViews(TRUE);
  ASSERT_NE(m_doc.m_nZoom, 100);
  m_view.OnUpdate(nullptr, 0, nullptr);
  PutCaret(3);
  Caret().m_pAnchor = Child(1);
  m_view.Invalidate();
  const QRect column = ClientBox(Child(7));
  // The zoom is a whole percent, so the column falls short by less than one percent.
  EXPECT_LE(column.bottom(), 3 + 400 * Child(7)->m_rcInk.right / Root().m_nWidth);
  EXPECT_GE(column.bottom(), 3 + 396 * Child(7)->m_rcInk.right / Root().m_nWidth);
  EXPECT_GT(InkPixels(Grab(), ClientBox(Child(2))), 20);
  SaveGrab("orvik-view-in-place.png");
}

// A buffer that cannot be made is reported once, and the view paints white.
TEST_F(OrvikViewPaintTest, BufferFailureIsReportedOnce) {
  class CNoBufferView : public COrvikView {
   public:
    using COrvikView::COrvikView;

   protected:
    QImage MakeBuffer(const QSize&, qreal) override { return QImage(); }
  };
  CScriptedMessages messages;
  FillPassage({3});
  CNoBufferView view(&m_doc);
  view.SetMessageService(&messages);
  view.resize(100, 100);
  view.show();
  view.OnInitialUpdate();
  view.viewport()->grab();
  view.viewport()->grab();
  QCoreApplication::processEvents();
  ASSERT_EQ(messages.m_shown.size(), 1u);
  EXPECT_EQ(messages.m_shown[0].text.str(),
            u"描画用ビットマップの作成に失敗しました。\n\nディスプレイの解像度または色数を減らして下さい。");
}

// The printed passage is the same with a selection as without; on the screen it differs.
TEST_F(OrvikViewPaintTest, PrintingDrawsThePassageWithoutTheSelection) {
  Show();
  const auto draw = [this](bool bPrinting, bool bSelection) {
    PutCaret(5);
    if (bSelection) Caret().m_pAnchor = Child(1);
    CRecordingDC dc;
    dc.Recorder().m_bPrinting = bPrinting;
    if (bPrinting)
      m_view.OnPrint(&dc);
    else
      m_view.OnDraw(&dc);
    return dc.Recorder().Lines();
  };
  const auto printed = draw(true, false);
  EXPECT_GE(printed.size(), 20u);
  EXPECT_EQ(draw(true, true), printed);
  EXPECT_NE(draw(false, true), draw(false, false));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("passage.pdf"));
  {
    QPdfWriter writer(path);
    writer.setResolution(300);
    ASSERT_TRUE(m_view.PrintPassage(&writer));
  }
  std::ifstream file(path.toStdString(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  EXPECT_NE(bytes.find("/Type /Page"), std::string::npos);
  EXPECT_GT(bytes.size(), 2000u);
}

}  // namespace
