// Keys held on a real X display while the desktop input method's switch is awaited: let go, they
// go back through the display and come in to the window they were typed in.

#include <gtest/gtest.h>
#include <xcb/xproto.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/QtInputMethod.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/EventWait.h"

namespace {

// Only a failing test waits this long, within the child's bound.
constexpr int kFailingWaitMs = 60000;

// The native codes of the keys pressed in the window it watches.
class CKeyPresses : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) codes.push_back(static_cast<QKeyEvent*>(event)->nativeScanCode());
    return QObject::eventFilter(watched, event);
  }
  std::vector<quint32> codes;
};

// A key typed right after the input method is opened for the window, whose switch never
// answers: the key is held, and once the hold has run out it comes in to the window.
TEST(KeyHoldUnderXTest, AKeyHeldForASwitchThatNeverAnswersComesInToItsWindow) {
  RUN_UNDER_PRIVATE_X();
  CQtInputMethod& ime = CQtInputMethod::Instance();
  ime.SetSwitch([](bool, const auto&) {});
  QWindow window;
  CKeyPresses presses;
  window.installEventFilter(&presses);
  window.resize(100, 100);
  const HWND hWnd = ime.Attach(&window);
  const HIMC hIMC = ImmGetContext(hWnd);
  window.show();
  window.requestActivate();
  ASSERT_TRUE(WaitFor([&window] { return QGuiApplication::focusObject() == &window; }, kFailingWaitMs));
  ASSERT_TRUE(ImmSetOpenStatus(hIMC, TRUE));
  // As the display gives a key typed in the window.
  xcb_key_press_event_t key{};
  key.response_type = XCB_KEY_PRESS;
  key.detail = 38;
  key.event = xcb_window_t(window.winId());
  key.same_screen = 1;
  EXPECT_TRUE(ime.GetKeyHold().nativeEventFilter("xcb_generic_event_t", &key, nullptr));
  EXPECT_TRUE(WaitFor([&presses] { return !presses.codes.empty(); }, kFailingWaitMs));
  EXPECT_EQ(presses.codes, std::vector<quint32>{38});
  ImmReleaseContext(hWnd, hIMC);
  ime.Detach(hWnd);
}

}  // namespace
