// A session with a server program that closes the object and then takes its time to end.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>

#include <cerrno>

#include "platform/OleClientItem.h"
#include "platform/OleServerChannel.h"
#include "platform/OleServerSession.h"

namespace {

QString WriteServer(const QTemporaryDir& folder) {
  const QString path = folder.filePath(QStringLiteral("server"));
  QFile script(path);
  if (!script.open(QIODevice::WriteOnly)) return {};
  script.write(QByteArray("#!/bin/sh\necho '") + kOleChannelHello + "'\necho '" + kOleClosedEvent + " 0'\nexec sleep 60\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// The application owns a server still ending when its session goes, so that one still running
// when the program ends is ended with the application's objects.
TEST(OleServerSessionTest, AServerStillEndingWhenTheSessionGoesBelongsToTheApplication) {
  QTemporaryDir folder;
  const QString server = WriteServer(folder);
  ASSERT_FALSE(server.isEmpty());
  COleClientItem item;
  {
    COleServerSession session(server.toStdString(), &item, nullptr, FALSE);
    bool bFinished = false;
    QObject::connect(&session, &COleServerSession::finished, [&bFinished] { bFinished = true; });
    ASSERT_TRUE(session.Start());
    QDeadlineTimer deadline(60000);
    while (!bFinished && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(bFinished);
    ASSERT_TRUE(session.IsRunning());
  }
  const QList<QProcess*> ending =
      QCoreApplication::instance()->findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(ending.size(), 1);
  ASSERT_EQ(ending.front()->state(), QProcess::Running);
  const qint64 pid = ending.front()->processId();
  delete ending.front();
  EXPECT_EQ(kill(pid_t(pid), 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace
