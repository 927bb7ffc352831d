#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

#include "platform/CharMapLauncher.h"

namespace {

// Finds only the programs it was given; counts the look-ups.
class CFakeLauncher : public CCharMapLauncher {
 public:
  std::map<QString, QString> installed;
  mutable int nLookups = 0;

 protected:
  QString FindProgram(const QString& name) const override {
    ++nLookups;
    auto it = installed.find(name);
    return it == installed.end() ? QString() : it->second;
  }
};

QString WriteScript(const QTemporaryDir& dir, const char* name, const char* body) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(body);
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

}  // namespace

TEST(CharMapLauncherTest, OneStartAndNoSecondWhileItRuns) {
  QTemporaryDir dir;
  CFakeLauncher launcher;
  launcher.installed[QStringLiteral("kcharselect")] = WriteScript(dir, "kcharselect", "#!/bin/sh\nsleep 5\n");
  EXPECT_TRUE(launcher.Launch());
  EXPECT_TRUE(launcher.IsRunning());
  const int nLookups = launcher.nLookups;
  EXPECT_FALSE(launcher.Launch());
  EXPECT_EQ(launcher.nLookups, nLookups);
}

TEST(CharMapLauncherTest, TheFirstInstalledIsTaken) {
  QTemporaryDir dir;
  CFakeLauncher launcher;
  launcher.installed[QStringLiteral("gucharmap")] = WriteScript(dir, "gucharmap", "#!/bin/sh\nsleep 5\n");
  launcher.installed[QStringLiteral("kcharselect")] = dir.filePath(QStringLiteral("missing"));
  EXPECT_TRUE(launcher.Launch());
  EXPECT_EQ(launcher.nLookups, 1);
}

TEST(CharMapLauncherTest, NothingInstalledOrAFailedStartStartsNothing) {
  CFakeLauncher none;
  EXPECT_FALSE(none.Launch());
  EXPECT_FALSE(none.IsRunning());
  QTemporaryDir dir;
  CFakeLauncher broken;
  broken.installed[QStringLiteral("gucharmap")] = dir.filePath(QStringLiteral("gone"));
  EXPECT_FALSE(broken.Launch());
  EXPECT_FALSE(broken.IsRunning());
}
