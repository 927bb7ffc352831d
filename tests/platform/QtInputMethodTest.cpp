#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFont>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

#include "platform/DesktopImeSwitch.h"
#include "platform/QtInputMethod.h"

namespace {

// Runs the event loop until the condition holds or the time is up; answers the condition.
bool WaitFor(const std::function<bool()>& condition, int nMilliseconds = 5000) {
  QDeadlineTimer deadline(nMilliseconds);
  while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

void Settle(int nMilliseconds) { WaitFor([] { return false; }, nMilliseconds); }

bool Activate(QWindow& window) {
  window.show();
  window.requestActivate();
  return WaitFor([&window] { return QGuiApplication::focusObject() == &window; });
}

// Records what the desktop input method would have been told.
class QtInputMethodSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    m_ime.SetSwitch([this](bool bOpen, const auto& done) {
      m_switches.push_back(bOpen);
      done(true);
    });
    m_window.resize(100, 100);
    m_hWnd = m_ime.Attach(&m_window);
    m_hIMC = ImmGetContext(m_hWnd);
    ASSERT_NE(m_hIMC, nullptr);
  }
  void TearDown() override {
    ImmReleaseContext(m_hWnd, m_hIMC);
    m_ime.Detach(m_hWnd);
    m_ime.SetSwitch(SwitchDesktopIme);
  }

  CQtInputMethod& m_ime = CQtInputMethod::Instance();
  QWindow m_window;
  HWND m_hWnd = nullptr;
  HIMC m_hIMC = nullptr;
  std::vector<bool> m_switches;
};

// A desktop input method starts each window closed and switches only the window that has the
// keyboard: opening waits for the window to have it, and reaches the input method once.
TEST_F(QtInputMethodSwitch, OpeningReachesTheInputMethodWhenTheWindowHasTheKeyboard) {
  EXPECT_FALSE(ImmGetOpenStatus(m_hIMC));
  EXPECT_TRUE(ImmSetOpenStatus(m_hIMC, TRUE));
  EXPECT_TRUE(ImmGetOpenStatus(m_hIMC));
  Settle(400);
  EXPECT_TRUE(m_switches.empty());

  ASSERT_TRUE(Activate(m_window));
  EXPECT_TRUE(WaitFor([this] { return !m_switches.empty(); }));
  EXPECT_EQ(m_switches, std::vector<bool>{true});

  QWindow other;
  other.resize(50, 50);
  ASSERT_TRUE(Activate(other));
  ASSERT_TRUE(Activate(m_window));
  Settle(400);
  EXPECT_EQ(m_switches, std::vector<bool>{true}) << "the user's own switching stands";

  EXPECT_TRUE(ImmSetOpenStatus(m_hIMC, FALSE));
  EXPECT_TRUE(WaitFor([this] { return m_switches.size() == 2; }));
  EXPECT_EQ(m_switches, (std::vector<bool>{true, false}));
}

// A window that loses the keyboard before the switch goes out keeps it waiting.
TEST_F(QtInputMethodSwitch, AWindowThatLostTheKeyboardIsNotSwitched) {
  ASSERT_TRUE(Activate(m_window));
  QWindow other;
  other.resize(50, 50);
  EXPECT_TRUE(ImmSetOpenStatus(m_hIMC, TRUE));
  ASSERT_TRUE(Activate(other));
  Settle(400);
  EXPECT_TRUE(m_switches.empty());
  ASSERT_TRUE(Activate(m_window));
  EXPECT_TRUE(WaitFor([this] { return !m_switches.empty(); }));
  EXPECT_EQ(m_switches, std::vector<bool>{true});
}

