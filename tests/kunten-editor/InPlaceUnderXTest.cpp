#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kunten-editor/frame/InteractiveRun.h"
#include "kunten-editor/frame/OrvikFrame.h"
#include "kunten-editor/view/OrvikView.h"
#include "platform/OleServerChannel.h"
#include "tests/kunten-editor/RunPlace.h"
#include "tests/support/PrivateXServer.h"

namespace {

QRect ScreenRect(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

std::string Described(const QRect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
         std::to_string(rect.height());
}

// The share of the pixels that differ between two pictures of the same size.
double DifferingShare(const QImage& first, const QImage& second) {
  const QImage a = first.convertToFormat(QImage::Format_RGB32);
  const QImage b = second.convertToFormat(QImage::Format_RGB32);
  if (a.size() != b.size() || a.isNull()) return 1;
  qint64 differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      differing += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24;
    }
  return double(differing) / (qint64(a.width()) * a.height());
}

struct ITEM_CASE {
  const char* name;
  // The item within the room the screen has for the window: the share of that room's width on
  // its left and its width, in eighths; the item is as tall as that room, less the margin.
  int nLeft;
  int nWidth;
  int nMargin;
  bool bRoomBeside;  // the bars have room beside the window
};

void PrintTo(const ITEM_CASE& c, std::ostream* os) { *os << c.name; }

class InPlaceUnderXTest : public ::testing::TestWithParam<ITEM_CASE> {};

// An item nearly as tall as the screen: the view stands on the item, and the menu and format
// bars are seen whole, beside the window where the screen has room for them, else over it.
TEST_P(InPlaceUnderXTest, TheBarsAreSeenOverATallItem) {
  RUN_UNDER_PRIVATE_X();
  const ITEM_CASE& c = GetParam();
  CRunPlace place("");
  orvik::CInteractiveRun run(place.Object().toStdString(), TRUE, place.Out(), place.Input());
  ASSERT_TRUE(run.Start());
  orvik::COrvikFrame& frame = *run.GetFrame();
  QMainWindow& bars = *frame.GetBarHost();
  const COrvikView& view = *frame.GetActiveView();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bars));
  // The window manager's frame around the window takes room of the screen as well.
  const QMargins decoration(frame.geometry().left() - frame.frameGeometry().left(),
                            frame.geometry().top() - frame.frameGeometry().top(),
                            frame.frameGeometry().right() - frame.geometry().right(),
                            frame.frameGeometry().bottom() - frame.geometry().bottom());
  const QRect room = frame.screen()->availableGeometry().marginsRemoved(decoration);
  const QRect item(room.left() + room.width() * c.nLeft / 8, room.top() + c.nMargin, room.width() * c.nWidth / 8,
                   room.height() - 2 * c.nMargin);
  run.OnContainerLine(FormatOleRectEvent(kOleRectEvent, RECT{item.left(), item.top(), item.right() + 1, item.bottom() + 1}));
  run.OnContainerLine(kOleShowEvent);
  // The window manager places and stacks the windows in its own time.
  const bool placed = QTest::qWaitFor([&] { return ScreenRect(view) == item; }, 3000);
  QTest::qWait(500);
  EXPECT_TRUE(placed) << "the view at " << Described(ScreenRect(view)) << ", the item at " << Described(item);
  if (c.bRoomBeside) {
    EXPECT_FALSE(bars.frameGeometry().intersects(frame.frameGeometry()))
        << "the bars at " << Described(bars.frameGeometry()) << ", the window at " << Described(frame.frameGeometry());
  }
  const QRect shown = ScreenRect(bars);
  const QImage onScreen =
      frame.screen()->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height()).toImage();
  const double differing = DifferingShare(onScreen, bars.grab().toImage());
  EXPECT_LT(differing, 0.02) << "the bars at " << shown.x() << "," << shown.y() << " are covered";
  // The screen as it was, in the working folder, for a person to look at.
  if (::testing::Test::HasFailure()) frame.screen()->grabWindow(0).save(QStringLiteral("in-place-bars-%1.png").arg(c.name));
}

INSTANTIATE_TEST_SUITE_P(Items, InPlaceUnderXTest,
                         ::testing::Values(ITEM_CASE{"OneColumn", 3, 2, 10, true},
                                           ITEM_CASE{"WholeScreen", 0, 8, 0, false}),
                         [](const ::testing::TestParamInfo<ITEM_CASE>& info) { return std::string(info.param.name); });

}  // namespace
