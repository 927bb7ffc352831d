/*
 * Writes settings through CProfile into an ini file in a temporary folder and checks what comes
 * back, then does the same for the recent-file list that is kept in such a profile. Where the file
 * itself is under test, one profile object writes and a second one, opened later on the same path,
 * reads, so a value cannot come from memory. QSettings stands beside it to plant values of the
 * wrong type or to look at the stored form. Flush reports whether the changes reached the file.
 */
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "platform/Profile.h"
#include "platform/RecentFileList.h"

namespace {

// Each test gets its own fixture object and so its own folder, removed with it; test.ini does not
// exist until a test makes it.
class ProfileTest : public ::testing::Test {
 protected:
  QString IniPath() const { return m_dir.filePath("test.ini"); }
  QTemporaryDir m_dir;
};

TEST_F(ProfileTest, ValuesRoundTripThroughTheFile) {
  // Zeros at both ends and a byte above 0x7F show a reader that stops at a zero or loses the high
  // bit.
  const BYTE bytes[] = {0, 1, 0xFF, 0x7F, 0};
  {
    CProfile profile(IniPath());
    profile.WriteProfileInt("Options", "Maximized", -7);
    profile.WriteProfileString("Settings\\Bango", "String", "\x83\x41");  // katakana A in CP932
    profile.WriteProfileBinary("Settings\\Font", "Height", bytes, sizeof bytes);
    ASSERT_TRUE(profile.Flush());
  }
  CProfile profile(IniPath());
  // The getter's result is unsigned, where -7 is 4294967289; the cast brings the sign back.
  EXPECT_EQ(int(profile.GetProfileInt("Options", "Maximized", 0)), -7);
  EXPECT_EQ(profile.GetProfileString("Settings\\Bango", "String"), "\x83\x41");
  std::vector<BYTE> read;
  ASSERT_TRUE(profile.GetProfileBinary("Settings\\Font", "Height", &read));
  EXPECT_EQ(read, std::vector<BYTE>(std::begin(bytes), std::end(bytes)));

  // The file holds the text in Unicode and the subkey as a nested group.
  QSettings ini(IniPath(), QSettings::IniFormat);
  EXPECT_EQ(ini.value("Settings/Bango/String").toString(), QString::fromUtf8("ア"));
}

TEST_F(ProfileTest, MissingOrMistypedValuesGiveTheDefault) {
  {
    // The inner scope matters: QSettings writes its values out when destroyed, before the profile
    // opens the file.
    QSettings ini(IniPath(), QSettings::IniFormat);
    ini.setValue("Settings/Zoom", "big");
    ini.setValue("Settings/Font/Height", "371");
    // QSettings keeps a byte array apart from a string, so this is a mistyped value for
    // GetProfileString.
    ini.setValue("Settings/Bango/String", QByteArray("x"));
  }
  CProfile profile(IniPath());
  EXPECT_EQ(profile.GetProfileInt("Settings", "Zoom", 100), 100u);
  EXPECT_EQ(profile.GetProfileInt("Settings", "Missing", 5), 5u);
  // Starts with one element, so that the failed read is seen to empty the vector.
  std::vector<BYTE> read{1};
  EXPECT_FALSE(profile.GetProfileBinary("Settings\\Font", "Height", &read));
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(profile.GetProfileBinary("Settings\\Font", "Missing", &read));
  EXPECT_EQ(profile.GetProfileString("Settings\\Bango", "String", "none"), "none");
}

TEST_F(ProfileTest, NullValueRemovesTheEntryAndNullEntryTheSection) {
  CProfile profile(IniPath());
  profile.WriteProfileString("Recent File List", "File1", "a");
  profile.WriteProfileString("Recent File List", "File2", "b");
  profile.WriteProfileString("Settings", "Zoom", "120");
  profile.WriteProfileString("Recent File List", "File1", nullptr);
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File1", "gone"), "gone");
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File2"), "b");
  profile.WriteProfileString("Recent File List", nullptr, nullptr);
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File2", "gone"), "gone");
  // Zoom was stored as the string "120" and still reads as a number.
  EXPECT_EQ(profile.GetProfileInt("Settings", "Zoom", 100), 120u);
}

// A removal alone, with nothing else changed, reaches the file.
TEST_F(ProfileTest, RemovalsAloneAreWrittenBack) {
  {
    CProfile profile(IniPath());
    profile.WriteProfileString("Recent File List", "File1", "a");
    profile.WriteProfileString("Recent File List", "File2", "b");
    profile.WriteProfileString("Settings", "Zoom", "120");
    ASSERT_TRUE(profile.Flush());
  }
  {
    // A fresh profile has no other pending change, so the removal alone must make Flush write.
    CProfile profile(IniPath());
    profile.WriteProfileString("Recent File List", "File1", nullptr);
    ASSERT_TRUE(profile.Flush());
  }
  {
    CProfile profile(IniPath());
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1", "gone"), "gone");
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File2"), "b");
    profile.WriteProfileString("Recent File List", nullptr, nullptr);
    ASSERT_TRUE(profile.Flush());
  }
  CProfile profile(IniPath());
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File2", "gone"), "gone");
  EXPECT_EQ(profile.GetProfileInt("Settings", "Zoom", 100), 120u);
}

// Something other than a file at the profile's name is neither waited on nor read without
// end: the program starts with the defaults, a flush fails and the thing stays.
TEST_F(ProfileTest, APipeOrADeviceAtTheNameGivesTheDefaultsAndIsKept) {
  const std::string path = IniPath().toStdString();
  const struct {
    const char* name;
    bool bPipe;
  } rows[] = {{"pipe", true}, {"link to a device", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears the pipe of the first round; a missing name is no error, and a link would go without
    // its target.
    std::filesystem::remove(path);
    ASSERT_EQ(row.bPipe ? mkfifo(path.c_str(), 0600) : symlink("/dev/zero", path.c_str()), 0);
    // Opening a pipe for reading can block until a writer comes, so the constructor runs on
    // another thread and the test waits at most five seconds.
    auto opened = std::async(std::launch::async, [&] { return std::make_unique<CProfile>(IniPath()); });
    if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the profile waits for a writer of the pipe";
      // With O_NONBLOCK this returns at once, giving -1 if no reader is there, hence the check
      // before close.
      const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
      opened.wait();
      if (writer >= 0) close(writer);
    }
    std::unique_ptr<CProfile> profile = opened.get();
    EXPECT_EQ(profile->GetProfileInt("Settings", "Zoom", 100), 100u);
    profile->WriteProfileInt("Settings", "Zoom", 120);
    EXPECT_FALSE(profile->Flush());
    // is_fifo follows links and is_symlink does not: the pipe gives true and false, the link to
    // the device false and true.
    EXPECT_EQ(row.bPipe, std::filesystem::is_fifo(path));
    EXPECT_EQ(!row.bPipe, std::filesystem::is_symlink(path));
  }
}

TEST_F(ProfileTest, ProgramProfileLiesUnderTheConfigFolder) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells an
  // unset variable from an empty one.
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", m_dir.path().toUtf8().constData(), 1);
  {
    CProfile profile("Halvern Brennowick", "QR70");
    profile.WriteProfileInt("Settings", "Zoom", 150);
    EXPECT_EQ(profile.GetFileName(), m_dir.filePath("Halvern Brennowick/QR70.ini").toStdString());
  }
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  // No Flush was called: the file must be there once the profile has gone out of scope.
  EXPECT_TRUE(QFile::exists(m_dir.filePath("Halvern Brennowick/QR70.ini")));
}

