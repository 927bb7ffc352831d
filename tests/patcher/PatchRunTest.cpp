/*
 * Runs the whole patch program against a temporary installation and checks its exit code, the
 * messages in order and the files left behind. Each test installs two older programs, changes one
 * condition (a version, the registry file, the search path, the arguments or the user's answer)
 * and then calls Run. Exit code 0 means something was replaced, 1 that nothing needed it, 2 an
 * error and 3 a declined confirmation. Failures expect the programs unchanged, so the fixture's
 * saved bytes serve as the reference.
 */
#include <sys/stat.h>

#include <QDir>

#include <filesystem>
#include <fstream>

#include "patcher/PatchTarget.h"
#include "tests/patcher/PatchFixture.h"

namespace {

const QString kConfirm = QStringLiteral("『ロヴェナ』\n\n修正プログラムを実行しますか？\n\n（この操作は元に戻せません。）");
const QString kApplied = QStringLiteral("修正プログラムが適用されました。");
const QString kInterrupted = QStringLiteral("修正プログラムは中断されました。");
const QString kUpToDate =
    QStringLiteral("既に最新のバージョンがインストールされています。\n修正プログラムを適用する必要はありません。");
const QString kNotInstalled = QStringLiteral("製品がインストールされていません。");
const QString kUnreadable = QStringLiteral("製品のバージョンが取得できません。");

QString TooOld(const char* minimum) {
  return QStringLiteral("製品のバージョンが不正です。\nこの修正プログラムは，バージョン %1 以上の製品が対象となります。")
      .arg(QString::fromLatin1(minimum));
}

// One run from installed versions to outcome. The two flags choose whether each file must equal
// the carried program or the bytes that Install wrote.
struct RunCase {
  const char* qr70;
  const char* orvik;
  int exitCode;
  bool qr70Replaced;
  bool orvikReplaced;
  std::vector<QString> shown;
};

class PatchRunTable : public PatchFixture, public ::testing::WithParamInterface<RunCase> {};
using PatchRun = PatchFixture;

TEST_P(PatchRunTable, ReplacesOlderProgramsAndReports) {
  const RunCase& run = GetParam();
  Install(run.qr70, run.orvik);
  EXPECT_EQ(Run(), run.exitCode);
  EXPECT_EQ(Shown(), run.shown);
  EXPECT_EQ(ReadBytes(InstallPath("QR70")), run.qr70Replaced ? m_files.m_files[201] : m_oldQr70);
  EXPECT_EQ(ReadBytes(InstallPath("Orvik")), run.orvikReplaced ? m_files.m_files[206] : m_oldOrvik);
  // The exact listing also catches a temporary or backup file left in the folder.
  EXPECT_EQ(InstallListing(), (std::vector<std::string>{"Orvik", "QR70"}));
}

// The carried versions are 2.10 and 1.30, the minimums 2.00 and 1.00. A program at its minimum is
// replaced, and one at or above the carried version is kept. One program in error stops both: with
// 1.90 and 1.00, Orvik could be patched but stays as it was. "2,05" reads as 205 hundredths,
// between 200 and 210, so it is replaced; "2" has no separator and counts as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Versions, PatchRunTable,
    ::testing::Values(RunCase{"2.00.0000", "1.00.0000", 0, true, true, {kConfirm, kApplied}},
                      RunCase{"2.10.0000", "1.30.0000", 1, false, false, {kConfirm, kUpToDate}},
                      RunCase{"1.90.0000", "1.00.0000", 2, false, false, {kConfirm, TooOld("2.00"), kInterrupted}},
                      RunCase{"2.10.0000", "1.20.0000", 0, false, true, {kConfirm, kApplied}},
                      RunCase{"2.10.0000", "0.90.0000", 2, false, false, {kConfirm, TooOld("1.00"), kInterrupted}},
                      RunCase{"2,05", "1.30.0000", 0, true, false, {kConfirm, kApplied}},
                      RunCase{"3.00.0000", "2.00.0000", 1, false, false, {kConfirm, kUpToDate}},
                      RunCase{"2", "1.30.0000", 2, false, false, {kConfirm, kUnreadable, kInterrupted}},
                      RunCase{"2.10.0000", "", 2, false, false, {kConfirm, kUnreadable, kInterrupted}}));

