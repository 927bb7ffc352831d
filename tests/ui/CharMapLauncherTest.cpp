/*
 * Checks that the launcher starts one character map at a time, raises a window that is already
 * open and reports failure when nothing can be started. CFakeLauncher answers the desktop queries
 * from fields the test sets, while Launch runs real processes from small shell scripts in a
 * temporary folder. The count of lookups tells whether Launch got as far as searching for a
 * program.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/CharMapLauncher.h"

namespace {

// Finds only the programs it was given and the window it was told of; records the raises.
class CFakeLauncher : public CCharMapLauncher {
 public:
  // Program name to path; a name missing here counts as not installed.
  std::map<QString, QString> installed;
  WINDOW_ID window = 0;
  std::vector<WINDOW_ID> raised;
  mutable int nLookups = 0;

 protected:
  QString FindProgram(const QString& name) const override {
    ++nLookups;
    auto it = installed.find(name);
    return it == installed.end() ? QString() : it->second;
  }
  WINDOW_ID FindCharMapWindow() const override { return window; }
  void RaiseWindow(WINDOW_ID id) override { raised.push_back(id); }
};

QString WriteScript(const QTemporaryDir& dir, const char* name, const char* body) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(body);
  // Closed before anyone runs it, as Linux refuses to execute a file that is still open for
  // writing.
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// The pid the script wrote, once it has written it.
qint64 ReadPid(const QString& path) {
  // Up to 200 tries 10 ms apart, about two seconds, and then 0, which the caller takes as failure.
  for (int i = 0; i < 200; ++i) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray text = file.readAll().trimmed();
      // The shell creates the file before echo fills it, so an empty one means not yet.
      if (!text.isEmpty()) return text.toLongLong();
    }
    usleep(10000);
  }
  return 0;
}

}  // namespace

TEST(CharMapLauncherTest, AStartedCharacterMapOutlivesTheLauncher) {
  QTemporaryDir dir;
  const QString pidFile = dir.filePath(QStringLiteral("pid"));
  // exec keeps the shell's process id, so the number echo wrote is also that of the sleep, which
  // the test can then probe and end.
  const QByteArray body = "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 5\n";
  auto launcher = std::make_unique<CFakeLauncher>();
  launcher->installed[QStringLiteral("kcharselect")] = WriteScript(dir, "kcharselect", body.constData());
  EXPECT_TRUE(launcher->Launch());
  const qint64 pid = ReadPid(pidFile);
  ASSERT_GT(pid, 0);
  // A second request before its window shows starts no other.
  const int nLookups = launcher->nLookups;
  EXPECT_TRUE(launcher->IsStartedRunning());
  EXPECT_FALSE(launcher->Launch());
  EXPECT_EQ(launcher->nLookups, nLookups);
  launcher.reset();
  // Signal 0 delivers nothing and just asks whether the process is still there.
  EXPECT_EQ(kill(pid_t(pid), 0), 0);
  kill(pid_t(pid), SIGTERM);
}

TEST(CharMapLauncherTest, AnOpenCharacterMapIsBroughtToTheFront) {
  QTemporaryDir dir;
  CFakeLauncher launcher;
  launcher.installed[QStringLiteral("gucharmap")] = WriteScript(dir, "gucharmap", "#!/bin/sh\nexit 0\n");
  launcher.window = 0x4200007;
  EXPECT_TRUE(launcher.Launch());
  EXPECT_TRUE(launcher.Launch());
  EXPECT_EQ(launcher.raised, (std::vector<CCharMapLauncher::WINDOW_ID>{0x4200007, 0x4200007}));
  // The open window was found first, so no program was searched for and none started.
  EXPECT_EQ(launcher.nLookups, 0);
  EXPECT_FALSE(launcher.IsStartedRunning());
}

TEST(CharMapLauncherTest, TheFirstInstalledIsTaken) {
  QTemporaryDir dir;
  CFakeLauncher launcher;
  launcher.installed[QStringLiteral("gucharmap")] = WriteScript(dir, "gucharmap", "#!/bin/sh\nexit 0\n");
  // This path leads to no file, yet it does no harm: gucharmap is looked up first and the search
  // stops there, after one lookup.
  launcher.installed[QStringLiteral("kcharselect")] = dir.filePath(QStringLiteral("missing"));
  EXPECT_TRUE(launcher.Launch());
  EXPECT_EQ(launcher.nLookups, 1);
}

TEST(CharMapLauncherTest, NothingInstalledOrAFailedStartStartsNothing) {
  CFakeLauncher none;
  EXPECT_FALSE(none.Launch());
  EXPECT_FALSE(none.IsStartedRunning());
  QTemporaryDir dir;
  CFakeLauncher broken;
  // The name is found but its path is not, so here the start itself fails, unlike the case above
  // where the search does.
  broken.installed[QStringLiteral("gucharmap")] = dir.filePath(QStringLiteral("gone"));
  EXPECT_FALSE(broken.Launch());
  EXPECT_FALSE(broken.IsStartedRunning());
}
