#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <signal.h>

#include <algorithm>
#include <string>

#include "platform/FolderLock.h"
#include "platform/OleHiddenRuns.h"
#include "platform/OleServerChannel.h"
#include "tests/support/InAnotherProcess.h"
#include "tests/support/LiveChildren.h"

namespace {

// Session folders go into a temporary folder of the test's own; the stand-in servers mark in
// "shared" that they live ("live.<pid>", removed when they end) and that they started, and
// write down how many lived when they started ("seen.<pid>").
class OleHiddenRunsTest : public ::testing::Test {
 protected:
  OleHiddenRunsTest() : m_oldTmp(qgetenv("TMPDIR")) {
    QDir(m_dir.path()).mkpath("tmp");
    QDir(m_dir.path()).mkpath("shared");
    qputenv("TMPDIR", m_dir.filePath("tmp").toLocal8Bit());
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    picture.save(m_dir.filePath("picture.png"));
  }
  ~OleHiddenRunsTest() override {
    if (m_oldTmp.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", m_oldTmp);
  }

  // A server that answers with its native data once nTogether servers have started; "fail"
  // data make it end at once, "hang" data make it hang.
  std::string Server(int nTogether) {
    const QString shared = m_dir.filePath("shared");
    const QString body = QString(R"SH(#!/bin/sh
shared='%1'
echo '%2'
native=$(cat "$2")
touch "$shared/live.$$" "$shared/started.$$"
ls "$shared" | grep -c '^live\.' > "$shared/seen.$$"
case "$native" in
  fail*) rm -f "$shared/live.$$"; exit 3;;
  hang*) exec sleep 300;;
esac
i=0
while [ "$(ls "$shared" | grep -c '^started\.')" -lt %3 ]; do
  i=$((i+1)); if [ $i -gt 300 ]; then rm -f "$shared/live.$$"; exit 4; fi
  sleep 0.05
done
printf '%s' "$native" > n.qvh
cp '%4' p.png
echo 'data n.qvh 100 200 p.png'
read line
rm -f "$shared/live.$$"
)SH")
                             .arg(shared, kOleChannelHello)
                             .arg(nTogether)
                             .arg(m_dir.filePath("picture.png"));
    return WriteScript("server", body);
  }
  // The script written as an executable of the user's alone.
  std::string WriteScript(const QString& name, const QString& body) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body.toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path.toStdString();
  }
  // A server whose data line is nLength bytes long, its extent written with leading zeros; the
  // line's end comes a moment after the rest.
  std::string LineServer(size_t nLength) {
    const std::string tail = "100 200 p.png";
    std::string line = "data n.qvh ";
    line += std::string(nLength - line.size() - tail.size(), '0') + tail;
    const QString body = QString(R"SH(#!/bin/sh
echo '%1'
cat "$2" > n.qvh
cp '%2' p.png
printf '%s' '%3'
sleep 1
echo
read line
)SH")
                             .arg(kOleChannelHello, m_dir.filePath("picture.png"), QString::fromStdString(line));
    return WriteScript("line-server", body);
  }
  QStringList Shared(const QString& pattern) const {
    return QDir(m_dir.filePath("shared")).entryList({pattern}, QDir::Files);
  }
  int MostSeenLiving() const {
    int most = 0;
    for (const QString& name : Shared("seen.*")) {
      QFile file(m_dir.filePath("shared/" + name));
      if (file.open(QIODevice::ReadOnly)) most = std::max(most, file.readAll().trimmed().toInt());
    }
    return most;
  }
  int SessionFolders() const {
    return int(QDir(m_dir.filePath("tmp")).entryList({"qr-ole-*"}, QDir::Dirs | QDir::NoDotAndDotDot).size());
  }

  QTemporaryDir m_dir;
  QByteArray m_oldTmp;
};

// Each server waits for two others before it answers: run one after another, the first would
// never answer. Each run's data come back to its own number, and never more than three live.
TEST_F(OleHiddenRunsTest, RunsSideBySideWithinTheBound) {
  {
    COleHiddenRuns runs(Server(3), 3, 20000);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(runs.Add("run" + std::to_string(i)), i);
    EXPECT_LE(runs.Living(), 3);
    for (int i = 0; i < 7; ++i) {
      OLE_SERVER_DATA data;
      std::string why;
      ASSERT_TRUE(runs.Take(i, &data, &why)) << i << ": " << why;
      EXPECT_EQ(data.native, "run" + std::to_string(i));
      EXPECT_EQ(data.extent.cx, 100);
      EXPECT_EQ(data.extent.cy, 200);
      EXPECT_EQ(data.picture.size(), QSize(8, 4));
      EXPECT_LE(runs.Living(), 3);
    }
    OLE_SERVER_DATA again;
    std::string why;
    EXPECT_FALSE(runs.Take(0, &again, &why)) << "a run is taken once";
  }
  EXPECT_EQ(Shared("started.*").size(), 7);
  EXPECT_EQ(MostSeenLiving(), 3);
  EXPECT_EQ(LiveChildren(), 0);
  EXPECT_EQ(SessionFolders(), 0);
}

