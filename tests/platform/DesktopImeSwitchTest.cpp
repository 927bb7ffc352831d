// The switch of the desktop input method against a stand-in of fcitx5's controller on a
// private message bus: the stand-in gives the program's field the keyboard only after being
// asked a few times, as fcitx5 does some time after the window has the keyboard, or, as fcitx5
// with its Qt frontend does at times, takes the focus of a new window's field away at once.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>
#include <xcb/xproto.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/DesktopImeSwitch.h"
#include "platform/QtInputMethod.h"
#include "tests/support/EventWait.h"

namespace {

const QString kProgram = QStringLiteral("QR70");

// Only a failing test waits this long.
constexpr int kFailingWaitMs = 120000;

// Two fields: another program's, focused first, and this program's, which takes the keyboard
// once the listing was asked for nListingsBefore times, or when Qt's input context focuses it
// (FocusIn). With bFirstFocusLost the field is made at the first FocusIn and loses that focus,
// as when fcitx5 files it under the display after the frontend focused it.
class CFakeFcitx : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    QDBusMessage reply = message.createReply();
    if (member == QLatin1String("DebugInfo")) {
      if (++nListings > nListingsBefore) bOursFocused = true;
      reply << Listing();
    } else if (member == QLatin1String("Activate") || member == QLatin1String("Deactivate")) {
      (bOursFocused ? bOursActive : bOtherActive) = member == QLatin1String("Activate");
      ++nSwitches;
    } else if (member == QLatin1String("State")) {
      reply << ((bOursFocused ? bOursActive : bOtherActive) ? 2 : 1);
    } else {
      return false;
    }
    connection.send(reply);
    return true;
  }

  void FocusIn() {
    ++nFocusIns;
    const bool bFirst = !bOursListed;
    bOursListed = true;
    if (!(bFirst && bFirstFocusLost)) bOursFocused = true;
  }

  QString Listing() const {
    QString listing = QStringLiteral("Group [x11::0] has %1 InputContext(s)\n"
                                     "  IC [0a1b] program:konsole frontend:dbus cap:72 focus:%2\n")
                          .arg(bOursListed ? 2 : 1)
                          .arg(bOursFocused ? 0 : 1);
    if (bOursListed)
      listing += QStringLiteral("  IC [2c3d] program:%1 frontend:dbus cap:72 focus:%2\n").arg(program).arg(bOursFocused ? 1 : 0);
    return listing + QStringLiteral("Input Context without group\n");
  }

  QString program = kProgram;
  int nListingsBefore = 0;
  int nListings = 0;
  int nSwitches = 0;
  int nFocusIns = 0;
  bool bFirstFocusLost = false;
  bool bOursListed = true;
  bool bOursFocused = false;
  bool bOursActive = false;
  bool bOtherActive = false;
};

class DesktopImeSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(m_daemon.waitForStarted(-1));
    while (!m_daemon.canReadLine() && m_daemon.state() == QProcess::Running) m_daemon.waitForReadyRead(-1);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    ASSERT_FALSE(m_address.isEmpty());
    m_client.emplace(QDBusConnection::connectToBus(m_address, QStringLiteral("ime-client")));
    m_server.emplace(QDBusConnection::connectToBus(m_address, QStringLiteral("ime-server")));
    ASSERT_TRUE(m_client->isConnected());
    ASSERT_TRUE(m_server->isConnected());
  }

  void TearDown() override {
    CQtInputMethod::Instance().SetSwitch(SwitchDesktopIme);
    // No display takes keys here.
    CQtInputMethod::Instance().GetKeyHold().SetSender([](const QByteArray&) {});
    if (m_server) m_server->unregisterObject(QStringLiteral("/controller"));
    m_client.reset();
    m_server.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("ime-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("ime-server"));
    if (m_daemon.state() != QProcess::NotRunning) {
      m_daemon.kill();
      m_daemon.waitForFinished(-1);
    }
  }

  void Serve() {
    ASSERT_TRUE(m_server->registerVirtualObject(QStringLiteral("/controller"), &m_fcitx));
    ASSERT_TRUE(m_server->registerService(QStringLiteral("org.fcitx.Fcitx5")));
  }

  // The answers of one switch, waited for.
  std::optional<bool> Switch(bool bOpen) {
    auto answer = std::make_shared<std::optional<bool>>();
    SwitchFcitxIme(*m_client, kProgram, bOpen, [answer](bool bDone) { *answer = bDone; });
    WaitFor([answer] { return answer->has_value(); }, kFailingWaitMs);
    return *answer;
  }

  // The program's switch goes to the stand-in fcitx5 on the private bus.
  void SwitchOverThePrivateBus() {
    CQtInputMethod::Instance().SetSwitch(
        [this](bool bOpen, const auto& done) { SwitchFcitxIme(*m_client, kProgram, bOpen, done); });
  }

  // A new window whose input method is to be switched on, shown and given the keyboard.
  HIMC ShowWindowToSwitchOn(QWindow& window, HWND* phWnd) {
    window.resize(100, 100);
    *phWnd = CQtInputMethod::Instance().Attach(&window);
    const HIMC hIMC = ImmGetContext(*phWnd);
    EXPECT_TRUE(ImmSetOpenStatus(hIMC, TRUE));
    window.show();
    window.requestActivate();
    return hIMC;
  }

  QProcess m_daemon;
  QString m_address;
  std::optional<QDBusConnection> m_client;
  std::optional<QDBusConnection> m_server;
  CFakeFcitx m_fcitx;
};

