#pragma once
// Tests that need a real X display run again in a child process on the xcb platform.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

// Set in the child process that runs a test on X.
inline constexpr char kUnderX[] = "QR_TEST_UNDER_X";
inline constexpr int kSkipped = 77;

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
inline int RunAgainUnderX() {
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

// Opens a test that needs a real X display: outside the private server it runs the test again
// under one and ends with that run's result; inside, it goes on only on the X platform.
#define RUN_UNDER_PRIVATE_X()                                                              \
  do {                                                                                     \
    if (!qEnvironmentVariableIsSet(kUnderX)) {                                             \
      const int code = RunAgainUnderX();                                                   \
      if (code == kSkipped) GTEST_SKIP() << "no X server";                                 \
      EXPECT_EQ(code, 0);                                                                  \
      return;                                                                              \
    }                                                                                      \
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) std::exit(kSkipped);     \
  } while (false)
