#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "kunten-editor/server/ObjectFiles.h"
#include "platform/FolderLock.h"
#include "tests/support/InAnotherProcess.h"

namespace {

// The container that made the session's folder was killed while this program serves the object:
// a new start of the container removes the folders left unlocked, and must leave this one until
// this program is done with it.
TEST(ObjectFilesTest, TheFolderOfAnObjectServedOutlivesItsKilledContainer) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QString folder = temp.filePath("qr-ole-session");
  ASSERT_TRUE(QDir(temp.path()).mkdir("qr-ole-session"));
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  auto files = std::make_unique<CObjectFiles>();
  ASSERT_TRUE(files->Open(QDir(folder).filePath("object.qvh").toStdString())) << files->GetError();
  ASSERT_TRUE(InAnotherProcess([&folder] { return CFolderLock().Hold(folder) == TRUE; }));

  EXPECT_EQ(CFolderLock::RemoveStale(temp.path(), {QStringLiteral("qr-ole-")}), 0);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  files.reset();
  EXPECT_EQ(CFolderLock::RemoveStale(temp.path(), {QStringLiteral("qr-ole-")}), 1);
}

}  // namespace
