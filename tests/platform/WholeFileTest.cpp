// Whole-file writing: each platform writer under a failing write, fsync or close keeps the old
// file byte for byte, says it failed and leaves no temporary file; links, modes and
// read-only targets.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>

#include "platform/ClassStore.h"
#include "platform/DomDocument.h"
#include "platform/DomException.h"
#include "platform/Profile.h"
#include "platform/WholeFile.h"
#include "tests/support/WholeFileFault.h"
#include "tests/support/WithoutDacOverride.h"

namespace {

namespace fs = std::filesystem;

// Differs from what each writer produces, so a comparison tells the old file from a replaced one.
constexpr char kOldBytes[] = "[Old]\nvalue=1\n";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A writer replaces the file at path; the fault is set for the whole time it writes, its
// objects' own last writes included. TRUE when it says it wrote.
struct PLATFORM_WRITER {
  const char* name;
  std::function<bool(const std::string& path, const WHOLE_FILE_FAULT* fault)> write;
};

// The fault lasts as long as the returned guard. A null fault gives a null guard, so the same
// writer code also serves the test without faults.
std::unique_ptr<CWholeFileFault> FaultOf(const WHOLE_FILE_FAULT* fault) {
  return fault ? std::make_unique<CWholeFileFault>(*fault) : nullptr;
}

const PLATFORM_WRITER kWriters[] = {
    {"WholeFile",
     [](const std::string& path, const WHOLE_FILE_FAULT* fault) {
       // The guard needs a name: as an unnamed temporary it would be gone before the write began.
       auto guard = FaultOf(fault);
       return WriteWholeFile(path, std::string(20000, 'x')) == 0;
     }},
    {"DomSave",
     [](const std::string& path, const WHOLE_FILE_FAULT* fault) {
       CDomDocument doc;
       doc.loadXML(u"<sheet>new</sheet>");
       // Set only after the document is loaded, so the fault can touch nothing but the save.
       auto guard = FaultOf(fault);
       try {
         doc.save(QString::fromStdString(path).toStdU16String());
         return true;
       } catch (const CDomException&) {
         // Saving reports failure by throwing, which is turned into the table's common false.
         return false;
       }
     }},
    {"Profile",
     [](const std::string& path, const WHOLE_FILE_FAULT* fault) {
       // Held by pointer so that it can be destroyed by hand. Locals die in reverse order, so a
       // plain object declared before the guard would outlive it and do its last writes without
       // the fault.
       auto profile = std::make_unique<CProfile>(QString::fromStdString(path));
       auto guard = FaultOf(fault);
       profile->WriteProfileInt("Options", "Zoom", 150);
       // Taken before the reset, because a destructor has no way to report how its own write went.
       const bool ok = profile->Flush();
       profile.reset();
       return ok;
     }},
    {"ClassStore",
     [](const std::string& path, const WHOLE_FILE_FAULT* fault) {
       auto store = std::make_unique<CClassStore>(QString::fromStdString(path));
       auto guard = FaultOf(fault);
       const bool ok = store->SetClassesRootKey(".qvh", "Orvik.Document");
       // Destroyed while the guard still stands, as with the profile, so a write made on
       // destruction meets the fault too.
       store.reset();
       return ok;
     }},
};

// Each writer is paired with each fault, and each pair gets a fresh temporary folder, so a file
// left by one cannot be counted against another.
class PlatformWriterTest : public ::testing::TestWithParam<std::tuple<PLATFORM_WRITER, WHOLE_FILE_FAULT>> {
 protected:
  std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }
  QTemporaryDir m_dir;
};

TEST_P(PlatformWriterTest, AFailedStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const auto& [writer, fault] = GetParam();
  const std::string target = Path("target.ini");
  WriteBytes(target, kOldBytes);
  EXPECT_FALSE(writer.write(target, &fault));
  EXPECT_EQ(ReadBytes(target), kOldBytes);
  // The whole listing is compared, so a leftover under any name fails the test, not just one under
  // an expected temporary name.
  EXPECT_EQ(FolderEntries(m_dir.path().toStdString()), std::vector<std::string>{"target.ini"});
}

INSTANTIATE_TEST_SUITE_P(EachWriterAndFault, PlatformWriterTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(AllWholeFileFaults())),
                         [](const auto& info) {
                           // Joins writer and fault, as in "Profile_" followed by the fault's
                           // name, so a failure shows which pair broke.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  WholeFileFaultName(std::get<1>(info.param));
                         });

class PlatformWriterSuccessTest : public ::testing::TestWithParam<PLATFORM_WRITER> {
 protected:
  std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }
  QTemporaryDir m_dir;
};

TEST_P(PlatformWriterSuccessTest, WithoutAFaultTheFileIsReplacedAndNothingElseIsLeft) {
  const PLATFORM_WRITER& writer = GetParam();
  const std::string target = Path("target.ini");
  WriteBytes(target, kOldBytes);
  EXPECT_TRUE(writer.write(target, nullptr));
  // The writers produce different formats, so the check is only that the old bytes are gone and
  // something took their place.
  EXPECT_NE(ReadBytes(target), kOldBytes);
  EXPECT_FALSE(ReadBytes(target).empty());
  EXPECT_EQ(FolderEntries(m_dir.path().toStdString()), std::vector<std::string>{"target.ini"});
}

INSTANTIATE_TEST_SUITE_P(EachWriter, PlatformWriterSuccessTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

class WholeFileTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }
  QTemporaryDir m_dir;
};