// Until the program's field has the keyboard nothing is switched, so another program's field
// is never switched on; then the switch goes out and takes.
TEST_F(DesktopImeSwitchTest, SwitchesOnlyOnceTheProgramsFieldHasTheKeyboard) {
  Serve();
  m_fcitx.nListingsBefore = 2;
  EXPECT_EQ(Switch(true), std::optional<bool>(false));
  EXPECT_EQ(Switch(true), std::optional<bool>(false));
  EXPECT_EQ(m_fcitx.nSwitches, 0);
  EXPECT_EQ(Switch(true), std::optional<bool>(true));
  EXPECT_TRUE(m_fcitx.bOursActive);
  EXPECT_FALSE(m_fcitx.bOtherActive);
  EXPECT_EQ(Switch(false), std::optional<bool>(true));
  EXPECT_FALSE(m_fcitx.bOursActive);
}

// With no input method on the bus yet the switch has not taken.
TEST_F(DesktopImeSwitchTest, NoInputMethodOnTheBusHasNotTaken) {
  EXPECT_EQ(Switch(true), std::optional<bool>(false));
}

// Each start of a window whose field fcitx5 takes after a different while: the input method is
// on in it in the end, and the other program's field stays as it was.
TEST_F(DesktopImeSwitchTest, TheInputMethodIsOnAfterEachStart) {
  Serve();
  CQtInputMethod& ime = CQtInputMethod::Instance();
  SwitchOverThePrivateBus();
  for (int listings : {0, 1, 3, 10}) {
    SCOPED_TRACE(listings);
    m_fcitx.nListingsBefore = m_fcitx.nListings + listings;
    m_fcitx.bOursFocused = false;
    m_fcitx.bOursActive = false;
    QWindow window;
    HWND hWnd = nullptr;
    const HIMC hIMC = ShowWindowToSwitchOn(window, &hWnd);
    EXPECT_TRUE(WaitFor([this] { return m_fcitx.bOursActive; }, kFailingWaitMs));
    EXPECT_FALSE(m_fcitx.bOtherActive);
    // Nothing more goes out once it took.
    const int listed = m_fcitx.nListings;
    EXPECT_TRUE(ImmSetOpenStatus(hIMC, FALSE));
    EXPECT_TRUE(WaitFor([this, listed] { return !m_fcitx.bOursActive && m_fcitx.nListings > listed; }, kFailingWaitMs));
    ImmReleaseContext(hWnd, hIMC);
    ime.Detach(hWnd);
  }
}

// fcitx5 takes the focus of each new window's field away right after the frontend gave it:
// the switch has Qt's input context focus the field again, switches it on, and then leaves the
// focus alone.
TEST_F(DesktopImeSwitchTest, AFieldWhoseFirstFocusWasLostIsFocusedAgainAndSwitchedOn) {
  Serve();
  m_fcitx.nListingsBefore = std::numeric_limits<int>::max();
  m_fcitx.bFirstFocusLost = true;
  CQtInputMethod& ime = CQtInputMethod::Instance();
  SwitchOverThePrivateBus();
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    m_fcitx.bOursListed = false;
    m_fcitx.bOursFocused = false;
    m_fcitx.bOursActive = false;
    m_fcitx.nFocusIns = 0;
    QWindow window;
    // Qt's input context, as fcitx5's frontend: a focus announced for the window reaches fcitx5.
    QObject frontend;
    QObject::connect(qApp, &QGuiApplication::focusObjectChanged, &frontend, [this, &window](QObject* pFocus) {
      if (pFocus == &window) m_fcitx.FocusIn();
    });
    HWND hWnd = nullptr;
    const HIMC hIMC = ShowWindowToSwitchOn(window, &hWnd);
    EXPECT_TRUE(WaitFor([this] { return m_fcitx.bOursActive; }, kFailingWaitMs));
    EXPECT_FALSE(m_fcitx.bOtherActive);
    const int focusIns = m_fcitx.nFocusIns;
    EXPECT_GE(focusIns, 2);
    const int listed = m_fcitx.nListings;
    EXPECT_TRUE(ImmSetOpenStatus(hIMC, FALSE));
    EXPECT_TRUE(WaitFor([this, listed] { return !m_fcitx.bOursActive && m_fcitx.nListings > listed; }, kFailingWaitMs));
    EXPECT_EQ(m_fcitx.nFocusIns, focusIns) << "a focused field is not focused again";
    ImmReleaseContext(hWnd, hIMC);
    ime.Detach(hWnd);
  }
}