TEST_F(PatchRun, ReplacedProgramsKeepModesAndTakeTheTableDate) {
  Install("2.00.0000", "1.00.0000");
  // Giving a file to another owner needs root, so ownership is checked only then.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(InstallPath("QR70").c_str(), 1234, 2345), 0);
  }
  ASSERT_EQ(Run(), 0);
  struct stat qr70 {}, orvik {};
  // The status is taken before anything reads the contents, since reading may move the access time
  // checked below.
  ASSERT_EQ(stat(InstallPath("QR70").c_str(), &qr70), 0);
  ASSERT_EQ(stat(InstallPath("Orvik").c_str(), &orvik), 0);
  // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
  EXPECT_EQ(qr70.st_mode & 07777, 0750u);
  EXPECT_EQ(orvik.st_mode & 07777, 0755u);
  if (root) {
    EXPECT_EQ(std::pair(qr70.st_uid, qr70.st_gid), std::pair(uid_t(1234), gid_t(2345)));
  }
  // tm_year counts from 1900 and tm_mon from 0. The time is local midnight, and tm_isdst of -1
  // lets mktime work out daylight saving, so the test holds in any time zone.
  std::tm midnight{};
  midnight.tm_year = 106;
  midnight.tm_mon = 1;
  midnight.tm_mday = 14;
  midnight.tm_isdst = -1;
  const std::time_t expected = std::mktime(&midnight);
  for (const struct stat* status : {&qr70, &orvik}) {
    EXPECT_EQ(status->st_mtime, expected);
    EXPECT_EQ(status->st_atime, expected);
  }
}

TEST_F(PatchRun, MissingBlockGivesErrorOne) {
  Install("2.00.0000", "1.00.0000");
  // A shell script has no version note. The run exits with 2, and Orvik must stay old although its
  // own version could be patched.
  WriteBytes(InstallPath("QR70"), Bytes{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Shown(), (std::vector<QString>{kConfirm, kUnreadable, kInterrupted}));
  EXPECT_EQ(ReadBytes(InstallPath("Orvik")), m_oldOrvik);
}

TEST_F(PatchRun, MissingProgramGivesErrorOne) {
  Install("2.00.0000", "1.00.0000");
  std::filesystem::remove(InstallPath("Orvik"));
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Shown(), (std::vector<QString>{kConfirm, kUnreadable, kInterrupted}));
  EXPECT_EQ(ReadBytes(InstallPath("QR70")), m_oldQr70);
}

// The name becomes the end of the test's name, so it must be unique and hold only characters that
// GoogleTest accepts there.
struct RegistryCase {
  const char* name;
  std::string lines;
};

class UndeclaredFolder : public PatchFixture, public ::testing::WithParamInterface<RegistryCase> {};

TEST_P(UndeclaredFolder, GivesErrorZero) {
  Install("2.00.0000", "1.00.0000");
  // Overwrites the valid declaration from SetUp, which would otherwise lead the run to the
  // installed programs.
  WriteRegistry(GetParam().lines);
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Shown(), (std::vector<QString>{kConfirm, kNotInstalled, kInterrupted}));
  EXPECT_EQ(ReadBytes(InstallPath("QR70")), m_oldQr70);
}

INSTANTIATE_TEST_SUITE_P(Registry, UndeclaredFolder,
                         ::testing::Values(RegistryCase{"Missing", "OTHER=/opt\n"}, RegistryCase{"Empty", "EDITPATH=\n"},
                                           RegistryCase{"Relative", "EDITPATH=install\n"},
                                           RegistryCase{"List", "EDITPATH=/opt/a,/opt/b\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatchRun, NoRegistryFileGivesErrorZero) {
  Install("2.00.0000", "1.00.0000");
  std::filesystem::remove_all(m_config);
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Shown()[1], kNotInstalled);
}

TEST_F(PatchRun, FirstConfigFolderHoldingTheFileWinsAndATrailingSlashIsKept) {
  Install("2.00.0000", "1.00.0000");
  DeclareFolder(m_install + "/");
  const std::string empty = m_root.path().toStdString() + "/empty";
  std::filesystem::create_directories(empty);
  // The search must get past a relative entry and an existing folder without the file before it
  // reaches m_config. TearDown puts the variable back.
  qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString("relative:" + empty + ":" + m_config + ":/nonexistent"));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadBytes(InstallPath("QR70")), m_files.m_files[201]);
}

