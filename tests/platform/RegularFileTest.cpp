#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/DomDocument.h"
#include "platform/RegularFile.h"
#include "tests/support/BoundedChild.h"

namespace {

constexpr unsigned kHangSeconds = 30;

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("five", "12345");
    Write("six", "123456");
    ASSERT_TRUE(QFile::link(m_dir.filePath("five"), m_dir.filePath("linked")));
    ASSERT_TRUE(QFile::link("/dev/zero", m_dir.filePath("zeros")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(m_dir.filePath("folder")));
    ASSERT_TRUE(QFile::link("/proc/self/environ", m_dir.filePath("environ")));
    ASSERT_TRUE(QFile::link("/proc/self/mem", m_dir.filePath("memory")));
    ASSERT_TRUE(QFile::link("/sys/devices/system/cpu/online", m_dir.filePath("cpus")));
  }
  void Write(const char* name, const QByteArray& bytes) {
    QFile file(m_dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }

  QTemporaryDir m_dir;
};

// A regular file, also through a link, reads whole within the bound; anything else gives its
// cause and leaves the bytes as they were. The files of /proc and /sys look regular but are the
// system's: refused like a device, also through a link or a link inside /proc.
TEST_F(RegularFileTest, ReadsOnlyRegularFilesWithinTheBound) {
  const struct {
    std::string path;
    int result;
    const char* bytes;
  } rows[] = {
      {Path("five"), 0, "12345"},
      {Path("linked"), 0, "12345"},
      {Path("six"), EFBIG, "kept"},
      {Path("zeros"), kNotRegularFile, "kept"},
      {Path("pipe"), kNotRegularFile, "kept"},
      {Path("folder"), kNotRegularFile, "kept"},
      {Path("missing"), ENOENT, "kept"},
      {"/proc/self/status", kNotRegularFile, "kept"},
      {Path("environ"), kNotRegularFile, "kept"},
      {Path("memory"), kNotRegularFile, "kept"},
      {Path("cpus"), kNotRegularFile, "kept"},
      {"/proc/self/root" + Path("five"), 0, "12345"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    std::string bytes = "kept";
    EXPECT_EQ(ReadRegularFile(row.path, 1 << 20, &bytes), row.result == EFBIG ? 0 : row.result);
    bytes = "kept";
    EXPECT_EQ(ReadRegularFile(row.path, 5, &bytes), row.result);
    EXPECT_EQ(bytes, row.bytes);
    EXPECT_EQ(CheckRegularFile(row.path, 5), row.result);
  }
}

// A pipe put at the name between the check and the open is opened without waiting for a
// writer, and refused.
TEST_F(RegularFileTest, APipeSwappedInBeforeTheOpenIsRefusedAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const OPEN_CALL swapThenOpen = [](const char* path, int flags) {
    ::unlink(path);
    if (::mkfifo(path, 0600) != 0) return -1;
    return ::open(path, flags);
  };
  EXPECT_EXIT(
      {
        EndProcessAfter(kHangSeconds);
        std::string bytes = "kept";
        const int result = ReadRegularFile(Path("five"), 5, &bytes, swapThenOpen);
        std::_Exit(result == kNotRegularFile && bytes == "kept" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// An XML document is loaded only from a regular file: a link to an endless device or a pipe
// nobody writes fails the load at once, without reading.
TEST_F(RegularFileTest, XmlLoadsOnlyFromARegularFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* name : {"zeros", "pipe", "folder"}) {
    SCOPED_TRACE(name);
    const std::u16string path = m_dir.filePath(name).toStdU16String();
    EXPECT_EXIT(
        {
          CapAddressSpaceGrowth(rlim_t(1) << 30);
          EndProcessAfter(kHangSeconds);
          const long long before = BytesReadSoFar();
          CDomDocument doc;
          const bool refused = !doc.load(path) && BytesReadSoFar() - before < (1 << 20);
          m_dir.remove();
          std::_Exit(refused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

int g_firstReadError = 0;
int g_readCalls = 0;

// Fails its first call with g_firstReadError, then reads.
ssize_t FailingFirstRead(int fd, void* data, size_t size) {
  if (g_readCalls++ == 0) {
    errno = g_firstReadError;
    return -1;
  }
  return ::read(fd, data, size);
}

// An interrupted read is tried again; any other failed read ends the reading with its cause.
TEST_F(RegularFileTest, AnInterruptedReadGoesOnAndAFailedOneEnds) {
  const struct {
    int error;
    int result;
    const char* bytes;
  } rows[] = {{EINTR, 0, "12345"}, {EIO, EIO, "kept"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.error);
    const int fd = ::open(Path("five").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    g_firstReadError = row.error;
    g_readCalls = 0;
    std::string bytes = "kept";
    EXPECT_EQ(ReadRegularFd(fd, 5, &bytes, FailingFirstRead), row.result);
    EXPECT_EQ(bytes, row.bytes);
    ::close(fd);
  }
}

}  // namespace