// A key as the display sends it; true when it was held.
bool Type(uint8_t keycode, uint8_t type) {
  xcb_key_press_event_t event{};
  event.response_type = type;
  event.detail = keycode;
  return CQtInputMethod::Instance().GetKeyHold().nativeEventFilter("xcb_generic_event_t", &event, nullptr);
}

// A key let go: its code and its type, and whether the input method was on by then.
struct LET_GO {
  uint8_t keycode;
  uint8_t type;
  bool bImeOn;
  bool operator==(const LET_GO&) const = default;
};

// "kyou" typed at once after start while fcitx5 takes the switch late: the keys are held, none
// going in as letters, and come in once the input method is on, in their order; keys after
// them go in as typed. A switch that never takes holds them only a while.
TEST_F(DesktopImeSwitchTest, KeysTypedBeforeTheSwitchTakesComeInAfterIt) {
  Serve();
  CQtInputMethod& ime = CQtInputMethod::Instance();
  SwitchOverThePrivateBus();
  std::vector<LET_GO> letGo;
  ime.GetKeyHold().SetSender([this, &letGo](const QByteArray& event) {
    letGo.push_back(LET_GO{uint8_t(event[1]), uint8_t(event[0]), m_fcitx.bOursActive});
  });
  const uint8_t kyou[] = {45, 29, 32, 30};
  for (const bool bTakes : {true, false}) {
    SCOPED_TRACE(bTakes);
    letGo.clear();
    m_fcitx.nListingsBefore = bTakes ? m_fcitx.nListings + 3 : std::numeric_limits<int>::max();
    m_fcitx.bOursFocused = false;
    m_fcitx.bOursActive = false;
    QWindow window;
    HWND hWnd = nullptr;
    const HIMC hIMC = ShowWindowToSwitchOn(window, &hWnd);
    ASSERT_TRUE(WaitFor([&window] { return QGuiApplication::focusObject() == &window; }, kFailingWaitMs));
    std::vector<LET_GO> typed;
    for (uint8_t key : kyou)
      for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        EXPECT_TRUE(Type(key, type));
        typed.push_back(LET_GO{key, type, bTakes});
      }
    // Other events, and keys a client sent as those let go here, pass meanwhile.
    for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_KEY_PRESS | 0x80)})
      EXPECT_FALSE(Type(kyou[0], type)) << int(type);
    EXPECT_TRUE(letGo.empty());
    EXPECT_TRUE(WaitFor([&letGo] { return letGo.size() == 8; }, kFailingWaitMs));
    EXPECT_EQ(letGo, typed);
    EXPECT_EQ(m_fcitx.bOursActive, bTakes);
    EXPECT_FALSE(Type(kyou[0], XCB_KEY_PRESS));
    ImmReleaseContext(hWnd, hIMC);
    ime.Detach(hWnd);
  }
}

// The switch goes over the session bus only when fcitx5 is Qt's input method; with another
// one there is nothing to switch, and that is answered at once.
TEST_F(DesktopImeSwitchTest, OnlyFcitxAsQtsInputMethodIsSwitchedOverTheSessionBus) {
  Serve();
  m_fcitx.nListingsBefore = 0;
  m_fcitx.program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const QByteArray sessionBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
  for (const char* module : {"", "ibus", "compose"}) {
    SCOPED_TRACE(module);
    qputenv("QT_IM_MODULE", module);
    std::optional<bool> answer;
    SwitchDesktopIme(true, [&answer](bool bDone) { answer = bDone; });
    EXPECT_EQ(answer, std::optional<bool>(true));
  }
  EXPECT_EQ(m_fcitx.nListings, 0);
  EXPECT_FALSE(m_fcitx.bOursActive);

  qputenv("QT_IM_MODULE", "fcitx");
  auto answer = std::make_shared<std::optional<bool>>();
  SwitchDesktopIme(true, [answer](bool bDone) { *answer = bDone; });
  EXPECT_TRUE(WaitFor([answer] { return answer->has_value(); }, kFailingWaitMs));
  EXPECT_EQ(*answer, std::optional<bool>(true));
  EXPECT_GT(m_fcitx.nListings, 0);
  EXPECT_TRUE(m_fcitx.bOursActive);
  qunsetenv("QT_IM_MODULE");
  if (sessionBus.isNull())
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  else
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus);
}

}  // namespace
