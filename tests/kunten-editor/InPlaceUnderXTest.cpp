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

namespace {

// Set in the child process that runs a test on X.
constexpr char kUnderX[] = "QR_TEST_UNDER_X";
constexpr int kSkipped = 77;

// An X server of its own on a free display, with openbox; both end with the object.
class CPrivateXServer {
 public:
  // Asked to end, the server removes its socket and lock.
  ~CPrivateXServer() {
    for (QProcess* process : {&m_windowManager, &m_server}) {
      process->terminate();
      if (process->waitForFinished(10000)) continue;
      process->kill();
      process->waitForFinished();
    }
  }
  static bool CanStart() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool"})
      if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
    return true;
  }
  // The display's name, empty when the server or its window manager did not start.
  QString Start() {
    // The server picks a free display and writes its number once it takes connections: on a
    // machine busy with the instrumented suite that took over 30 s once.
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1600x1200x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    while (!m_server.canReadLine())
      if (!m_server.waitForReadyRead(120000)) return {};
    const QString display = QStringLiteral(":") + QString::fromLatin1(m_server.readLine()).trimmed();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    for (int i = 0; i < 300; ++i) {
      QProcess probe;
      probe.setProcessEnvironment(environment);
      probe.start(QStringLiteral("xdotool"), {QStringLiteral("get_num_desktops")});
      if (probe.waitForFinished() && probe.exitCode() == 0) return display;
      QThread::msleep(100);
    }
    return {};
  }

 private:
  QProcess m_server;
  QProcess m_windowManager;
};

// Runs the current test again in a child process on the xcb platform: on the caller's display
// when there is one, else on an X server of its own with a window manager. The child's exit
// code, kSkipped when there is no X server to be had.
int RunAgainUnderX() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kUnderX, QStringLiteral("1"));
  CPrivateXServer server;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    if (!CPrivateXServer::CanStart()) return kSkipped;
    const QString display = server.Start();
    if (display.isEmpty()) return -1;
    environment.insert(QStringLiteral("DISPLAY"), display);
  }
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("-platform"), QStringLiteral("xcb"),
               QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
  if (!child.waitForFinished(120000)) {
    child.kill();
    child.waitForFinished();
    return -1;
  }
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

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
  if (!qEnvironmentVariableIsSet(kUnderX)) {
    const int code = RunAgainUnderX();
    if (code == kSkipped) GTEST_SKIP() << "no X server";
    EXPECT_EQ(code, 0);
    return;
  }
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) std::exit(kSkipped);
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
