#include "platform/HugePageHeap.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

TEST(HugePageHeapTest, TheTunablesAskForHugePagesOnlyWhereTheKernelWaitsToBeAsked) {
  struct CASE {
    const char* tunables;
    const char* kernel;
    const char* expected;
  };
  const CASE cases[] = {
      {nullptr, "always madvise [never]\n", ""},
      {nullptr, "[always] madvise never\n", ""},
      {nullptr, "", ""},  // no such setting
      {nullptr, "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
      {"", "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.check=3", "always [madvise] never\n", "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=0", "always [madvise] never\n", ""},
      {"glibc.malloc.check=3:glibc.malloc.hugetlb=1", "always [madvise] never\n", ""},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(TunablesForHugePageHeap(c.tunables, c.kernel), c.expected)
        << (c.tunables ? c.tunables : "(unset)") << " / " << c.kernel;
}

namespace {

constexpr const char* kReportTo = "HUGE_PAGE_HEAP_TEST_REPORT";
constexpr const char* kThisTest = "HugePageHeapTest.TheRunStartedAgainHandsOnTheUsersTunables";

std::string WholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string KernelSetting() {
  std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string setting;
  std::getline(file, setting);
  return setting;
}

// The GLIBC_TUNABLES line a program started from here sees, or "unset".
std::string TunablesOfAChild() {
  QProcess env;
  env.start("/usr/bin/env", {});
  if (!env.waitForFinished(10000)) return "env did not run";
  for (const QByteArray& line : env.readAllStandardOutput().split('\n'))
    if (line.startsWith("GLIBC_TUNABLES=")) return line.toStdString();
  return "unset";
}

// As the program started again: the start it was given, and what its children get.
void ReportAsTheRunStartedAgain(const char* pszReport) {
  char name[] = "again";
  char* argv[] = {name, nullptr};
  RestartWithHugePageHeap(argv);
  const bool started = WholeFile("/proc/self/environ").find("glibc.malloc.hugetlb=1") != std::string::npos;
  std::ofstream(pszReport) << (started ? "restarted " : "not restarted ") << TunablesOfAChild();
}

// What the program restarted from a copy of this process reports, with the user's tunables.
std::string ReportOfRestart(const char* pszUserTunables, const std::string& report) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (pszUserTunables)
      setenv("GLIBC_TUNABLES", pszUserTunables, 1);
    else
      unsetenv("GLIBC_TUNABLES");
    setenv(kReportTo, report.c_str(), 1);
    // A shard of a sharded run would leave the one test filtered out.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=") + kThisTest;
    char* argv[] = {program.data(), filter.data(), nullptr};
    RestartWithHugePageHeap(argv);
    _exit(3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WholeFile(report);
}

}  // namespace

// The C library reads its tunables as a process starts: the run started again with the heap's
// tunable hands the programs it starts (the office, the kunten editor) the user's own.
TEST(HugePageHeapTest, TheRunStartedAgainHandsOnTheUsersTunables) {
  if (const char* report = std::getenv(kReportTo)) return ReportAsTheRunStartedAgain(report);
  if (TunablesForHugePageHeap(nullptr, KernelSetting()).empty()) GTEST_SKIP() << "the kernel gives no huge pages on request";
  const char* preload = std::getenv("LD_PRELOAD");
  if (preload && std::strstr(preload, "vgpreload")) GTEST_SKIP() << "under valgrind nothing starts again";
  QTemporaryDir dir;
  struct CASE {
    const char* user;
    const char* expected;
  };
  const CASE cases[] = {
      {nullptr, "restarted unset"},
      {"", "restarted GLIBC_TUNABLES="},
      {"glibc.malloc.check=3", "restarted GLIBC_TUNABLES=glibc.malloc.check=3"},
  };
  int n = 0;
  for (const CASE& c : cases)
    EXPECT_EQ(ReportOfRestart(c.user, dir.filePath(QString::number(++n)).toStdString()), c.expected)
        << (c.user ? c.user : "(unset)");
}
