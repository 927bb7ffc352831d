#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "platform/PrivateFolder.h"

namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// While it lives, renames onto one name fail with EIO, and the first read of a file first makes
// the file at a path longer, as another writer appending to it would.
class CPrivateFolderFault {
 public:
  CPrivateFolderFault() : m_saved(PrivateFolderCalls()) {
    PrivateFolderCalls().rename = FailingRename;
    PrivateFolderCalls().read = GrowingRead;
  }
  ~CPrivateFolderFault() {
    PrivateFolderCalls() = m_saved;
    s_failingName.clear();
    s_growing.clear();
  }
  CPrivateFolderFault(const CPrivateFolderFault&) = delete;
  CPrivateFolderFault& operator=(const CPrivateFolderFault&) = delete;

  static inline std::string s_failingName;
  static inline std::string s_growing;

 private:
  static int FailingRename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if (to == s_failingName) {
      errno = EIO;
      return -1;
    }
    return ::renameat2(fromFolder, from, toFolder, to, flags);
  }
  static ssize_t GrowingRead(int fd, void* data, size_t size) {
    if (!s_growing.empty()) {
      const int appending = ::open(s_growing.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (appending >= 0) {
        const ssize_t written = ::write(appending, "more", 4);
        ::close(appending);
        if (written == 4) s_growing.clear();
      }
    }
    return ::read(fd, data, size);
  }

  PRIVATE_FOLDER_CALLS m_saved;
};

class PrivateFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    ASSERT_TRUE(QDir().mkdir(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Write(Outside(), "outside");
  }
  QString Folder() const { return m_root.filePath("folder"); }
  QString In(const char* name) const { return Folder() + "/" + name; }
  QString Outside() const { return m_root.filePath("outside.txt"); }

  QTemporaryDir m_root;
};

// Only a real folder of the user's with mode 0700 opens.
TEST_F(PrivateFolderTest, OnlyAPrivateRealFolderOpens) {
  CPrivateFolder folder;
  EXPECT_TRUE(folder.Open(Folder().toStdString()));
  for (const mode_t mode : {0777, 0755, 0750, 0701, 01700}) {
    ::chmod(QFile::encodeName(Folder()).constData(), mode);
    EXPECT_FALSE(folder.Open(Folder().toStdString())) << std::oct << mode;
    EXPECT_FALSE(folder.IsOpen());
    EXPECT_FALSE(folder.GetError().empty());
  }
  ::chmod(QFile::encodeName(Folder()).constData(), 0700);
  ASSERT_TRUE(QFile::link(Folder(), m_root.filePath("link")));
  EXPECT_FALSE(folder.Open(m_root.filePath("link").toStdString()));
  EXPECT_FALSE(folder.Open(Outside().toStdString()));
}

