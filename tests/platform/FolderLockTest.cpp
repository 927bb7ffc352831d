#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

#include "platform/FolderLock.h"

namespace {

const QStringList kPrefixes{QStringLiteral("qr-ole-"), QStringLiteral("QR70-")};

class FolderLockTest : public ::testing::Test {
 protected:
  QString Made(const QString& name) {
    EXPECT_TRUE(QDir(m_temp.path()).mkdir(name));
    return m_temp.filePath(name);
  }
  // Another process holds the folder, and marks it as its maker would, once it holds it.
  static void Hold(QProcess* pHolder, const QString& path) {
    pHolder->start(QStringLiteral("flock"), {QStringLiteral("-sF"), path, QStringLiteral("sh"), QStringLiteral("-c"),
                                             QStringLiteral("echo held; exec sleep 300")});
    EXPECT_TRUE(pHolder->waitForReadyRead(60000));
    EXPECT_TRUE(CFolderLock().Hold(path));
  }
  // A folder held by a run that was killed.
  QString LeftByAKilledRun(const QString& name) {
    const QString path = Made(name);
    QProcess holder;
    Hold(&holder, path);
    holder.kill();
    holder.waitForFinished();
    return path;
  }
  bool Exists(const QString& path) const { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

  QTemporaryDir m_temp;
};

// Only folders of the names given, real directories that their holders marked and all left, go;
// a folder in use, one never marked, a folder of another name or a link stays.
TEST_F(FolderLockTest, OnlyMarkedFoldersNobodyHoldsAreRemoved) {
  ASSERT_TRUE(m_temp.isValid());
  const QString killed = LeftByAKilledRun("qr-ole-killed");
  QFile file(killed + "/native.qvh");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString ended = Made("QR70-ended");
  CFolderLock().Hold(ended);

  const QString inUse = Made("qr-ole-live");
  CFolderLock lock;
  ASSERT_TRUE(lock.Hold(inUse));
  const QString inUseElsewhere = Made("QR70-held");
  QProcess holder;
  Hold(&holder, inUseElsewhere);
  const QString unmarked = Made("qr-ole-unmarked");
  const QString otherName = LeftByAKilledRun("Other-left");
  const QString target = LeftByAKilledRun("target");
  const QString link = m_temp.filePath("qr-ole-link");
  ASSERT_TRUE(QFile::link(target, link));

  EXPECT_EQ(CFolderLock::RemoveStale(m_temp.path(), kPrefixes), 2);
  holder.kill();
  holder.waitForFinished();
  EXPECT_FALSE(Exists(killed));
  EXPECT_FALSE(Exists(ended));
  for (const QString& kept : {inUse, inUseElsewhere, unmarked, otherName, target, link})
    EXPECT_TRUE(Exists(kept)) << kept.toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A marked folder nobody holds that another user left is theirs to remove: the check that may
// remove every folder the caller can write (root's, in the shared temporary folder) keeps it.
TEST_F(FolderLockTest, AnotherUsersLeftFolderStays) {
  ASSERT_TRUE(m_temp.isValid());
  const QString theirs = LeftByAKilledRun("qr-ole-theirs");
  const uid_t other = ::getuid() + 1;
  if (::chown(QFile::encodeName(theirs).constData(), other, ::getgid()) != 0)
    GTEST_SKIP() << "only root can give a folder to another user";
  EXPECT_EQ(CFolderLock::RemoveStale(m_temp.path(), kPrefixes), 0);
  EXPECT_TRUE(Exists(theirs));
}

}  // namespace
