/*
 * Runs the desktop registration against a throwaway home and checks the files it leaves there. The
 * fixture points the two XDG variables into a temporary folder before each test body, so the paths
 * that the registration reports and the ones the tests build by hand meet in the same place. Tests
 * then call Write, often twice or over a prepared list, and compare what is on disk afterwards.
 * Checks that need an external desktop tool are skipped where it is not installed.
 */
#include <QDateTime>
#include <QDir>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "app/desktop/FreedesktopRegistration.h"
#include "tests/support/WholeFileFault.h"
#include "tests/support/WithoutDacOverride.h"

namespace {

// The user's folders point into a temporary folder for each test.
class FreedesktopRegistrationTest : public ::testing::Test {
 protected:
  FreedesktopRegistrationTest()
      : m_savedData(qgetenv("XDG_DATA_HOME")), m_savedConfig(qgetenv("XDG_CONFIG_HOME")) {
    // Neither folder exists yet, as only the temporary root is created. A test that prepares a
    // file there before the first Write has to make its folder itself.
    qputenv("XDG_DATA_HOME", m_dir.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
  }
  ~FreedesktopRegistrationTest() override {
    // Runs before m_dir is destroyed, so the variables stop naming the folder before it is
    // deleted. A variable that was unset comes back empty, which the XDG rules treat as unset.
    qputenv("XDG_DATA_HOME", m_savedData);
    qputenv("XDG_CONFIG_HOME", m_savedConfig);
  }
  // A file that cannot be opened reads as empty, so a missing file and an empty one look the same
  // to the caller.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Replaces the whole content. A failed open returns from this helper only; the calling test
  // records the failure and runs on.
  static void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QTemporaryDir m_dir;
  QByteArray m_savedData;
  QByteArray m_savedConfig;
};

TEST_F(FreedesktopRegistrationTest, DesktopEntryValidatesWithAwkwardProgramPaths) {
  const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (validate.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
  // The paths cover spaces and the characters special to an Exec line: percent, double quote,
  // dollar, backslash and backtick.
  for (const char* path : {"/opt/qr/QR70", "/home/a b/Program Files/QR70", "/tmp/50% \"$x\\`y/QR70"}) {
    CFreedesktopRegistration registration(QString::fromUtf8(path));
    ASSERT_TRUE(registration.Write());
    QProcess process;
    process.start(validate, {registration.DesktopEntryPath()});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0) << path << ": " << process.readAllStandardOutput().toStdString();
    // Each path starts without an entry, so a file left by the previous one cannot pass in its
    // place.
    QFile::remove(registration.DesktopEntryPath());
  }
  EXPECT_EQ(CFreedesktopRegistration(QStringLiteral("/home/a b/QR70")).ExecValue(),
            QStringLiteral("\"/home/a b/QR70\" %f"));
  // Escaping happens twice, for the quoted argument and then for the string value: a dollar gets
  // two backslashes before it and one backslash becomes four. The percent is doubled because a
  // single one starts a field code such as %f.
  EXPECT_EQ(CFreedesktopRegistration(QStringLiteral("/t/5% $x\\/QR70")).ExecValue(),
            QStringLiteral("\"/t/5%% \\\\$x\\\\\\\\/QR70\" %f"));
}

TEST_F(FreedesktopRegistrationTest, GlobGivesOurTypeInAnyCase) {
  CFreedesktopRegistration registration(QStringLiteral("/opt/qr/QR70"));
  ASSERT_TRUE(registration.Write());
  EXPECT_TRUE(QFileInfo::exists(registration.MimePackagePath()));
  // The package file is checked before this point, so that check counts even without the tool.
  if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
    GTEST_SKIP() << "update-mime-database is not installed";
  const QString globs = m_dir.filePath("data/mime/globs2");
  const QString text = QString::fromUtf8(Read(globs));
  // A globs2 line is weight:type:pattern; the leading colon leaves the weight open.
  EXPECT_TRUE(text.contains(QStringLiteral(":application/x-qr70-sheet:*.qvf"))) << text.toStdString();
  QMimeDatabase db;
  // The names need no files behind them, as MatchExtension looks at the name alone.
  for (const char* name : {"a.qvf", "A.QVF"})
    EXPECT_EQ(db.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).name(),
              QStringLiteral("application/x-qr70-sheet"))
        << name;
}

TEST_F(FreedesktopRegistrationTest, SecondWriteChangesNothing) {
  CFreedesktopRegistration registration(QStringLiteral("/opt/qr/QR70"));
  ASSERT_TRUE(registration.Write());
  // mime.cache is made by update-mime-database, so its unchanged time shows that the second Write
  // did not run the tool again.
  const QStringList paths = {registration.MimePackagePath(), registration.DesktopEntryPath(),
                             registration.MimeAppsPath(), m_dir.filePath("data/mime/mime.cache")};
  QList<QDateTime> before;
  for (const QString& path : paths) before.append(QFileInfo(path).lastModified());
  // Lets the clock move on, so that a rewritten file would get a different time.
  QThread::msleep(20);
  ASSERT_TRUE(registration.Write());
  for (qsizetype i = 0; i < paths.size(); ++i)
    EXPECT_EQ(QFileInfo(paths[i]).lastModified(), before[i]) << paths[i].toStdString();
  EXPECT_TRUE(Read(registration.MimeAppsPath()).contains("application/x-qr70-sheet=qr70.desktop;"));
}

// A failing write, fsync or close fails the registration and leaves the user's list as it was.
class FreedesktopFaultTest : public FreedesktopRegistrationTest,
                             public ::testing::WithParamInterface<WHOLE_FILE_FAULT> {};

TEST_P(FreedesktopFaultTest, TheUsersListStaysWholeAndNothingIsLeftBesideIt) {
  CFreedesktopRegistration registration(QStringLiteral("/opt/qr/QR70"));
  // Only the list is left to change.
  ASSERT_TRUE(registration.Write());
  const QByteArray list = "[Default Applications]\ntext/plain=gedit.desktop;\n";
  // Takes our line out of the list again, which gives the next Write something to change.
  WriteText(registration.MimeAppsPath(), list);
  {
    CWholeFileFault fault(GetParam());
    EXPECT_FALSE(registration.Write());
  }
  EXPECT_EQ(Read(registration.MimeAppsPath()), list);
  // A temporary file left behind by the failed write would show up as a second entry.
  EXPECT_EQ(FolderEntries(m_dir.filePath("config").toStdString()), std::vector<std::string>{"mimeapps.list"});
}

INSTANTIATE_TEST_SUITE_P(EachFault, FreedesktopFaultTest, ::testing::ValuesIn(AllWholeFileFaults()),
                         [](const auto& info) { return WholeFileFaultName(info.param); });

// A list that cannot be read is not replaced by one holding only our line, and a pipe in its
// place is not waited on: the registration fails and leaves it.
TEST_F(FreedesktopRegistrationTest, AListThatCannotBeReadIsKept) {
  CFreedesktopRegistration registration(QStringLiteral("/opt/qr/QR70"));
  ASSERT_TRUE(registration.Write());
  const std::string list = registration.MimeAppsPath().toStdString();
  const QByteArray text = "[Default Applications]\ntext/plain=gedit.desktop;\n";
  {
    SCOPED_TRACE("write-only list");
    std::filesystem::remove(list);
    WriteText(registration.MimeAppsPath(), text);
    // Owner may write but not read: replacing the content would work, while reading what it holds
    // fails.
    ASSERT_EQ(::chmod(list.c_str(), 0200), 0);
    {
      // A process with the DAC override capability, such as root's, would read the file despite
      // its mode.
      CWithoutDacOverride user;
      EXPECT_FALSE(registration.Write());
    }
    EXPECT_EQ(Read(registration.MimeAppsPath()), text);
  }
  {
    SCOPED_TRACE("pipe");
    std::filesystem::remove(list);
    ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
    // Runs on another thread so that the test can notice after five seconds that the call is still
    // waiting.
    auto written = std::async(std::launch::async, [&] { return registration.Write(); });
    if (written.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the registration waits for a writer of the pipe";
      const int writer = ::open(list.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
      written.wait();
      if (writer >= 0) ::close(writer);
    }
    EXPECT_FALSE(written.get());
    // Replacing the list by renaming a new file over it would have turned the pipe into a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_fifo(list));
  }
}

// Our type already has a default here, so Write succeeds and keeps the list byte for byte.
TEST_F(FreedesktopRegistrationTest, AnotherDefaultApplicationSurvives) {
  CFreedesktopRegistration registration(QStringLiteral("/opt/qr/QR70"));
  QDir().mkpath(m_dir.filePath("config"));
  const QByteArray list =
      "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
      "application/x-qr70-sheet=other.desktop;\ntext/plain=gedit.desktop;\n";
  WriteText(registration.MimeAppsPath(), list);
  ASSERT_TRUE(registration.Write());
  EXPECT_EQ(Read(registration.MimeAppsPath()), list);
}

// Our line goes directly under the group header, ahead of the entries already there.
TEST_F(FreedesktopRegistrationTest, DefaultApplicationJoinsTheUsersList) {
  CFreedesktopRegistration registration(QStringLiteral("/opt/qr/QR70"));
  QDir().mkpath(m_dir.filePath("config"));
  WriteText(registration.MimeAppsPath(), "[Default Applications]\ntext/plain=gedit.desktop;\n");
  ASSERT_TRUE(registration.Write());
  EXPECT_EQ(Read(registration.MimeAppsPath()),
            "[Default Applications]\napplication/x-qr70-sheet=qr70.desktop;\ntext/plain=gedit.desktop;\n");
}

}  // namespace