// A relative entry would be searched from wherever the patcher was started: one that leads to
// a registry file declaring another folder is passed over.
TEST_F(PatchRun, ARelativeConfigFolderIsNotSearched) {
  Install("2.00.0000", "1.00.0000");
  const std::string decoy = m_root.path().toStdString() + "/decoy/Halvern Brennowick";
  std::filesystem::create_directories(decoy);
  // The folder declared here is never created, so a run that followed the decoy would find no
  // programs and could not exit with 0.
  std::ofstream(decoy + "/QX70.ini") << "[Software\\Halvern Brennowick\\QX70\\Path]\nEDITPATH=\""
                                     << m_root.path().toStdString() << "/elsewhere\"\n";
  const QString started = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(m_root.path()));
  qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString("decoy:" + m_config));
  const int code = Run();
  // The old folder is restored before the checks, so later tests do not start inside a temporary
  // folder that is about to be removed.
  QDir::setCurrent(started);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(InstallPath("QR70")), m_files.m_files[201]);
}

struct SwitchCase {
  std::vector<std::string> args;
  bool silent;
};

class Switches : public PatchFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, OnlyAFirstSlashSRunsSilently) {
  Install("2.00.0000", "1.00.0000");
  EXPECT_EQ(CPatchApp::IsSilentMode(GetParam().args), GetParam().silent);
  EXPECT_EQ(Run(GetParam().args), 0);
  EXPECT_EQ(m_sink.m_shown.empty(), GetParam().silent);
}

// Case does not matter and further arguments are ignored, but the switch must come first and match
// in full: "/silent" and "-s" still show messages.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Switches,
    ::testing::Values(SwitchCase{{"/s"}, true}, SwitchCase{{"/S"}, true}, SwitchCase{{"/S", "/x"}, true},
                      SwitchCase{{}, false}, SwitchCase{{"/x", "/s"}, false}, SwitchCase{{"/silent"}, false},
                      SwitchCase{{"-s"}, false}));

TEST_F(PatchRun, SilentFailureShowsNothingAndExitsWithTwo) {
  Install("1.90.0000", "1.00.0000");
  EXPECT_EQ(Run({"/s"}), 2);
  EXPECT_TRUE(m_sink.m_shown.empty());
}

TEST_F(PatchRun, DeclinedConfirmationWritesNothingAndExitsWithThree) {
  Install("2.00.0000", "1.00.0000");
  // The sink gives this answer to every message; the run must stop after the first.
  m_sink.m_bAnswerOk = false;
  EXPECT_EQ(Run(), 3);
  EXPECT_EQ(Shown(), std::vector<QString>{kConfirm});
  EXPECT_EQ(m_sink.m_shown[0].caption, QStringLiteral("確認"));
  EXPECT_EQ(m_sink.m_shown[0].kind, CPatchMessageSink::QUESTION);
  EXPECT_EQ(ReadBytes(InstallPath("QR70")), m_oldQr70);
}

TEST_F(PatchRun, ReportsCarryTheirCaptionsAndIcons) {
  Install("1.90.0000", "1.00.0000");
  Run();
  ASSERT_EQ(m_sink.m_shown.size(), 3u);
  EXPECT_EQ(m_sink.m_shown[1].caption, QStringLiteral("エラー"));
  EXPECT_EQ(m_sink.m_shown[1].kind, CPatchMessageSink::WARNING);
  EXPECT_EQ(m_sink.m_shown[2].caption, QStringLiteral("エラー"));
  EXPECT_EQ(m_sink.m_shown[2].kind, CPatchMessageSink::WARNING);
  // Without this, index 1 below would still be the first run's error. That run replaced nothing,
  // and Install writes both programs anew at the carried versions.
  m_sink.m_shown.clear();
  Install("2.10.0000", "1.30.0000");
  Run();
  EXPECT_EQ(m_sink.m_shown[1].caption, QStringLiteral("完了"));
  EXPECT_EQ(m_sink.m_shown[1].kind, CPatchMessageSink::INFORMATION);
}

}  // namespace