// A run that fails gives its cause and leaves the data untouched; the runs around it, taken in
// any order, answer.
TEST_F(OleHiddenRunsTest, AFailingRunFailsAloneAndTheOthersAnswer) {
  {
    COleHiddenRuns runs(Server(2), 2, 20000);
    for (const char* native : {"run0", "fail1", "run2", "run3"}) runs.Add(native);
    for (int i : {2, 1, 0, 3}) {
      OLE_SERVER_DATA data;
      data.native = "kept";
      std::string why;
      const BOOL bTaken = runs.Take(i, &data, &why);
      EXPECT_EQ(bTaken, i != 1) << i << ": " << why;
      EXPECT_EQ(data.native, i == 1 ? "kept" : "run" + std::to_string(i));
      EXPECT_EQ(why.empty(), i != 1);
    }
  }
  EXPECT_EQ(LiveChildren(), 0);
  EXPECT_EQ(SessionFolders(), 0);
}

// A data line as long as the channel allows is read, though its end comes after the rest; a
// line one byte longer is refused as over-long.
TEST_F(OleHiddenRunsTest, ADataLineAsLongAsTheChannelAllowsIsRead) {
  for (const size_t length : {kOleMaxLineLength, kOleMaxLineLength + 1}) {
    COleHiddenRuns runs(LineServer(length), 1, 20000);
    runs.Add("native");
    OLE_SERVER_DATA data;
    std::string why;
    const BOOL bTaken = runs.Take(0, &data, &why);
    EXPECT_EQ(bTaken, length <= kOleMaxLineLength) << length << ": " << why;
    EXPECT_EQ(data.extent.cx, bTaken ? 100 : 0) << length;
  }
  EXPECT_EQ(LiveChildren(), 0);
  EXPECT_EQ(SessionFolders(), 0);
}

// Runs that hang fail when their time is up; runs still going, or queued, when the object ends
// are ended with it, and no process and no folder stays. Only runs that hang meet a short
// limit: a run that answers has all the time a busy machine takes to start it.
TEST_F(OleHiddenRunsTest, HangingAndUntakenRunsLeaveNothingBehind) {
  const std::string server = Server(1);
  QElapsedTimer ending;
  {
    COleHiddenRuns hanging(server, 1, 1500);
    for (const char* native : {"hang0", "hang1"}) hanging.Add(native);
    OLE_SERVER_DATA data;
    std::string why;
    EXPECT_FALSE(hanging.Take(0, &data, &why));
    EXPECT_FALSE(why.empty());
    COleHiddenRuns answering(server, 2, 600000);
    for (const char* native : {"run2", "hang3"}) answering.Add(native);
    ASSERT_TRUE(answering.Take(0, &data, &why)) << why;
    EXPECT_EQ(data.native, "run2");
    EXPECT_GT(answering.Living(), 0) << "the last run hangs";
    ending.start();
  }
  // The hanging servers are ended, not waited for.
  EXPECT_LT(ending.elapsed(), 60000);
  EXPECT_EQ(LiveChildren(), 0);
  EXPECT_EQ(SessionFolders(), 0);
}

// A program killed while its run goes leaves the run's folder behind. The folder was locked
// while in use and is free once its holder has gone, so the next start removes it.
TEST_F(OleHiddenRunsTest, AKilledProgramsRunFolderIsRemovedAtTheNextStart) {
  const std::string server = Server(1);
  ASSERT_TRUE(InAnotherProcess([&] {
    // Never ended: the process goes without ending it, as when it is killed.
    auto* runs = new COleHiddenRuns(server, 1, 600000);
    runs->Add("hang0");
    QDeadlineTimer deadline(120000);
    while (Shared("live.*").isEmpty() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !Shared("live.*").isEmpty();
  }));
  for (const QString& name : Shared("live.*")) kill(pid_t(name.mid(5).toInt()), SIGKILL);
  EXPECT_EQ(SessionFolders(), 1);
  EXPECT_EQ(CFolderLock::RemoveStale(m_dir.filePath("tmp"), {QStringLiteral("qr-ole-")}), 1);
  EXPECT_EQ(SessionFolders(), 0);
}

}  // namespace
