// The print system's answer to the last job: its statuses from the first error on are refusals,
// every status below that one an acceptance. The answer is set in the CUPS library as a job's
// answer would set it.

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/PrintSystem.h"

namespace {

class PrintSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept loaded: its per-thread answer lives until the process ends.
    m_library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_NODELETE);
    if (!m_library) GTEST_SKIP() << "no CUPS library";
    m_setError = reinterpret_cast<SetError>(::dlsym(m_library, "_cupsSetError"));
    if (!m_setError) GTEST_SKIP() << "the CUPS library sets no answer from outside";
  }
  void TearDown() override {
    if (m_setError) m_setError(0, nullptr, 0);
    if (m_library) ::dlclose(m_library);
  }

  // The answer the print system gave the last request.
  void Answer(int status, const char* message) { m_setError(status, message, 0); }

 private:
  using SetError = void (*)(int status, const char* message, int localize);
  void* m_library = nullptr;
  SetError m_setError = nullptr;
};

TEST_F(PrintSystemTest, StatusesFromTheFirstErrorOnAreRefusals) {
  const struct {
    int status;
    bool bRefused;
  } cases[] = {
      {0x0000, false},  // successful
      {0x0001, false},  // successful, some attributes ignored
      {0x03FF, false},  // the last of the successful range
      {0x0400, true},   // the first error: a bad request
      {0x0406, true},   // the queue is not there
      {0x0500, true},   // the server failed
  };
  for (const auto& c : cases) {
    Answer(c.status, "the queue's answer");
    std::string why = "untouched";
    EXPECT_EQ(PrintSystemRefusedLastJob(&why), c.bRefused) << std::hex << c.status;
    EXPECT_EQ(why, c.bRefused ? "the queue's answer" : "untouched") << std::hex << c.status;
  }
}

}  // namespace
