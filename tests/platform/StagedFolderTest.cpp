// A folder replaced whole with its file: a file that cannot be put in place takes the new folder
// back out and the old one back in; a folder put in place keeps the old one's mode.

#include <sys/stat.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/StagedFolder.h"
#include "tests/support/WholeFileFault.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class StagedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    fs::create_directory(m_place);
    WriteBytes(m_place / "a.png", "old a");
    WriteBytes(m_place / "b.png", "old b");
  }

  QTemporaryDir m_dir;
  const fs::path m_root{m_dir.path().toStdString()};
  const fs::path m_place{m_root / "page.files"};
};

TEST_F(StagedFolderTest, AFileThatCannotBePutInPlaceBringsTheOldFolderBack) {
  // A folder where the file goes: it cannot be renamed over.
  fs::create_directory(m_root / "page.htm");
  WriteBytes(m_root / "page.htm/keep", "kept");
  {
    CStagedFolder folder(m_place);
    ASSERT_EQ(folder.Write("a.png", "new a"), 0);
    ASSERT_EQ(folder.Write("c.png", "new c"), 0);
    EXPECT_EQ(folder.Commit(m_root / "page.htm", "page"), EISDIR);
  }
  EXPECT_EQ(FolderEntries(m_root.string()), (std::vector<std::string>{"page.files", "page.htm"}));
  EXPECT_EQ(FolderEntries(m_place.string()), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(ReadBytes(m_place / "a.png"), "old a");
  EXPECT_EQ(ReadBytes(m_root / "page.htm/keep"), "kept");
}

// The new folder cannot go in place once something removed it (a cleaner of hidden folders):
// the old folder, already set aside, goes back to its place.
TEST_F(StagedFolderTest, ANewFolderThatCannotBePutInPlaceBringsTheOldFolderBack) {
  {
    CStagedFolder folder(m_place);
    ASSERT_EQ(folder.Write("a.png", "new a"), 0);
    const std::vector<std::string> staged = FolderEntries(m_root.string());
    ASSERT_EQ(staged.size(), 2u);
    ASSERT_EQ(staged.front().rfind(".page.files.", 0), 0u) << staged.front();
    fs::remove_all(m_root / staged.front());
    EXPECT_EQ(folder.Commit(m_root / "page.htm", "page"), ENOENT);
  }
  EXPECT_EQ(FolderEntries(m_root.string()), std::vector<std::string>{"page.files"});
  EXPECT_EQ(FolderEntries(m_place.string()), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(ReadBytes(m_place / "a.png"), "old a");
}

TEST_F(StagedFolderTest, TheNewFolderTakesTheOldOnesPlaceAndMode) {
  ::chmod(m_place.c_str(), 0750);
  {
    CStagedFolder folder(m_place);
    ASSERT_EQ(folder.Write("a.png", "first a"), 0);
    ASSERT_EQ(folder.Write("a.png", "second a"), 0);
    EXPECT_EQ(folder.Write("../out.png", "x"), EINVAL);
    ASSERT_EQ(folder.Commit(m_root / "page.htm", "page"), 0);
  }
  EXPECT_EQ(FolderEntries(m_root.string()), (std::vector<std::string>{"page.files", "page.htm"}));
  EXPECT_EQ(FolderEntries(m_place.string()), std::vector<std::string>{"a.png"});
  EXPECT_EQ(ReadBytes(m_place / "a.png"), "second a");
  EXPECT_EQ(ReadBytes(m_root / "page.htm"), "page");
  struct stat info;
  ASSERT_EQ(::stat(m_place.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0750u);
}

}  // namespace
