/*
 * Runs the patch on an installed pair of programs, QR70 and Orvik, and checks the result, the
 * messages shown and the files left in the folder. The fixture installs old programs, and a run
 * takes the new ones from m_files, 201 for QR70 and 206 for Orvik. File work goes through
 * CPatchFileOps, which a subclass here overrides to make one chosen step fail. Other tests bring
 * about real conditions: a linked program, a read-only folder, or copies left by an earlier run. A
 * run returns 0 after patching, 1 with nothing to patch and 2 after an error.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/patcher/PatchFixture.h"
#include "tests/support/WithoutDacOverride.h"

namespace {

// Shown after the error itself, as the third message of a failed run.
const QString kInterrupted = QStringLiteral("修正プログラムは中断されました。");
const QString kNotCreated = QStringLiteral("ファイルの作成に失敗しました。\n管理者権限を持つユーザーで実行してください。");
const QString kShortWrite = QStringLiteral("ファイルの書き込みに失敗しました。\n");
// The same words as the second line of kNotCreated, shown alone when a step after the writing
// fails.
const QString kOther = QStringLiteral("管理者権限を持つユーザーで実行してください。");

// The first five are failed for the second file created; the two renames go by a count of their
// own.
enum Step { CREATE, WRITE, ATTRIBUTES, SYNC, CLOSE, FIRST_RENAME, SECOND_RENAME };

// Fails the given step of the second program's write, or the given rename.
class CFailingOps : public CPatchFileOps {
 public:
  explicit CFailingOps(Step step) : m_step(step) {}
  int CreateBeside(const std::string& target, std::string& created) override {
    // Counted before the check, so the second call already sees 2 and can fail. The count then
    // stays at 2, which makes the later steps of that file fail too.
    ++m_nCreated;
    return Fails(CREATE) ? -1 : CPatchFileOps::CreateBeside(target, created);
  }
  // Half of the data, rounded down, is really written before the failure is reported: 11 bytes
  // leave 5 in the file. The run then has a partly filled copy to remove.
  bool WriteAll(int fd, const unsigned char* data, size_t size) override {
    // A short write: part of the bytes reach the file.
    if (Fails(WRITE)) return CPatchFileOps::WriteAll(fd, data, size / 2) && false;
    return CPatchFileOps::WriteAll(fd, data, size);
  }
  bool TakeAttributes(int fd, const struct stat& old, std::time_t stamp) override {
    return !Fails(ATTRIBUTES) && CPatchFileOps::TakeAttributes(fd, old, stamp);
  }
  bool Sync(int fd) override { return !Fails(SYNC) && CPatchFileOps::Sync(fd); }
  // The real close comes first, unlike in the other steps, so the descriptor is released even when
  // a failure is reported.
  bool Close(int fd) override { return CPatchFileOps::Close(fd) && !Fails(CLOSE); }
  bool Rename(const std::string& from, const std::string& to) override {
    ++m_nRenamed;
    // A failing rename returns before anything moves. For SECOND_RENAME the first call has gone
    // through by then, so one program is already new.
    if ((m_step == FIRST_RENAME && m_nRenamed == 1) || (m_step == SECOND_RENAME && m_nRenamed == 2)) return false;
    return CPatchFileOps::Rename(from, to);
  }

 private:
  bool Fails(Step step) const { return m_step == step && m_nCreated == 2; }
  Step m_step;
  // Neither count is ever reset, so an object serves a single run.
  int m_nCreated = 0;
  int m_nRenamed = 0;
};

// What a failing step must lead to: error is the second message shown, and qr70Replaced tells
// whether QR70 is already the new program.
struct FailureCase {
  const char* name;
  Step step;
  QString error;
  bool qr70Replaced;
};

class InjectedFailure : public PatchFixture, public ::testing::WithParamInterface<FailureCase> {};
using PatchReplacement = PatchFixture;

TEST_P(InjectedFailure, LeavesTheOldProgramsOrOnlyTheFirstReplaced) {
  Install("2.00.0000", "1.00.0000");
  CFailingOps ops(GetParam().step);
  EXPECT_EQ(Run(ops), 2);
  // An ASSERT, since the lines below index into the messages.
  ASSERT_EQ(Shown().size(), 3u);
  EXPECT_EQ(Shown()[1], GetParam().error);
  EXPECT_EQ(Shown()[2], kInterrupted);
  EXPECT_EQ(ReadBytes(InstallPath("QR70")), GetParam().qr70Replaced ? m_files.m_files[201] : m_oldQr70);
  EXPECT_EQ(ReadBytes(InstallPath("Orvik")), m_oldOrvik);
  // The exact listing shows that no temporary copy stays behind, whichever step failed.
  EXPECT_EQ(InstallListing(), (std::vector<std::string>{"Orvik", "QR70"}));
}

// Only SecondRename expects a new QR70: it is renamed into place first and is not put back when
// Orvik's rename fails.
INSTANTIATE_TEST_SUITE_P(Steps, InjectedFailure,
                         ::testing::Values(FailureCase{"Create", CREATE, kNotCreated, false},
                                           FailureCase{"Write", WRITE, kShortWrite, false},
                                           FailureCase{"Attributes", ATTRIBUTES, kOther, false},
                                           FailureCase{"Sync", SYNC, kOther, false},
                                           FailureCase{"Close", CLOSE, kOther, false},
                                           FailureCase{"FirstRename", FIRST_RENAME, kOther, false},
                                           FailureCase{"SecondRename", SECOND_RENAME, kOther, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An absent program and one of no bytes are told apart by their messages. In both cases Orvik's
// program is the bad one, yet QR70 must stay old too: nothing is replaced until both can be read.
TEST_F(PatchReplacement, MissingOrEmptyCarriedProgramGivesErrorThreeOrFour) {
  Install("2.00.0000", "1.00.0000");
  m_files.m_files.erase(206);
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Shown()[1], QStringLiteral("リソースファイルが見つかりません。"));
  // Messages pile up over runs; without this, index 1 would still be the first run's error.
  m_sink.m_shown.clear();
  // The entry was erased above, so the index creates it again, empty.
  m_files.m_files[206].clear();
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Shown()[1], QStringLiteral("リソースの読み込みに失敗しました。"));
  EXPECT_EQ(ReadBytes(InstallPath("QR70")), m_oldQr70);
  EXPECT_EQ(InstallListing(), (std::vector<std::string>{"Orvik", "QR70"}));
}

// A rename onto the link's own path would put a plain file in its place, so the new program has to
// go to the file the link leads to.
TEST_F(PatchReplacement, LinkedTargetReplacesTheFileItNamesAndKeepsTheLink) {
  Install("2.00.0000", "1.00.0000");
  const std::string real = m_root.path().toStdString() + "/real";
  std::filesystem::create_directories(real);
  std::filesystem::rename(InstallPath("QR70"), real + "/QR70-2.00");
  std::filesystem::create_symlink("../real/QR70-2.00", InstallPath("QR70"));
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(InstallPath("QR70")));
  EXPECT_EQ(std::filesystem::read_symlink(InstallPath("QR70")), "../real/QR70-2.00");
  EXPECT_EQ(ReadBytes(real + "/QR70-2.00"), m_files.m_files[201]);
  // One entry in the real folder: the new program took the old one's name and left no copy beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(real), {}), 1);
}

TEST_F(PatchReplacement, ReadOnlyFolderGivesErrorFive) {
  Install("2.00.0000", "1.00.0000");
  std::filesystem::permissions(m_install, std::filesystem::perms(0555));
  {
    // Root may write into a 0555 folder through its DAC override, and the creation would then
    // succeed. The guard holds for this block only.
    CWithoutDacOverride noOverride;
    EXPECT_EQ(Run(), 2);
  }
  // Write permission has to return before the folder's contents can be removed.
  std::filesystem::permissions(m_install, std::filesystem::perms(0755));
  EXPECT_EQ(Shown()[1], kNotCreated);
  EXPECT_EQ(ReadBytes(InstallPath("QR70")), m_oldQr70);
  EXPECT_EQ(ReadBytes(InstallPath("Orvik")), m_oldOrvik);
}

// Two copies asked for beside the same target must get different names, and must lie in its
// folder, as a rename works only within one file system.
TEST_F(PatchReplacement, NewFileNeverOverwritesWhatIsThere) {
  Install("2.00.0000", "1.00.0000");
  CPatchFileOps ops;
  std::string first, second;
  const int a = ops.CreateBeside(InstallPath("QR70"), first);
  const int b = ops.CreateBeside(InstallPath("QR70"), second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(std::filesystem::path(first).parent_path(), m_install);
  // No run takes these files over, so the test closes and removes them itself.
  close(a);
  close(b);
  std::filesystem::remove(first);
  std::filesystem::remove(second);
}

struct LeftoverCase {
  const char* name;
  const char* qr70Version;
  int result;
};

class LeftoverCopies : public PatchFixture, public ::testing::WithParamInterface<LeftoverCase> {
 protected:
  // A hidden copy as a run killed while writing leaves it.
  void Leave(const std::string& path, const Bytes& bytes, int mode) {
    WriteBytes(path, bytes);
    std::filesystem::permissions(path, std::filesystem::perms(mode));
  }
};

// Copies left by runs killed while writing go with the next run, whether it patches or not;
// names the copy step does not make, links and folders stay.
TEST_P(LeftoverCopies, TheNextRunRemovesThemAndNothingElse) {
  Install(GetParam().qr70Version, "1.30.0000");
  // The three copies differ in content and mode, one being empty, so what they share is the name:
  // a dot, the program's name, a dot and six letters or digits.
  Leave(InstallPath(".QR70.a1B2c3"), m_files.m_files[201], 0750);
  Leave(InstallPath(".Orvik.XyZ789"), m_files.m_files[206], 0755);
  Leave(InstallPath(".Orvik.000000"), {}, 0600);
  // Each name misses the pattern by one thing, such as five or seven characters at the end, a
  // dash, another program or no leading dot. LinkXy and folder do fit it and stay only because
  // they are a link and a folder.
  const std::vector<std::string> kept = {".Orvik.LinkXy", ".Other.a1B2c3", ".QR70.a1B-c3", ".QR70.a1B2c", ".QR70.a1B2c3.x",
                                         ".QR70.a1B2c3d", ".QR70.folder", ".QR70_.a1B2c3", "QR70.a1B2c3"};
  const std::string outside = m_root.path().toStdString() + "/outside";
  WriteBytes(outside, {1, 2, 3});
  std::filesystem::create_symlink(outside, InstallPath(".Orvik.LinkXy"));
  std::filesystem::create_directory(InstallPath(".QR70.folder"));
  // The link and the folder exist already and are skipped. Writing to the link's name would go
  // through it and change the bytes of the outside file.
  for (const std::string& name : kept)
    if (!std::filesystem::exists(std::filesystem::symlink_status(InstallPath(name)))) WriteBytes(InstallPath(name), {7});
  EXPECT_EQ(Run({"/s"}), GetParam().result);
  std::vector<std::string> listing = kept;
  listing.insert(listing.end(), {"Orvik", "QR70"});
  // Sorted as the listing is: the dot names, then Orvik, QR70 and QR70.a1B2c3.
  std::sort(listing.begin(), listing.end());
  EXPECT_EQ(InstallListing(), listing);
  EXPECT_EQ(ReadBytes(outside), (Bytes{1, 2, 3}));
}

// With Orvik at 1.30.0000 in both cases, QR70's version alone decides whether there is something
// to patch.
INSTANTIATE_TEST_SUITE_P(Runs, LeftoverCopies,
                         ::testing::Values(LeftoverCase{"Patching", "2.00.0000", 0},
                                           LeftoverCase{"NothingToPatch", "2.10.0000", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The copies of a linked program stand beside the file the link names, under its name.
TEST_F(PatchReplacement, LeftoversBesideALinkedProgramGoWithTheNextRun) {
  Install("2.00.0000", "1.00.0000");
  const std::string real = m_root.path().toStdString() + "/real";
  std::filesystem::create_directories(real);
  std::filesystem::rename(InstallPath("QR70"), real + "/QR70-2.00");
  std::filesystem::create_symlink("../real/QR70-2.00", InstallPath("QR70"));
  // The pattern is built on the real file's name, which has a dot of its own: .QR70-2.00. and then
  // six characters.
  WriteBytes(real + "/.QR70-2.00.Kil1ed", m_files.m_files[201]);
  EXPECT_EQ(Run({"/s"}), 0);
  // The iterator counts hidden files too, so 1 means that only the program is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(real), {}), 1);
}

}  // namespace