TEST_F(WholeFileTest, ALinkIsWrittenWhereItPointsAndStaysALink) {
  const std::string real = Path("real.txt");
  const std::string link = Path("link.txt");
  WriteBytes(real, "old");
  // The link's text is relative and is resolved from the link's own folder, not from the working
  // directory of the test.
  ASSERT_EQ(::symlink("real.txt", link.c_str()), 0);
  ASSERT_EQ(WriteWholeFile(link, "new"), 0);
  // A rename onto the link's own path would have put an ordinary file there and left real.txt old.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new");
}

// A ".." after a linked folder leads where the system takes it, beside the folder the link
// names, not back beside the link.
TEST_F(WholeFileTest, AStepUpAfterALinkedFolderWritesTheFileTheSystemOpens) {
  ASSERT_TRUE(fs::create_directories(Path("elsewhere/inner")));
  ASSERT_TRUE(fs::create_directory(Path("here")));
  const std::string real = Path("elsewhere/real.txt");
  WriteBytes(real, "old");
  // The system resolves here/linked to elsewhere/inner, and ".." from there is elsewhere, so both
  // rows reach elsewhere/real.txt. Cancelling "linked/.." as text would give here/real.txt
  // instead.
  ASSERT_EQ(::symlink("../elsewhere/inner", Path("here/linked").c_str()), 0);
  ASSERT_EQ(::symlink("linked/../real.txt", Path("here/link.txt").c_str()), 0);
  // The first row has the step up in the path passed in, the second has it inside the text of a
  // link.
  const struct {
    const char* name;
    const char* text;
  } rows[] = {{"here/linked/../real.txt", "typed"}, {"here/link.txt", "linked"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(WriteWholeFile(Path(row.name), row.text), 0);
    EXPECT_EQ(ReadBytes(real), row.text);
    EXPECT_EQ(ReadBytes(Path(row.name)), row.text);
    // This is where a path shortened as text would have landed.
    EXPECT_FALSE(fs::exists(Path("here/real.txt")));
  }
  EXPECT_TRUE(fs::is_symlink(Path("here/link.txt")));
}

// The temporary name beside the file stays within the system's bound however long the file's
// own name is, and is cut between characters.
TEST_F(WholeFileTest, AFileOfTheLongestNameIsWritten) {
  std::string name;
  // Each of these characters takes three bytes in UTF-8: 83 * 3 = 249, and the six of "ab.txt"
  // make 255, the longest name allowed. Anything added to it for a temporary name would be too
  // long.
  for (int i = 0; i < 83; ++i) name += "問";
  name += "ab.txt";
  ASSERT_EQ(name.size(), 255u);
  const std::string target = Path(name.c_str());
  // The first round creates the file and the second replaces it, so both routes meet the long
  // name.
  for (const char* text : {"old", "new"}) {
    ASSERT_EQ(WriteWholeFile(target, text), 0) << text;
    EXPECT_EQ(ReadBytes(target), text);
  }
  // Hidden entries are counted too, since a leftover whose name starts with a dot would otherwise
  // be missed.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
  std::string made;
  // The callback accepts the name it is offered without creating anything, so the name alone can
  // be examined.
  ASSERT_EQ(MakeBeside(target, [](const std::string&) { return true; }, &made), 0);
  const std::string beside = fs::path(made).filename().string();
  EXPECT_LE(beside.size(), 255u);
  // Half a character is not valid UTF-8 and decodes to a replacement character, so the round trip
  // would give different bytes.
  EXPECT_TRUE(QString::fromUtf8(beside).toUtf8().toStdString() == beside) << "cut inside a character";
}

TEST_F(WholeFileTest, AFileTheUserMayNotWriteIsRefusedAndKept) {
  const std::string target = Path("kept.txt");
  WriteBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  // A process with the override capability passes permission checks whatever the mode says; the
  // object stays in scope for the write.
  CWithoutDacOverride user;
  // Renaming needs write permission on the folder only, so a replacement would succeed over a
  // read-only file unless the file's own mode is respected.
  EXPECT_EQ(WriteWholeFile(target, "new"), EACCES);
  EXPECT_EQ(ReadBytes(target), "old");
}

TEST_F(WholeFileTest, TheTargetsModeIsKeptAndANewFileFollowsTheUmask) {
  const std::string old = Path("old.txt");
  WriteBytes(old, "old");
  ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
  ASSERT_EQ(WriteWholeFile(old, "new"), 0);
  struct stat info;
  ASSERT_EQ(::stat(old.c_str(), &info), 0);
  // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // The umask belongs to the whole process, so the earlier value is kept to be put back. With 022,
  // a new file's 0666 becomes 0644.
  const mode_t mask = ::umask(022);
  const std::string made = Path("new.txt");
  ASSERT_EQ(WriteWholeFile(made, "new"), 0);
  ::umask(mask);
  ASSERT_EQ(::stat(made.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(WholeFileTest, ShortWritesGoOnUntilEveryByteIsWritten) {
  // The call table is shared by everything in the process, so the copy is needed to undo the
  // replacement below.
  const WHOLE_FILE_CALLS saved = WholeFileCalls();
  // Passes on at most three bytes a call, so 1000 bytes need at least 334 calls, the last with a
  // single byte.
  WholeFileCalls().write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size > 3 ? 3 : size); };
  // Bytes that differ, so that writing a chunk twice or skipping one shows.
  std::string bytes(1000, '\0');
  // The pattern repeats after 23 bytes, which is no multiple of three, so neighbouring chunks
  // differ.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char('a' + i % 23);
  // The result is kept and checked later, so that the real calls are back before any check runs.
  const int result = WriteWholeFile(Path("short.txt"), bytes);
  WholeFileCalls() = saved;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(Path("short.txt")), bytes);
}

}  // namespace