// An input method that takes the window only after some tries, as one still making the
// window's field: the switch goes out again, answered or not, until it has taken.
TEST_F(QtInputMethodSwitch, ASwitchNotTakenIsSentAgainUntilItTakes) {
  for (int refusals : {1, 4, 20}) {
    SCOPED_TRACE(refusals);
    std::vector<bool> sent;
    size_t answered = 0;
    bool bTaken = false;
    m_ime.SetSwitch([&](bool bOpen, const auto& done) {
      sent.push_back(bOpen);
      const bool bTakes = int(sent.size()) > refusals;
      // Answered later, as over the bus.
      QTimer::singleShot(0, [&, bTakes, done] {
        ++answered;
        bTaken = bTaken || bTakes;
        done(bTakes);
      });
    });
    const auto allAnswered = [&] { return answered == sent.size(); };
    QWindow other;
    other.resize(50, 50);
    ASSERT_TRUE(Activate(other));
    EXPECT_TRUE(ImmSetOpenStatus(m_hIMC, TRUE));
    ASSERT_TRUE(Activate(m_window));
    ASSERT_TRUE(WaitFor([&] { return bTaken && allAnswered(); }, 60000));
    EXPECT_EQ(sent, std::vector<bool>(size_t(refusals) + 1, true));
    EXPECT_TRUE(ImmSetOpenStatus(m_hIMC, FALSE));
    ASSERT_TRUE(WaitFor([&] { return !sent.back() && allAnswered(); }, 60000));
    EXPECT_EQ(sent.size(), size_t(refusals) + 2);
  }
}

// The switch may have Qt's input context take the window's field again, which announces the
// same focus object once more: that is no new arrival of the keyboard, and the switch goes on
// at its own pace, one try at a time.
TEST_F(QtInputMethodSwitch, AFocusAnnouncedAgainByTheSwitchStartsNoFurtherTries) {
  int tries = 0;
  m_ime.SetSwitch([&](bool, const auto& done) {
    ++tries;
    emit m_window.focusObjectChanged(&m_window);
    done(false);
  });
  ASSERT_TRUE(Activate(m_window));
  EXPECT_TRUE(ImmSetOpenStatus(m_hIMC, TRUE));
  ASSERT_TRUE(WaitFor([&] { return tries > 0; }));
  Settle(1000);
  // At most one try a tenth of a second, with some slack for the timers.
  EXPECT_LE(tries, 15);
  EXPECT_TRUE(ImmSetOpenStatus(m_hIMC, FALSE));
  m_ime.SetSwitch([](bool, const auto& done) { done(true); });
  Settle(300);
}

TEST(QtInputMethod, AttachedWindowAnswersItsQueriesFromTheContext) {
  QObject window;
  CQtInputMethod& ime = CQtInputMethod::Instance();
  HWND hWnd = ime.Attach(&window);
  HIMC hIMC = ImmGetContext(hWnd);
  ASSERT_NE(hIMC, nullptr);

  LOGFONTA lf{};
  lf.lfHeight = -20;
  lf.lfItalic = 1;
  EXPECT_TRUE(ImmSetCompositionFontA(hIMC, &lf));
  COMPOSITIONFORM form{CFS_POINT, POINT{30, 40}, RECT{}};
  EXPECT_TRUE(ImmSetCompositionWindow(hIMC, &form));
  EXPECT_EQ(ime.Query(hWnd, Qt::ImCursorRectangle).toRect(), QRect(30, 40, 1, 20));
  const QFont font = ime.Query(hWnd, Qt::ImFont).value<QFont>();
  EXPECT_EQ(font.pixelSize(), 20);
  EXPECT_TRUE(font.italic());

  // Closed or open, the window takes input-method events: Qt asks the window itself.
  EXPECT_FALSE(ime.Query(hWnd, Qt::ImEnabled).isValid());
  EXPECT_EQ(ImmGetProperty(GetKeyboardLayout(0), IGP_PROPERTY), IME_PROP_AT_CARET | IME_PROP_UNICODE);
  EXPECT_TRUE(ImmReleaseContext(hWnd, hIMC));

  ime.Detach(hWnd);
  EXPECT_EQ(ImmGetContext(hWnd), nullptr);
  EXPECT_FALSE(ime.Query(hWnd, Qt::ImFont).isValid());
}

}  // namespace
