// Sessions with small server programs: how they end, and what they are given.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>

#include <cerrno>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FolderLock.h"
#include "platform/OleClientItem.h"
#include "platform/OleDocument.h"
#include "platform/OleServerChannel.h"
#include "platform/OleServerSession.h"
#include "tests/support/InAnotherProcess.h"
#include "tests/support/LiveChildren.h"
#include "tests/support/EventWait.h"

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

constexpr int kFailingWaitMs = 60000;

// A session whose server closes the object goes once told it finished; with bStillRunning, the
// server must still be running then.
bool SessionGoesAfterTheServerClosed(const QString& server, bool bStillRunning) {
  COleClientItem item;
  COleServerSession session(server.toStdString(), &item, nullptr, FALSE);
  bool bFinished = false;
  QObject::connect(&session, &COleServerSession::finished, [&bFinished] { bFinished = true; });
  if (!session.Start() || !WaitFor([&bFinished] { return bFinished; }, kFailingWaitMs)) return false;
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
  EXPECT_TRUE(WaitFor([] { return ApplicationsProcesses().isEmpty(); }, kFailingWaitMs));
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

// A server that closed the object is given time to remove what it made once its input closes,
// here a third of a second, before it is killed.
TEST(OleServerSessionTest, AServerThatClosedTheObjectHasTimeToRemoveWhatItMade) {
  QTemporaryDir folder;
  const QString removed = folder.filePath("removed");
  const std::string commands = std::string("echo '") + kOleClosedEvent + " 0'\ncat > /dev/null\nsleep 0.3\ntouch '" +
                               removed.toStdString() + "'";
  ASSERT_TRUE(SessionGoesAfterTheServerClosed(WriteServer(folder, commands.c_str()), false));
  ASSERT_TRUE(WaitFor([] { return ApplicationsProcesses().isEmpty(); }, kFailingWaitMs));
  EXPECT_TRUE(QFile::exists(removed));
}

// A container killed while its server serves leaves the session's folder, with the object's
// data, behind; once the server has gone too, the next start of the container removes it.
TEST(OleServerSessionTest, AKilledContainersSessionFolderIsRemovedAtTheNextStart) {
  QTemporaryDir folder;
  QDir(folder.path()).mkpath("tmp");
  const QString temp = folder.filePath("tmp");
  const QString server = WriteServer(folder, "cat > /dev/null");
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", temp.toLocal8Bit());
  // The session is never ended: the process goes without ending it, as when it is killed.
  const bool started = InAnotherProcess([&server] {
    auto* item = new COleClientItem;
    return (new COleServerSession(server.toStdString(), item, nullptr, FALSE))->Start() == TRUE;
  });
  if (oldTmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", oldTmp);
  ASSERT_TRUE(started);
  const auto sessionFolders = [&temp] { return QDir(temp).entryList({"qr-ole-*"}, QDir::Dirs | QDir::NoDotAndDotDot).size(); };
  ASSERT_EQ(sessionFolders(), 1);
  EXPECT_EQ(CFolderLock::RemoveStale(temp, {QStringLiteral("qr-ole-")}), 1);
  EXPECT_EQ(sessionFolders(), 0);
}

class CSavedDocument : public COleDocument {
 public:
  explicit CSavedDocument(std::string path) : m_path(std::move(path)) {}
  void UpdateAllViews(CView*, LPARAM, CObject*) override {}
  void SetModifiedFlag(BOOL) override {}
  std::string GetDocumentPath() const override { return m_path; }

 private:
  std::string m_path;
};

// What a server started for an item of the document finds in the variable ("unset" without it).
std::string FolderTheServerIsGiven(const std::string& documentPath) {
  QTemporaryDir dir;
  const QString seen = dir.filePath("seen");
  const QString server = dir.filePath("server");
  QFile script(server);
  if (!script.open(QIODevice::WriteOnly)) return "no server";
  script.write(QString("#!/bin/sh\nprintf '%s' \"${%1-unset}\" > '%2.part' && mv '%2.part' '%2'\n")
                   .arg(kOleDocumentFolderVariable, seen)
                   .toUtf8());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  CSavedDocument document(documentPath);
  COleClientItem item(&document);
  item.CreateFromData("Orvik.Document", {'k'}, SIZE{100, 100}, {});
  COleServerSession session(server.toStdString(), &item, nullptr, FALSE);
  if (!session.Start()) return "not started";
  QDeadlineTimer deadline(10000);
  while (!QFile::exists(seen) && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QFile file(seen);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "nothing";
}

// The server learns where the user keeps the sheet, so that a copy saved from its window can go
// there; a sheet never saved names no folder, whatever the container's own environment holds.
TEST(OleServerSessionTest, TheServerIsGivenTheFolderOfTheDocument) {
  QTemporaryDir sheets;
  const QByteArray old = qgetenv(kOleDocumentFolderVariable);
  qputenv(kOleDocumentFolderVariable, "/stale");
  EXPECT_EQ(FolderTheServerIsGiven(sheets.filePath("sheet.qvf").toStdString()), sheets.path().toStdString());
  EXPECT_EQ(FolderTheServerIsGiven(""), "unset");
  if (old.isNull())
    qunsetenv(kOleDocumentFolderVariable);
  else
    qputenv(kOleDocumentFolderVariable, old);
}

}  // namespace
