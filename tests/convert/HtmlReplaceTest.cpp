// The HTML page and its pictures folder are replaced together or not at all.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tests/convert/HtmlFixture.h"
#include "tests/support/WithoutDacOverride.h"

using namespace sheet_xml;
namespace fs = std::filesystem;

namespace {

constexpr char kPart[] = "/print/dmon[1]/mon/dai";
constexpr size_t kPage = 4096;
constexpr size_t kPictureBytes = 10 * kPage;  // the new picture takes ten pages of a small disk

std::string Formula(const char* letter) { return Foreign(std::string("<math><mi>") + letter + "</mi></math>"); }

// Short files as they are, longer ones by their size and hash.
std::string Shown(const std::string& bytes) {
  if (bytes.size() <= 32 && bytes.find('\0') == std::string::npos) return bytes;
  return std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>()(bytes));
}

// Every entry under folder, links not followed: its kind, mode and content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path path = it->path();
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) continue;
    std::string what = std::to_string(info.st_mode & 07777) + " ";
    if (S_ISLNK(info.st_mode))
      what += "link " + fs::read_symlink(path, error).string();
    else if (S_ISDIR(info.st_mode))
      what += "folder";
    else
      what += "file " + Shown(ReadFile(path.string()));
    entries[path.lexically_relative(folder).string()] = what;
  }
  return entries;
}

// A small disk at path while it lives; IsMounted() is false where mounting is not allowed.
class CSmallDisk {
 public:
  CSmallDisk(const std::string& path, size_t nBytes) : m_path(path) {
    const std::string options = "size=" + std::to_string(nBytes) + ",mode=0755";
    m_bMounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~CSmallDisk() {
    if (m_bMounted) ::umount2(m_path.c_str(), MNT_DETACH);
  }
  bool IsMounted() const { return m_bMounted; }

 private:
  std::string m_path;
  bool m_bMounted = false;
};

struct ROW {
  const char* name;
  size_t nDiskPages;  // 0: an ordinary folder
  int nErrno;         // 0: the export succeeds
  // Changes the previous export before the new one runs.
  std::function<void(const fs::path& folder, const fs::path& outside)> prepare;
  bool bWithoutDacOverride = false;
};

class HtmlReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_temp.isValid());
    ASSERT_TRUE(m_root.isValid());
    WriteFile(TempPath("test.tmp"), SheetXml({{kPart, Part(Block("<fo:external-graphic src=\"test-01.png\"/>" +
                                                                   Formula("x") + Formula("y")))}}));
    WriteFile(TempPath("test-01.png"), std::string(kPictureBytes, 'p'));
  }

  std::string TempPath(const std::string& name) const { return m_temp.filePath(QString::fromStdString(name)).toStdString(); }

  // The previous export: the page and three pictures, one of them no longer made.
  static void WritePreviousExport(const fs::path& folder) {
    WriteFile((folder / "test.htm").string(), "old page");
    fs::create_directory(folder / "test.files");
    WriteFile((folder / "test.files/test-01.png").string(), "old picture");
    WriteFile((folder / "test.files/test01m.png").string(), "old formula");
    WriteFile((folder / "test.files/test09m.png").string(), "old ninth formula");
  }

  BOOL Export(const fs::path& folder, bool bWithoutDacOverride, int* pErrno) {
    CHtmlConverter converter;
    std::vector<std::u16string> messages;
    RecordMessages(converter, &messages);
    if (!converter.Convert(TempPath("test.tmp"))) return FALSE;
    std::unique_ptr<CWithoutDacOverride> rights;
    if (bWithoutDacOverride) rights = std::make_unique<CWithoutDacOverride>();
    const BOOL ok = converter.Write((folder / "test.htm").string(), FALSE);
    *pErrno = converter.GetWriteError();
    return ok;
  }

  QTemporaryDir m_temp;  // the sheet XML and its side files
  QTemporaryDir m_root;  // the user's folders
};