TEST_F(ProfileTest, RecentFilesKeepTheNewestTenOnce) {
  CRecentFileList list("Recent File List", 10);
  for (int i = 0; i < 12; ++i) list.Add("/sheets/" + std::to_string(i) + ".qvf");
  ASSERT_EQ(list.GetSize(), 10);
  EXPECT_EQ(list[0], "/sheets/11.qvf");
  // Twelve were added, newest first, so index 9 holds 11 - 9 = 2, and 0 and 1 have dropped out.
  EXPECT_EQ(list[9], "/sheets/2.qvf");
  // Already listed at index 6, it moves to the front instead of appearing twice.
  list.Add("/sheets/5.qvf");
  EXPECT_EQ(list.GetSize(), 10);
  EXPECT_EQ(list[0], "/sheets/5.qvf");
  EXPECT_EQ(list[1], "/sheets/11.qvf");
  list.Remove(0);
  // An index past the end changes nothing: only the first removal takes the size from 10 to 9.
  list.Remove(42);
  EXPECT_EQ(list.GetSize(), 9);
  EXPECT_EQ(list[0], "/sheets/11.qvf");
}

TEST_F(ProfileTest, RecentFilesRoundTripAndReplaceTheStoredList) {
  CProfile profile(IniPath());
  CRecentFileList list("Recent File List", 10);
  // The list becomes 3, 2, 1, 0; the two removals at the front leave 1 and 0. The letter ä is not
  // in CP932, so the paths must survive outside that code page.
  for (int i = 0; i < 4; ++i) list.Add("/tmp/ä" + std::to_string(i) + ".qvf");
  list.WriteList(profile);
  list.Remove(0);
  list.Remove(0);
  list.WriteList(profile);

  CRecentFileList read("Recent File List", 10);
  read.ReadList(profile);
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read[0], "/tmp/ä1.qvf");
  EXPECT_EQ(read[1], "/tmp/ä0.qvf");
  // The first write stored four entries and the second only two, so the surplus ones must be gone.
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File3", "gone"), "gone");
}

}  // namespace