// A regular file within the limit reads whole; anything else fails with the bytes untouched.
TEST_F(PrivateFolderTest, ReadsOnlyRegularFilesWithinTheLimit) {
  Write(In("good"), "12345");
  Write(In("large"), "123456");
  ASSERT_TRUE(QFile::link(Outside(), In("link")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(In("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkdir(In("dir")));
  // A second name may stand anywhere on the file system, as a link does.
  Write(In("named-twice"), "12345");
  ASSERT_EQ(::link(QFile::encodeName(In("named-twice")).constData(), QFile::encodeName(m_root.filePath("elsewhere")).constData()), 0);
  CPrivateFolder folder;
  ASSERT_TRUE(folder.Open(Folder().toStdString()));
  std::string bytes = "kept";
  EXPECT_TRUE(folder.Read("good", 5, &bytes));
  EXPECT_EQ(bytes, "12345");
  for (const char* name : {"large", "link", "named-twice", "fifo", "dir", "missing", "../outside.txt", "", ".."}) {
    bytes = "kept";
    EXPECT_FALSE(folder.Read(name, 5, &bytes)) << name;
    EXPECT_EQ(bytes, "kept") << name;
  }
}

// A write replaces the name itself, a link included, and never what a link names.
TEST_F(PrivateFolderTest, WritesReplaceTheNameNeverALinksTarget) {
  ASSERT_TRUE(QFile::link(Outside(), In("linked")));
  ASSERT_TRUE(QFile::link(m_root.filePath("made.txt"), In("dangling")));
  CPrivateFolder folder;
  ASSERT_TRUE(folder.Open(Folder().toStdString()));
  EXPECT_TRUE(folder.Write("linked", "new"));
  EXPECT_TRUE(folder.Write("dangling", "new"));
  EXPECT_TRUE(folder.Write("plain", "new"));
  EXPECT_EQ(ReadAll(Outside()), "outside");
  EXPECT_FALSE(QFile::exists(m_root.filePath("made.txt")));
  for (const char* name : {"linked", "dangling", "plain"}) {
    EXPECT_FALSE(QFileInfo(In(name)).isSymLink()) << name;
    EXPECT_EQ(ReadAll(In(name)), "new") << name;
  }
  EXPECT_FALSE(folder.Write("../escape", "new"));
  EXPECT_FALSE(QFile::exists(m_root.filePath("escape")));
  // Nothing but the written names is left behind.
  EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System).size(), 3);
}

// A set of files is replaced whole or not at all: one name that cannot be replaced keeps
// every file as it was, and nothing of the attempt is left behind.
TEST_F(PrivateFolderTest, ASetOfFilesIsReplacedWholeOrNotAtAll) {
  Write(In("first"), "old first");
  ASSERT_TRUE(QDir().mkpath(In("third/inside")));
  CPrivateFolder folder;
  ASSERT_TRUE(folder.Open(Folder().toStdString()));
  EXPECT_FALSE(folder.WriteAll({{"first", "new"}, {"second", "new"}, {"third", "new"}}));
  EXPECT_FALSE(folder.GetError().empty());
  EXPECT_EQ(ReadAll(In("first")), "old first");
  EXPECT_FALSE(QFile::exists(In("second")));
  EXPECT_TRUE(QFileInfo(In("third")).isDir());
  EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System).size(), 2);

  ASSERT_TRUE(QDir(In("third")).removeRecursively());
  ASSERT_TRUE(QFile::link(Outside(), In("third")));
  EXPECT_TRUE(folder.WriteAll({{"first", "new 1"}, {"second", "new 2"}, {"third", "new 3"}}));
  EXPECT_EQ(ReadAll(In("first")), "new 1");
  EXPECT_EQ(ReadAll(In("second")), "new 2");
  EXPECT_EQ(ReadAll(In("third")), "new 3");
  EXPECT_FALSE(QFileInfo(In("third")).isSymLink());
  EXPECT_EQ(ReadAll(Outside()), "outside");
  EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System).size(), 3);
}

// A rename that fails after the first file went in puts the first file's old state back: the
// old bytes, or no file where there was none.
TEST_F(PrivateFolderTest, AFailedRenameTakesBackTheFilesAlreadyInPlace) {
  for (const bool bFirstExisted : {true, false}) {
    if (bFirstExisted) Write(In("first"), "old first");
    Write(In("second"), "old second");
    CPrivateFolder folder;
    ASSERT_TRUE(folder.Open(Folder().toStdString()));
    {
      CPrivateFolderFault fault;
      CPrivateFolderFault::s_failingName = "second";
      EXPECT_FALSE(folder.WriteAll({{"first", "new 1"}, {"second", "new 2"}, {"third", "new 3"}})) << bFirstExisted;
    }
    EXPECT_FALSE(folder.GetError().empty());
    EXPECT_EQ(ReadAll(In("first")), bFirstExisted ? "old first" : "<none>") << bFirstExisted;
    EXPECT_EQ(ReadAll(In("second")), "old second") << bFirstExisted;
    EXPECT_FALSE(QFile::exists(In("third"))) << bFirstExisted;
    // Not a temporary file is left behind.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System).size(),
              bFirstExisted ? 2 : 1)
        << bFirstExisted;
    QFile::remove(In("first"));
  }
}

// A file that another writer makes longer while it is read is refused, never taken cut off at
// the size it had when it was opened.
TEST_F(PrivateFolderTest, AFileThatGrowsWhileItIsReadIsRefused) {
  Write(In("growing"), "12345");
  CPrivateFolder folder;
  ASSERT_TRUE(folder.Open(Folder().toStdString()));
  std::string bytes = "kept";
  {
    CPrivateFolderFault fault;
    CPrivateFolderFault::s_growing = In("growing").toStdString();
    EXPECT_FALSE(folder.Read("growing", 100, &bytes));
    ASSERT_TRUE(CPrivateFolderFault::s_growing.empty()) << "the file did not grow";
  }
  EXPECT_EQ(bytes, "kept");
  EXPECT_FALSE(folder.GetError().empty());
  // Read again once it stopped growing, it is taken whole.
  EXPECT_TRUE(folder.Read("growing", 100, &bytes));
  EXPECT_EQ(bytes, "12345more");
}

}  // namespace