// Whatever fails, the previous page and every previous picture stay byte for byte, links lead
// to nothing new, the failure is reported with its cause, and nothing is left behind.
TEST_F(HtmlReplaceTest, AFailedExportLeavesThePreviousOneAsItWas) {
  const auto chmod = [](const fs::path& path, mode_t mode) { ::chmod(path.c_str(), mode); };
  const ROW rows[] = {
      {"a file where the pictures folder goes", 0, EEXIST,
       [](const fs::path& folder, const fs::path&) {
         fs::remove_all(folder / "test.files");
         WriteFile((folder / "test.files").string(), "a file");
       }},
      {"a read-only pictures folder", 0, EACCES,
       [chmod](const fs::path& folder, const fs::path&) { chmod(folder / "test.files", 0555); }},
      {"a read-only folder of the page", 0, EACCES,
       [chmod](const fs::path& folder, const fs::path&) { chmod(folder, 0555); }, true},
      {"a link planted in the pictures folder", 0, EEXIST,
       [](const fs::path& folder, const fs::path& outside) {
         WriteFile((outside / "planted").string(), "outside");
         fs::remove(folder / "test.files/test01m.png");
         fs::create_symlink(outside / "planted", folder / "test.files/test01m.png");
       }},
      {"a pictures folder that links elsewhere", 0, EEXIST,
       [](const fs::path& folder, const fs::path& outside) {
         fs::rename(folder / "test.files", outside / "elsewhere");
         fs::create_directory_symlink(outside / "elsewhere", folder / "test.files");
       }},
      // The new export needs ten pages for the picture, one for each formula and one for the
      // page; the old one holds four.
      {"a disk full at the first picture", 4, ENOSPC, nullptr},
      {"a disk full within the first picture", 4 + 5, ENOSPC, nullptr},
      {"a disk full at the first formula", 4 + 10, ENOSPC, nullptr},
      {"a disk full at the second formula", 4 + 11, ENOSPC, nullptr},
      {"a disk full at the page", 4 + 12, ENOSPC, nullptr},
      {"a disk with just enough room", 4 + 13, 0, nullptr},
  };
  const fs::path root = m_root.path().toStdString();
  int nSkipped = 0;
  for (size_t r = 0; r < std::size(rows); ++r) {
    const ROW& row = rows[r];
    SCOPED_TRACE(row.name);
    const fs::path folder = root / ("user" + std::to_string(r));
    const fs::path outside = root / ("outside" + std::to_string(r));
    fs::create_directory(folder);
    fs::create_directory(outside);
    std::unique_ptr<CSmallDisk> disk;
    if (row.nDiskPages) {
      disk = std::make_unique<CSmallDisk>(folder.string(), row.nDiskPages * kPage);
      if (!disk->IsMounted()) {
        ++nSkipped;
        continue;
      }
    }
    WritePreviousExport(folder);
    if (row.prepare) row.prepare(folder, outside);
    const auto before = Snapshot(folder);
    const auto outsideBefore = Snapshot(outside);
    int nErrno = -1;
    const BOOL ok = Export(folder, row.bWithoutDacOverride, &nErrno);
    EXPECT_EQ(Snapshot(outside), outsideBefore);
    if (row.nErrno == 0) {
      EXPECT_TRUE(ok);
      const auto after = Snapshot(folder);
      EXPECT_EQ(after.size(), 5u) << "the page, the folder and its three pictures, nothing else";
      EXPECT_NE(after.at("test.htm"), before.at("test.htm"));
      const std::string picture = after.at("test.files/test-01.png");
      EXPECT_EQ(picture.substr(picture.find(' ') + 1), "file " + Shown(std::string(kPictureBytes, 'p')));
      EXPECT_EQ(after.count("test.files/test09m.png"), 0u) << "the old folder is replaced whole";
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(nErrno, row.nErrno) << std::strerror(nErrno);
      EXPECT_EQ(Snapshot(folder), before);
    }
    chmod(folder, 0755);
    chmod(folder / "test.files", 0755);
  }
  if (nSkipped) GTEST_SKIP() << nSkipped << " rows need a small disk, which only the superuser can mount here";
}

}  // namespace
