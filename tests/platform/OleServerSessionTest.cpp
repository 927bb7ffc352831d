// A session with a server program that closes the object and then takes its time to end.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/OleClientItem.h"
#include "platform/OleServerChannel.h"
#include "platform/OleServerSession.h"
#include "tests/support/LiveChildren.h"

namespace {

// A server that greets, then runs the shell commands given.
QString WriteServer(const QTemporaryDir& folder, const char* commands) {
  const QString path = folder.filePath(QStringLiteral("server"));
  QFile script(path);
  if (!script.open(QIODevice::WriteOnly)) return {};
  script.write(QByteArray("#!/bin/sh\necho '") + kOleChannelHello + "'\n" + commands + "\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// The server processes the application holds.
QList<QProcess*> ApplicationsProcesses() {
  return QCoreApplication::instance()->findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly);
}

bool WaitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(60000);
  while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// A session whose server closes the object goes once told it finished; with bStillRunning, the
// server must still be running then.
bool SessionGoesAfterTheServerClosed(const QString& server, bool bStillRunning) {
  COleClientItem item;
  COleServerSession session(server.toStdString(), &item, nullptr, FALSE);
  bool bFinished = false;
  QObject::connect(&session, &COleServerSession::finished, [&bFinished] { bFinished = true; });
  if (!session.Start() || !WaitFor([&bFinished] { return bFinished; })) return false;
  return !bStillRunning || session.IsRunning();
}

class CNotedItem : public COleClientItem {
 public:
  void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override {
    m_changes.push_back(nCode);
    COleClientItem::OnChange(nCode, dwParam);
  }
  std::vector<OLE_NOTIFICATION> m_changes;
};

// The application owns a server still ending when its session goes, so that one still running
// when the program ends is ended with the application's objects.
TEST(OleServerSessionTest, AServerStillEndingWhenTheSessionGoesBelongsToTheApplication) {
  QTemporaryDir folder;
  const QString server = WriteServer(folder, (std::string("echo '") + kOleClosedEvent + " 0'\nexec sleep 60").c_str());
  ASSERT_FALSE(server.isEmpty());
  ASSERT_TRUE(SessionGoesAfterTheServerClosed(server, true));
  const QList<QProcess*> ending = ApplicationsProcesses();
  ASSERT_EQ(ending.size(), 1);
  ASSERT_EQ(ending.front()->state(), QProcess::Running);
  const qint64 pid = ending.front()->processId();
  delete ending.front();
  EXPECT_EQ(kill(pid_t(pid), 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

// A server that closed the object ends by itself once its input closes; its process is then
// let go.
TEST(OleServerSessionTest, AServerEndingByItselfIsLetGoOnceEnded) {
  QTemporaryDir folder;
  const QString server = WriteServer(folder, (std::string("echo '") + kOleClosedEvent + " 0'\ncat > /dev/null").c_str());
  ASSERT_TRUE(SessionGoesAfterTheServerClosed(server, false));
  EXPECT_TRUE(WaitFor([] { return ApplicationsProcesses().isEmpty(); }));
  EXPECT_EQ(LiveChildren(), 0);
}

// A session that goes while its server still serves ends the server, and tells nobody of an
// end: the item hears no close, and nobody is told the session finished.
TEST(OleServerSessionTest, ASessionGoingWhileItsServerServesEndsItQuietly) {
  QTemporaryDir folder;
  const QString server = WriteServer(folder, "exec sleep 60");
  CNotedItem item;
  int nFinished = 0;
  {
    COleServerSession session(server.toStdString(), &item, nullptr, FALSE);
    QObject::connect(&session, &COleServerSession::finished, [&nFinished] { ++nFinished; });
    ASSERT_TRUE(session.Start());
    item.m_changes.clear();
  }
  EXPECT_EQ(nFinished, 0);
  EXPECT_TRUE(item.m_changes.empty());
  EXPECT_TRUE(ApplicationsProcesses().isEmpty());
  EXPECT_EQ(LiveChildren(), 0);
}

}  // namespace
